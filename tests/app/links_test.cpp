/*
 * Checks which identifiers and addresses the game accepts for its links. Two table tests run good
 * and bad strings through the basic checks; the others go through the applinks functions, which
 * give an empty result and a log line when they refuse. The last test reads the shipped settings,
 * so a broken link in that file fails here before a player can press it.
 */
#include "app/links.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/settings.h"
#include "engine/platform/address.h"

namespace {

// The one identifier check, as the menu links and the cross-promotion use it.
TEST(Links, ApplicationIdentifiersAreCheckedBeforeTheyJoinAnAddress) {
  struct Case {
    const char* id;
    bool ok;
  };
  const Case cases[] = {
      {"com.littlesteps.supermarket", true},
      {"a.b", true},
      {"com.little_steps.game2", true},
      {"supermarket", false},  // one part only
      {"", false},
      {"com..game", false},       // empty part
      {"com.2fast.game", false},  // part starting with a digit
      {"com.game&x=1", false},    // query smuggling
      {"com.game/../../etc", false},
      {"com.game name", false},
      {".com.game", false},
      {"com.game.", false},
      {"com.gäme.x", false},
      {"%2e%2e.x", false},
  };
  // The parts argument is what demands a dotted name: "supermarket" fails here, while a single
  // name such as "Pellowin" passes below without it.
  for (const auto& c : cases)
    EXPECT_EQ(eng::IsIdentifier(c.id, eng::kApplicationIdentifierParts), c.ok) << c.id;
  // An account name is one part; it becomes a folder name.
  for (const char* ok : {"Pellowin", "a_b9"}) EXPECT_TRUE(eng::IsIdentifier(ok)) << ok;
  for (const char* bad : {"..", "../../escape", "a/b", "-x", "a b", "a\nb"})
    EXPECT_FALSE(eng::IsIdentifier(bad)) << bad;
}

// The one address check: what the menu, the parental gate and the device's opener accept
// for opening, and the web requests for fetching.
TEST(Links, OnlyPlainWebAndStoreAddressesAreOpened) {
  struct Case {
    const char* address;
    bool ok;
    // Rows that leave this out expect fetching to be refused, so the market row means: may be
    // opened, must not be fetched.
    bool fetch = false;
  };
  // The scheme is compared without regard to case, and a port must fit the valid range: 8080
  // passes, while 99999 lies above 65535.
  const Case cases[] = {
      {"https://play.google.com/store/apps/details?id=com.a.b", true, true},
      {"http://littlesteps.example/2021/12/user-privacy.html", true, true},
      {"HTTPS://example.org/a", true, true},
      {"http://127.0.0.1:8080/CommonLink.json", true, true},
      {"https://example.com/a?x=1&y=$(id);'q'*", true, true},  // URL characters, harmless without a shell
      {"market://details?id=com.a.b", true},
      {"ftp://example.com/x", false},
      {"gopher://127.0.0.1/", false},
      {"https://example.com:99999/", false},
      {"https://a.example/{x}", false},
      {"https://a.example/\\x", false},
      {"https://a.example/<b>", false},
      {"https://ä.example/", false},
      {"--help", false},
      {"", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"https://", false},
      {"https:///path", false},
      {"https://-x", false},
      {"https://a.example/ b", false},
      {"https://a.example/\"x", false},
      {"https://a.example/\nx", false},
      {"https://a.example/$(reboot)`", false},
      {"www.example.com", false},
  };
  // Both uses are checked for every row, so loosening the fetch rule to match the open rule would
  // fail on the market address.
  for (const auto& c : cases) {
    EXPECT_EQ(eng::IsAllowedAddress(c.address, eng::AddressUse::Open), c.ok) << c.address;
    EXPECT_EQ(eng::IsAllowedAddress(c.address, eng::AddressUse::Fetch), c.fetch) << c.address;
  }
  // The optional last argument receives the reason for a refusal.
  std::string why;
  EXPECT_FALSE(eng::IsAllowedAddress("market://details?id=x", eng::AddressUse::Fetch, &why));
  EXPECT_EQ(why, "scheme is not http or https");
}

TEST(Links, TheRateAddressIsTheRateLinkFollowedByTheIdentifier) {
  EXPECT_EQ(applinks::RateGameAddress("https://play.google.com/store/apps/details?id=",
                                      "com.littlesteps.supermarket"),
            "https://play.google.com/store/apps/details?id=com.littlesteps.supermarket");
  eng::LogCapture log;
  // An & in the identifier would start a further query parameter once joined to the link, so the
  // whole address is refused and the identifier is not trimmed.
  EXPECT_FALSE(applinks::RateGameAddress("https://play.google.com/store/apps/details?id=", "com.x&evil=1"));
  EXPECT_TRUE(log.contains("bad application identifier \"com.x&evil=1\"")) << log.text();
  // The identifier is good this time, so the refusal comes from the link, whose scheme is not
  // accepted.
  EXPECT_FALSE(applinks::RateGameAddress("ftp://x/?id=", "com.a.b"));
  EXPECT_TRUE(log.contains("bad address")) << log.text();
}

TEST(Links, TheShippedSettingsHoldUsableLinksInTheRightForms) {
  // Fatal on failure, because everything below reads from these settings.
  ASSERT_TRUE(eng::Settings::Load(std::string(SUPERMARKET_SOURCE_ASSETS) + "/settings.json"));
  auto privacy = applinks::LinkFromSettings(applinks::kPrivacyPageLink);
  auto more = applinks::LinkFromSettings(applinks::kMoreGamesLink);
  // Both results are dereferenced next, so an empty one has to end the test here.
  ASSERT_TRUE(privacy && more);
  // Just the end of the address is compared, so the host can change without breaking the test.
  EXPECT_NE(privacy->find("/2021/12/user-privacy.html"), std::string::npos);
  EXPECT_NE(more->find("/store/apps/developer?id=Pellowin"), std::string::npos);
  auto rate = applinks::RateGameAddress(eng::Settings::GetString(applinks::kRateGameLink),
                                        eng::Settings::ApplicationIdentifier());
  ASSERT_TRUE(rate);
  EXPECT_NE(rate->find("/store/apps/details?id=com.littlesteps.supermarket"), std::string::npos);
  // The fallback is false, so a settings file that lacks the key fails as well: the gate has to be
  // switched on explicitly.
  EXPECT_TRUE(eng::Settings::GetBool(applinks::kParentalGate, false));

  // The space makes the address unusable. Settings are shared by the whole process, so this value
  // stays after the test, and later readers that need the shipped link have to load the file
  // again.
  eng::Settings::Set(applinks::kPrivacyPageLink, "https://x.example/a b");
  eng::LogCapture log;
  EXPECT_FALSE(applinks::LinkFromSettings(applinks::kPrivacyPageLink));
  EXPECT_TRUE(log.contains("Link setting privacyPageLink is not a usable address")) << log.text();
}

}  // namespace
