/*
 * Builds text-only shared utterances and clamps their values.
 */
#include "platform/speech/SpeechUtterance.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform::speech {

float clampedOr(float value, float low, float high, float fallback) {
  // std::clamp would pass NaN through, so NaN is replaced first: clampedOr(NaN, 0, 1, 0.5) gives
  // 0.5.
  return std::isnan(value) ? fallback : std::clamp(value, low, high);
}

std::shared_ptr<SpeechUtterance> SpeechUtterance::speechUtteranceWithString(std::string text) {
  auto utterance = std::make_shared<SpeechUtterance>();
  utterance->speechString = std::move(text);
  return utterance;
}

}  // namespace platform::speech
