/*
 * Checks the order in which the engine calls component hooks and how it loads, copies, hides and
 * destroys scene objects. A test writes scene JSON to a temporary folder, loads it, steps the
 * engine by hand and compares the journal that Recorder components fill with the exact expected
 * list. The journal is shared by the whole process, so the fixture empties it before a test, and a
 * test empties it again to look at one phase alone. The teardown test at the end uses no scene:
 * two systems write notes while the engine is being destroyed.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/core/log.h"
#include "test_scene_util.h"

using coretest::Journal;
using coretest::Recorder;
using eng::SceneObject;

namespace {

class Lifecycle : public ::testing::Test {
 protected:
  eng::Engine engine;
  coretest::SceneFiles files;
  void SetUp() override {
    // The journal is a static that outlives the engine, so entries of an earlier test would
    // otherwise still be here.
    Journal().clear();
    // The type must be registered before a load, since scene files name components by this string.
    engine.types().add<Recorder>("Recorder");
    engine.scenes().setBuildList({}, files.folder());
  }
  // Returns false when the load fails; a given `error` receives the message. The same file name is
  // overwritten by a second call within one test.
  bool load(const std::string& text, std::string* error = nullptr) {
    std::string f = files.write("scene.json", text);
    return engine.scenes().loadSceneFile(f, "Test", 0, error);
  }
  // Works only for objects that `find` can see: the result is used unchecked, and a hidden or
  // missing object gives null.
  Recorder* rec(const std::string& path) { return engine.scenes().find(path)->getComponent<Recorder>(); }
};

TEST_F(Lifecycle, OrderAtLoadIsAwakeEnablePerComponentThenStartBeforeFirstUpdate) {
  ASSERT_TRUE(load(R"({"objects": [
    {"name": "A", "components": [{"type": "Recorder", "id": "a1"}, {"type": "Recorder", "id": "a2"}],
     "children": [{"name": "B", "components": [{"type": "Recorder", "id": "b"}]}]},
    {"name": "C", "components": [{"type": "Recorder", "id": "c", "enabled": false}]}]})"));
  // Awake and OnEnable come in pairs per component, parents before children. The disabled "c"
  // still gets its Awake but no OnEnable, and below neither Start nor Update.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"a1.Awake", "a1.OnEnable", "a2.Awake", "a2.OnEnable",
                                                 "b.Awake", "b.OnEnable", "c.Awake"}));
  Journal().clear();
  engine.step(0.02f);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"a1.Start", "a2.Start", "b.Start"}));
  EXPECT_EQ(rec("A")->updates, 1);
  EXPECT_EQ(rec("C")->updates, 0);
  // Fixed steps follow simulated time: 0.1 s at 0.02 s is five steps.
  for (int i = 0; i < 5; ++i) engine.step(0.02f);
  EXPECT_EQ(rec("A/B")->fixedUpdates, 5);
}

TEST_F(Lifecycle, InactiveObjectsAwakeWhenFirstShownAndDisableWhenHidden) {
  ASSERT_TRUE(load(R"({"objects": [
    {"name": "Panel", "active": false, "components": [{"type": "Recorder", "id": "p"}],
     "children": [{"name": "Item", "components": [{"type": "Recorder", "id": "i"}]}]}]})"));
  // "Item" is active by its own flag, yet the hidden parent holds back its Awake as well.
  EXPECT_TRUE(Journal().empty());
  // `findPath` is needed here because `find` skips hidden objects.
  SceneObject* panel = engine.scenes().active()->findPath("Panel");
  EXPECT_FALSE(panel->child(0)->activeInHierarchy());
  panel->setActive(true);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"p.Awake", "p.OnEnable", "i.Awake", "i.OnEnable"}));
  Journal().clear();
  panel->setActive(false);
  panel->setActive(true);
  // Awake runs once in a component's life, so showing the panel again gives OnEnable alone. The
  // parent comes before the child both when hiding and when showing.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"p.OnDisable", "i.OnDisable", "p.OnEnable", "i.OnEnable"}));
}

TEST_F(Lifecycle, DestroyIsDeferredToTheEndOfTheFrameAndRefsGoNull) {
  ASSERT_TRUE(load(R"({"objects": [
    {"name": "A", "components": [{"type": "Recorder", "id": "a", "other": "B"}]},
    {"name": "B", "components": [{"type": "Recorder", "id": "b"}]}]})"));
  // One frame first, so that the Start calls are over and the cleared journal will hold only what
  // the destroy causes.
  engine.step(0.02f);
  Journal().clear();
  Recorder* a = rec("A");
  ASSERT_TRUE(a->other);
  engine.destroy(a->other.get());
  EXPECT_TRUE(a->other);  // still there until the frame ends
  engine.step(0.02f);
  // The reference turns false by itself once its target is freed; nobody assigns to `a->other`.
  EXPECT_FALSE(a->other);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"b.OnDisable", "b.OnDestroy"}));
  EXPECT_EQ(engine.scenes().find("B"), nullptr);
}

TEST_F(Lifecycle, ComponentAddedAtRunTimeWakesAtOnceAndStartsNextFrame) {
  ASSERT_TRUE(load(R"({"objects": [{"name": "A"}]})"));
  auto* r = engine.scenes().find("A")->addComponent<Recorder>();
  // A component added in code has no fields from a file, so its id is still the default "?".
  EXPECT_EQ(Journal(), (std::vector<std::string>{"?.Awake", "?.OnEnable"}));
  engine.step(0.02f);
  EXPECT_EQ(Journal().back(), "?.Start");
  // Start and the first Update fall into the same frame: one step gives both.
  EXPECT_EQ(r->updates, 1);
}

// References inside the copied tree are moved over to the copy: the cart's "Cart/Point" must lead
// to the clone's own Point, for an object reference and a component reference alike.
TEST_F(Lifecycle, CopyOfTemplatePointsIntoItself) {
  ASSERT_TRUE(load(R"({"objects": [
    {"name": "Outside"},
    {"name": "Cart", "position": [1, 2, 0], "components": [{"type": "Recorder", "id": "cart", "other": "Cart/Point",
       "peer": "Cart/Point"}],
     "children": [{"name": "Point", "components": [{"type": "Recorder", "id": "point", "other": "Outside"}]}]}]})"));
  SceneObject* cart = engine.scenes().find("Cart");
  SceneObject* copy = engine.instantiate(*cart);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name(), "Cart(Clone)");
  Recorder* r = copy->getComponent<Recorder>();
  EXPECT_EQ(r->other.get(), copy->child(0));
  EXPECT_EQ(r->peer.get(), copy->child(0)->getComponent<Recorder>());
  // A reference out of the copied tree still points to the same object.
  EXPECT_EQ(copy->child(0)->getComponent<Recorder>()->other.get(), engine.scenes().find("Outside"));
  EXPECT_EQ(copy->transform().position(), (eng::Vec3{1, 2, 0}));
}

// An entry that matches the template overrides only the fields it names, and one without a match
// is added. Here value goes from 1 to 5 while id stays "door"; Left moves to -2, Right keeps 1,
// and Button makes the third child.
TEST_F(Lifecycle, TemplatesMergeComponentsByTypeAndChildrenByName) {
  ASSERT_TRUE(load(
      R"({"templates": {"Door": {"name": "Door", "components": [{"type": "Recorder", "id": "door", "value": 1}],
                      "children": [{"name": "Left", "position": [-1, 0]}, {"name": "Right", "position": [1, 0]}]}},
    "objects": [{"template": "Door", "name": "Door 1", "components": [{"type": "Recorder", "value": 5}],
                 "children": [{"name": "Left", "position": [-2, 0]}, {"name": "Button"}]}]})"));
  SceneObject* d = engine.scenes().find("Door 1");
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->components().size(), 1u);
  EXPECT_EQ(d->getComponent<Recorder>()->value, 5);
  EXPECT_EQ(d->getComponent<Recorder>()->id, "door");
  EXPECT_EQ(d->childCount(), 3);
  EXPECT_EQ(d->find("Left")->transform().localPosition().x, -2);
  EXPECT_EQ(d->find("Right")->transform().localPosition().x, 1);
}

TEST_F(Lifecycle, MessagesByNameReachEveryComponentThatHasTheMethod) {
  ASSERT_TRUE(load(R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "id": "x"},
                                                                {"type": "Recorder", "id": "y"}]}]})"));
  SceneObject* a = engine.scenes().find("A");
  Journal().clear();
  // The result tells whether some component took the message. Both recorders have Ping, so both
  // write to the journal, in component order.
  EXPECT_TRUE(engine.sendMessage(a, "Ping"));
  EXPECT_EQ(Journal(), (std::vector<std::string>{"x.Ping", "y.Ping"}));
  EXPECT_TRUE(engine.sendMessage(a, "Add", 3));
  EXPECT_EQ(a->getComponent<Recorder>()->value, 3);
  EXPECT_TRUE(engine.sendMessage(a, "Say", std::string("hello")));
  EXPECT_EQ(a->getComponent<Recorder>()->text, "hello");
  // Captures from here on, so that the error line of the failing call can be checked.
  eng::LogCapture log;
  EXPECT_FALSE(engine.sendMessage(a, "Missing"));
  EXPECT_TRUE(log.contains("error: SendMessage Missing has no receiver!"));
}

}  // namespace

namespace {

TEST_F(Lifecycle, FindByNameSkipsHiddenObjectsAndKeepsLooking) {
  ASSERT_TRUE(load(R"({"objects": [
    {"name": "Girl", "active": false, "children": [{"name": "Cart"}]},
    {"name": "Boy", "children": [{"name": "Cart", "id": "boysCart"}]}]})"));
  // A "#" looks an object up by the id given in the file, which tells the two Carts apart. The
  // first Cart in file order sits under the hidden Girl and must not end the search.
  EXPECT_EQ(engine.scenes().find("Cart"), engine.scenes().find("#boysCart"));
  EXPECT_EQ(engine.scenes().find("Girl/Cart"), nullptr);  // hidden: not found by path either
  EXPECT_NE(engine.scenes().active()->findPath("Girl/Cart"), nullptr);
}

}  // namespace

namespace {

// Systems that note their end and look the others up on the way out, as the ad layer does
// with the sound when it goes.
struct Second;
struct First : eng::System {
  std::vector<std::string>* notes;
  eng::Engine* engine;
  // Read through the service pointer in the destructor of Second, to show that First still exists
  // at that moment.
  int alive = 42;
  First(std::vector<std::string>* n, eng::Engine* e) : notes(n), engine(e) {}
  // Defined below Second, because its body asks the engine for that type.
  ~First() override;
};
struct Second : eng::System {
  std::vector<std::string>* notes;
  eng::Engine* engine;
  Second(std::vector<std::string>* n, eng::Engine* e) : notes(n), engine(e) {}
  ~Second() override {
    First* first = engine->service<First>();
    notes->push_back(first ? "Second sees First " + std::to_string(first->alive) : "Second sees no First");
  }
};
// Runs after Second is gone, so the lookup must give null and not a dangling pointer.
First::~First() {
  notes->push_back(engine->service<Second>() ? "First still finds Second" : "First finds no Second");
}

TEST(EngineTeardown, SystemsGoInReverseInstallOrderAndGoneOnesAreNotFound) {
  // Declared outside the inner block: the destructors write into it while the engine goes, so it
  // has to outlive the engine.
  std::vector<std::string> notes;
  {
    eng::Engine engine;
    auto first = std::make_unique<First>(&notes, &engine);
    // The raw pointer is registered before the move on the next line, which leaves `first` empty.
    engine.setService<First>(first.get());
    engine.addSystem(std::move(first), 100);  // a late runner installed early
    auto second = std::make_unique<Second>(&notes, &engine);
    engine.setService<Second>(second.get());
    engine.addSystem(std::move(second), 0);
  }
  // Second was installed last and goes first, although its order number 0 is below the 100 of
  // First. The order of teardown follows installation, not that number.
  EXPECT_EQ(notes, (std::vector<std::string>{"Second sees First 42", "First finds no Second"}));
}

}  // namespace
