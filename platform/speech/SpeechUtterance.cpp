#include "platform/speech/SpeechUtterance.h"

#include <utility>

namespace platform::speech {

std::shared_ptr<SpeechUtterance> SpeechUtterance::speechUtteranceWithString(std::string text) {
  auto utterance = std::make_shared<SpeechUtterance>();
  utterance->speechString = std::move(text);
  return utterance;
}

}  // namespace platform::speech
