#pragma once
// A small mutation fuzzer that needs no compiler support, so it runs in the sanitizer build
// of any compiler: it starts from a seed corpus (tests/fixtures/fuzz/<target>/), mutates
// inputs (bit flips, byte edits, interesting numbers, dictionary tokens, runs of brackets,
// splices), and keeps an input that gives an outcome not seen before (the reader's message
// with its numbers blanked), so the corpus grows along the readers' different paths.
// A crash (a sanitizer report or a signal) writes the input to fuzz-crash-<target>.bin in
// the working folder first: copy it into the seed folder and it stays a regression test.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace fuzz {

struct Target {
  std::string name;                     // also the seed folder's name
  std::vector<std::string> dictionary;  // tokens of the format
  size_t maxSize = 64 * 1024;           // inputs grow no larger
  // Reads one input; returns what happened (a message, "ok"), which steers the corpus.
  std::function<std::string(const std::string&)> run;
  std::function<void()> done = {};  // after the run: let go of what `run` set up
};

struct Stats {
  long executions = 0;
  size_t seeds = 0, corpus = 0, outcomes = 0;
  double seconds = 0;
};

namespace detail {

inline const std::string* g_current = nullptr;
inline char g_crashFile[512] = {};

inline void WriteCrash() {
  if (!g_current || !g_crashFile[0]) return;
  int fd = ::open(g_crashFile, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return;
  ssize_t n = ::write(fd, g_current->data(), g_current->size());
  (void)n;
  ::close(fd);
  const char msg[] = "\nfuzz: the input that crashed is in ";
  n = ::write(2, msg, sizeof msg - 1);
  n = ::write(2, g_crashFile, std::strlen(g_crashFile));
  n = ::write(2, "\n", 1);
}

inline void OnSignal(int sig) {
  WriteCrash();
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}

// What a message says, without what it quotes from the input: per line, the part after the
// last ": " (file, object and field names come before it), numbers and quoted texts blanked,
// the parser's "last read" left out. "line 3: ..." and "line 7: ..." are one outcome.
inline std::string Shape(const std::string& outcome) {
  std::string out;
  size_t start = 0;
  for (int lines = 0; start < outcome.size() && lines < 8; ++lines) {
    size_t end = outcome.find('\n', start);
    std::string line = outcome.substr(start, end == std::string::npos ? std::string::npos : end - start);
    start = end == std::string::npos ? outcome.size() : end + 1;
    if (size_t cut = line.find("; last read"); cut != std::string::npos) line.resize(cut);
    if (size_t colon = line.rfind(": "); colon != std::string::npos) line.erase(0, colon + 2);
    char quote = 0;
    for (char c : line.substr(0, 120)) {
      if (quote) {
        if (c == quote) quote = 0;
      } else if (c == '"' || c == '\'') {
        quote = c;
      } else if (!(c >= '0' && c <= '9')) {
        out += c;
      }
    }
    out += '|';
  }
  return out;
}

class Mutator {
 public:
  Mutator(uint64_t seed, const Target& t) : rng_(seed), target_(t) {}
  std::string mutate(std::string in, const std::vector<std::string>& corpus) {
    int rounds = 1 + static_cast<int>(pick(4));
    for (int r = 0; r < rounds; ++r) in = once(std::move(in), corpus);
    if (in.size() > target_.maxSize) in.resize(target_.maxSize);
    return in;
  }

 private:
  std::mt19937_64 rng_;
  const Target& target_;
  size_t pick(size_t n) { return n ? static_cast<size_t>(rng_() % n) : 0; }

  std::string once(std::string s, const std::vector<std::string>& corpus) {
    static const char* kNumbers[] = {"0",  "-1",     "1e400", "-1e400", "1e39",  "99999999999", "4294967296",
                                     "-0", "1e-400", "0.5",   "65535",  "16000", "4097",        "nan"};
    static const uint32_t kInts[] = {0,          1,          0x7f, 0x80, 0xff,  0xffff,
                                     0x7fffffff, 0xffffffff, 4096, 4097, 16000, 100000};
    size_t at = pick(s.size() + 1);
    switch (pick(11)) {
      case 0:  // flip a bit
        if (!s.empty()) s[pick(s.size())] ^= static_cast<char>(1 << pick(8));
        break;
      case 1:  // a random byte
        if (!s.empty()) s[pick(s.size())] = static_cast<char>(pick(256));
        break;
      case 2:  // delete a range
        if (!s.empty()) s.erase(at < s.size() ? at : 0, 1 + pick(std::min<size_t>(s.size(), 32)));
        break;
      case 3:  // duplicate a range
        if (!s.empty() && at < s.size()) s.insert(pick(s.size()), s.substr(at, 1 + pick(64)));
        break;
      case 4:  // a dictionary token
        if (!target_.dictionary.empty()) s.insert(at, target_.dictionary[pick(target_.dictionary.size())]);
        break;
      case 5:  // an interesting number as text
        s.insert(at, kNumbers[pick(sizeof kNumbers / sizeof *kNumbers)]);
        break;
      case 6: {  // an interesting number as 4 big-endian bytes (picture headers)
        uint32_t v = kInts[pick(sizeof kInts / sizeof *kInts)];
        if (s.size() >= 4) {
          size_t p = pick(s.size() - 3);
          for (int i = 0; i < 4; ++i) s[p + i] = static_cast<char>((v >> (24 - 8 * i)) & 0xff);
        }
        break;
      }
      case 7: {  // a run of nesting
        const char* open[] = {"[", "{\"a\":", "[[", "<g>"};
        std::string piece = open[pick(4)];
        std::string run;
        for (size_t n = 1 + pick(300); n > 0; --n) run += piece;
        s.insert(at, run);
        break;
      }
      case 8:  // splice with another corpus entry
        if (!corpus.empty()) {
          const std::string& other = corpus[pick(corpus.size())];
          size_t from = pick(other.size() + 1);
          s = s.substr(0, at) + other.substr(from, pick(other.size() - from + 1));
        }
        break;
      case 9:  // cut the end, as a full disk or a lost connection does
        s.resize(pick(s.size() + 1));
        break;
      default:  // a random byte inserted
        s.insert(at, 1, static_cast<char>(pick(256)));
        break;
    }
    return s;
  }
};

inline std::vector<std::string> Seeds(const std::string& name) {
  std::vector<std::string> out;
  std::filesystem::path dir = std::filesystem::path(SUPERMARKET_TEST_FIXTURES) / "fuzz" / name;
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  for (auto& e : std::filesystem::directory_iterator(dir, ec))
    if (e.is_regular_file()) files.push_back(e.path());
  std::sort(files.begin(), files.end());
  for (auto& f : files) {
    std::ifstream in(f, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    out.push_back(ss.str());
  }
  return out;
}

}  // namespace detail

// Seconds of fuzzing: `fallback`, or $SUPERMARKET_FUZZ_SECONDS when set.
inline double Budget(double fallback) {
  if (const char* s = std::getenv("SUPERMARKET_FUZZ_SECONDS"); s && *s) return std::atof(s);
  return fallback;
}

// Runs every seed (the regressions), then mutated inputs until `seconds` have passed.
inline Stats Fuzz(const Target& t, double seconds, uint64_t seed = 1) {
  using Clock = std::chrono::steady_clock;
  Stats st;
  std::snprintf(detail::g_crashFile, sizeof detail::g_crashFile, "fuzz-crash-%s.bin", t.name.c_str());
#if defined(__SANITIZE_ADDRESS__)
  __sanitizer_set_death_callback(detail::WriteCrash);
#endif
  for (int sig : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS}) std::signal(sig, detail::OnSignal);

  std::vector<std::string> corpus = detail::Seeds(t.name);
  st.seeds = corpus.size();
  if (corpus.empty()) corpus.push_back("");
  std::set<std::string> seen;
  auto exec = [&](const std::string& input) {
    detail::g_current = &input;
    std::string outcome = t.run(input);
    detail::g_current = nullptr;
    ++st.executions;
    return seen.insert(detail::Shape(outcome)).second;
  };
  for (const auto& s : std::vector<std::string>(corpus)) exec(s);
  detail::Mutator m(seed, t);
  auto start = Clock::now();
  auto until = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  std::mt19937_64 choose(seed * 31 + 7);
  while (Clock::now() < until) {
    // Newer entries found new outcomes: they are picked a little more often.
    size_t i = corpus.size() > 1 && choose() % 2
                   ? corpus.size() - 1 - choose() % std::min<size_t>(corpus.size(), 16)
                   : choose() % corpus.size();
    std::string input = m.mutate(corpus[i], corpus);
    if (exec(input) && corpus.size() < 4000) corpus.push_back(std::move(input));
  }
  st.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  // $SUPERMARKET_FUZZ_CORPUS keeps the corpus found, one file an input, to look at or to seed with.
  if (const char* keep = std::getenv("SUPERMARKET_FUZZ_CORPUS"); keep && *keep) {
    std::filesystem::path dir = std::filesystem::path(keep) / t.name;
    std::filesystem::create_directories(dir);
    for (size_t i = 0; i < corpus.size(); ++i)
      std::ofstream(dir / std::to_string(i), std::ios::binary)
          .write(corpus[i].data(), static_cast<std::streamsize>(corpus[i].size()));
  }
  st.corpus = corpus.size();
  st.outcomes = seen.size();
  for (int sig : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS}) std::signal(sig, SIG_DFL);
  if (t.done) t.done();
  std::printf("fuzz %s: %ld executions in %.1f s, %zu seeds, corpus %zu, %zu distinct outcomes\n",
              t.name.c_str(), st.executions, st.seconds, st.seeds, st.corpus, st.outcomes);
  std::fflush(stdout);
  return st;
}

}  // namespace fuzz
