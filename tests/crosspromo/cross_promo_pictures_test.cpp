// Pictures from the cross-promotion server that would freeze or exhaust the game, and cached
// pictures a full disk cut short: refused before decoding, or treated as missing and fetched
// again. Pictures are checked, decoded and written off the frame.
#include <sys/resource.h>

#include <csignal>

#include "ads/cross_promo/picture_check.h"
#include "ads/cross_promo/png_file.h"
#include "cross_promo_fixture.h"

namespace crosspromotest {
namespace {

void Big32(std::string& s, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) s.push_back(static_cast<char>((v >> shift) & 0xff));
}

// A PNG's signature and header chunk declaring w x h, and a scrap of data: what a small file
// claiming a huge picture looks like up to where a decoder would allocate.
std::string PngHeader(uint32_t w, uint32_t h) {
  std::string s = "\x89PNG\r\n\x1a\n";
  Big32(s, 13);
  s += "IHDR";
  Big32(s, w);
  Big32(s, h);
  s += std::string("\x08\x02\x00\x00\x00", 5);
  Big32(s, 0);  // checksum: never looked at, the size refuses it first
  Big32(s, 10);
  s += "IDAT" + std::string(10, '\0');
  Big32(s, 0);
  return s;
}

std::string Svg(const std::string& attributes) {
  return "<?xml version=\"1.0\"?>\n<!-- <svg width=\"10\" height=\"10\"> -->\n<svg "
         "xmlns=\"http://www.w3.org/2000/svg\" " +
         attributes + "><rect width=\"100%\" height=\"100%\" fill=\"#3a3\"/></svg>";
}

TEST(OutsidePicture, SizeIsReadFromTheHeaderAndLimitedToTheLargestScreen) {
  const struct {
    const char* what;
    std::string bytes;
    bool ok;
    int w, h;
  } cases[] = {
      {"a real PNG", Png(64, 32, 0x22aa44ff), true, 64, 32},
      {"PNG of 16000 x 16000", PngHeader(16000, 16000), false, 0, 0},
      {"PNG at the limit", PngHeader(4096, 2048), true, 4096, 2048},
      {"PNG of 0 x 5", PngHeader(0, 5), false, 0, 0},
      {"SVG declaring 100000 x 100000", Svg("width=\"100000\" height=\"100000\""), false, 0, 0},
      {"SVG with only a viewBox of 100000", Svg("viewBox=\"0 0 100000 100000\""), false, 0, 0},
      {"SVG in inches", Svg("width=\"50in\" height=\"1in\""), false, 0, 0},
      {"SVG of 300 x 200", Svg("width=\"300\" height=\"200px\" viewBox=\"0 0 30 20\""), true, 300, 200},
      {"SVG with a percentage and no viewBox", Svg("width=\"100%\" height=\"100%\""), false, 0, 0},
      {"SVG cut short", Svg("width=\"30\" height=\"20\"").substr(0, 150), false, 0, 0},
      {"SVG ending in an open comment", "<svg width=\"30\" height=\"20\"><!-- </svg>", false, 0, 0},
      {"a GIF", "GIF89a\x10\x00\x10\x00", false, 0, 0},
      {"nothing", "", false, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PictureHeader h;
    std::string error;
    EXPECT_EQ(CheckOutsidePicture(c.bytes, h, error), c.ok) << error;
    if (c.ok) {
      EXPECT_EQ(h.width, c.w);
      EXPECT_EQ(h.height, c.h);
    } else {
      EXPECT_FALSE(error.empty());
    }
  }
  // The SVG is rasterised at the size it declared, and comes out as a PNG.
  std::string png, error;
  ASSERT_TRUE(DecodeToPng(Svg("width=\"300\" height=\"200\""), png, error)) << error;
  PictureHeader h;
  ASSERT_TRUE(CheckOutsidePicture(png, h, error));
  EXPECT_EQ(h.format, PictureFormat::Png);
  EXPECT_EQ(h.width, 300);
  // A PNG cut short by a full disk does not decode: it counts as missing.
  std::string whole = Png(200, 100, 0x123456ff);
  EXPECT_TRUE(CachedPngIsGood(whole, error)) << error;
  EXPECT_FALSE(CachedPngIsGood(whole.substr(0, whole.size() / 2), error));
}

TEST_F(CrossPromo, HugePicturesFromTheServerAreRefusedAndNeverShown) {
  Catalogue({"com.huge.png", "com.huge.svg", "com.fine.one"}, {"com.banner.game"});
  server.set("/l/com.huge.png.png", {200, PngHeader(16000, 16000)});
  server.set("/l/com.huge.svg.png", {200, Svg("width=\"100000\" height=\"100000\"")});
  eng::LogCapture log;
  Run();
  ASSERT_TRUE(StepUntil([&] { return log.count("the picture is 16000x16000 pixels") >= 1; })) << log.text();
  EXPECT_FALSE(manager->IsCrossPromotionInterstitialIsLoaded());
  EXPECT_TRUE(manager->interstitialStoreID.empty());
  EXPECT_FALSE(fs::exists(folder() / "Interstitial0.png"));
  // The server mends it: the chain goes on through the SVG to the last entry.
  server.set("/l/com.huge.png.png", {200, Png(64, 32, 0x22aa44ff)});
  ASSERT_TRUE(StepUntil([&] { return log.count("the picture is 100000x100000 pixels") >= 1; }, 20))
      << log.text();
  server.set("/l/com.huge.svg.png", {200, Svg("width=\"320\" height=\"180\"")});
  ASSERT_TRUE(StepUntil([&] { return manager->IsCrossPromotionInterstitialIsLoaded(); }, 30)) << log.text();
  EXPECT_EQ(manager->interstitialStoreID,
            (std::vector<std::string>{"com.huge.png", "com.huge.svg", "com.fine.one"}));
  std::string error;
  EXPECT_TRUE(CachedPngIsGood(ReadAll(folder() / "Interstitial1.png"), error))
      << "the SVG is kept as a PNG: " << error;
}

// Cut anywhere (its end chunk lost, or half its pixels), a cached picture is fetched again; the
// decoder's complaint on the worker thread is no leak of the process (LeakSanitizer looks).
TEST_F(CrossPromo, ACachedPictureCutShortIsFetchedAgain) {
  Catalogue({"com.other.one"}, {"com.banner.game"});
  Run();
  ASSERT_TRUE(Ready());
  std::string whole = ReadAll(folder() / "Interstitial0.png");
  ASSERT_GT(whole.size(), 40u);
  int fetched = 1;
  for (size_t kept : {whole.size() - 12, whole.size() / 2}) {
    SCOPED_TRACE(kept);
    std::ofstream(folder() / "Interstitial0.png", std::ios::binary) << whole.substr(0, kept);
    eng::LogCapture log;
    Run();
    ASSERT_TRUE(Ready()) << log.text();
    EXPECT_TRUE(log.contains("Interstitial0.png missing or damaged; fetching it again")) << log.text();
    EXPECT_EQ(server.hits("/l/com.other.one.png"), ++fetched);
    EXPECT_EQ(ReadAll(folder() / "Interstitial0.png"), whole);
  }
}

// A picture the server cuts short does not decode on the worker: it is refused, fetched
// again, and the decoder's complaint left on that thread is no leak of the process.
TEST_F(CrossPromo, APictureCutShortByTheServerIsRefusedAndFetchedAgain) {
  Catalogue({"com.other.one"}, {"com.banner.game"});
  std::string whole = Png(200, 100, 0x123456ff);
  server.set("/l/com.other.one.png", {200, whole.substr(0, whole.size() / 2)});
  eng::LogCapture log;
  Run();
  ASSERT_TRUE(StepUntil([&] { return log.contains("CrossPromotion: picture refused: "); })) << log.text();
  EXPECT_FALSE(manager->IsCrossPromotionInterstitialIsLoaded());
  server.set("/l/com.other.one.png", {200, whole});
  ASSERT_TRUE(StepUntil([&] { return manager->IsCrossPromotionInterstitialIsLoaded(); }, 20)) << log.text();
}

TEST_F(CrossPromo, AFullDiskKeepsNoHalfPictureAndTheNextRunFetchesItAgain) {
  Catalogue({"com.other.one"}, {"com.banner.game"});
  // A picture of noise, so its PNG is far larger than the data file.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_RGBA32);
  uint32_t seed = 7;
  for (int i = 0; i < 256 * 256; ++i)
    static_cast<uint32_t*>(s->pixels)[i] = (seed = seed * 1664525u + 1013904223u);
  fs::path tmp = data.string() + "_noise.png";
  IMG_SavePNG(s, tmp.c_str());
  SDL_FreeSurface(s);
  std::string noise = ReadAll(tmp);
  fs::remove(tmp);
  server.set("/l/com.other.one.png", {200, noise});
  eng::LogCapture log;
  {
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit full = old;
    full.rlim_cur = 64 * 1024;
    setrlimit(RLIMIT_FSIZE, &full);
    Run();
    bool ready = Ready();
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    ASSERT_TRUE(ready) << log.text();
  }
  EXPECT_TRUE(log.contains("CrossPromotion: picture not kept: ")) << log.text();
  EXPECT_FALSE(fs::exists(folder() / "Interstitial0.png"));
  std::set<std::string> files;
  for (auto& e : fs::directory_iterator(folder())) files.insert(e.path().filename().string());
  EXPECT_EQ(files, (std::set<std::string>{"Banner0.png", "CommonLink.save"}))
      << "nothing half-written left behind";
  Run();
  ASSERT_TRUE(Ready());
  EXPECT_EQ(server.hits("/l/com.other.one.png"), 2);
  std::string error;
  EXPECT_TRUE(CachedPngIsGood(ReadAll(folder() / "Interstitial0.png"), error)) << error;
}

}  // namespace
}  // namespace crosspromotest
