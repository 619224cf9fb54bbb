// A portrait screen is covered whole by the ask to turn the device: the executable's own
// screenshot of a 768x1024 screen shows the prompt's colour from its top row to its bottom row,
// taps reach nothing under it, and a landscape screen never shows it.
#include "app/turn_prompt.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <sys/wait.h>

#include <fstream>
#include <sstream>

#include "app_test_support.h"
#include "engine/render/screen.h"

namespace fs = std::filesystem;

namespace {

struct ExeRun {
  int status;
  std::string out;
};

ExeRun Exe(const std::string& args) {
  fs::path out = fs::temp_directory_path() / ("turn_prompt_" + std::to_string(::getpid()) + ".txt");
  int rc = std::system((std::string(SUPERMARKET_EXE) + " " + args + " > " + out.string() + " 2>&1").c_str());
  std::ifstream in(out);
  std::stringstream ss;
  ss << in.rdbuf();
  fs::remove(out);
  return {WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, ss.str()};
}

// How many pixels of a row have this colour (within a little, for the rasteriser's edges).
int RowMatches(SDL_Surface* s, int y, SDL_Color c) {
  int n = 0;
  for (int x = 0; x < s->w; ++x) {
    Uint8 r, g, b;
    SDL_GetRGB(static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x], s->format, &r, &g, &b);
    n += std::abs(r - c.r) < 8 && std::abs(g - c.g) < 8 && std::abs(b - c.b) < 8;
  }
  return n;
}

TEST(TurnPrompt, APortraitScreenIsCoveredWholeAndTapsReachNothingBelow) {
  fs::path dir = fs::temp_directory_path() / ("turn_prompt_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::ofstream(dir / "play.txt") << "1.5 tap Canvas/Safe Panel/Play\n";
  const std::string common = "--headless --scene 1 --seconds 4 --data-dir " + (dir / "data").string() +
                             " --input " + (dir / "play.txt").string() + " --screenshot ";
  ExeRun portrait = Exe("--width 768 --height 1024 --dump " + (dir / "portrait.json").string() + " " +
                        common + (dir / "portrait.png").string() + " --at 1");
  ExeRun landscape = Exe("--width 1024 --height 768 --dump " + (dir / "landscape.json").string() + " " +
                         common + (dir / "landscape.png").string() + " --at 1");
  auto sceneAtEnd = [&](const char* dump) {
    std::ifstream in(dir / dump);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str().find("\"name\": \"0.LoadingScene\"") != std::string::npos ? "loading" : "menu";
  };
  ASSERT_EQ(portrait.status, 0) << portrait.out;
  ASSERT_EQ(landscape.status, 0) << landscape.out;
  EXPECT_NE(portrait.out.find("Portrait screen: asking to turn it"), std::string::npos) << portrait.out;
  EXPECT_EQ(landscape.out.find("Portrait screen"), std::string::npos) << landscape.out;
  // The tap on Play went to the prompt: the menu stays; on the landscape screen it plays.
  EXPECT_STREQ(sceneAtEnd("portrait.json"), "menu");
  EXPECT_STREQ(sceneAtEnd("landscape.json"), "loading");

  SDL_Surface* raw = IMG_Load((dir / "portrait.png").c_str());
  ASSERT_NE(raw, nullptr) << IMG_GetError();
  SDL_Surface* shot = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raw);
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->w, 768);
  EXPECT_EQ(shot->h, 1024);
  const SDL_Color cream{0xFF, 0xF4, 0xDE, 255};
  // Top, bottom, and the rows where bars used to start: all the prompt, edge to edge (but for
  // a pixel of rounding where 1280 units meet 768 pixels).
  for (int y : {0, 100, 223, 800, 1022}) EXPECT_GE(RowMatches(shot, y, cream), shot->w - 1) << "row " << y;
  // The middle holds the pictures, not only the colour.
  EXPECT_LT(RowMatches(shot, 512, cream), shot->w - 200);
  SDL_FreeSurface(shot);
  fs::remove_all(dir);
}

class TurnPromptInPlay : public GameRun {};

TEST_F(TurnPromptInPlay, ComesWhenTheScreenTurnsPortraitAndGoesWhenItTurnsBack) {
  Start(1);
  Frames(2);
  EXPECT_FALSE(Shown("TurnPrompt/Panel"));
  eng::Screen::setSize(1280, 1707);
  Frames(2);
  EXPECT_TRUE(Shown("TurnPrompt/Panel"));
  // The tablet keeps turning: a quarter turn, upright, and again.
  float most = 0;
  for (int i = 0; i < 240; ++i) {
    Frame();
    most = std::min(most, Find("TurnPrompt/Panel/Tablet")->transform().localEulerAngles().z);
  }
  EXPECT_LT(most, -80);
  eng::Screen::setSize(1280, 720);
  Frames(2);
  EXPECT_FALSE(Shown("TurnPrompt/Panel"));
  EXPECT_EQ(Find("TurnPrompt/Panel/Tablet")->transform().localEulerAngles().z, 0);
}

}  // namespace
