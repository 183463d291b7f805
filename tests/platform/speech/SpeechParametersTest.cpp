// How the platform's speech scales and voices map onto espeak-ng's.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/speech/EspeakEngine.h"
#include "platform/speech/SpeechSynthesisVoice.h"

namespace platform::speech {
namespace {

// One row of a scale test: the gtest name suffix, the platform's value and the integer espeak-ng
// value it must map to.
struct ScaleCase {
  const char* name;
  float value;
  int expected;
};

class Rate : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(Rate, MapsToWordsPerMinute) {
  EXPECT_EQ(EspeakEngine::wordsPerMinute(GetParam().value), GetParam().expected);
}

// Rate expectations fit two straight lines rounded to nearest: 0 to 0.5 spans 80 to 175 words per
// minute, so 0.25 gives 127.5 → 128, and 0.5 to 1 spans 175 to 450, so 0.75 gives 312.5 → 313.
// Values outside 0..1 clamp to the ends, and NaN falls back to the default 175.
INSTANTIATE_TEST_SUITE_P(
    All, Rate,
    ::testing::Values(ScaleCase{"Minimum", 0.0F, 80}, ScaleCase{"Slow", 0.25F, 128},
                      ScaleCase{"Default", 0.5F, 175}, ScaleCase{"Fast", 0.75F, 313},
                      ScaleCase{"Maximum", 1.0F, 450}, ScaleCase{"BelowMinimum", -1.0F, 80},
                      ScaleCase{"AboveMaximum", 2.0F, 450}, ScaleCase{"Nan", std::nanf(""), 175}),
    [](const auto& param) { return std::string(param.param.name); });

class Pitch : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(Pitch, MapsOctavesOntoEspeakPitch) {
  EXPECT_EQ(EspeakEngine::pitch(GetParam().value), GetParam().expected);
}

// Pitch values are a frequency multiplier, and the cases fit 50 + 50·log2(value), clamped to
// 0..100 and rounded, so 1.5 gives 50 + 29.2 = 79. NaN gives the normal 50.
INSTANTIATE_TEST_SUITE_P(
    All, Pitch,
    ::testing::Values(ScaleCase{"OctaveDown", 0.5F, 0}, ScaleCase{"Normal", 1.0F, 50},
                      ScaleCase{"FifthUp", 1.5F, 79}, ScaleCase{"OctaveUp", 2.0F, 100},
                      ScaleCase{"BelowRange", 0.1F, 0}, ScaleCase{"AboveRange", 5.0F, 100},
                      ScaleCase{"Nan", std::nanf(""), 50}),
    [](const auto& param) { return std::string(param.param.name); });

// An unknown tag and the empty string both give null rather than a fallback voice.
TEST(SpeechSynthesisVoice, MandarinForMainlandChineseAndNoneForUnknownLanguages) {
  const auto mandarin = SpeechSynthesisVoice::voiceWithLanguage("zh-CN");
  ASSERT_NE(mandarin, nullptr);
  EXPECT_EQ(mandarin->language(), "zh-CN");
  EXPECT_EQ(mandarin->name(), "cmn-latn-pinyin");
  EXPECT_EQ(SpeechSynthesisVoice::voiceWithLanguage("xx-YY"), nullptr);
  EXPECT_EQ(SpeechSynthesisVoice::voiceWithLanguage(""), nullptr);
}

}  // namespace
}  // namespace platform::speech
