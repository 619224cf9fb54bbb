#pragma once
// The whole game in this process, headless, as the executable runs it: every module, the
// game's types, the build list, one seeded generator, frames of 1/60 s. Log lines are kept
// only as a short tail and a list of error lines, so runs of hundreds of visits stay small.
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "app/register_game.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/random.h"
#include "engine/core/run_options.h"
#include "engine/core/settings.h"
#include "engine/platform/modules.h"
#include "engine/platform/runner.h"

namespace autoplay {

constexpr float kFrame = 1.0f / 60.0f;

class GameSession {
 public:
  // Starts at a build index (3: the store, 1: the main menu).
  explicit GameSession(unsigned long long seed, int startScene = 3) {
    previous_ = eng::Log::SetSink([this](eng::LogLevel level, std::string_view text) { Keep(level, text); });
    eng::Settings::Load(eng::Paths::SourceAssets() + "/settings.json", "");
    eng::RunOptions opts;
    opts.headless = true;
    opts.mute = true;
    opts.seed = seed;
    ok_ = eng::StartEngine(engine, opts, RegisterGame, platform_) &&
          engine.scenes().loadSceneNow(startScene, &loadError_);
  }
  ~GameSession() {
    eng::ShutdownModules(engine, platform_);
    eng::Log::SetSink(previous_);
  }
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  bool ok() const { return ok_; }
  const std::string& loadError() const { return loadError_; }
  double time() const { return const_cast<eng::Engine&>(engine).time().time; }
  // Input for this frame goes in between begin() and step(), as the runner feeds its script.
  void begin() { engine.input().beginFrame(); }
  void step(float dt = kFrame) { engine.step(dt); }
  // Draws one frame offscreen (pictures are rasterised only when drawn).
  void render() {
    if (platform_) eng::RenderPlatform(*platform_, engine);
  }

  const std::vector<std::string>& errors() const { return errors_; }
  std::string tail() const {
    std::string out;
    for (auto& l : tail_) out += l + "\n";
    return out;
  }
  int lines() const { return lines_; }
  // Lines containing `text` from now on are counted.
  void watch(const std::string& text) { watched_[text] = 0; }
  int seen(const std::string& text) const {
    auto it = watched_.find(text);
    return it == watched_.end() ? 0 : it->second;
  }

  eng::Engine engine;

 private:
  void Keep(eng::LogLevel level, std::string_view text) {
    std::string line = eng::Log::Format(engine.time().time, level, text);
    ++lines_;
    for (auto& [w, n] : watched_)
      if (text.find(w) != std::string_view::npos) ++n;
    if (level == eng::LogLevel::Error && errors_.size() < 50) errors_.push_back(line);
    tail_.push_back(std::move(line));
    if (tail_.size() > 60) tail_.pop_front();
  }

  eng::Platform* platform_ = nullptr;
  eng::Log::Sink previous_;
  bool ok_ = false;
  std::string loadError_;
  std::vector<std::string> errors_;
  std::deque<std::string> tail_;
  int lines_ = 0;
  std::map<std::string, int> watched_;
};

}  // namespace autoplay
