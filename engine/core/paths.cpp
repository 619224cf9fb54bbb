/*
 * Works out which folders hold the game's assets, data and cache, and reads and writes whole
 * files. Asset lookups share one lazy search: the first accessor to need it runs FindAssetFolders,
 * which fills the file-level folder strings, and later calls reuse them. SetAssetFolders fills the
 * same strings directly, so calling it first means no search takes place. Data and cache folders
 * are worked out anew on each call. Writes go through a temporary file that is renamed into place,
 * after which the registered listener runs.
 */
#include "engine/core/paths.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

#include "engine/core/log.h"

namespace eng {
namespace fs = std::filesystem;
namespace {
std::string g_data;
// Set as soon as a search starts, whatever it finds, so a search that came up empty is not
// repeated on each lookup.
bool g_assetsSet = false;
std::string g_source, g_generated, g_searched;
std::function<void()> g_writeListener;
std::function<bool(const std::string&)> g_arriving;
std::function<bool()> g_anyArriving;

bool HoldsAssets(const fs::path& folder) {
  std::error_code ec;
  // Noted before the test, so the report lists the matching folder too, and none of the candidates
  // after it.
  g_searched += "  " + folder.string() + "\n";
  return fs::is_regular_file(folder / "settings.json", ec);
}

fs::path ExecutableFolder() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  // An unreadable link gives an empty path, and the caller then leaves out both candidates beside
  // the executable.
  return ec ? fs::path() : exe.parent_path();
}

// Nothing of the build machine is compiled in: the executable finds its data from where it
// lies, so a build tree, an install under any prefix and a relocated package all work.
void FindAssetFolders() {
  g_assetsSet = true;
  g_searched.clear();
  // Normalizing turns /opt/game/bin/../share/supermarket into /opt/game/share/supermarket.
  // FindAsset compares the two results as strings to notice that they are one folder.
  auto use = [](const fs::path& source, const fs::path& generated) {
    g_source = source.lexically_normal().string();
    g_generated = generated.lexically_normal().string();
  };
  std::string own;
  if (const char* a = std::getenv("SUPERMARKET_ASSETS"); a && *a) own = a;
  std::vector<std::pair<fs::path, fs::path>> candidates;
  if (fs::path exe = ExecutableFolder(); !exe.empty()) {
    candidates.emplace_back(exe / "assets", exe / "gen");
    candidates.emplace_back(exe / ".." / "share" / "supermarket", exe / ".." / "share" / "supermarket");
  }
  std::string dirs = "/usr/local/share:/usr/share";
  if (const char* x = std::getenv("XDG_DATA_DIRS"); x && *x) dirs = x;
  // Splits at colons. For "/a::/b" the pieces are "/a", an empty one that is skipped, and "/b";
  // start then becomes 7, past the size of 6, and the loop ends.
  for (size_t start = 0; start <= dirs.size();) {
    size_t colon = std::min(dirs.find(':', start), dirs.size());
    std::string dir = dirs.substr(start, colon - start);
    // Relative entries are skipped, since they would depend on the working directory.
    if (!dir.empty() && dir[0] == '/')
      candidates.emplace_back(fs::path(dir) / "supermarket", fs::path(dir) / "supermarket");
    start = colon + 1;
  }
  for (const auto& [source, generated] : candidates)
    if (HoldsAssets(source)) {
      // The override replaces the source folder alone and is not tested for settings.json; the
      // generated folder still comes from the candidate that matched.
      use(own.empty() ? source : fs::path(own), generated);
      return;
    }
  // With no match the override serves as both folders; without an override both strings stay as
  // they were, empty on a first search.
  if (!own.empty()) use(own, own);
}
}  // namespace

std::string Paths::DataFolder() {
  if (!g_data.empty()) return g_data;
  if (const char* d = std::getenv("SUPERMARKET_DATA_DIR"); d && *d) return d;
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/supermarket";
  if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/supermarket";
  return "./supermarket-data";
}

void Paths::SetDataFolder(std::string folder) { g_data = std::move(folder); }

std::string Paths::CacheFolder() {
  if (!g_data.empty()) return g_data + "/cache";
  if (const char* d = std::getenv("SUPERMARKET_DATA_DIR"); d && *d) return std::string(d) + "/cache";
  // A relative cache path is ignored and the HOME rule applies instead.
  if (const char* x = std::getenv("XDG_CACHE_HOME"); x && x[0] == '/') return std::string(x) + "/supermarket";
  if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.cache/supermarket";
  return "./supermarket-cache";
}
std::string Paths::SourceAssets() {
  if (!g_assetsSet) FindAssetFolders();
  return g_source;
}
std::string Paths::GeneratedAssets() {
  if (!g_assetsSet) FindAssetFolders();
  return g_generated;
}
void Paths::SetAssetFolders(std::string source, std::string generated) {
  g_assetsSet = true;
  g_source = std::move(source);
  g_generated = std::move(generated);
}
// Empty when SetAssetFolders was called before any search ran.
std::string Paths::AssetSearchReport() {
  if (!g_assetsSet) FindAssetFolders();
  return g_searched;
}

std::string Paths::FindAsset(const std::string& relative) {
  if (!g_assetsSet) FindAssetFolders();
  std::error_code ec;
  for (const std::string* base : {&g_generated, &g_source}) {
    // An installed game keeps both in one folder: a file that is not there is looked for once.
    if (base->empty() || (base == &g_source && g_source == g_generated)) continue;
    std::string p = *base + "/" + relative;
    // The arriving callback gets the joined path, base folder included, not the relative name the
    // caller passed.
    if (fs::exists(p, ec) || (g_arriving && g_arriving(p))) return p;
  }
  return {};
}

void Paths::SetArrivingFiles(std::function<bool(const std::string&)> arriving,
                             std::function<bool()> anyArriving) {
  g_arriving = std::move(arriving);
  g_anyArriving = std::move(anyArriving);
}

bool Paths::AnyArriving() { return g_anyArriving && g_anyArriving(); }

bool Paths::MakeFolders(const std::string& folder) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  return !ec;
}

bool Paths::WriteFileAtomic(const std::string& path, const std::string& data, std::string* error) {
  // The view points into the caller's string, which outlives this synchronous call, so nothing is
  // copied.
  return WriteFileAtomic(path, std::vector<std::string_view>{data}, error);
}

bool Paths::WriteFileAtomic(const std::string& path, const std::vector<std::string_view>& parts,
                            std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error)
      *error = why;
    else
      Log::Error(why);
    return false;
  };
  fs::path p(path);
  std::error_code ec;
  // An error here is not checked: if the folder is still missing, mkstemp fails and reports it.
  if (p.has_parent_path()) fs::create_directories(p.parent_path(), ec);
  // Unique per writer, so two writers (threads, runs) never share a temporary file.
  std::string tmp = (p.has_parent_path() ? p.parent_path().string() + "/" : std::string()) + "." +
                    p.filename().string() + ".XXXXXX";
  // mkstemp replaces the X's inside tmp itself, so from here on tmp holds the real name. It lies
  // in the target's folder because rename cannot cross file systems.
  int fd = ::mkstemp(tmp.data());
  if (fd < 0) return fail("Cannot write " + path + ": " + std::strerror(errno));
  // Callers build the message before this runs, so errno is read before close and unlink can
  // change it.
  auto discard = [&](const std::string& why) {
    ::close(fd);
    ::unlink(tmp.c_str());
    return fail(why);
  };
  size_t total = 0;
  for (std::string_view data : parts) {
    total += data.size();
    const char* at = data.data();
    size_t left = data.size();
    while (left > 0) {
      ssize_t n = ::write(fd, at, left);
      if (n < 0 && errno == EINTR) continue;
      // A write that returns 0 sets no errno, so it is reported as a full disk.
      if (n <= 0) return discard("Cannot write " + path + ": " + std::strerror(n < 0 ? errno : ENOSPC));
      at += n;
      left -= static_cast<size_t>(n);
    }
  }
  struct stat st {};
  // The flush has to come before the rename, or a crash could leave the final name on data that
  // had not reached the disk.
  if (::fsync(fd) != 0) return discard("Cannot write " + path + ": " + std::strerror(errno));
  if (::fstat(fd, &st) != 0 || static_cast<size_t>(st.st_size) != total)
    return discard("Cannot write " + path + ": the file on the disk is cut short");
  // The temporary file is private to its creator; the kept one is readable like any other.
  ::fchmod(fd, 0644);
  if (::close(fd) != 0) {
    ::unlink(tmp.c_str());
    return fail("Cannot write " + path + ": " + std::strerror(errno));
  }
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    std::string why = "Cannot replace " + path + ": " + std::strerror(errno);
    ::unlink(tmp.c_str());
    return fail(why);
  }
  // Runs after the rename, so the listener sees the new content under the final name; failed
  // writes return earlier and don't reach it.
  if (g_writeListener) g_writeListener();
  return true;
}

void Paths::SetWriteListener(std::function<void()> listener) { g_writeListener = std::move(listener); }

bool Paths::ReadFile(const std::string& path, std::string& out, size_t limit, std::string* error) {
  auto fail = [&](std::string why) {
    if (error) *error = std::move(why);
    return false;
  };
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return fail(std::strerror(errno));
  struct stat st {};
  // Opening a folder read-only succeeds, so it has to be told apart here. If fstat fails, the
  // zeroed st matches neither type and reading goes on without a reserved buffer.
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    return fail("is a folder");
  }
  // The size a regular file reports sizes the buffer; what is read decides (a device reports
  // none, a growing file more than it said).
  std::string text;
  if (S_ISREG(st.st_mode) && st.st_size > 0)
    text.reserve(std::min<size_t>(static_cast<size_t>(st.st_size), limit) + 1);
  char chunk[64 * 1024];
  for (;;) {
    ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // Saved first because close may overwrite errno.
      int e = errno;
      ::close(fd);
      return fail(std::strerror(e));
    }
    if (n == 0) break;
    // Checked before appending, so text stays within the limit. With a limit of 10, a file of 10
    // bytes passes and one of 11 is refused.
    if (text.size() + static_cast<size_t>(n) > limit) {
      ::close(fd);
      return fail("larger than " + std::to_string(limit) + " bytes");
    }
    text.append(chunk, static_cast<size_t>(n));
  }
  ::close(fd);
  // Assigned on success alone; after a failure the caller's string is unchanged.
  out = std::move(text);
  return true;
}

}  // namespace eng
