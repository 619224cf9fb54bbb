// The mediation's banner strip over the played store, at either placement: it covers none of the
// section strip the child must press, and stays inside the safe area (a notch on the left, a band
// at the edge it stands on).
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "ads/ads_manager.h"
#include "app_test_support.h"
#include "engine/ui/rect_transform.h"

namespace {

namespace fs = std::filesystem;

struct Placement {
  const char* name;
  eng::Rect safe;  // screen pixels, origin lower-left
};
void PrintTo(const Placement& p, std::ostream* os) { *os << p.name; }

class HouseBannerInPlay : public GameRun, public ::testing::WithParamInterface<Placement> {
 protected:
  // The shipped scenes with the facade showing its banner from the start at this placement.
  void Launch(const char* placement) {
    fs::path scenes = temp / "scenes";
    fs::copy(fs::path(SUPERMARKET_SOURCE_ASSETS) / "scenes", scenes, fs::copy_options::recursive);
    fs::path facade = scenes / "shared" / "ads_manager.json";
    nlohmann::json j = nlohmann::json::parse(std::ifstream(facade));
    j["objects"][0]["components"][0]["gameBanner"] = "AutoInitialize";
    j["objects"][0]["components"][0]["bannerPlacement"] = placement;
    std::ofstream(facade) << j.dump(1);
    ASSERT_TRUE(engine.scenes().loadBuildList((scenes / "build.json").string()));
    Start(0);
    ASSERT_TRUE(RunUntilScene("MainMenu", 10));
  }
  // Screen pixels, origin top-left.
  static eng::Rect Box(eng::SceneObject& o) {
    auto c = o.getComponent<eng::RectTransform>()->screenCorners();
    float x0 = std::min({c[0].x, c[1].x, c[2].x, c[3].x}), x1 = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
    float y0 = std::min({c[0].y, c[1].y, c[2].y, c[3].y}), y1 = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
    return {x0, y0, x1 - x0, y1 - y0};
  }
  static bool Apart(const eng::Rect& a, const eng::Rect& b) {
    return a.x + a.w <= b.x + 0.5f || b.x + b.w <= a.x + 0.5f || a.y + a.h <= b.y + 0.5f ||
           b.y + b.h <= a.y + 0.5f;
  }
};

TEST_P(HouseBannerInPlay, TheStripKeepsClearOfTheSectionsAndInsideTheSafeArea) {
  eng::Preferences::SetInt("houseAds", 1);  // a grown-up turned the house ads on
  eng::Device::SetSafeArea(GetParam().safe);
  Launch(GetParam().name);
  Seconds(2);  // the first banner has loaded
  std::string error;
  ASSERT_TRUE(engine.scenes().loadSceneNow(3, &error)) << error;
  Seconds(17);  // the walk-in and the board: the section strip is up
  eng::SceneObject* sections = Find("Canvas/Section Grid");
  ASSERT_TRUE(sections && sections->activeInHierarchy());
  AdsManager::Instance->ShowBanner();
  Frames(2);
  eng::SceneObject* strip = Find("HouseAdBanner/Strip");
  ASSERT_TRUE(strip && strip->activeInHierarchy()) << log.text();

  eng::Rect banner = Box(*strip);
  for (const auto& slot : sections->children()) {
    if (!slot->activeSelf()) continue;
    EXPECT_TRUE(Apart(banner, Box(*slot))) << slot->name() << " lies under the banner";
  }
  const eng::Rect s = GetParam().safe;
  const float top = 720 - (s.y + s.h), bottom = 720 - s.y;
  EXPECT_GE(banner.x, s.x - 0.5f) << "the banner reaches into the notch";
  EXPECT_LE(banner.x + banner.w, s.x + s.w + 0.5f);
  EXPECT_GE(banner.y, top - 0.5f) << "the banner reaches past the safe area's top";
  EXPECT_LE(banner.y + banner.h, bottom + 0.5f) << "the banner reaches past the safe area's bottom";
}

INSTANTIATE_TEST_SUITE_P(Placements, HouseBannerInPlay,
                         ::testing::Values(Placement{"Bottom", {60, 40, 1220, 680}},
                                           Placement{"Top", {60, 0, 1220, 680}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
