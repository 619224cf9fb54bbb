// The cache file's record format and the identifier check that guards file names and addresses.
#include <gtest/gtest.h>

#include "ads/cross_promo/common_link_file.h"

namespace {

TEST(CommonLinkFile, RoundTripsAndHasTheRecordLayout) {
  for (size_t n : {0u, 5u, 127u, 128u, 20000u}) {
    std::string text(n, 'a');
    std::string bytes = EncodeCommonLink(text), back, error;
    ASSERT_TRUE(DecodeCommonLink(bytes, back, error)) << n << ": " << error;
    EXPECT_EQ(back, text);
    EXPECT_EQ(bytes[0], 0x00);
    EXPECT_EQ(bytes[17], 0x06);
    EXPECT_EQ(bytes.back(), 0x0B);
  }
  // Length 200 is written in two bytes, low seven bits first.
  std::string two = EncodeCommonLink(std::string(200, 'x'));
  EXPECT_EQ(static_cast<unsigned char>(two[22]), 0xC8);
  EXPECT_EQ(static_cast<unsigned char>(two[23]), 0x01);
}

TEST(CommonLinkFile, DamagedBytesAreRefused) {
  std::string good = EncodeCommonLink("{\"a\":1}");
  std::string wrongId = good;
  wrongId[18] = 2;
  std::string longer = good;
  longer[22] = 100;
  for (const std::string& bad : {std::string(), good.substr(0, good.size() - 1), good + "x", wrongId, longer,
                                 std::string("\x01") + good.substr(1)}) {
    std::string text = "untouched", error;
    EXPECT_FALSE(DecodeCommonLink(bad, text, error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(text, "untouched");
  }
}

}  // namespace
