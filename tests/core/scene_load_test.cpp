/*
 * Checks what a scene load does to the running world: a bad file changes nothing, a good one
 * replaces the old scene apart from kept objects, and a dump shows the result. Files are written
 * to a temporary folder and loaded either directly or through the build list. Requests made with
 * `loadScene` take effect at the end of a frame, so those tests step the engine before looking,
 * while `loadSceneFile` and `loadSceneNow` act at once. Recorder entries in the shared journal
 * show the order of teardown and wake-up.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/core/log.h"
#include "engine/core/scene_writer.h"
#include "test_scene_util.h"

using coretest::Journal;
using coretest::Recorder;

namespace {

class SceneLoad : public ::testing::Test {
 protected:
  eng::Engine engine;
  coretest::SceneFiles files;
  void SetUp() override {
    Journal().clear();
    engine.types().add<Recorder>("Recorder");
  }
};

// One broken scene: a label for the trace, the JSON, and a part of the message it has to cause.
struct BadScene {
  const char* what;
  const char* text;
  const char* message;  // must appear in the error
};

TEST_F(SceneLoad, BadScenesStopTheLoadWithOneMessageNamingFileObjectAndField) {
  const BadScene cases[] = {
      {"malformed", R"({"objects": [ {"name": "A", )", "malformed scene file"},
      {"unknown type", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
       "bad.json: A: unknown component type \"Nope\""},
      {"unknown field",
       R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Recorder", "sped": 1}]}]}]})",
       "bad.json: A/B: Recorder.sped: unknown field"},
      {"wrong type",
       R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "value": "three"}]}]})",
       "bad.json: A: Recorder.value: expected a whole number, got string"},
      {"wrong list element",
       R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "numbers": [1, true]}]}]})",
       "Recorder.numbers[1]: expected a whole number"},
      {"unresolved reference",
       R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "other": "Nowhere/X"}]}]})",
       "bad.json: A: Recorder.other: reference \"Nowhere/X\" does not resolve"},
      {"unknown object key", R"({"objects": [{"name": "A", "colour": 1}]})",
       "bad.json: A: unknown key \"colour\""},
      {"unknown template", R"({"objects": [{"template": "Ghost"}]})", "unknown template \"Ghost\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A good scene is loaded anew for each case, so there is something to lose when the bad one
    // fails.
    ASSERT_TRUE(engine.scenes().loadSceneFile(files.write("good.json", R"({"objects": [{"name": "Old"}]})"),
                                              "Good", 0));
    std::string error;
    // Started after the good load, so the count below covers the failing load alone.
    eng::LogCapture log;
    EXPECT_FALSE(engine.scenes().loadSceneFile(files.write("bad.json", c.text), "Bad", 1, &error));
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
    // Exactly one line is logged, although the caller also receives the message through `error`.
    EXPECT_EQ(log.count("error:"), 1);
    // Nothing partial: the old scene is still the active one.
    EXPECT_EQ(engine.scenes().activeName(), "Good");
    EXPECT_NE(engine.scenes().find("Old"), nullptr);
  }
  // None of the bad scenes gives an id, so an Awake from one of them would be noted as "?.Awake".
  EXPECT_TRUE(Journal().empty() || Journal().front() != "?.Awake");
}

TEST_F(SceneLoad, ReplacingTheSceneDestroysTheOldAndKeepsKeptObjects) {
  files.write("one.json",
              R"({"objects": [{"name": "Keeper", "components": [{"type": "Recorder", "id": "keep"}]},
                                           {"name": "Local", "components": [{"type": "Recorder", "id": "local"}]}]})");
  // "other" names an object that this file does not contain; it resolves only because Keeper lives
  // on from the first scene.
  files.write("two.json", R"({"include": ["parts.json"], "objects": [{"name": "Fresh",
      "components": [{"type": "Recorder", "id": "fresh", "other": "Keeper"}]}]})");
  files.write("parts.json", R"({"objects": [{"name": "FromInclude"}]})");
  // The position in this list is the build index: One is 0 and Two is 1.
  engine.scenes().setBuildList({{"One", "one.json"}, {"Two", "two.json"}}, files.folder());
  ASSERT_TRUE(engine.scenes().loadSceneNow(0));
  // Must come before the change of scene, or Keeper would be destroyed along with Local.
  engine.scenes().keepAcrossLoads(engine.scenes().find("Keeper"));
  std::vector<std::string> loaded;
  // Added after the first load, so only the change to Two is reported.
  engine.scenes().sceneLoaded.push_back(
      [&](const std::string& n, int i) { loaded.push_back(n + ":" + std::to_string(i)); });
  engine.step(0.02f);
  Journal().clear();
  engine.scenes().loadScene("Two");
  EXPECT_EQ(engine.scenes().activeBuildIndex(), 0);  // not before the frame ends
  engine.step(0.02f);
  EXPECT_EQ(engine.scenes().activeBuildIndex(), 1);
  EXPECT_EQ(engine.scenes().sceneCount(), 2);
  EXPECT_EQ(loaded, (std::vector<std::string>{"Two:1"}));
  // The old scene is torn down before the new one wakes. "keep" does not appear at all: a kept
  // object is neither disabled nor woken again.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"local.OnDisable", "local.OnDestroy", "fresh.Awake",
                                                 "fresh.OnEnable"}));
  EXPECT_EQ(engine.scenes().find("Local"), nullptr);
  // Objects of an included file arrive together with those of the file that names it.
  EXPECT_NE(engine.scenes().find("FromInclude"), nullptr);
  Recorder* fresh = engine.scenes().find("Fresh")->getComponent<Recorder>();
  EXPECT_EQ(fresh->other.get(), engine.scenes().find("Keeper"));
}

TEST_F(SceneLoad, LoadingAnUnknownBuildIndexIsTheEnginesErrorAndChangesNothing) {
  engine.scenes().setBuildList({{"One", "one.json"}}, files.folder());
  files.write("one.json", R"({"objects": []})");
  ASSERT_TRUE(engine.scenes().loadSceneNow(0));
  eng::LogCapture log;
  // The list has one entry, so 5 is out of range.
  engine.scenes().loadScene(5);
  // A step gives the request its chance to act; without it the unchanged index would prove
  // nothing.
  engine.step(0.02f);
  EXPECT_TRUE(log.contains("error: Scene with build index 5 couldn't be loaded"));
  EXPECT_EQ(engine.scenes().activeBuildIndex(), 0);
}

TEST_F(SceneLoad, DumpListsObjectsWithFieldsAndStatics) {
  ASSERT_TRUE(engine.scenes().loadSceneFile(
      files.write("s.json", R"({"objects": [{"name": "A", "position": [1, 2, 3], "children": [
          {"name": "B", "active": false, "components": [{"type": "Recorder", "value": 4, "other": "A"}]}]}]})"),
      "Dumped", 2));
  eng::json d = eng::DumpWorld(engine);
  EXPECT_EQ(d["scene"]["name"], "Dumped");
  EXPECT_EQ(d["scene"]["buildIndex"], 2);
  // Children are listed flat after their parent, hidden ones too: A is entry 0 and the inactive B
  // is entry 1.
  ASSERT_EQ(d["objects"].size(), 2u);
  const auto& b = d["objects"][1];
  EXPECT_EQ(b["path"], "A/B");
  EXPECT_EQ(b["active"], false);
  // A world position: B sets none of its own and so stands where its parent does, at 1, 2, 3.
  EXPECT_EQ(b["position"], eng::json::array({1.0, 2.0, 3.0}));
  EXPECT_EQ(b["components"][0]["type"], "Recorder");
  EXPECT_EQ(b["components"][0]["fields"]["value"], 4);
  // A reference is written as the path of its target.
  EXPECT_EQ(b["components"][0]["fields"]["other"], "A");
  // Compared with the variable itself, as a static is shared by the whole process. It is listed
  // among the ordinary fields.
  EXPECT_EQ(b["components"][0]["fields"]["staticCounter"], Recorder::staticCounter);
}

}  // namespace
