/*
 * Checks that DeviceOptions::parse turns a list of command-line words into one DeviceOptions
 * value, and that it refuses bad command lines by leaving a non-empty error. The two plain tests
 * parse once and read each field straight from the result. The parameterized suite runs every
 * RefusedCase through parse and checks only that error is non-empty, so the wording of each
 * message is left free to change.
 */
#include "platform/device/DeviceOptions.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "tests/support/CaseName.h"

namespace platform::device {
namespace {

TEST(DeviceOptionsTest, ReadsEveryOption) {
  // Each value is the word right after its flag; --push takes a whole JSON text as a single word.
  const std::vector<std::string_view> args{
      "--quiet",    "--script",
      "run.script", "--width",
      "320",        "--height",
      "568",        "--offline",
      "--location", "denied",
      "--push",     R"({"varlo-content": {"msgCode": 1001}, "msgConten": {"order": {"id": 101}}})"};
  const DeviceOptions options = DeviceOptions::parse(args);
  EXPECT_EQ(options.error, "");
  EXPECT_TRUE(options.quiet);
  EXPECT_EQ(options.script, "run.script");
  EXPECT_EQ(options.width, 320);
  EXPECT_EQ(options.height, 568);
  EXPECT_TRUE(options.offline);
  EXPECT_EQ(options.locating, command::Locating::Setting::Deny);
  ASSERT_TRUE(options.launchPush.has_value());
  // The push is indexed key by key, so parse has to have turned the JSON text into a nested Value
  // rather than keeping it as a string.
  EXPECT_EQ((*options.launchPush)["msgConten"]["order"]["id"], Value(101));
}

TEST(DeviceOptionsTest, WithoutOptionsTheDeviceStartsAsItIs) {
  // With no words the optional settings stay empty, which leaves the device's network, location
  // and push state as they are instead of switching them.
  const DeviceOptions options = DeviceOptions::parse({});
  EXPECT_FALSE(options.offline);
  EXPECT_FALSE(options.locating.has_value());
  EXPECT_FALSE(options.launchPush.has_value());
  // "off" is a second accepted location word beside "denied"; the refused cases below show that
  // "on" is not accepted.
  EXPECT_EQ(DeviceOptions::parse(std::vector<std::string_view>{"--location", "off"}).locating,
            command::Locating::Setting::Off);
}

// One refused command line; name is the label for the generated test.
struct RefusedCase {
  const char* name;
  std::vector<std::string_view> args;
};

class DeviceOptionsRefusedTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(DeviceOptionsRefusedTest, SaysWhy) {
  EXPECT_NE(DeviceOptions::parse(GetParam().args).error, "");
}

// Each case breaks one rule: an unknown flag, a flag with no value after it, a zero or non-numeric
// size, a bare word with no flag, and a push that is not JSON or is JSON but not an object.
INSTANTIATE_TEST_SUITE_P(CommandLines, DeviceOptionsRefusedTest,
                         ::testing::Values(RefusedCase{"Unknown", {"--fast"}},
                                           RefusedCase{"MissingScript", {"--script"}},
                                           RefusedCase{"ZeroWidth", {"--width", "0"}},
                                           RefusedCase{"WordForHeight", {"--height", "tall"}},
                                           RefusedCase{"Positional", {"run.script"}},
                                           RefusedCase{"PushNotAnObject", {"--push", "[1]"}},
                                           RefusedCase{"PushNotJson", {"--push", "{"}},
                                           RefusedCase{"LocationOn", {"--location", "on"}},
                                           RefusedCase{"MissingPush", {"--push"}}),
                         support::CaseName());

}  // namespace
}  // namespace platform::device
