/*
 * Gives the core tests a component that notes its lifecycle calls and a temporary folder for scene
 * files. A test registers Recorder with the engine, writes a scene through SceneFiles, loads it
 * and reads Journal afterwards. The journal is one list for the whole process, so a test clears it
 * before the part it wants to check.
 */
#pragma once
// Helpers for core tests: a recording component and scenes written to temporary files.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/engine.h"

namespace coretest {

// Appends "<name>.<step>" to a shared journal at each lifecycle step.
inline std::vector<std::string>& Journal() {
  // Created at the first call and never reset here.
  static std::vector<std::string> j;
  return j;
}

class Recorder : public eng::Component {
 public:
  // Stays "?" for a recorder whose scene entry gives no id or which was added in code.
  std::string id = "?";
  int value = 0;
  float speed = 1;
  std::string text;
  bool flag = false;
  eng::Ref<eng::SceneObject> other;
  eng::Ref<Recorder> peer;
  std::vector<int> numbers;
  static inline int staticCounter = 7;

  void Awake() override { Journal().push_back(id + ".Awake"); }
  void OnEnable() override { Journal().push_back(id + ".OnEnable"); }
  void Start() override { Journal().push_back(id + ".Start"); }
  void Update() override { ++updates; }
  void FixedUpdate() override { ++fixedUpdates; }
  void OnDisable() override { Journal().push_back(id + ".OnDisable"); }
  void OnDestroy() override { Journal().push_back(id + ".OnDestroy"); }
  void Ping() { Journal().push_back(id + ".Ping"); }
  void Add(int n) { value += n; }
  void Say(std::string s) { text = s; }

  // Counted rather than put in the journal, so that frames do not flood it. Neither is reflected,
  // so a scene file cannot set them.
  int updates = 0, fixedUpdates = 0;

  // Makes members known by name: fields can be set from scene JSON, methods can be reached by
  // messages. A member left out here is an unknown field to the loader.
  template <class B>
  static void Reflect(B& b) {
    Component::Reflect(b);
    b.field("id", &Recorder::id);
    b.field("value", &Recorder::value);
    b.field("speed", &Recorder::speed);
    b.field("text", &Recorder::text);
    b.field("flag", &Recorder::flag);
    b.field("other", &Recorder::other);
    b.field("peer", &Recorder::peer);
    b.field("numbers", &Recorder::numbers);
    b.staticField("staticCounter", &Recorder::staticCounter);
    b.method("Ping", &Recorder::Ping);
    b.method("Add", &Recorder::Add);
    b.method("Say", &Recorder::Say);
  }
};

// A scene file in a fresh temporary folder that the engine's scene manager reads from.
class SceneFiles {
 public:
  SceneFiles() {
    // The process id keeps parallel test runs apart, the counter keeps several folders within one
    // process apart.
    dir_ = std::filesystem::temp_directory_path() /
           ("core_test_" + std::to_string(::getpid()) + "_" + std::to_string(counter_++));
    std::filesystem::create_directories(dir_);
  }
  ~SceneFiles() {
    std::error_code ec;
    // The overload with an error code does not throw on a file system error, which matters in a
    // destructor.
    std::filesystem::remove_all(dir_, ec);
  }
  std::string write(const std::string& name, const std::string& text) {
    std::ofstream(dir_ / name) << text;
    return (dir_ / name).string();
  }
  // Ends in a slash, so a file name can be appended directly.
  std::string folder() const { return dir_.string() + "/"; }

 private:
  std::filesystem::path dir_;
  static inline int counter_ = 0;
};

inline void Steps(eng::Engine& e, int frames, float dt = 1.0f / 60.0f) {
  for (int i = 0; i < frames; ++i) e.step(dt);
}

}  // namespace coretest
