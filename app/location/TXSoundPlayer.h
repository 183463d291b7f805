// TXSoundPlayer: reads a Chinese text aloud in Mandarin with the volume and pitch kept in
// "SoundSet.plist" in the documents folder. A missing or unreadable file is replaced by the
// defaults (volume 0.7, pitch 1.0, no auto-play); a readable one is taken as it stands, so a file
// without "volume" speaks at volume 0.
//
//   TXSoundPlayer::soundPlayerInstance()->play("出发地,人民路1号,目的地,...");
//
// Each text gets a synthesizer of its own from `makeSynthesizer`, which tests replace with a
// recording one. Main thread only.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/speech/SpeechSynthesizer.h"
#include "platform/speech/SpeechSynthesizing.h"

class TXSoundPlayer final {
 public:
  using SynthesizerFactory = std::function<std::shared_ptr<platform::speech::SpeechSynthesizing>()>;

  static constexpr const char* kSoundSetFileName = "SoundSet.plist";
  static constexpr const char* kLanguage = "zh-CN";
  static constexpr float kDefaultVolume = 0.7F;
  static constexpr float kDefaultPitchMultiplier = 1.0F;

  // The shared player, given its settings when first asked for.
  static std::shared_ptr<TXSoundPlayer> soundPlayerInstance();
  // Drops the shared player, so the next one reads the settings again (between tests).
  static void resetSoundPlayerInstance();

  TXSoundPlayer(const TXSoundPlayer&) = delete;
  TXSoundPlayer& operator=(const TXSoundPlayer&) = delete;

  // Speaks the text; an empty text is ignored.
  void play(const std::string& text);

  float volume() const { return volume_; }
  float pitchMultiplier() const { return pitch_multiplier_; }
  // Kept with the settings; the speech does not depend on it.
  bool autoPlay() const { return auto_play_; }
  const std::filesystem::path& soundSetPath() const { return sound_set_path_; }

  SynthesizerFactory makeSynthesizer = [] { return platform::speech::SpeechSynthesizer::create(); };

 private:
  TXSoundPlayer() = default;

  void initSoundSet();
  void setDefault();
  // Writes the settings atomically; a failed write leaves them in memory only.
  void writeSoundSet();

  float volume_ = 0;
  float pitch_multiplier_ = 0;
  bool auto_play_ = false;
  std::filesystem::path sound_set_path_;
  platform::Dictionary sound_set_;
};
