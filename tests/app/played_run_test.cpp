// The start-up road played by the real executable, as anyone debugging would run it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace {

const nlohmann::json* FindObject(const nlohmann::json& list, const std::string& name) {
  for (const auto& o : list) {
    std::string path = o.value("path", "");
    if (path == name || (path.size() > name.size() && path.ends_with("/" + name))) return &o;
    if (o.contains("children"))
      if (const auto* f = FindObject(o["children"], name)) return f;
  }
  return nullptr;
}

float FillOf(const nlohmann::json& dump) {
  const auto* bar = FindObject(dump["objects"], "Bar Fill");
  if (!bar) return -1;
  for (const auto& c : (*bar)["components"])
    if (c.value("type", "") == "Image") return c["fields"]["fillAmount"].get<float>();
  return -1;
}

TEST(PlayedRun, FromTheSplashATapOnPlayReachesTheStoreThroughTheLoadingBar) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("app_run_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::ofstream(dir / "input.txt") << "# a child taps play half a second after the menu shows\n"
                                      "3.5 tap Canvas/Safe Panel/Play\n";
  auto dump = [&](const char* n) { return (dir / n).string(); };
  std::string cmd = std::string(SUPERMARKET_EXE) + " --headless --seconds 12 --data-dir " + dir.string() +
                    " --input " + (dir / "input.txt").string() + " --dump " + dump("menu.json") +
                    " --at 3.1" + " --dump " + dump("half.json") + " --at 5.55" + " --dump " +
                    dump("store.json") + " --at 7.6 > " + (dir / "log.txt").string() + " 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  auto read = [&](const char* n) { return nlohmann::json::parse(std::ifstream(dump(n))); };
  EXPECT_EQ(read("menu.json")["scene"]["name"], "MainMenu");
  nlohmann::json half = read("half.json");
  EXPECT_EQ(half["scene"]["name"], "0.LoadingScene");
  EXPECT_NEAR(FillOf(half), 0.5f, 0.02f);
  EXPECT_EQ(read("store.json")["scene"]["name"], "Store");
  std::ifstream logFile(dir / "log.txt");
  std::string log((std::istreambuf_iterator<char>(logFile)), std::istreambuf_iterator<char>());
  EXPECT_EQ(log.find("] error: "), std::string::npos) << log;  // the runner marks error lines so
  EXPECT_EQ(log.find("No Account Selected!"), std::string::npos);
  std::error_code ec;
  fs::remove_all(dir, ec);
}

TEST(PlayedRun, EndingTheRunWhileTheLoadingScreensAdIsOpenFreesEverythingCleanly) {
  // Play, then the store's home button at once: the loading screen shows an interstitial,
  // and the run ends under it. Systems go in reverse install order, so the ad layer can
  // still hand the sound back as it goes (the sanitizer build reports any use after free).
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("app_exit_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::ofstream(dir / "input.txt")
      << "4 tap Canvas/Safe Panel/Play\n9 tap Canvas/Home Button\n9.5 tap Canvas/Home Button\n";
  std::ofstream(dir / "prefs.json") << R"({"houseAds": 1})";  // a grown-up turned the house ads on
  std::string cmd = std::string(SUPERMARKET_EXE) + " --headless --seed 1 --seconds 12 --data-dir " +
                    dir.string() + " --input " + (dir / "input.txt").string() + " > " +
                    (dir / "log.txt").string() + " 2>&1";
  int status = std::system(cmd.c_str());
  std::ifstream logFile(dir / "log.txt");
  std::string log((std::istreambuf_iterator<char>(logFile)), std::istreambuf_iterator<char>());
  EXPECT_EQ(status, 0) << log;
  EXPECT_NE(log.find("OnInterstitialAdOpenedEvent"), std::string::npos) << "the run must end under the ad:\n"
                                                                        << log;
  std::error_code ec;
  fs::remove_all(dir, ec);
}

}  // namespace
