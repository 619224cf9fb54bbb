#pragma once
// The real store scene, played headless: the whole engine, the game's types, the build list,
// a fixed seed; helpers to step time and to press objects on screen.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/register_game.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/random.h"
#include "engine/core/run_options.h"
#include "engine/platform/modules.h"
#include "engine/platform/runner.h"
#include "store/selection_controller.h"

namespace storetest {

constexpr float kFrame = 1.0f / 60.0f;

// What a seed's store draws once the walk-in is over: the sections in the grid's order and
// the shopper.
struct DrawnVisit {
  std::vector<int> sections;
  int shopper = 0;
  bool has(int s) const { return std::find(sections.begin(), sections.end(), s) != sections.end(); }
};

// Plays seeds' stores headless up to their drawn sections, eight at a time. In child
// processes, since the test's own engine already exists and a process runs one engine at a time.
inline std::map<unsigned long long, DrawnVisit>& KnownDraws() {
  static std::map<unsigned long long, DrawnVisit> known;
  return known;
}

inline void ProbeDraws(const std::vector<unsigned long long>& seeds) {
  struct Probe {
    unsigned long long seed;
    pid_t pid;
    int fd;
  };
  std::vector<Probe> running;
  std::fflush(nullptr);
  for (unsigned long long seed : seeds) {
    if (KnownDraws().count(seed)) continue;
    int fds[2];
    if (pipe(fds) != 0) break;
    pid_t pid = fork();
    if (pid == 0) {
      close(fds[0]);
      eng::Log::SetSink([](eng::LogLevel, std::string_view) {});
      std::string line;
      {
        eng::Engine probe;
        eng::RunOptions opts;
        opts.headless = true;
        opts.mute = true;
        opts.seed = seed;
        eng::Random::Seed(seed);
        eng::Platform* platform = eng::InstallModules(probe, opts);
        RegisterGame(probe.types());
        if (probe.scenes().loadBuildList(eng::Paths::SourceAssets() + "/scenes/build.json") &&
            probe.scenes().loadSceneNow(3)) {
          eng::SceneObject* store = probe.scenes().find("Store");
          auto* c = store ? store->getComponent<SelectionController>() : nullptr;
          while (c && c->gamePlayItem.remainingScene.empty() && probe.time().time < 30) probe.step(kFrame);
          if (c) {
            line = std::to_string(c->randomChar);
            for (int sct : c->gamePlayItem.remainingScene) line += " " + std::to_string(sct);
          }
        }
        eng::ShutdownModules(probe, platform);
      }
      line += "\n";
      ssize_t wrote = write(fds[1], line.data(), line.size());
      _exit(wrote == static_cast<ssize_t>(line.size()) ? 0 : 1);
    }
    close(fds[1]);
    if (pid < 0) {
      close(fds[0]);
      break;
    }
    running.push_back({seed, pid, fds[0]});
  }
  for (const Probe& p : running) {
    std::string text;
    char buf[256];
    for (ssize_t n; (n = read(p.fd, buf, sizeof buf)) > 0;) text.append(buf, static_cast<size_t>(n));
    close(p.fd);
    int status = 0;
    waitpid(p.pid, &status, 0);
    DrawnVisit v;
    std::istringstream in(text);
    in >> v.shopper;
    for (int sct; in >> sct;) v.sections.push_back(sct);
    KnownDraws()[p.seed] = v;
  }
}

inline DrawnVisit DrawOf(unsigned long long seed) {
  ProbeDraws({seed});
  return KnownDraws()[seed];
}

// The first seed from 1 whose drawn visit has the property. Which seed gives what moves
// whenever a draw is added to the game, so a test asks for what it needs, not for a number.
inline unsigned long long SeedWhere(const std::function<bool(const DrawnVisit&)>& wanted,
                                    unsigned long long limit = 400) {
  constexpr unsigned long long kBatch = 8;
  for (unsigned long long first = 1; first <= limit; first += kBatch) {
    std::vector<unsigned long long> batch;
    for (unsigned long long s = first; s < first + kBatch && s <= limit; ++s) batch.push_back(s);
    ProbeDraws(batch);
    for (unsigned long long s : batch)
      if (wanted(KnownDraws()[s])) return s;
  }
  ADD_FAILURE() << "no seed up to " << limit << " draws the wanted visit";
  return 1;
}

class StoreScene : public ::testing::Test {
 protected:
  eng::Engine engine;
  eng::LogCapture log;
  eng::Platform* platform = nullptr;

  void SetUp() override { Load(1); }
  void TearDown() override { eng::ShutdownModules(engine, platform); }

  void Load(unsigned long long seed) {
    eng::RunOptions opts;
    opts.headless = true;
    opts.mute = true;
    opts.seed = seed;
    ASSERT_TRUE(eng::StartEngine(engine, opts, RegisterGame, platform));
    std::string error;
    ASSERT_TRUE(engine.scenes().loadSceneNow(3, &error)) << error;
  }

  // Runs frames until simulated time reaches t seconds.
  void RunUntil(double t) {
    while (engine.time().time + 1e-9 < t) engine.step(kFrame);
  }

  SelectionController& controller() {
    eng::SceneObject* store = engine.scenes().find("Store");
    EXPECT_NE(store, nullptr);
    return *store->getComponent<SelectionController>();
  }
  eng::SceneObject* Find(const std::string& path) {
    eng::SceneObject* o = engine.scenes().find(path);
    EXPECT_NE(o, nullptr) << path;
    return o;
  }
  float ViewX() { return Find("Main Camera")->transform().position().x; }

  void Pointer(eng::PointerPhase phase, eng::Vec2 screen) { engine.dispatchPointer({phase, screen, 0}); }
};

}  // namespace storetest

namespace storetest {

// Where an object shows on the reference screen (UI rectangle or world sprite).
inline eng::Vec2 ScreenPoint(eng::Engine& engine, eng::SceneObject* obj) {
  auto* locator = engine.service<eng::ScreenLocator>();
  EXPECT_NE(locator, nullptr);
  if (!locator || !obj) return {};
  auto p = locator->screenCenter(*obj);
  EXPECT_TRUE(p.has_value()) << obj->path();
  return p.value_or(eng::Vec2{});
}

}  // namespace storetest
