// The executable as a user starts it: flags, exit codes, determinism and dumps.
#include "engine/platform/runner.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/platform/input_script.h"

namespace fs = std::filesystem;

namespace {

// What one finished run leaves behind, for the tests below to check.
struct RunResult {
  // The exit status of the command, or -1 when it did not end by a normal exit.
  int status;
  // Standard output and standard error in one text, in the order they were written to the file.
  std::string out;
};

// Runs the executable through the shell and waits for it to end. Both strings go in unquoted, so
// the shell splits them at spaces: args may hold several flags, and env may be an assignment such
// as NAME=value or a whole "env -u NAME" prefix. There is no time limit, so each call needs
// arguments that make the run end by itself.
RunResult Exe(const std::string& args, const std::string& env = "") {
  // The process id keeps test processes running side by side apart. Calls within one process share
  // the name, so they must follow one another.
  fs::path out = fs::temp_directory_path() / ("runner_out_" + std::to_string(::getpid()));
  std::string cmd = env + " " + SUPERMARKET_EXE + " " + args + " > " + out.string() + " 2>&1";
  int rc = std::system(cmd.c_str());
  std::ifstream in(out);
  std::stringstream ss;
  ss << in.rdbuf();
  fs::remove(out);
  return {WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, ss.str()};
}

// The two runs differ only in how the flags are spelled, "--seed 3" against "--seed=3", so equal
// output shows both that the seed fixes the run and that the two spellings mean the same.
TEST(Runner, DemoRunIsIdenticalForOneSeed) {
  RunResult a = Exe("--headless --scene Demo --seconds 5 --seed 3");
  RunResult b = Exe("--headless --scene=Demo --seconds=5 --seed=3");
  EXPECT_EQ(a.status, 0);
  EXPECT_EQ(a.out, b.out);
  EXPECT_NE(a.out.find("] Routine: after 1.5 s"), std::string::npos) << a.out;
  EXPECT_NE(a.out.find("] Demo finished after 4 ticks"), std::string::npos) << a.out;
}

// Reads the stats file in its written order: two lines of a name and a number, then a pair of
// times, cpu and wall, for each frame.
TEST(Runner, FrameStatsListEveryFrameAndAnUnwritableFileFailsTheRun) {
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
  // A low bound that only shows a real measurement was written, not a zero or a placeholder.
  EXPECT_GT(peakKb, 1000);
  int frames = 0;
  // The loop ends at the first pair that cannot be read in full, so a cut-off last line is not
  // counted as a frame.
  for (double cpu, wall; in >> cpu >> wall; ++frames) {
    EXPECT_GE(cpu, 0);
    EXPECT_GE(wall, 0);
  }
  // One second of headless play is 60 frames, however long the machine took over them.
  EXPECT_EQ(frames, 60);

  // The folder takes files, so the run starts; the name is taken by a folder, so the write at
  // the end fails, and the run says so in its status as a missing screenshot does.
  fs::remove(file);
  fs::create_directories(file);
  RunResult bad = Exe("--headless --scene Demo --seconds 0.1 --frame-stats " + file.string());
  EXPECT_EQ(bad.status, 1) << bad.out;
  EXPECT_NE(bad.out.find("Cannot write the frame stats " + file.string()), std::string::npos) << bad.out;
  fs::remove_all(file);
}

// Status 2 means the run was refused over what it was given; status 1, in the tests on unwritable
// files, means it started and failed at the end.
TEST(Runner, BadFlagsAndScriptsGetTheirMessageAHintAndStatus2) {
  struct Case {
    const char* args;
    const char* message;
    bool flagHint = true;  // a mistake on the command line points to --help
  };
  // Each message is matched as a part of the output, so a case may give only its beginning. The
  // repeated flags mix "--seconds=1" with "--seconds 2" to show that both spellings count as one
  // flag. /etc/hostname is a file, so a path below it has no folder to write to.
  const Case cases[] = {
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
      {"--headless --seconds 1 --seed 1 --seed 2", "--seed is given 2 times (1, 2): give it once"},
      {"--headless --seconds=1 --scene 3 --seconds 2", "--seconds is given 2 times (1, 2): give it once"},
      {"--headless --seconds 1 --screenshot /nonexistent/shot.png",
       "--screenshot: cannot write /nonexistent/shot.png: no folder /nonexistent"},
      {"--headless --seconds 1 --dump /etc/hostname/dump.json --at 1",
       "--dump: cannot write /etc/hostname/dump.json: no folder /etc/hostname"},
      {"--headless --seconds 1 --frame-stats /etc/hostname/stats.txt",
       "--frame-stats: cannot write /etc/hostname/stats.txt: no folder /etc/hostname"},
      {"--headless --seconds 1 --input /nonexistent/script.txt", "cannot read the input script", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    RunResult r = Exe(c.args);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
    // One line points to the list; the list itself is not printed after every mistake.
    EXPECT_EQ(r.out.find("Try 'supermarket --help'") != std::string::npos, c.flagHint) << r.out;
    EXPECT_EQ(r.out.find("Usage:"), std::string::npos) << r.out;
    // Counting line ends proves nothing else was printed: the message and the hint make 2, the
    // message alone makes 1.
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), c.flagHint ? 2 : 1) << r.out;
  }
}

// A windowed run needs a display: without one it says so and fails, where headless plays on.
TEST(Runner, AWindowedRunWithoutADisplaySaysSoAndFails) {
  // Used as the env prefix of the command. SDL_VIDEODRIVER is unset as well, because a dummy
  // driver inherited from the test's surroundings would stand in for a display. The dummy audio
  // driver keeps a missing sound device from being the reason for a failure.
  const std::string noDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy";
  RunResult windowed = Exe("--mute --seconds 1", noDisplay);
  EXPECT_NE(windowed.status, 0) << windowed.out;
  EXPECT_NE(windowed.out.find("no display"), std::string::npos) << windowed.out;
  EXPECT_EQ(windowed.out.find("Renderer:"), std::string::npos) << "no window was drawn anywhere";
  RunResult headless = Exe("--headless --seconds 1", noDisplay);
  EXPECT_EQ(headless.status, 0) << headless.out;
}

TEST(Runner, VersionAndHelpPrintAndExit0) {
  for (const char* flag : {"--version", "-V"}) {
    RunResult r = Exe(flag);
    EXPECT_EQ(r.status, 0) << flag;
    // The whole output is compared, so a single log line before or after the version would fail
    // this.
    EXPECT_EQ(r.out, "supermarket " SUPERMARKET_VERSION "\n") << flag;
  }
  RunResult help = Exe("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("-V,--version"), std::string::npos) << help.out;
}

TEST(Runner, AScreenshotThatCannotBeWrittenAtTheEndExits1) {
  // The folder is writable, so the run starts; the name is taken by a folder, so the write fails.
  fs::path taken = fs::temp_directory_path() / ("runner_shot_" + std::to_string(::getpid()) + ".png");
  fs::create_directories(taken);
  RunResult r = Exe("--headless --scene Demo --seconds 0.5 --screenshot " + taken.string());
  // The same run with a name that is free, inside that very folder, shows that the name alone made
  // the first one fail. Both runs must come before the folder is removed.
  RunResult ok = Exe("--headless --scene Demo --seconds 0.5 --screenshot " + (taken / "a.png").string());
  fs::remove_all(taken);
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_NE(r.out.find("Cannot write the screenshot " + taken.string()), std::string::npos) << r.out;
  EXPECT_EQ(ok.status, 0) << ok.out;
}

// The message leads from the file to the object's path, then to the component and its field, so a
// misspelt field can be found from this one line.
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
  // Stops here on a failed run, since parsing a dump that was never written would throw.
  ASSERT_EQ(r.status, 0) << r.out;
  std::ifstream in(dump);
  nlohmann::json j = nlohmann::json::parse(in);
  fs::remove(dump);
  // The dump falls on a frame, not on the exact time asked for; 0.02 s is a little more than one
  // frame of 1/60 s.
  EXPECT_NEAR(j["time"].get<double>(), 2.5, 0.02);
  EXPECT_EQ(j["scene"]["name"], "Demo");
  EXPECT_EQ(j["scene"]["buildIndex"], 4);
  // Without this flag a dump that lacks the object would pass, as the checks inside the loop would
  // never run.
  bool found = false;
  for (auto& o : j["objects"])
    if (o["path"] == "Ticker") {
      found = true;
      EXPECT_EQ(o["components"][0]["type"], "DemoTicker");
      EXPECT_EQ(o["components"][0]["fields"]["ticks"], 2);
    }
  EXPECT_TRUE(found);
}

// Calls the parser directly, without starting the executable. The first --at follows a.png and
// sets its time to 1; --at=2 follows d.json and sets the dump's time, not that of either
// screenshot; b.png has none and keeps -1.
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

  // An empty argument list is valid and leaves the defaults; a seed that was not given is told
  // apart by seedGiven, not by its value.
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
  // Seven lines give six events, as the comment line makes none. Event 4 is the tap on an object,
  // whose path runs to the end of the line and so may contain a space.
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
    // The same script object is parsed again each time, so every failed call has to replace the
    // previous error text for its own message to be found.
    EXPECT_FALSE(s.parse(text, error)) << text;
    EXPECT_NE(error.find(message), std::string::npos) << error;
  }
}

}  // namespace
