/*
 * Finishes engine output in place. applyVolume scales each sample by a gain clamped to [0, 1].
 * padWithSilence turns two delays into zero samples at the audio's own rate and adds them at the
 * start and the end.
 */
#include "platform/speech/SpokenAudio.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/speech/SpeechUtterance.h"

namespace platform::speech {
namespace {

// For example, 0.5 s at 22050 Hz gives lround(11025.0) = 11025 samples. Delays longer than
// kMaximumUtteranceDelay are capped before the multiplication.
std::size_t silentSamples(TimeInterval seconds, int sampleRate) {
  // Written so that NaN counts as no delay.
  if (!(seconds > 0.0)) return 0;
  return static_cast<std::size_t>(
      std::lround(std::min(seconds, kMaximumUtteranceDelay) * static_cast<double>(sampleRate)));
}

}  // namespace

void applyVolume(SpokenAudio& audio, float volume) {
  const float gain = clampedOr(volume, 0.0F, 1.0F, 1.0F);
  // A gain of exactly 1 would leave every sample unchanged, so the loop is skipped.
  if (gain == 1.0F) return;
  for (std::int16_t& sample : audio.samples) {
    // With the gain below 1, the rounded product stays within the int16 range.
    sample = static_cast<std::int16_t>(std::lround(static_cast<float>(sample) * gain));
  }
}

void padWithSilence(SpokenAudio& audio, TimeInterval before, TimeInterval after) {
  audio.samples.insert(audio.samples.begin(), silentSamples(before, audio.sampleRate), 0);
  audio.samples.insert(audio.samples.end(), silentSamples(after, audio.sampleRate), 0);
}

}  // namespace platform::speech
