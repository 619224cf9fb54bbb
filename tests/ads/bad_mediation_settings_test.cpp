// Ad settings files a stray edit can produce: zero delays, types that do not fit. The layer
// answers in a later frame at the earliest, its retries back off, and a wrong type refuses
// the file with its name and the key.
#include <fstream>

#include "ads_test_support.h"

namespace {

class BadMediationSettings : public AdsTest {
 protected:
  std::string Write(const std::string& name, const std::string& text) {
    std::string file = (temp / name).string();
    std::ofstream(file) << text;
    return file;
  }
};

TEST_F(BadMediationSettings, AZeroDelayIsAnsweredInALaterFrame) {
  settings().startDelay = 0;
  settings().rewardedInterstitial.fill = false;
  settings().rewardedInterstitial.loadDelay = 0;
  LoadSplash();
  for (int frame = 0; frame < 120; ++frame) engine.step(1.0f / 60.0f);  // returns: no reload inside one frame
  // The provider reloads after every "No fill": once a frame at most.
  EXPECT_GT(sdk().rewardedInterstitial().loadRequests(), 1);
  EXPECT_LE(sdk().rewardedInterstitial().loadRequests(), 121);
}

TEST_F(BadMediationSettings, RetriesBackOffEvenWithARetryDelayOfZero) {
  settings().retryDelay = 0;
  settings().rewardedVideo.fill = false;
  settings().rewardedVideo.loadDelay = 0.1f;
  LoadSplash();
  Run(10);
  // 0.5 s, 1 s, 2 s, 4 s between the tries: a handful, not one every 0.1 s.
  int loads = sdk().rewardedVideo().loadRequests();
  EXPECT_GE(loads, 3);
  EXPECT_LE(loads, 6);
}

TEST_F(BadMediationSettings, AWrongTypeRefusesTheFileNamingItAndTheKey) {
  const std::pair<const char*, const char*> cases[] = {
      {R"({"houseAds": "fruit_farm"})", "\"houseAds\" must be a list"},
      {R"({"houseAds": ["fruit_farm"]})", "\"houseAds\" lists objects"},
      {R"({"houseAds": [{"id": 7}]})", "\"id\" must be a text"},
      {R"({"retryDelay": "soon"})", "\"retryDelay\" must be a number"},
      {R"({"formats": {"banner": {"loadDelay": 1e300}}})", "\"loadDelay\" must be a number of seconds"},
      {R"({"formats": {"banner": {"loadFailures": 1e20}}})", "\"loadFailures\" must be a whole number"},
      {R"({"startFails": 1})", "\"startFails\" must be true or false"},
  };
  for (auto& [text, message] : cases) {
    SCOPED_TRACE(text);
    std::string file = Write("mediation.json", text);
    eng::LogCapture captured;
    mediation::MediationSettings s = mediation::MediationSettings::FromFile(file);
    EXPECT_TRUE(s.houseAds.empty());
    EXPECT_TRUE(captured.contains("Mediation settings " + file + " are damaged, using defaults: " + message))
        << captured.text();
  }
  std::string deep =
      Write("deep.json", "{\"houseAds\": " + std::string(100000, '[') + std::string(100000, ']') + "}");
  eng::LogCapture captured;
  mediation::MediationSettings::FromFile(deep);
  EXPECT_TRUE(captured.contains("nested deeper than")) << captured.text();
}

}  // namespace
