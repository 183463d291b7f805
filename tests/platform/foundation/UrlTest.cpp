// Addresses made from texts: well-formed ones only, never repaired.
#include "platform/foundation/Url.h"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

// scheme stays empty for rejected texts and for the relative address, which has none.
struct UrlCase {
  const char* name;
  const char* text;
  bool address;
  const char* scheme = "";
};

class UrlTest : public ::testing::TestWithParam<UrlCase> {};

TEST_P(UrlTest, IsMadeOnlyFromAWellFormedText) {
  const std::optional<Url> url = Url::fromString(GetParam().text);
  ASSERT_EQ(url.has_value(), GetParam().address);
  if (!url) return;
  EXPECT_EQ(url->text(), GetParam().text) << "kept as written";
  // scheme() is lower case even when the text is written in capitals, while text() above keeps the
  // capitals.
  EXPECT_EQ(url->scheme(), GetParam().scheme);
}

// Accepted texts are ASCII with no blanks, quotes or braces, have only percent escapes with two
// hex digits, and have at most one '#'. A text like 1tel: whose part before the colon is not a
// valid scheme is rejected, and so is a trailing newline.
INSTANTIATE_TEST_SUITE_P(
    Texts, UrlTest,
    ::testing::Values(UrlCase{"Web", "https://www.varlo.example/about?lang=zh#top", true, "https"},
                      UrlCase{"Phone", "tel:13800000000", true, "tel"},
                      UrlCase{"LocationSettings", "prefs:root=LOCATION_SERVICES", true, "prefs"},
                      UrlCase{"StorePage", "itms-apps://store.example/app/id123", true,
                              "itms-apps"},
                      UrlCase{"SchemeInCapitals", "HTTP://example.com", true, "http"},
                      UrlCase{"Escaped", "https://example.com/%E4%B8%8A%20hai", true, "https"},
                      UrlCase{"Relative", "walker/history", true}, UrlCase{"Empty", "", false},
                      UrlCase{"Blank", "https://example.com/a b", false},
                      UrlCase{"NotAscii", "https://example.com/上海", false},
                      UrlCase{"LonePercent", "https://example.com/100%", false},
                      UrlCase{"ShortEscape", "https://example.com/%4", false},
                      UrlCase{"NotHexEscape", "https://example.com/%zz", false},
                      UrlCase{"TwoFragments", "https://example.com/#a#b", false},
                      UrlCase{"Quote", "https://example.com/\"x\"", false},
                      UrlCase{"Braces", "https://example.com/{id}", false},
                      UrlCase{"BadScheme", "1tel:13800000000", false},
                      UrlCase{"NewLine", "tel:138\n", false}),
    [](const ::testing::TestParamInfo<UrlCase>& tested) { return std::string(tested.param.name); });

}  // namespace
}  // namespace platform
