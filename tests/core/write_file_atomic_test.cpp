// Atomic writes when the disk fills up: the old file stays whole, no temporary file is left
// behind, and the caller hears of it. A full disk is made with the process's file size limit.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/preferences.h"

namespace fs = std::filesystem;

namespace {

// Files may grow to `bytes` only while it lives; writes past it fail as on a full disk.
class DiskFullAt {
 public:
  explicit DiskFullAt(rlim_t bytes) {
    // A write past the limit raises SIGXFSZ, which by default ends the process. Ignored, the write
    // fails with an error instead.
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &old_);
    rlimit l = old_;
    // Lowers only the soft limit; with the hard limit untouched, the destructor may raise it again
    // without special rights.
    l.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &l);
  }
  ~DiskFullAt() {
    // The limit goes back before the signal handler, so no moment has the low limit together with
    // the default action.
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, oldHandler_);
  }

 private:
  rlimit old_{};
  void (*oldHandler_)(int) = nullptr;
};

// A missing file reads as an empty string.
std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::vector<std::string> Listing(const fs::path& dir) {
  std::vector<std::string> names;
  for (auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  // Directory order is unspecified, so the names are sorted to be comparable.
  std::sort(names.begin(), names.end());
  return names;
}

class WriteFileAtomic : public ::testing::Test {
 protected:
  // Process id and test name keep tests that run side by side in separate folders.
  fs::path dir =
      fs::temp_directory_path() / ("atomic_" + std::to_string(::getpid()) + "_" +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
  void SetUp() override {
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
};

TEST_F(WriteFileAtomic, AFullDiskKeepsTheOldFileWholeAndLeavesNoTemporaryFile) {
  fs::path file = dir / "cache.bin";
  ASSERT_TRUE(eng::Paths::WriteFileAtomic(file.string(), "old contents"));
  // 256 KiB against a limit of 64 KiB: the write can begin but cannot finish.
  std::string big(256 * 1024, 'x');
  {
    // The limit holds for the whole process, so the block ends before the results are read.
    DiskFullAt full(64 * 1024);
    eng::LogCapture log;
    // Without an error string the failure goes to the log; the second call below passes one and
    // gets the message there.
    EXPECT_FALSE(eng::Paths::WriteFileAtomic(file.string(), big));
    EXPECT_TRUE(log.contains("Cannot write " + file.string())) << log.text();
    std::string error;
    EXPECT_FALSE(eng::Paths::WriteFileAtomic(file.string(), big, &error));
    EXPECT_NE(error.find("Cannot write"), std::string::npos);
  }
  EXPECT_EQ(Read(file), "old contents");
  // The listing would also show a temporary file left by either failed write.
  EXPECT_EQ(Listing(dir), std::vector<std::string>{"cache.bin"});
}

TEST_F(WriteFileAtomic, WritersOfOneFileNeverShareATemporaryFile) {
  fs::path file = dir / "prefs.json";
  std::vector<std::thread> writers;
  // Eight threads write 20 times each. Length and letter differ by writer, 4000 times "a" up to
  // 4007 times "h", so a mix of two writers would be visible.
  for (int i = 0; i < 8; ++i)
    writers.emplace_back([&, i] {
      std::string error;  // quiet: the log is the main thread's
      for (int n = 0; n < 20; ++n)
        eng::Paths::WriteFileAtomic(file.string(), std::string(4000 + i, char('a' + i)), &error);
    });
  for (auto& t : writers) t.join();
  std::string last = Read(file);
  // Also guards `last[0]` below against an empty file.
  ASSERT_GE(last.size(), 4000u);
  EXPECT_EQ(last, std::string(last.size(), last[0])) << "one writer's whole file, never a mix";
  EXPECT_EQ(Listing(dir), std::vector<std::string>{"prefs.json"});
  // Temporary files are often created readable by their owner alone; the finished file must still
  // be readable by others.
  EXPECT_EQ(fs::status(file).permissions() & fs::perms::others_read, fs::perms::others_read);
}

TEST_F(WriteFileAtomic, PreferencesSurviveAFullDisk) {
  eng::Paths::SetDataFolder(dir.string());
  eng::Preferences::Reload();
  // Stored while there is still room, so there is a good file to lose.
  eng::Preferences::SetInt("unlocked", 1);
  {
    // 16 bytes cannot hold the 1000 characters set next.
    DiskFullAt full(16);
    eng::LogCapture log;
    eng::Preferences::SetString("long", std::string(1000, 'z'));
    EXPECT_TRUE(log.contains("Cannot write")) << log.text();
  }
  // Drops the values in memory, so the check reads what is really on disk.
  eng::Preferences::Reload();
  EXPECT_EQ(eng::Preferences::GetInt("unlocked", 0), 1);
  EXPECT_EQ(Listing(dir), std::vector<std::string>{"prefs.json"});
}

}  // namespace
