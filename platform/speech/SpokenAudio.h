// SpokenAudio: what the speech engine made of an utterance: 16-bit mono samples at a sample rate,
// and the two finishing touches every utterance gets whatever the engine (volume, silence).
//
//   SpokenAudio audio{.samples = std::move(samples), .sampleRate = 22050};
//   padWithSilence(audio, 0.5, 0.0);
//   applyVolume(audio, 0.7F);
#pragma once

#include <cstdint>
#include <vector>

#include "platform/foundation/Clock.h"

namespace platform::speech {

struct SpokenAudio {
  std::vector<std::int16_t> samples;
  int sampleRate = 0;
};

// Scales every sample by `volume`, clamped to [0, 1]; 0 leaves silence.
void applyVolume(SpokenAudio& audio, float volume);
// Adds `before` and `after` seconds of silence, each clamped to [0, kMaximumUtteranceDelay].
void padWithSilence(SpokenAudio& audio, TimeInterval before, TimeInterval after);

}  // namespace platform::speech
