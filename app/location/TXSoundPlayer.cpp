/*
 * Keeps one shared speech player whose volume and pitch come from a property-list file in the
 * documents folder, read when the player is first made. play turns each text into an utterance
 * with those settings, the default rate and a Mandarin voice. It then hands the utterance to a
 * fresh synthesizer from makeSynthesizer.
 */
#include "app/location/TXSoundPlayer.h"

#include <optional>

#include "platform/foundation/Directories.h"
#include "platform/foundation/PropertyList.h"
#include "platform/speech/SpeechSynthesisVoice.h"
#include "platform/speech/SpeechUtterance.h"

using platform::Value;

namespace {

constexpr const char* kAutoPlayKey = "autoPlay";
constexpr const char* kVolumeKey = "volume";
constexpr const char* kPitchMultiplierKey = "pitchMultiplier";

std::shared_ptr<TXSoundPlayer>& sharedSlot() {
  static std::shared_ptr<TXSoundPlayer> player;
  return player;
}

}  // namespace

std::shared_ptr<TXSoundPlayer> TXSoundPlayer::soundPlayerInstance() {
  std::shared_ptr<TXSoundPlayer>& player = sharedSlot();
  if (!player) {
    player.reset(new TXSoundPlayer());
    // Settings are read only here, once for each player that is made.
    player->initSoundSet();
  }
  return player;
}

void TXSoundPlayer::resetSoundPlayerInstance() {
  sharedSlot().reset();
}

void TXSoundPlayer::play(const std::string& text) {
  if (text.empty()) return;
  auto utterance = platform::speech::SpeechUtterance::speechUtteranceWithString(text);
  utterance->voice = platform::speech::SpeechSynthesisVoice::voiceWithLanguage(kLanguage);
  utterance->volume = volume_;
  utterance->rate = platform::speech::kSpeechUtteranceDefaultSpeechRate;
  utterance->pitchMultiplier = pitch_multiplier_;
  // An empty factory or a null synthesizer means nothing is spoken.
  const auto synthesizer = makeSynthesizer ? makeSynthesizer() : nullptr;
  if (synthesizer) synthesizer->speakUtterance(utterance);
}

void TXSoundPlayer::initSoundSet() {
  sound_set_path_ = platform::Directories::documents() / kSoundSetFileName;
  const std::optional<Value> stored = platform::PropertyList::readFile(sound_set_path_);
  if (stored && stored->isDictionary()) {
    sound_set_ = stored->dictionary();
    auto_play_ = sound_set_[kAutoPlayKey].boolValue();
    volume_ = sound_set_[kVolumeKey].floatValue();
    pitch_multiplier_ = sound_set_[kPitchMultiplierKey].floatValue();
    return;
  }
  sound_set_ = {};
  setDefault();
  // Writing the defaults to the file means the next start reads them back instead of defaulting
  // again.
  writeSoundSet();
}

void TXSoundPlayer::setDefault() {
  volume_ = kDefaultVolume;
  // auto_play_ is left as it is, which is false for a new player.
  pitch_multiplier_ = kDefaultPitchMultiplier;
}

void TXSoundPlayer::writeSoundSet() {
  sound_set_.set(kAutoPlayKey, auto_play_);
  sound_set_.set(kVolumeKey, Value::ofFloat(volume_));
  sound_set_.set(kPitchMultiplierKey, Value::ofFloat(pitch_multiplier_));
  platform::PropertyList::writeFile(sound_set_path_, Value(sound_set_));
}
