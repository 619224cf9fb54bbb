#pragma once
// Visits for the windowed benches, played by the autoplay player (tests/support/autoplay) in
// this process, headless, and kept as input scripts the executable replays in a window with
// --fixed-rate 60. Seeds are taken in order as long as each adds a section kind the ones before
// did not play, until every kind has been played: a bench over them meets every scene there is.
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "support/autoplay/autoplay_run.h"

namespace bench {

// Every game a section can play, as the autoplay player's watch names them.
inline const std::vector<std::string>& SectionKinds() {
  static const std::vector<std::string> kinds{"shelf",  "two-page shelf", "aisle",   "fruit list", "icecream",
                                              "drinks", "candy",          "packing", "conveyor"};
  return kinds;
}

struct PlayedVisit {
  unsigned long long seed = 0;
  std::string script;  // the player's gestures, for --input
  double seconds = 0;  // simulated time from the store's load to the next store
  // Where the visit was from each moment on: a section kind, "street", "counter" or "loading".
  std::vector<std::pair<double, std::string>> places;
  std::string placeAt(double t) const {
    std::string at = places.empty() ? "street" : places.front().second;
    for (auto& [from, what] : places)
      if (from <= t) at = what;
    return at;
  }
};

inline std::string PlaceNow() {
  if (autoplay::Eng().scenes().activeBuildIndex() != 3) return "loading";
  if (autoplay::SceneObject* panel = autoplay::ShownSection()) return autoplay::GameKind(panel);
  return autoplay::Shown("Counter") ? "counter" : "street";
}

// Plays seeds from 1 up (at most `maxSeeds`) and keeps those that add a kind; `missing` lists
// the kinds no seed played, `error` the first failed visit.
inline std::vector<PlayedVisit> VisitsCoveringEveryKind(const std::string& folder, int maxSeeds,
                                                        std::vector<std::string>& missing,
                                                        std::string& error) {
  std::vector<PlayedVisit> out;
  std::set<std::string> wanted(SectionKinds().begin(), SectionKinds().end());
  std::filesystem::create_directories(folder);
  for (unsigned long long seed = 1; seed <= static_cast<unsigned long long>(maxSeeds) && !wanted.empty();
       ++seed) {
    PlayedVisit v;
    v.seed = seed;
    v.script = folder + "/visit_seed" + std::to_string(seed) + ".txt";
    setenv("AUTOPLAY_SCRIPT", v.script.c_str(), 1);
    autoplay::RunSetup setup;
    setup.seed = seed;
    setup.entry = autoplay::Entry::Mixed;
    setup.everyFrame = [&v](autoplay::GameSession& g) {
      std::string now = PlaceNow();
      if (v.places.empty() || v.places.back().second != now) v.places.push_back({g.time(), now});
    };
    autoplay::RunResult r = autoplay::RunPlayers(setup);
    unsetenv("AUTOPLAY_SCRIPT");
    if (!r.ok || r.visits.empty()) {
      error = "seed " + std::to_string(seed) + ": " + r.failure;
      return out;
    }
    bool adds = false;
    for (auto& s : r.visits[0].sections) adds |= wanted.erase(s.kind) > 0;
    v.seconds = r.visits[0].start + r.visits[0].seconds + 6;  // and the next store's first frames
    if (adds)
      out.push_back(std::move(v));
    else
      std::filesystem::remove(v.script);
  }
  missing.assign(wanted.begin(), wanted.end());
  return out;
}

}  // namespace bench
