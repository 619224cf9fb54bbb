// Numbers on the game's labels: the shortest text that reads back exactly, and a reader that
// takes a whole decimal number and nothing else.
#include "engine/core/number_text.h"

#include <gtest/gtest.h>

namespace {

TEST(NumberText, ShortestTextReadsBackAndMatchesTheShortestForm) {
  struct Case {
    float value;
    const char* text;
  } cases[] = {{100, "100"},  {87.5f, "87.5"},  {75, "75"},      {0.1f, "0.1"},   {-2.25f, "-2.25"}, {0, "0"},
               {6.9f, "6.9"}, {1e-7f, "1e-07"}, {3e9f, "3e+09"}, {1e6f, "1e+06"}, {123456, "123456"}};
  for (const Case& c : cases) EXPECT_EQ(eng::ShortestText(c.value), c.text) << c.value;
  // Every float of a spread reads back as itself.
  for (float v = -1000; v < 1000; v += 0.37f) {
    std::string t = eng::ShortestText(v);
    float back = 0;
    ASSERT_TRUE(eng::ParseFloat(t, back)) << t;
    EXPECT_EQ(back, v) << t;
  }
}

TEST(NumberText, ParseFloatTakesOnlyAWholeDecimalNumber) {
  struct Case {
    const char* text;
    bool ok;
    float value;
  } cases[] = {{"100", true, 100}, {"-2.5", true, -2.5f}, {"1e3", true, 1000}, {".5", true, 0.5f},
               {"", false, 0},     {" 1", false, 0},      {"+1", false, 0},    {"1 ", false, 0},
               {"1a", false, 0},   {"0x10", false, 0},    {"inf", false, 0},   {"nan", false, 0},
               {"1e99", false, 0}, {"-", false, 0}};
  for (const Case& c : cases) {
    float v = -7;
    EXPECT_EQ(eng::ParseFloat(c.text, v), c.ok) << '"' << c.text << '"';
    EXPECT_EQ(v, c.ok ? c.value : -7.0f) << '"' << c.text << '"';
  }
}

}  // namespace
