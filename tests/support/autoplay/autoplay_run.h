#pragma once
// Runs the players on a game session: the monkey for a while (optional), then the autoplay
// player until the wanted number of visits reached the coin. Fails with the seed, the time,
// the place and the log's tail when a visit takes too long, nothing happens for too long,
// or the game writes an error line.
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "minigames/candy/random_beverages.h"
#include "support/autoplay/game_session.h"
#include "support/autoplay/monkey.h"
#include "support/autoplay/player.h"
#include "support/autoplay/visit_watch.h"

namespace autoplay {

struct RunSetup {
  unsigned long long seed = 1;
  Entry entry = Entry::Grid;
  int visits = 1;
  double visitLimit = 600;    // simulated seconds for one visit of the player
  double monkeySeconds = 0;   // the monkey plays first for this long
  double idleLimit = 90;      // the player found nothing to do and nothing moved
  bool candyFactory = false;  // switch the drinks section's candy factory on in each store
  double renderEvery = 0;     // draw a frame offscreen every this many simulated seconds
  // Each frame's simulated length; null steps 1/60 s as the executable does.
  std::function<float()> frameTime;
  // Called after every frame the player plays.
  std::function<void(GameSession&)> everyFrame;
  std::function<void(GameSession&, const VisitTime&)> afterVisit;
  // Called once per store, a second after it has loaded (the same moment of every visit).
  std::function<void(GameSession&)> storeSettled;
};

struct RunResult {
  bool ok = false;
  std::string failure;
  std::vector<VisitTime> visits;
  int monkeyActions = 0;
  std::vector<std::string> monkeyErrors;  // error lines while the monkey played
};

inline std::string Describe(const RunSetup& s, GameSession& g, const VisitWatch& w, const std::string& what) {
  std::ostringstream m;
  m << "seed " << s.seed << " at " << g.time() << " s in " << w.where() << ": " << what << "\nlog tail:\n"
    << g.tail();
  return m.str();
}

inline RunResult RunPlayers(const RunSetup& setup) {
  RunResult result;
  // AUTOPLAY_SCRIPT=file keeps the players' input as a script for the executable.
  std::unique_ptr<std::ofstream> record;
  if (const char* file = std::getenv("AUTOPLAY_SCRIPT")) {
    record = std::make_unique<std::ofstream>(file);
    *record << "# seed " << setup.seed << ", played by the autoplay player\n";
    InputRecord = record.get();
  }
  struct Unrecord {
    ~Unrecord() { InputRecord = nullptr; }
  } unrecord;
  GameSession game(setup.seed, 3);
  auto nextFrame = [&] { return setup.frameTime ? setup.frameTime() : kFrame; };
  if (!game.ok()) {
    result.failure = "the store did not load: " + game.loadError();
    return result;
  }
  VisitWatch watch;
  int storeLoads = 0;
  auto storeFresh = [&] {
    // Each visit's store is a new scene; switch the candy factory on where asked.
    if (!setup.candyFactory) return;
    eng::Scene* store = Eng().scenes().active();
    if (SceneObject* s0 = store ? store->findPath("Sections/Section 0") : nullptr)
      if (auto* chooser = s0->getComponent<RandomlyBevrages>()) chooser->candyFactoryReady = true;
  };
  storeFresh();
  ++storeLoads;
  int lastIndex = 3;

  // The monkey first, in turns with the player so that it also finds the games half played:
  // the player plays for a while, then the monkey takes the screen for a while.
  if (setup.monkeySeconds > 0) {
    Monkey monkey(static_cast<unsigned>(setup.seed * 7919 + 13));
    Player helper(setup.entry, static_cast<unsigned>(setup.seed + 1));
    bool monkeyTurn = setup.seed % 2 == 0;
    double turnEnds = 0;
    while (game.time() < setup.monkeySeconds) {
      if (game.time() >= turnEnds) {
        monkeyTurn = !monkeyTurn;
        (monkeyTurn ? static_cast<void>(helper.stop()) : monkey.stop());
        turnEnds = game.time() + (monkeyTurn ? 6 + static_cast<double>(setup.seed % 7)
                                             : 10 + static_cast<double>(setup.seed % 11));
      }
      game.begin();
      float dt = nextFrame();
      if (monkeyTurn) {
        monkey.frame(dt);
        if (monkey.inBackground()) continue;
      } else {
        helper.frame(dt);
      }
      game.step(dt);
      watch.frame(game.time());
      int idx = Eng().scenes().activeBuildIndex();
      if (idx == 3 && lastIndex != 3) storeFresh();
      lastIndex = idx;
    }
    monkey.stop();
    helper.stop();
    result.monkeyActions = monkey.actions();
    // The street's refusals of a wrong or finished section are error lines by design.
    for (const std::string& e : game.errors())
      if (e.find("Wrong Scene : Not Require") == std::string::npos &&
          e.find("Already Get All Item") == std::string::npos)
        result.monkeyErrors.push_back(e);
  }

  size_t errorsBefore = game.errors().size();
  size_t visitsBefore = watch.finished().size();
  Player player(setup.entry, static_cast<unsigned>(setup.seed));
  double visitStart = game.time(), lastGestureAt = game.time();
  int gestures = 0;
  double nextRender = 0, storeLoadedAt = game.time();
  bool settledCalled = false;
  StuckWatch stuck(setup.idleLimit);
  while (true) {
    game.begin();
    float dt = nextFrame();
    player.frame(dt);
    game.step(dt);
    if (setup.everyFrame) setup.everyFrame(game);
    double now = game.time();
    if (setup.renderEvery > 0 && now >= nextRender) {
      game.render();
      nextRender = now + setup.renderEvery;
    }
    watch.frame(now);
    int idx = Eng().scenes().activeBuildIndex();
    if (idx == 3 && lastIndex != 3) {
      storeFresh();
      storeLoadedAt = now;
      settledCalled = false;
    }
    lastIndex = idx;
    if (idx == 3 && !settledCalled && now - storeLoadedAt >= 1.0 && setup.storeSettled) {
      settledCalled = true;
      game.render();
      setup.storeSettled(game);
    }
    if (game.errors().size() > errorsBefore) {
      result.failure = Describe(setup, game, watch, "error line: " + game.errors()[errorsBefore]);
      break;
    }
    if (player.gestures() != gestures) {
      gestures = player.gestures();
      lastGestureAt = now;
    }
    if (watch.finished().size() > visitsBefore + result.visits.size()) {
      const VisitTime& v = watch.finished().back();
      result.visits.push_back(v);
      if (setup.afterVisit) setup.afterVisit(game, v);
      if (static_cast<int>(result.visits.size()) >= setup.visits) {
        result.ok = true;
        break;
      }
      visitStart = now;
    }
    if (now - visitStart > setup.visitLimit) {
      result.failure =
          Describe(setup, game, watch,
                   "the visit did not reach the coin in " + std::to_string(setup.visitLimit) + " s");
      break;
    }
    if (stuck.frame(now)) {
      result.failure = Describe(setup, game, watch, "stuck: nothing to press and nothing moving");
      break;
    }
    if (now - lastGestureAt > 2 * setup.idleLimit) {
      result.failure =
          Describe(setup, game, watch,
                   "the player found nothing to do for " + std::to_string(2 * setup.idleLimit) + " s");
      break;
    }
  }
  player.stop();
  return result;
}

}  // namespace autoplay
