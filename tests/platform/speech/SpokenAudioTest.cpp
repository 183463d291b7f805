/*
 * Checks the two steps that shape spoken samples: applyVolume scales each 16-bit sample in place,
 * and padWithSilence adds zero samples before and after, turning delays in seconds into counts at
 * the audio's sample rate. Both tests are table-driven, one gtest case per row, named by the row's
 * name field.
 */
#include "platform/speech/SpokenAudio.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/speech/SpeechUtterance.h"

namespace platform::speech {
namespace {

struct VolumeCase {
  const char* name;
  float volume;
  std::vector<std::int16_t> expected;
};

class Volume : public ::testing::TestWithParam<VolumeCase> {};

TEST_P(Volume, ScalesEverySample) {
  // Both 16-bit extremes are included so that rounding and clamping at the ends show.
  SpokenAudio audio{{1000, -1000, 32767, -32768, 0}, 1000};
  applyVolume(audio, GetParam().volume);
  EXPECT_EQ(audio.samples, GetParam().expected);
}

// At 0.7, 32767 gives 22936.9 → 22937 and -32768 gives -22937.6 → -22938, so samples round to
// nearest; volumes below zero give silence, and volumes above one or NaN leave samples unchanged.
INSTANTIATE_TEST_SUITE_P(
    All, Volume,
    ::testing::Values(VolumeCase{"Full", 1.0F, {1000, -1000, 32767, -32768, 0}},
                      VolumeCase{"Settings", 0.7F, {700, -700, 22937, -22938, 0}},
                      VolumeCase{"Zero", 0.0F, {0, 0, 0, 0, 0}},
                      VolumeCase{"NegativeIsZero", -0.5F, {0, 0, 0, 0, 0}},
                      VolumeCase{"AboveOneIsFull", 3.0F, {1000, -1000, 32767, -32768, 0}},
                      VolumeCase{"NanIsFull", std::nanf(""), {1000, -1000, 32767, -32768, 0}}),
    [](const auto& param) { return std::string(param.param.name); });

struct DelayCase {
  const char* name;
  TimeInterval before;
  TimeInterval after;
  std::size_t zerosBefore;
  std::size_t zerosAfter;
};

class Delays : public ::testing::TestWithParam<DelayCase> {};

TEST_P(Delays, BecomeSilenceAroundTheSpeech) {
  // At 100 samples per second each 0.01 s of delay is one zero sample, so 0.5 s before gives 50
  // and 0.25 s after gives 25.
  constexpr int kRate = 100;
  SpokenAudio audio{{5, 5}, kRate};
  padWithSilence(audio, GetParam().before, GetParam().after);
  std::vector<std::int16_t> expected(GetParam().zerosBefore, 0);
  expected.insert(expected.end(), {5, 5});
  expected.insert(expected.end(), GetParam().zerosAfter, 0);
  EXPECT_EQ(audio.samples, expected);
}

// Negative and NaN delays add nothing, and oversized ones are cut to kMaximumUtteranceDelay
// seconds, which at 100 Hz is that value times 100 zeros on each side.
INSTANTIATE_TEST_SUITE_P(
    All, Delays,
    ::testing::Values(DelayCase{"None", 0.0, 0.0, 0, 0},
                      DelayCase{"BeforeAndAfter", 0.5, 0.25, 50, 25},
                      DelayCase{"NegativeAndNanAreNone", -1.0,
                                std::numeric_limits<double>::quiet_NaN(), 0, 0},
                      DelayCase{"CappedAtTheMaximum", 1e9, kMaximumUtteranceDelay + 1.0,
                                static_cast<std::size_t>(kMaximumUtteranceDelay * 100),
                                static_cast<std::size_t>(kMaximumUtteranceDelay * 100)}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace platform::speech
