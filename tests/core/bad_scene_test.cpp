// Scene files with a wrong type anywhere, numbers out of range or nesting past the limit: the
// load stops with one message naming the file, the object and the field, and nothing aborts.
#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/core/log.h"
#include "test_scene_util.h"

using coretest::Recorder;

namespace {

// Each test gets its own engine and scene files. Within a test the one engine takes load after
// load, so a refused scene must leave it able to try the next.
class BadScene : public ::testing::Test {
 protected:
  eng::Engine engine;
  coretest::SceneFiles files;
  // The type has to be registered before a load, since the scene texts name their component as
  // "Recorder" and the field errors depend on that name being known.
  void SetUp() override { engine.types().add<Recorder>("Recorder"); }
};

// The brackets balance, so a text built with this is refused for its depth and not for broken
// syntax.
std::string Deep(int levels) { return std::string(levels, '[') + std::string(levels, ']'); }

TEST_F(BadScene, EveryFieldOfTheWrongTypeIsALoadErrorNamingFileObjectAndField) {
  // The message is matched as a part of the error, so a case may give just its beginning or leave
  // out the file name.
  struct Case {
    const char* what;
    std::string text;
    const char* message;
  };
  // A piece of a scene without its outer braces, ending in a comma; a case puts "{" before it and
  // its objects after it. The template is valid, so the error has to come from the override. The
  // override gives no name, which is why the expected messages carry the template's name, Box.
  const std::string tmpl = R"("templates": {"Box": {"name": "Box", "components": [{"type": "Recorder"}]}}, )";
  // The expected path leads from the root object down to the faulty one, with "?" for an object
  // whose own name cannot be read: a child named true under Shelf is reported as Shelf/?. The
  // numbers out of range are valid JSON, such as 1e39 against a float's largest value of about
  // 3.4e38, so it is the field that must refuse them and not the parser.
  const Case cases[] = {
      {"name is true", R"({"objects": [{"name": "Shelf", "children": [{"name": true}]}]})",
       "bad.json: Shelf/?: name: expected a text, got boolean"},
      {"name is a list", R"({"objects": [{"name": ["A"]}]})",
       "bad.json: ?: name: expected a text, got array"},
      {"id is a number", R"({"objects": [{"name": "A", "id": 3}]})",
       "bad.json: A: id: expected a text, got number"},
      {"tag is an object", R"({"objects": [{"name": "A", "tag": {}}]})", "bad.json: A: tag: expected a text"},
      {"active is a text", R"({"objects": [{"name": "A", "active": "yes"}]})",
       "bad.json: A: active: expected true or false"},
      {"components is a text", R"({"objects": [{"name": "A", "components": "Recorder"}]})",
       "bad.json: A: \"components\" must be a list"},
      {"component type is a number", R"({"objects": [{"name": "A", "components": [{"type": 5}]}]})",
       "bad.json: A: a component needs a \"type\""},
      {"a float past a float's range",
       R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "speed": 1e300}]}]})",
       "bad.json: A: Recorder.speed: number out of range"},
      {"a position past a float's range", R"({"objects": [{"name": "A", "position": [1e39, 0]}]})",
       "bad.json: A: position: number out of range"},
      {"a whole number past an int",
       R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "value": 99999999999}]}]})",
       "bad.json: A: Recorder.value: whole number out of range"},
      {"a list element of the wrong type",
       R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "numbers": "1, 2"}]}]})",
       "bad.json: A: Recorder.numbers: expected a list, got string"},
      {"include is an object", R"({"include": {"file": "x.json"}, "objects": []})",
       "bad.json: \"include\" lists file names"},
      {"a template that is a number", R"({"templates": {"Box": 5}, "objects": [{"template": "Box"}]})",
       "template \"Box\" is not an object"},
      {"a template's override with a component that is a text",
       "{" + tmpl + R"("objects": [{"template": "Box", "components": ["Recorder"]}]})",
       "bad.json: Box: a component needs a \"type\""},
      {"a template's override with a child name of the wrong type",
       "{" + tmpl + R"("objects": [{"template": "Box", "children": [{"name": 7}]}]})",
       "bad.json: Box/?: name: expected a text"},
      {"a template's override whose children are an object",
       "{" + tmpl + R"("objects": [{"template": "Box", "children": {"name": "C"}}]})",
       "bad.json: Box: \"children\" must be a list"},
      {"nested past the limit in a template",
       R"({"templates": {"Deep": )" + Deep(200000) + R"(}, "objects": []})",
       "bad.json: malformed scene file: nested deeper than"},
      {"nested past the limit in a field", R"({"objects": [{"name": "A", "position": )" + Deep(5000) + "}]}",
       "bad.json: malformed scene file: nested deeper than"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    // Made anew for each case, so the count below covers a single load: one bad field gives
    // exactly one error line, with no further errors following from it.
    eng::LogCapture log;
    // Each case writes over the same bad.json, which lets all the messages expect one file name.
    EXPECT_FALSE(engine.scenes().loadSceneFile(files.write("bad.json", c.text), "Bad", 1, &error));
    // The printed error is cut to 300 characters to keep a failure readable when the scene text is
    // huge.
    EXPECT_NE(error.find(c.message), std::string::npos) << error.substr(0, 300);
    EXPECT_EQ(log.count("error:"), 1);
  }
}

TEST_F(BadScene, ShippedDepthsAndOrdinaryNumbersStillLoad) {
  // Twenty objects inside each other, a float at its edge and an int at its edge.
  std::string text = R"({"objects": [)";
  // Each object adds two levels, its own brace and its children list. With two levels around them
  // and three for the leaf's component that makes 2 + 40 + 3 = 45, so the limit for scenes must
  // lie above the 32 levels that the default JSON limits allow.
  for (int i = 0; i < 20; ++i) text += R"({"name": "L)" + std::to_string(i) + R"(", "children": [)";
  // 3.0e38 is just below a float's largest value and 2147483647 is the largest 32-bit int, so a
  // range check that is too strict fails here.
  text += R"({"name": "Leaf", "components": [{"type": "Recorder", "speed": 3.0e38, "value": 2147483647}]})";
  // Closes the children list and the object for each of the twenty opened above; the counts of
  // both loops must match or the text is malformed.
  for (int i = 0; i < 20; ++i) text += "]}";
  text += "]}";
  std::string error;
  ASSERT_TRUE(engine.scenes().loadSceneFile(files.write("deep.json", text), "Deep", 0, &error)) << error;
}

}  // namespace
