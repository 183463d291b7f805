// SpeechUtterance: one text to speak and how to speak it. The synthesizer copies the values when
// the utterance is handed to it; the object itself identifies the utterance in delegate calls.
//
//   auto utterance = SpeechUtterance::speechUtteranceWithString("您有新的订单");
//   utterance->voice = SpeechSynthesisVoice::voiceWithLanguage("zh-CN");
//   utterance->volume = 0.7F;
//   synthesizer->speakUtterance(utterance);
//
// Values out of range are clamped when spoken: rate to [0, 1], pitchMultiplier to [0.5, 2],
// volume to [0, 1], each delay to [0, kMaximumUtteranceDelay].
#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Clock.h"
#include "platform/speech/SpeechSynthesisVoice.h"

namespace platform::speech {

inline constexpr float kSpeechUtteranceMinimumSpeechRate = 0.0F;
inline constexpr float kSpeechUtteranceDefaultSpeechRate = 0.5F;
inline constexpr float kSpeechUtteranceMaximumSpeechRate = 1.0F;
inline constexpr TimeInterval kMaximumUtteranceDelay = 60.0;

// A value of an utterance as it is spoken: clamped to [low, high], NaN counting as `fallback`.
float clampedOr(float value, float low, float high, float fallback);

struct SpeechUtterance {
  static std::shared_ptr<SpeechUtterance> speechUtteranceWithString(std::string text);

  std::string speechString;
  // Null: the engine's default voice.
  std::shared_ptr<const SpeechSynthesisVoice> voice;
  float rate = kSpeechUtteranceDefaultSpeechRate;
  float pitchMultiplier = 1.0F;
  float volume = 1.0F;
  // Silence before and after the speech, in seconds.
  TimeInterval preUtteranceDelay = 0.0;
  TimeInterval postUtteranceDelay = 0.0;
};

}  // namespace platform::speech
