// RecordedSpeech: the order announcer heard by the test instead of the loudspeaker: from now on
// the shared TXSoundPlayer speaks through one recording synthesizer, whose utterances the test
// reads.
//
//   support::RecordedSpeech speech_;
//   poll({orderJson(7, 60)});
//   EXPECT_EQ(speech_.spoken(), std::vector<std::string>{"出发地,人民广场,..."});
//
// Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/location/TXSoundPlayer.h"
#include "platform/speech/RecordingSpeechSynthesizer.h"

namespace support {

class RecordedSpeech final {
 public:
  RecordedSpeech() {
    TXSoundPlayer::soundPlayerInstance()->makeSynthesizer = [synthesizer = synthesizer_] {
      return synthesizer;
    };
  }
  RecordedSpeech(const RecordedSpeech&) = delete;
  RecordedSpeech& operator=(const RecordedSpeech&) = delete;

  const std::vector<platform::speech::SpeechUtterance>& utterances() const {
    return synthesizer_->utterances();
  }
  // The texts of the utterances, in order.
  std::vector<std::string> spoken() const {
    std::vector<std::string> texts;
    for (const auto& utterance : utterances()) texts.push_back(utterance.speechString);
    return texts;
  }

 private:
  std::shared_ptr<platform::speech::RecordingSpeechSynthesizer> synthesizer_ =
      std::make_shared<platform::speech::RecordingSpeechSynthesizer>();
};

}  // namespace support
