// RecordingSpeechSynthesizer: a synthesizer for tests. It records every utterance handed to it,
// with its values as they were then, and speaks nothing: the queued utterances wait until the
// test calls finishSpeaking(), and the delegate is called directly from there and from stops.
//
//   auto synthesizer = std::make_shared<RecordingSpeechSynthesizer>();
//   player.play("您有新的订单");
//   EXPECT_EQ(synthesizer->utterances().at(0).speechString, "您有新的订单");
//
// Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "platform/speech/SpeechSynthesizing.h"

namespace platform::speech {

class RecordingSpeechSynthesizer final : public SpeechSynthesizing {
 public:
  void speakUtterance(const std::shared_ptr<SpeechUtterance>& utterance) override;
  bool isSpeaking() const override { return !queued_.empty(); }
  bool stopSpeakingAtBoundary(SpeechBoundary boundary) override;

  // Speaks the queued utterances to the end: didStart then didFinish for each, in order,
  // including any a delegate queues meanwhile.
  void finishSpeaking();

  // Every utterance handed over, in order, copied when it was handed over.
  const std::vector<SpeechUtterance>& utterances() const { return utterances_; }
  // The boundary of every stop asked for, in order.
  const std::vector<SpeechBoundary>& stops() const { return stops_; }

 private:
  std::vector<SpeechUtterance> utterances_;
  std::vector<std::shared_ptr<SpeechUtterance>> queued_;
  std::vector<SpeechBoundary> stops_;
};

}  // namespace platform::speech
