// AudioOutput: where spoken audio goes. This machine usually has no sound device, so every
// utterance is written to a spool folder as the next numbered WAV file ("utterance-000001.wav",
// "utterance-000002.wav", ...). With $VARLO_AUDIO=play and an `aplay` on PATH, the file is then
// also played, and delivery lasts as long as the playback.
//
// The spool folder is $VARLO_SPEECH_SPOOL when set, else <caches>/speech. Files are numbered on
// from the highest number already in the folder. The folder keeps the kKeptFiles newest files
// (the utterance just written among them) and no more, so it does not grow with every
// announcement.
//
//   const AudioOutput output = AudioOutput::fromEnvironment();  // main thread
//   output.deliver(audio, cancelled);                           // the speech worker
#pragma once

#include <atomic>
#include <cstddef>
#include <filesystem>
#include <string>

#include "platform/speech/SpokenAudio.h"

namespace platform::speech {

struct AudioOutput {
  static constexpr const char* kFilePrefix = "utterance-";
  static constexpr const char* kFileExtension = ".wav";
  static constexpr std::size_t kKeptFiles = 20;

  // Reads the environment, so it belongs on the main thread.
  static AudioOutput fromEnvironment();

  // Writes the next numbered file (atomically: a reader never sees half of one), removes the
  // oldest beyond kKeptFiles, then plays the new one when there is a player. False when the file
  // cannot be written or `cancelled` turns true during playback, which stops the player. A player
  // that fails leaves the file as the output.
  bool deliver(const SpokenAudio& audio, const std::atomic<bool>& cancelled) const;

  std::filesystem::path spoolFolder;
  std::filesystem::path player;  // empty: spool only
};

}  // namespace platform::speech
