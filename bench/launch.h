#pragma once
// Programs launched by the benches: the game and the reference, each to its end or to a wall
// timeout, with its --frame-stats read back; and private X servers, so that no other window
// takes the focus from a run (a game that loses the focus pauses, as a child's would, and its
// simulated time would stop).
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace bench {

inline int64_t Now(clockid_t clock) {
  timespec ts{};
  clock_gettime(clock, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

inline double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

struct Stats {
  bool ok = false, timedOut = false;
  double startMs = 0;  // launch to first presented frame
  double peakMb = 0;   // high-water mark of resident memory (VmHWM, written by the program)
  double wallSeconds = 0;
  std::vector<double> cpuMs, wallMs;
  std::string log;  // what it printed
};

// An Xvfb of its own (`Xvfb` on the PATH), shut down with this object; display() is empty when
// none could be started.
class PrivateDisplay {
 public:
  explicit PrivateDisplay(const std::string& screen = "2560x1440x24") {
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      int null = open("/dev/null", O_WRONLY);
      if (null >= 0) {
        dup2(null, 1);
        dup2(null, 2);
      }
      std::string fd = std::to_string(fds[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
             static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    std::string number;
    char c;
    while (pid_ > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (!number.empty()) display_ = ":" + number;
  }
  ~PrivateDisplay() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  PrivateDisplay(const PrivateDisplay&) = delete;
  PrivateDisplay& operator=(const PrivateDisplay&) = delete;
  const std::string& display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

// Runs a program to its end, or kills it after `timeoutSeconds` of wall time; reads its
// --frame-stats file and its peak memory. `env` entries are NAME=value.
inline Stats Launch(std::vector<std::string> args, const std::vector<std::string>& env = {},
                    double timeoutSeconds = 600) {
  static int launches = 0;
  Stats out;
  std::string file = (std::filesystem::temp_directory_path() /
                      ("bench_" + std::to_string(getpid()) + "_" + std::to_string(++launches) + ".txt"))
                         .string();
  std::string logFile = file + ".log";
  std::filesystem::remove(file);
  args.push_back("--frame-stats");
  args.push_back(file);
  std::vector<std::string> envCopy = env;  // putenv keeps the strings it is given
  int64_t launched = Now(CLOCK_MONOTONIC);
  pid_t pid = fork();
  if (pid == 0) {
    for (std::string& e : envCopy) putenv(e.data());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (!freopen(logFile.c_str(), "w", stdout)) _exit(126);
    execv(argv[0], argv.data());
    _exit(127);
  }
  if (pid < 0) return out;
  int status = 0;
  while (true) {
    pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) break;
    if (done < 0) return out;
    if (static_cast<double>(Now(CLOCK_MONOTONIC) - launched) / 1e9 > timeoutSeconds) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      out.timedOut = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  out.wallSeconds = static_cast<double>(Now(CLOCK_MONOTONIC) - launched) / 1e9;
  {
    std::ifstream log(logFile);
    std::stringstream text;
    text << log.rdbuf();
    out.log = text.str();
    std::filesystem::remove(logFile);
  }
  std::ifstream in(file);
  std::string word;
  long long firstPresent = -1;
  if (!(in >> word >> firstPresent) || word != "first_present_ns") return out;
  out.startMs = firstPresent >= 0 ? static_cast<double>(firstPresent - launched) / 1e6 : 0;
  long hwmKb = -1;
  if (!(in >> word >> hwmKb) || word != "vm_hwm_kb") return out;
  out.peakMb = static_cast<double>(hwmKb) / 1024.0;
  double cpu, wall;
  while (in >> cpu >> wall) {
    out.cpuMs.push_back(cpu);
    out.wallMs.push_back(wall);
  }
  std::filesystem::remove(file);
  out.ok = !out.timedOut && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return out;
}

}  // namespace bench
