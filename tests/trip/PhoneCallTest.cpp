/*
 * Tests the phone helper. dialable keeps the digits and a leading plus and drops spaces, dashes
 * and brackets. It rejects a plus elsewhere, letters, a second address after a semicolon, and
 * input with no digits. call dials only a dialable number on a non-null host.
 */
#include "tests/support/CaseName.h"
#include "trip/PhoneCall.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/ui/WebView.h"

namespace {

struct DialCase {
  const char* name;
  const char* number;
  std::optional<std::string> dialled;
};

class DialableTest : public ::testing::TestWithParam<DialCase> {};

TEST_P(DialableTest, KeepsOnlyWhatADiallerTakes) {
  EXPECT_EQ(PhoneCall::dialable(GetParam().number), GetParam().dialled);
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, DialableTest,
    ::testing::Values(DialCase{"Digits", "13800000000", "13800000000"},
                      DialCase{"Separators", " 021-(6123) 4567 ", "02161234567"},
                      DialCase{"LeadingPlus", "+86 138", "+86138"},
                      DialCase{"PlusInside", "86+138", std::nullopt},
                      DialCase{"Letters", "10086a", std::nullopt},
                      DialCase{"AnAddressOfItsOwn", "1;tel:110", std::nullopt},
                      DialCase{"Blank", " - ", std::nullopt}, DialCase{"Empty", "", std::nullopt}),
    support::CaseName());

TEST(PhoneCallTest, LoadsTheNumberInAHiddenWebViewOfTheHost) {
  auto host = platform::ui::View::create({0, 0, 320, 480});
  EXPECT_TRUE(PhoneCall::call(host, "138 0000 0000"));
  // The refused calls add no web view, so the one from the first call is zero-sized and has loaded
  // only its cleaned tel: address.
  EXPECT_FALSE(PhoneCall::call(host, "call me"));
  EXPECT_FALSE(PhoneCall::call(nullptr, "13800000000"));

  const auto webs = host->findViews<platform::ui::WebView>();
  ASSERT_EQ(webs.size(), 1U);
  EXPECT_EQ(webs[0]->frame(), platform::ui::Rect(0, 0, 0, 0));
  EXPECT_EQ(webs[0]->loadedAddresses(), std::vector<std::string>{"tel:13800000000"});
}

}  // namespace
