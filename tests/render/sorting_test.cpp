/*
 * Checks the order in which renderers are drawn by loading a scene, building a draw list and
 * comparing the names of its objects. The list is built anew for each DrawOrder call, so a test
 * can change sorting fields after loading and see the effect in the next call. The layer table is
 * static state, so the test that replaces it resets it before and after.
 */
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/render/renderer.h"
#include "render_test_util.h"

using namespace rendertest;

namespace {
std::vector<std::string> DrawOrder(Rig& rig) {
  eng::DrawList list;
  eng::BuildDrawList(*rig.engine, list);
  std::vector<std::string> names;
  for (auto* r : list.renderers) names.push_back(r->gameObject().name());
  return names;
}
}  // namespace

TEST(Sorting, LayerThenOrderThenDepthThenSceneOrderWithGroupsAsOneUnit) {
  Rig rig(false);
  rig.load("render/sorting.json");
  // Back layer first whatever its order; in Default: order, then farther z first, then scene
  // order; the group (order 5) draws its members together between 3 and 9; Drag last.
  std::vector<std::string> want{"BackHigh",      "Far",        "SameA",       "SameB",  "Near",
                                "InGroupBottom", "InGroupTop", "DefaultHigh", "DragLow"};
  EXPECT_EQ(DrawOrder(rig), want);
}

TEST(Sorting, ChangesTakeEffectNextFrameAndUnknownLayersDrawAsDefault) {
  Rig rig(false);
  rig.load("render/sorting.json");
  eng::LogCapture log;
  auto* drag = rig.find("DragLow")->getComponent<eng::Renderer>();
  drag->sortingLayerName = "Nowhere";
  // 4 lies between the orders 3 and 9 in Default, so DragLow lands between Near and DefaultHigh.
  drag->sortingOrder = 4;
  // Only the group's own layer changes, yet both members move to the back with it.
  rig.find("Group")->getComponent<eng::SortingGroup>()->sortingLayerName = "Back";
  auto order = DrawOrder(rig);
  // A second build with the unknown layer still set: the count of 1 below proves the warning is
  // not repeated each frame.
  DrawOrder(rig);
  EXPECT_EQ(log.count("Sorting layer \"Nowhere\" is not declared"), 1);
  std::vector<std::string> want{"InGroupBottom", "InGroupTop", "BackHigh", "Far",        "SameA",
                                "SameB",         "Near",       "DragLow",  "DefaultHigh"};
  EXPECT_EQ(order, want);
}

TEST(Sorting, DefaultLayersWithoutSettings) {
  eng::SortingLayers::Reset();
  EXPECT_LT(eng::SortingLayers::Value("Default"), eng::SortingLayers::Value("Drag"));
  eng::SortingLayers::Set({"Back", "Drag"});  // "Default" is always there
  EXPECT_TRUE(eng::SortingLayers::Exists("Default"));
  eng::SortingLayers::Reset();
}
