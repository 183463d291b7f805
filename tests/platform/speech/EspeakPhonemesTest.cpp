// espeak-ng for real: what its Mandarin voice reads an announcement's amounts and places as, in
// its own phoneme output. Each look makes an engine of its own after the last one has gone (so
// this program makes no SpeechQueue, whose engine would keep espeak-ng to itself).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/speech/EspeakEngine.h"
#include "platform/speech/SpeechSynthesisVoice.h"
#include "platform/speech/SpeechUtterance.h"

namespace platform::speech {
namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::Optional;

// The mnemonics of 点 (diǎn) and of 地 read as dì and as the particle de.
constexpr const char* kDian = "t'iE";
constexpr const char* kDi = "t'i5";
constexpr const char* kDe = "t@";

std::optional<std::string> mandarinPhonemes(const std::string& text) {
  EspeakEngine engine;
  auto utterance = SpeechUtterance::speechUtteranceWithString(text);
  utterance->voice = SpeechSynthesisVoice::voiceWithLanguage("zh-CN");
  return engine.phonemes(*utterance);
}

TEST(EspeakPhonemesTest, AnAmountIsReadWithItsDecimalPoint) {
  EXPECT_THAT(mandarinPhonemes("38.50元"), Optional(HasSubstr(kDian)));
  EXPECT_THAT(mandarinPhonemes("小费5.00"), Optional(HasSubstr(kDian)));
  EXPECT_THAT(mandarinPhonemes("38元"), Optional(Not(HasSubstr(kDian))));
}

TEST(EspeakPhonemesTest, TheStartAndTheDestinationAreReadAsPlaces) {
  EXPECT_THAT(mandarinPhonemes("出发地"), Optional(AllOf(HasSubstr(kDi), Not(HasSubstr(kDe)))));
  EXPECT_THAT(mandarinPhonemes("目的地"), Optional(HasSubstr(kDi)));
}

TEST(EspeakPhonemesTest, OtherVoicesAreGivenTheTextAsItIs) {
  EspeakEngine engine;
  auto english = SpeechUtterance::speechUtteranceWithString("38.50");
  english->voice = SpeechSynthesisVoice::voiceWithLanguage("en-US");
  EXPECT_EQ(EspeakEngine::spokenText(*english), "38.50");
  EXPECT_THAT(engine.phonemes(*english), Optional(Not(HasSubstr(kDian))));
}

}  // namespace
}  // namespace platform::speech
