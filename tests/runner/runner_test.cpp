// The executable as a user starts it: flags, exit codes, determinism and dumps.
#include "engine/platform/runner.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/platform/input_script.h"

namespace fs = std::filesystem;

namespace {

struct RunResult {
  int status;
  std::string out;
};

RunResult Exe(const std::string& args, const std::string& env = "") {
  fs::path out = fs::temp_directory_path() / ("runner_out_" + std::to_string(::getpid()));
  std::string cmd = env + " " + SUPERMARKET_EXE + " " + args + " > " + out.string() + " 2>&1";
  int rc = std::system(cmd.c_str());
  std::ifstream in(out);
  std::stringstream ss;
  ss << in.rdbuf();
  fs::remove(out);
  return {WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, ss.str()};
}

TEST(Runner, DemoRunIsIdenticalForOneSeed) {
  RunResult a = Exe("--headless --scene Demo --seconds 5 --seed 3");
  RunResult b = Exe("--headless --scene=Demo --seconds=5 --seed=3");
  EXPECT_EQ(a.status, 0);
  EXPECT_EQ(a.out, b.out);
  EXPECT_NE(a.out.find("] Routine: after 1.5 s"), std::string::npos) << a.out;
  EXPECT_NE(a.out.find("] Demo finished after 4 ticks"), std::string::npos) << a.out;
}

TEST(Runner, FrameStatsListEveryFrameAndAnUnwritableFileIsLogged) {
  fs::path file = fs::temp_directory_path() / ("frame_stats_" + std::to_string(::getpid()) + ".txt");
  RunResult r = Exe("--headless --scene Demo --seconds 1 --frame-stats " + file.string());
  EXPECT_EQ(r.status, 0) << r.out;
  std::ifstream in(file);
  std::string word;
  long long firstPresent = 0;
  ASSERT_TRUE(in >> word >> firstPresent);
  EXPECT_EQ(word, "first_present_ns");
  EXPECT_EQ(firstPresent, -1) << "a headless run presents no frame";
  long peakKb = 0;
  ASSERT_TRUE(in >> word >> peakKb);
  EXPECT_EQ(word, "vm_hwm_kb");
  EXPECT_GT(peakKb, 1000);
  int frames = 0;
  for (double cpu, wall; in >> cpu >> wall; ++frames) {
    EXPECT_GE(cpu, 0);
    EXPECT_GE(wall, 0);
  }
  EXPECT_EQ(frames, 60);

  // A folder that cannot be made: its parent is a file.
  std::ofstream(file) << "a file";
  std::string under = (file / "stats.txt").string();
  RunResult bad = Exe("--headless --scene Demo --seconds 0.1 --frame-stats " + under);
  EXPECT_EQ(bad.status, 0);
  EXPECT_NE(bad.out.find("Cannot write the frame stats " + under), std::string::npos) << bad.out;
  fs::remove(file);
}

TEST(Runner, BadFlagsAndScriptsGetUsageAndStatus2) {
  const std::pair<const char*, const char*> cases[] = {
      {"--headless --bogus", "The following argument was not expected: --bogus"},
      {"--headless stray", "The following argument was not expected: stray"},
      {"--headless --seconds soon", "--seconds: needs a number of seconds from 0 to 1e9, got \"soon\""},
      {"--headless --seconds nan", "--seconds: needs a number of seconds from 0 to 1e9, got \"nan\""},
      {"--headless --seconds -inf", "--seconds: needs a number of seconds"},
      {"--headless --screenshot x.png --at 1e400", "--at: needs a number of seconds"},
      {"--headless --width 1e12", "--width: needs a whole number from 64 to 16384, got \"1e12\""},
      {"--headless --height 99999999999999999999999", "--height: needs a whole number from 64 to 16384"},
      {"--headless --seed -1", "--seed: needs a whole number from 0"},
      {"--headless --seed", "--seed: 1 required N missing"},
      {"--headless --at 3", "--at must follow"},
      {"--fixed-rate 0", "--fixed-rate: needs a whole number from 1 to 1000, got \"0\""},
      {"--headless --input /nonexistent/script.txt", "cannot read the input script"},
  };
  for (auto& [args, message] : cases) {
    SCOPED_TRACE(args);
    RunResult r = Exe(args);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.out.find(message), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Usage: supermarket"), std::string::npos);
  }
}

// A windowed run needs a display: without one it says so and fails, where headless plays on.
TEST(Runner, AWindowedRunWithoutADisplaySaysSoAndFails) {
  const std::string noDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy";
  RunResult windowed = Exe("--mute --seconds 1", noDisplay);
  EXPECT_NE(windowed.status, 0) << windowed.out;
  EXPECT_NE(windowed.out.find("no display"), std::string::npos) << windowed.out;
  EXPECT_EQ(windowed.out.find("Renderer:"), std::string::npos) << "no window was drawn anywhere";
  RunResult headless = Exe("--headless --seconds 1", noDisplay);
  EXPECT_EQ(headless.status, 0) << headless.out;
}

TEST(Runner, BrokenSceneStopsWithOneMessageAndStatus2) {
  RunResult r = Exe("--headless --seconds 1",
                    std::string("SUPERMARKET_ASSETS=") + SUPERMARKET_TEST_FIXTURES + "/runner/bad");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.out.find("broken.json: Shelf/Apple: DemoTicker.intervall: unknown field"), std::string::npos)
      << r.out;
}

TEST(Runner, DumpAtATimeListsLiveObjectsAndFields) {
  fs::path dump = fs::temp_directory_path() / ("runner_dump_" + std::to_string(::getpid()) + ".json");
  RunResult r = Exe("--headless --scene 4 --seconds 3 --dump " + dump.string() + " --at 2.5");
  ASSERT_EQ(r.status, 0) << r.out;
  std::ifstream in(dump);
  nlohmann::json j = nlohmann::json::parse(in);
  fs::remove(dump);
  EXPECT_NEAR(j["time"].get<double>(), 2.5, 0.02);
  EXPECT_EQ(j["scene"]["name"], "Demo");
  EXPECT_EQ(j["scene"]["buildIndex"], 4);
  bool found = false;
  for (auto& o : j["objects"])
    if (o["path"] == "Ticker") {
      found = true;
      EXPECT_EQ(o["components"][0]["type"], "DemoTicker");
      EXPECT_EQ(o["components"][0]["fields"]["ticks"], 2);
    }
  EXPECT_TRUE(found);
}

TEST(RunFlags, EveryDocumentedFlagParsesAndAtBelongsToTheFileJustBeforeIt) {
  eng::RunOptions o;
  std::string error;
  ASSERT_TRUE(eng::ParseRunOptions(
      {"--headless",   "--seed=4",   "--seconds",     "2.5",          "--scene",      "Demo",
       "--input",      "in.txt",     "--screenshot",  "a.png",        "--at",         "1",
       "--dump",       "d.json",     "--at=2",        "--screenshot", "b.png",        "--data-dir",
       "data",         "--settings", "s.json",        "--width",      "800",          "--height=600",
       "--fullscreen", "--mute",     "--frame-stats", "f.txt",        "--fixed-rate", "60"},
      o, error))
      << error;
  EXPECT_TRUE(o.headless && o.fullscreen && o.mute && o.seedGiven);
  EXPECT_EQ(o.seed, 4u);
  EXPECT_EQ(o.seconds, 2.5);
  EXPECT_EQ(o.scene, "Demo");
  EXPECT_EQ(o.inputFile, "in.txt");
  ASSERT_EQ(o.screenshots.size(), 2u);
  EXPECT_EQ(o.screenshots[0].file, "a.png");
  EXPECT_EQ(o.screenshots[0].at, 1);
  EXPECT_EQ(o.screenshots[1].file, "b.png");
  EXPECT_EQ(o.screenshots[1].at, -1);  // at the end of the run
  ASSERT_EQ(o.dumps.size(), 1u);
  EXPECT_EQ(o.dumps[0].at, 2);
  EXPECT_EQ(o.dataDir, "data");
  EXPECT_EQ(o.settingsFile, "s.json");
  EXPECT_EQ(o.width, 800);
  EXPECT_EQ(o.height, 600);
  EXPECT_EQ(o.frameStatsFile, "f.txt");
  EXPECT_EQ(o.fixedRate, 60);

  eng::RunOptions defaults;
  ASSERT_TRUE(eng::ParseRunOptions({}, defaults, error)) << error;
  EXPECT_FALSE(defaults.seedGiven);
  EXPECT_EQ(defaults.seconds, -1);
  EXPECT_EQ(defaults.width, 1280);
}

TEST(InputScriptParse, ReadsEveryEventKindAndNamesTheBadLine) {
  eng::InputScript s;
  std::string error;
  ASSERT_TRUE(
      s.parse("# a comment\n0.5 down 10 20\n0.6 move 11 21\n0.7 up 11 21\n1 tap 640 360\n"
              "2 tap Canvas/Play Button\n3 key escape\n",
              error))
      << error;
  ASSERT_EQ(s.events().size(), 6u);
  EXPECT_EQ(s.events()[4].objectPath, "Canvas/Play Button");
  EXPECT_EQ(s.events()[5].kind, eng::ScriptEvent::Key);
  const std::pair<const char*, const char*> bad[] = {
      {"1 jump 3 4", "line 1: unknown event \"jump\""},
      {"\n\nsoon down 1 2", "line 3: expected a time"},
      {"1 down 3", "line 1: expected X Y after down"},
      {"1 key space", "line 1: only the keys escape and back"},
  };
  for (auto& [text, message] : bad) {
    EXPECT_FALSE(s.parse(text, error)) << text;
    EXPECT_NE(error.find(message), std::string::npos) << error;
  }
}

}  // namespace
