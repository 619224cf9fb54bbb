// Big rasters kept on disk between runs: a second run reads the raster back instead of
// rasterising, with the same pixels; a damaged file is logged, ignored and made again; an
// edited picture never finds the old raster.
#include "engine/render/raster_files.h"

#include <SDL2/SDL.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/render/texture_cache.h"
#include "render_test_util.h"

namespace fs = std::filesystem;

namespace {

const char* kPicture =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" height=\"300\">"
    "<rect x=\"10\" y=\"10\" width=\"380\" height=\"280\" rx=\"40\" fill=\"#3d7be0\"/>"
    "<circle cx=\"200\" cy=\"150\" r=\"90\" fill=\"#f0c020\" fill-opacity=\"0.7\"/></svg>";

class RasterFilesTest : public ::testing::Test {
 protected:
  fs::path dir = fs::temp_directory_path() / ("raster_files_" + std::to_string(::getpid()));
  fs::path pictures = dir / "pictures", kept = dir / "rasters";
  void SetUp() override {
    fs::remove_all(dir);
    fs::create_directories(pictures);
    std::ofstream(pictures / "big_card.svg") << kPicture;
    eng::Sprite::AddSearchFolder(pictures.string());
  }
  void TearDown() override { fs::remove_all(dir); }

  // One run: a fresh device and cache drawing the picture at 600 x 450; its pixels.
  struct Run {
    int rasterised = 0, read = 0;
    std::vector<uint32_t> pixels;
  };
  Run Draw() {
    auto dev = eng::RenderDevice::CreateOffscreen();
    dev->textures().keepFilesIn(kept.string());
    const eng::Sprite* s = eng::Sprite::Find("big_card");
    SDL_Surface* surf = dev->textures().surface(s, {600, 450});
    Run r;
    r.rasterised = dev->textures().rasterisations();
    r.read = dev->textures().files()->reads();
    if (surf) {
      EXPECT_EQ(surf->w, 600);
      for (int y = 0; y < surf->h; ++y)
        for (int x = 0; x < surf->w; ++x)
          r.pixels.push_back(static_cast<uint32_t*>(surf->pixels)[size_t(y) * (surf->pitch / 4) + x]);
    }
    return r;
  }
  std::vector<fs::path> Files() {
    std::vector<fs::path> out;
    for (auto& e : fs::directory_iterator(kept)) out.push_back(e.path());
    return out;
  }
};

}  // namespace

TEST_F(RasterFilesTest, ASecondRunReadsTheRasterBackWithTheSamePixels) {
  Run first = Draw();
  EXPECT_EQ(first.rasterised, 1);
  EXPECT_EQ(first.read, 0);
  ASSERT_EQ(Files().size(), 1u);
  Run second = Draw();
  EXPECT_EQ(second.rasterised, 0);
  EXPECT_EQ(second.read, 1);
  EXPECT_EQ(second.pixels, first.pixels);
}

TEST_F(RasterFilesTest, ADamagedFileIsLoggedIgnoredAndMadeAgain) {
  Run first = Draw();
  ASSERT_EQ(Files().size(), 1u);
  fs::path file = Files()[0];
  struct Damage {
    const char* what;
    std::function<void()> apply;
  };
  const Damage damages[] = {
      {"cut short", [&] { fs::resize_file(file, fs::file_size(file) / 2); }},
      {"one pixel changed",
       [&] {
         std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
         f.seekp(5000);
         f.put('\x7f');
       }},
      {"not a raster at all", [&] { std::ofstream(file, std::ios::trunc) << "<svg/>"; }},
  };
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.what);
    d.apply();
    eng::LogCapture log;
    Run again = Draw();
    EXPECT_TRUE(log.contains("is damaged")) << log.text();
    EXPECT_EQ(again.rasterised, 1);
    EXPECT_EQ(again.pixels, first.pixels);
    // Written anew: the next run reads it.
    EXPECT_EQ(Draw().read, 1);
  }
}

TEST_F(RasterFilesTest, AnEditedPictureIsRasterisedAfresh) {
  Draw();
  std::ofstream(pictures / "big_card.svg", std::ios::app) << "\n<!-- edited -->\n";
  fs::last_write_time(pictures / "big_card.svg", fs::file_time_type::clock::now() + std::chrono::seconds(5));
  Run edited = Draw();
  EXPECT_EQ(edited.read, 0);
  EXPECT_EQ(edited.rasterised, 1);
  EXPECT_EQ(Files().size(), 2u);
}

// The software renderer blends premultiplied pixels of its own: a kept raster is read straight
// into them, the same pixels as the run that made it.
TEST_F(RasterFilesTest, TheSoftwareRendererReadsTheRasterStraightIntoItsPixels) {
  auto Blended = [&](int& read) {
    auto dev = eng::RenderDevice::CreateOffscreen();
    dev->textures().keepFilesIn(kept.string());
    eng::TextureCache::Raster r = dev->textures().texture(eng::Sprite::Find("big_card"), {600, 450});
    read = dev->textures().files()->reads();
    std::vector<uint32_t> px;
    if (r.pixels)
      for (int y = 0; y < r.pixels->height(); ++y)
        px.insert(px.end(), r.pixels->row(y, false), r.pixels->row(y, false) + r.pixels->width());
    return px;
  };
  int firstRead = 0, secondRead = 0;
  std::vector<uint32_t> first = Blended(firstRead), second = Blended(secondRead);
  EXPECT_EQ(firstRead, 0);
  EXPECT_EQ(secondRead, 1);
  ASSERT_EQ(first.size(), 600u * 450u);
  EXPECT_EQ(second, first);
}

// Two runs at once share the folder: each trims it after its own writes, so the rasters of
// both stay within the budget instead of each run keeping its own share of it.
TEST_F(RasterFilesTest, TwoRunsWritingAtOnceKeepTheFolderWithinItsBudget) {
  fs::create_directories(kept);
  SDL_Surface* raster = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(raster, nullptr);
  const uint64_t one = 256 * 256 * 4, budget = 3 * one + one / 2;
  eng::RasterFiles a(kept.string(), budget), b(kept.string(), budget);
  for (int i = 0; i < 8; ++i) {
    const eng::RasterFiles& run = i % 2 ? a : b;
    std::string error;
    ASSERT_TRUE(eng::RasterFiles::Write(run.pathFor((pictures / "big_card.svg").string(), 100 + i, 100),
                                        raster, &error, run.maxBytes()))
        << error;
  }
  SDL_FreeSurface(raster);
  uint64_t total = 0;
  int files = 0;
  for (auto& f : fs::directory_iterator(kept))
    if (f.path().extension() == ".raster") {
      total += f.file_size();
      ++files;
    }
  EXPECT_LE(total, budget) << files << " rasters kept";
  EXPECT_EQ(files, 3) << "the newest that fit are kept";
}

// What waits to be written is bounded. A raster made ahead on the worker is written there as it
// is made and comes back as the blitter's pixels alone; one made on the drawing thread is handed
// to the writer only while what already waits stays under the cap, so a new scene's screenfuls
// never pile up as copies behind the worker.
TEST_F(RasterFilesTest, WhatWaitsToBeWrittenStaysUnderItsCap) {
  auto dev = eng::RenderDevice::CreateOffscreen();
  eng::TextureCache& cache = dev->textures();
  cache.keepFilesIn(kept.string());
  cache.setKeepPixels(true);
  const eng::Sprite* s = eng::Sprite::Find("big_card");

  eng::TextureCache::Job job;
  ASSERT_TRUE(cache.plan(s, {600, 450}, job));
  eng::TextureCache::Made made = eng::TextureCache::Make(job);
  EXPECT_TRUE(made.error.empty()) << made.error;
  EXPECT_NE(made.pixels, nullptr);
  EXPECT_EQ(made.surface, nullptr) << "no surface kept beside the pixels";
  EXPECT_TRUE(fs::exists(job.keptFile)) << "written where it was made";

  std::vector<std::shared_ptr<SDL_Surface>> waiting;  // a writer that has not got to them yet
  cache.setFileWriter(
      [&](std::string, std::shared_ptr<SDL_Surface> argb) { waiting.push_back(std::move(argb)); });
  auto held = [&] {
    size_t bytes = 0;
    for (auto& w : waiting) bytes += size_t(w->w) * size_t(w->h) * 4;
    return bytes;
  };
  long frame = 0;
  auto draw = [&](eng::Vec2 size) {  // a size is made once it is asked for two frames running
    for (int i = 0; i < 2; ++i) {
      cache.setFrame(++frame);
      cache.texture(s, size);
    }
  };
  for (int i = 0; i < 8; ++i) draw({1200.0f + 40 * i, 900.0f + 30 * i});  // 4.3 MB and up
  EXPECT_GE(waiting.size(), 2u);
  EXPECT_LT(waiting.size(), 8u);
  EXPECT_LE(held(), size_t(16) << 20);
  waiting.clear();  // written
  draw({1600, 1200});
  EXPECT_EQ(waiting.size(), 1u) << "taken again once the writer has caught up";
}
