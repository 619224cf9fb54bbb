// Every picture the scenes may name is generated, and every picture and art piece is one the
// game's SVG loader can draw.
#include <gtest/gtest.h>

#include <SDL_image.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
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

TEST(Art, FirstPiecesAreDrawableAndLargeEnough) {
  const std::vector<std::string> pieces = {"icon", "logo", "play", "settings", "home",
                                           "arrow_left", "arrow_right", "yes", "no",
                                           "switch_on", "switch_off", "close"};
  for (const auto& piece : pieces) {
    SCOPED_TRACE(piece);
    int w = 0, h = 0;
    EXPECT_EQ(DrawSvg(kSource / "art" / (piece + ".svg"), w, h), "");
    EXPECT_GE(w, 256);
    EXPECT_GE(h, 256);
  }
}

}  // namespace
