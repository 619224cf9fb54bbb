// The data load: first run from the server into the device cache, later runs offline from the
// cache, damaged copies replaced, failures retried after a pause, bad entries left out.
#include "ads/cross_promo/common_link_file.h"
#include "cross_promo_fixture.h"

namespace crosspromotest {
namespace {

// Of the five interstitial entries, index 0 is the game itself, 2 is installed and 3 has a bad
// identifier, which leaves 1 and 4. The gaps in the file names show that the index is taken before
// filtering.
TEST_F(CrossPromo, FirstRunDownloadsAndCachesLeavingOutOwnInstalledAndBadEntries) {
  const std::string kOwn = eng::Settings::ApplicationIdentifier();
  installed = {"com.installed.game"};
  std::string text = Catalogue({kOwn, "com.other.one", "com.installed.game", "bad/../id", "com.other.two"},
                               {"com.banner.game"});
  eng::LogCapture log;
  Run();
  ASSERT_TRUE(Ready()) << log.text();

  EXPECT_EQ(manager->interstitialStoreID, (std::vector<std::string>{"com.other.one", "com.other.two"}));
  EXPECT_EQ(manager->interstitialSprites.size(), 2u);
  EXPECT_EQ(manager->bannerStoreID, (std::vector<std::string>{"com.banner.game"}));
  // Files carry the entry's index in the data file; left-out entries get none.
  for (int i : {0, 2, 3})
    EXPECT_FALSE(fs::exists(folder() / ("Interstitial" + std::to_string(i) + ".png"))) << i;
  for (const char* f : {"Interstitial1.png", "Interstitial4.png", "Banner0.png"}) {
    std::string png = ReadAll(folder() / f);
    // rfind with position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(png.rfind("\x89PNG", 0), 0u) << f;
  }
  std::string cached, error;
  ASSERT_TRUE(DecodeCommonLink(ReadAll(folder() / "CommonLink.save"), cached, error)) << error;
  // The cache holds the server's text unchanged, left-out entries included, so a later run filters
  // again and arrives at the same indices.
  EXPECT_EQ(cached, text);
  // Landscape screen: landscape pictures only; the own game's picture is never fetched.
  EXPECT_EQ(server.hits("/l/com.other.one.png"), 1);
  EXPECT_EQ(server.hits("/p/com.other.one.png"), 0);
  EXPECT_EQ(server.hits(std::string("/l/") + kOwn + ".png"), 0);
  for (const char* line :
       {"CrossPromotion: No file found! Loading  from server", "CrossPromotion: Loading Data from server...",
        "CrossPromotion: Data loaded in object....",
        "CrossPromotion: Interstitial Data found! Loading started..",
        "CrossPromotion: Banner Data found! Loading started..", "Image 1 Loaded Successfully.",
        "Image 4 Loaded Successfully.", "CrossPromotion: All Interstitial AD Images Loaded From Server!",
        "CrossPromotion: Banner Image 0 Loaded Successfully.",
        "CrossPromotion: All Banner AD Images Loaded From Server!", "entry 3 left out: bad store identifier"})
    EXPECT_TRUE(log.contains(line)) << line;
  // Used as a path, the identifier "bad/../id" would pass through a folder named bad.
  EXPECT_FALSE(fs::exists(data / "CrossPromotionData" / "bad")) << "an identifier climbed out of the folder";
}

TEST_F(CrossPromo, LaterRunReadsTheDeviceCopyWithoutTheServerAndTheSameIndices) {
  // The installed game takes index 0, so the remaining entry must keep index 1 when read back from
  // the device.
  installed = {"com.installed.game"};
  Catalogue({"com.installed.game", "com.other.one"}, {"com.banner.game"});
  Run();
  ASSERT_TRUE(Ready());

  // A second server with no answers set. The picture addresses in the cached data still name the
  // first one, so the "From Local" lines below are what show that the pictures came from disk.
  testweb::LocalWebServer offline;  // the old address now answers nothing useful
  eng::Settings::Set("crossPromotionDataLink", offline.url("/CommonLink.json"));
  eng::LogCapture log;
  Run();
  ASSERT_TRUE(Ready()) << log.text();
  EXPECT_TRUE(log.contains("CrossPromotion: File Found! Loading from file"));
  EXPECT_TRUE(log.contains("CrossPromotion: Interstitial Image 1 Loaded Successfully."));
  EXPECT_TRUE(log.contains("CrossPromotion: All Interstitial AD Images Loaded From Local!"));
  EXPECT_TRUE(log.contains("CrossPromotion: Banner Image 0 Loaded Successfully."));
  EXPECT_TRUE(log.contains("CrossPromotion: All Banner AD Images Loaded From Local!"));
  EXPECT_EQ(manager->interstitialStoreID, (std::vector<std::string>{"com.other.one"}));
  EXPECT_EQ(offline.hits("/CommonLink.json"), 0);
}

TEST_F(CrossPromo, DamagedCacheIsTreatedAsMissingAndReplaced) {
  std::string good = Catalogue({"com.other.one"}, {"com.banner.game"});
  // Each case gets past the checks that stop the one before or fails in another way: the record
  // itself, its length, the JSON, the type of a field, and the range of a value. The record's
  // length field starts at byte 22 and takes two bytes for a text this long, so cutting at 40
  // leaves only 16 characters.
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"not the record format", "garbage"},
      {"cut short", EncodeCommonLink(good).substr(0, 40)},
      {"not JSON inside", EncodeCommonLink("{\"interstitialGamesList\": ")},
      {"wrong shape", EncodeCommonLink(R"({"bannerGamesList":{"bannerDataList":"none"}})")},
      {"refresh out of range", EncodeCommonLink(R"({"bannerGamesList":{"bannerRefreshTime":-3}})")},
  };
  for (const Case& c : cases) {
    // On the first pass no run has created the folder yet, and the stream would not create it.
    fs::create_directories(folder());
    std::ofstream(folder() / "CommonLink.save", std::ios::binary) << c.bytes;
    // A new capture for each case, so that an error line from an earlier case cannot satisfy the
    // check.
    eng::LogCapture log;
    Run();
    ASSERT_TRUE(Ready()) << c.what << "\n" << log.text();
    EXPECT_TRUE(
        log.contains("CrossPromotion: <color=Red>Error while opening CommonLink.plist file locally!</color>"))
        << c.what;
    std::string cached, error;
    EXPECT_TRUE(DecodeCommonLink(ReadAll(folder() / "CommonLink.save"), cached, error)) << c.what;
    // The bad copy must be overwritten with the server's text, not merely skipped.
    EXPECT_EQ(cached, good) << c.what;
  }
}

TEST_F(CrossPromo, DamagedOrMissingCachedPictureIsFetchedAgain) {
  Catalogue({"com.other.one", "com.other.two"}, {"com.banner.game"});
  Run();
  ASSERT_TRUE(Ready());
  // The bytes start like a PNG, so looking at the first four would not reveal the damage. The
  // temporary stream closes at the end of the statement, which puts the file on disk before the
  // next Run.
  std::ofstream(folder() / "Interstitial1.png", std::ios::binary) << "\x89PNG but not really";
  fs::remove(folder() / "Banner0.png");
  eng::LogCapture log;
  Run();
  ASSERT_TRUE(Ready()) << log.text();
  EXPECT_TRUE(log.contains("Interstitial1.png missing or damaged; fetching it again")) << log.text();
  EXPECT_TRUE(log.contains("Image 1 Loaded Successfully."));
  EXPECT_EQ(manager->interstitialStoreID, (std::vector<std::string>{"com.other.one", "com.other.two"}));
  // The damaged file lacks the \r\n after PNG, so this longer prefix tells the new picture from
  // it.
  EXPECT_EQ(ReadAll(folder() / "Interstitial1.png").rfind("\x89PNG\r\n", 0), 0u);
  EXPECT_TRUE(fs::exists(folder() / "Banner0.png"));
  EXPECT_EQ(server.hits("/l/com.other.one.png"), 1) << "a good cached picture is not fetched again";
  // One fetch in each run: the first download and the replacement.
  EXPECT_EQ(server.hits("/l/com.other.two.png"), 2);
}

// Three tries get three answers: a 404, a reply that is not JSON, then good data. Each answer is
// put in place during the pause before the try that should receive it.
TEST_F(CrossPromo, ServerFailuresAreRetriedAfterAPauseAndBadDataIsNeverCached) {
  server.set("/CommonLink.json", {404, "gone"});
  eng::LogCapture log;
  Run();
  ASSERT_TRUE(StepUntil([&] { return log.contains("Check your URL!"); }));
  EXPECT_FALSE(fs::exists(folder() / "CommonLink.save"));
  // The retry waits a second of game time, not a frame.
  EXPECT_EQ(server.hits("/CommonLink.json"), 1);

  server.set("/CommonLink.json", {200, "{ damaged"});
  // 66 frames carry game time past the one-second pause; StepUntil then waits in real time for the
  // reply.
  Steps(1.1f);
  ASSERT_TRUE(StepUntil([&] { return log.contains("damaged data from the server: not JSON"); }))
      << log.text();
  EXPECT_FALSE(fs::exists(folder() / "CommonLink.save"));

  Catalogue({"com.other.one"}, {"com.banner.game"});
  ASSERT_TRUE(Ready()) << log.text();  // 2 s later, by itself
  EXPECT_TRUE(fs::exists(folder() / "CommonLink.save"));
  EXPECT_EQ(server.hits("/CommonLink.json"), 3);
}

// Covers two kinds of failure: the interstitial's request gets a 404, while the banner's succeeds
// but brings bytes that are not a picture.
TEST_F(CrossPromo, FailedPictureDownloadsRetryTheSameEntry) {
  Catalogue({"com.other.one"}, {"com.banner.game"});
  // Must follow Catalogue, which has just registered good pictures at these same addresses.
  server.set("/l/com.other.one.png", {404, ""});
  server.set("/l/com.banner.game.png", {200, "not a picture at all"});
  eng::LogCapture log;
  Run();
  ASSERT_TRUE(StepUntil([&] {
    return log.contains("CrossPromotion: Unable to load Interstitial image from server!") &&
           log.contains("CrossPromotion: Unable to load banner image from server!");
  })) << log.text();
  EXPECT_FALSE(manager->IsCrossPromotionInterstitialIsLoaded());
  // The bytes did arrive, so this checks that they are not kept as a cached picture.
  EXPECT_FALSE(fs::exists(folder() / "Banner0.png"));
  server.set("/l/com.other.one.png", {200, Png(40, 40, 0xff0000ff)});
  server.set("/l/com.banner.game.png", {200, Png(40, 10, 0x0000ffff)});
  ASSERT_TRUE(Ready()) << log.text();
  // A single identifier shows that the retried entry was neither dropped nor added twice.
  EXPECT_EQ(manager->interstitialStoreID, (std::vector<std::string>{"com.other.one"}));
}

TEST_F(CrossPromo, AnEmptyInterstitialListNeverBecomesReady) {
  Catalogue({}, {"com.banner.game"});
  eng::LogCapture log;
  Run();
  // Ready() would wait in vain here, so the banner serves as the sign that the data has been
  // handled.
  ASSERT_TRUE(StepUntil([&] { return manager->IsCrossPromotionBannerIsLoaded(); }));
  // Half a second more of frames gives a late, wrong change to ready the chance to show.
  Steps(0.5f);
  EXPECT_FALSE(manager->IsCrossPromotionInterstitialIsLoaded());
  EXPECT_FALSE(log.contains("Interstitial Data found"));
  // Also not when read back from the device.
  Run();
  ASSERT_TRUE(StepUntil([&] { return manager->IsCrossPromotionBannerIsLoaded(); }));
  EXPECT_FALSE(manager->IsCrossPromotionInterstitialIsLoaded());
}

TEST_F(CrossPromo, PortraitScreensFetchThePortraitPicture) {
  Catalogue({"com.other.one"}, {"com.banner.game"});
  // Catalogue writes the portrait addresses into the data but serves nothing there.
  server.set("/p/com.other.one.png", {200, Png(20, 40, 0x102030ff)});
  server.set("/p/com.banner.game.png", {200, Png(40, 10, 0x102030ff)});
  Run();
  eng::Device::SetScreenSize(720, 1280);  // after the render module set its own size
  bool ready = Ready();
  // Restored before the assertion, because a failed ASSERT leaves the test at once and the
  // portrait size would stay set for later tests.
  eng::Device::SetScreenSize(1280, 720);
  ASSERT_TRUE(ready);
  EXPECT_EQ(server.hits("/p/com.other.one.png"), 1);
  EXPECT_EQ(server.hits("/l/com.other.one.png"), 0);
  // The size identifies the picture: 20 by 40 is the portrait one, while Catalogue's landscape
  // pictures are 64 by 32.
  EXPECT_EQ(manager->interstitialSprites[0]->size(), (eng::Vec2{20, 40}));
}

TEST_F(CrossPromo, AnAccountNameThatIsNotAnIdentifierLoadsNothing) {
  Catalogue({"com.other.one"}, {});
  // Joined to the CrossPromotionData folder, this name would lead out of the test's data folder
  // altogether.
  eng::Settings::Set("crossPromotionAccount", "../../escape");
  eng::LogCapture log;
  Run();
  Steps(0.5f);
  // TearDown does not put this setting back, so it is done here.
  eng::Settings::Set("crossPromotionAccount", "TestAccount");
  EXPECT_TRUE(log.contains("CrossPromotion: bad account name")) << log.text();
  EXPECT_EQ(server.hits("/CommonLink.json"), 0);
  // Not even the parent folder may appear, so the name has to be refused before any directory is
  // created.
  EXPECT_FALSE(fs::exists(data / "CrossPromotionData"));
}

}  // namespace
}  // namespace crosspromotest
