/*
 * Tests RecordingSpeechSynthesizer, which produces no sound. speakUtterance keeps a copy of each
 * utterance and queues it, and finishSpeaking plays the queue out to the delegate as start and
 * finish pairs. stopSpeakingAtBoundary cancels the queue and records the boundary it was given,
 * and DelegateLog turns the delegate calls into the strings compared here.
 */
#include "platform/speech/RecordingSpeechSynthesizer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "tests/platform/speech/DelegateLog.h"

namespace platform::speech {
namespace {

using testing::DelegateLog;
using ::testing::ElementsAre;

class RecordingSpeechSynthesizerTest : public ::testing::Test {
 protected:
  RecordingSpeechSynthesizerTest() { synthesizer_->setDelegate(log_); }

  std::shared_ptr<RecordingSpeechSynthesizer> synthesizer_ =
      std::make_shared<RecordingSpeechSynthesizer>();
  std::shared_ptr<DelegateLog> log_ = std::make_shared<DelegateLog>();
};

// Lowering volume after handing over leaves 0.7 recorded, so the record is a copy. A null
// utterance is ignored, and rate keeps its default.
TEST_F(RecordingSpeechSynthesizerTest, RecordsTheValuesAsTheyWereWhenHandedOver) {
  auto utterance = SpeechUtterance::speechUtteranceWithString("您有新的订单");
  utterance->voice = SpeechSynthesisVoice::voiceWithLanguage("zh-CN");
  utterance->volume = 0.7F;
  utterance->pitchMultiplier = 1.5F;
  synthesizer_->speakUtterance(utterance);
  synthesizer_->speakUtterance(nullptr);
  utterance->volume = 0.0F;

  ASSERT_EQ(synthesizer_->utterances().size(), 1u);
  const SpeechUtterance& recorded = synthesizer_->utterances()[0];
  EXPECT_EQ(recorded.speechString, "您有新的订单");
  ASSERT_NE(recorded.voice, nullptr);
  EXPECT_EQ(recorded.voice->language(), "zh-CN");
  EXPECT_FLOAT_EQ(recorded.volume, 0.7F);
  EXPECT_FLOAT_EQ(recorded.pitchMultiplier, 1.5F);
  EXPECT_FLOAT_EQ(recorded.rate, kSpeechUtteranceDefaultSpeechRate);
}

// isSpeaking turns true on queueing, before any delegate call.
TEST_F(RecordingSpeechSynthesizerTest, SpeaksNothingUntilToldThenEachInOrder) {
  synthesizer_->speakUtterance(SpeechUtterance::speechUtteranceWithString("一"));
  synthesizer_->speakUtterance(SpeechUtterance::speechUtteranceWithString("二"));
  EXPECT_TRUE(synthesizer_->isSpeaking());
  EXPECT_TRUE(log_->events.empty());

  synthesizer_->finishSpeaking();
  EXPECT_FALSE(synthesizer_->isSpeaking());
  EXPECT_THAT(log_->events, ElementsAre("start 一", "finish 一", "start 二", "finish 二"));
}

// The first stop returns true while something is queued, the second false once nothing is; both
// boundaries are still recorded, and finishing after a stop reports nothing.
TEST_F(RecordingSpeechSynthesizerTest, StopCancelsWhatIsQueuedAndRecordsTheBoundary) {
  synthesizer_->speakUtterance(SpeechUtterance::speechUtteranceWithString("一"));
  EXPECT_TRUE(synthesizer_->stopSpeakingAtBoundary(SpeechBoundary::Word));
  EXPECT_FALSE(synthesizer_->stopSpeakingAtBoundary(SpeechBoundary::Immediate));

  EXPECT_FALSE(synthesizer_->isSpeaking());
  EXPECT_THAT(log_->events, ElementsAre("cancel 一"));
  EXPECT_THAT(synthesizer_->stops(), ElementsAre(SpeechBoundary::Word, SpeechBoundary::Immediate));
  synthesizer_->finishSpeaking();
  EXPECT_THAT(log_->events, ElementsAre("cancel 一"));
}

}  // namespace
}  // namespace platform::speech
