// Every picture the scenes may name is generated, and every picture and art piece is one the
// game's SVG loader can draw.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
const fs::path kGenerated = SUPERMARKET_GENERATED_ASSETS;
const fs::path kSource = SUPERMARKET_SOURCE_ASSETS;

// Draws the SVG at its own size; returns "" or what went wrong.
std::string DrawSvg(const fs::path& file, int& width, int& height) {
  SDL_RWops* in = SDL_RWFromFile(file.c_str(), "rb");
  if (!in) return "cannot open";
  SDL_Surface* drawn = IMG_LoadSVG_RW(in);
  SDL_RWclose(in);
  if (!drawn) return std::string("not drawable: ") + IMG_GetError();
  width = drawn->w;
  height = drawn->h;
  SDL_FreeSurface(drawn);
  return "";
}

TEST(Pictures, EveryListedNameIsGeneratedAndDrawable) {
  std::ifstream in(kSource / "pictures.json");
  ASSERT_TRUE(in);
  const auto list = nlohmann::json::parse(in, nullptr, false);
  ASSERT_TRUE(list.is_object());
  EXPECT_GE(list.size(), 50u);
  for (const auto& [name, code] : list.items()) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(std::regex_match(name, std::regex("[a-z0-9_]+")));
    int w = 0, h = 0;
    EXPECT_EQ(DrawSvg(kGenerated / "pictures" / (name + ".svg"), w, h), "");
    EXPECT_GT(w, 0);
  }
  for (const char* needed : {"cart", "coin", "apple", "banana", "milk", "ice_cream"})
    EXPECT_TRUE(list.contains(needed)) << needed;
}

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Pictures marked for the outline come out with the game's ink round their edge, the same size
// as the emoji they are made from; the others are the emoji unchanged.
TEST(Pictures, MarkedPicturesGetTheInkOutlineAndTheOthersStayAsDrawn) {
  std::ifstream in(kSource / "pictures.json");
  const auto list = nlohmann::json::parse(in, nullptr, false);
  ASSERT_TRUE(list.is_object());
  const fs::path emoji = fs::path(SUPERMARKET_SOURCE_DIR) / "third_party/twemoji/svg";
  int outlined = 0, plain = 0;
  for (const auto& [name, entry] : list.items()) {
    SCOPED_TRACE(name);
    const bool outline = entry.is_object() && entry.value("outline", false);
    const std::string code = entry.is_object() ? entry.value("emoji", "") : entry.get<std::string>();
    const fs::path made = kGenerated / "pictures" / (name + ".svg");
    if (!outline) {
      ++plain;
      EXPECT_EQ(ReadAll(made), ReadAll(emoji / (code + ".svg")));
      continue;
    }
    ++outlined;
    SDL_RWops* rw = SDL_RWFromFile(made.c_str(), "rb");
    ASSERT_NE(rw, nullptr);
    SDL_Surface* raw = IMG_LoadSizedSVG_RW(rw, 144, 144);
    SDL_RWclose(rw);
    ASSERT_NE(raw, nullptr) << IMG_GetError();
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    ASSERT_NE(s, nullptr);
    // Along every row, the first solid pixel from either side is ink (#3A2E5C).
    int rows = 0, inky = 0;
    for (int y = 0; y < s->h; ++y) {
      const uint8_t* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
      for (int dir : {1, -1}) {
        for (int i = 0; i < s->w; ++i) {
          const uint8_t* p = row + 4 * (dir > 0 ? i : s->w - 1 - i);
          if (p[3] < 250) continue;
          ++rows;
          if (std::abs(p[0] - 0x3A) < 24 && std::abs(p[1] - 0x2E) < 24 && std::abs(p[2] - 0x5C) < 24) ++inky;
          break;
        }
      }
    }
    SDL_FreeSurface(s);
    EXPECT_GT(rows, 20);
    EXPECT_GE(inky, rows * 9 / 10) << inky << " of " << rows << " edges are ink";
  }
  EXPECT_GT(outlined, 50);
  EXPECT_GT(plain, 0);
}

TEST(Art, FirstPiecesAreDrawableAndLargeEnough) {
  const std::vector<std::string> pieces = {"icon", "logo",       "play",        "settings",
                                           "home", "arrow_left", "arrow_right", "yes",
                                           "no",   "switch_on",  "switch_off",  "close"};
  for (const auto& piece : pieces) {
    SCOPED_TRACE(piece);
    int w = 0, h = 0;
    EXPECT_EQ(DrawSvg(kSource / "art" / (piece + ".svg"), w, h), "");
    EXPECT_GE(w, 256);
    EXPECT_GE(h, 256);
  }
}

}  // namespace
