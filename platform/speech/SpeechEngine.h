// SpeechEngine: turns the text of an utterance into audio with the utterance's voice, rate and
// pitch. The SpeechQueue calls it on its worker thread, one utterance at a time; tests give the
// queue a fake one.
//
//   std::optional<SpokenAudio> audio = engine.synthesize(utterance, cancelled);
#pragma once

#include <atomic>
#include <optional>

#include "platform/speech/SpeechUtterance.h"
#include "platform/speech/SpokenAudio.h"

namespace platform::speech {

class SpeechEngine {
 public:
  virtual ~SpeechEngine() = default;

  // Null when the engine cannot speak the utterance (no voice data, an unknown voice) or when
  // `cancelled` turned true meanwhile, which the engine notices soon.
  virtual std::optional<SpokenAudio> synthesize(const SpeechUtterance& utterance,
                                                const std::atomic<bool>& cancelled) = 0;
};

}  // namespace platform::speech
