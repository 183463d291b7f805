// Fuzz target: a property-list file from arbitrary bytes (XML or binary), in each place the
// application reads one:
//
//   - the user defaults: the bytes are both the defaults file and the credential file; every key
//     is read through each typed accessor, then the defaults are written back and read again;
//   - "SoundSet.plist" in the documents folder: the sound player takes its settings from it (or
//     replaces it), then speaks, and the speech engine converts the volume and pitch it was given.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/location/TXSoundPlayer.h"
#include "fuzz/ReadBack.h"
#include "platform/foundation/Directories.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/speech/EspeakEngine.h"
#include "platform/speech/RecordingSpeechSynthesizer.h"
#include "platform/speech/SpokenAudio.h"
#include "tests/support/TestFiles.h"

namespace {

using platform::UserDefaults;
using support::writeBytes;

// Keys the application reads with typed accessors, and one nobody stores.
constexpr const char* kKeys[] = {
    "walker_id",       "phoneNumber", "password",         "kAccessTokenKey",
    "islogin",         "type",        "main_order_state", "kInstanceIdentifierKey",
    "kDeviceTokenKey", "missing"};

// The keys the application keeps in the credential file, so that both files' readings run.
const UserDefaults::Keys kCredentialKeys{"password", "kAccessTokenKey"};

void readEveryKey(const UserDefaults& defaults) {
  auto readKey = [&defaults](std::string_view key) {
    fuzzing::readBack(defaults.objectForKey(key));
    static_cast<void>(defaults.stringForKey(key));
    static_cast<void>(defaults.integerForKey(key));
    static_cast<void>(defaults.boolForKey(key));
    static_cast<void>(defaults.doubleForKey(key));
    static_cast<void>(defaults.floatForKey(key));
  };
  for (const char* key : kKeys) readKey(key);
  for (const auto& [key, value] : defaults.dictionaryRepresentation()) readKey(key);
}

class Files final {
 public:
  Files() { platform::Directories::setRoot(folder_.path() / "data"); }

  void loadUserDefaults(const std::string& bytes) const {
    const UserDefaults::Paths paths{folder_.path() / "defaults.plist",
                                    folder_.path() / "credentials.plist"};
    writeBytes(paths.defaults, bytes);
    writeBytes(paths.credentials, bytes);
    UserDefaults defaults(paths, kCredentialKeys);
    readEveryKey(defaults);
    defaults.setObject("13800000000", "phoneNumber");
    defaults.synchronize();
    readEveryKey(UserDefaults(paths, kCredentialKeys));
  }

  void loadSoundSet(const std::string& bytes) const {
    writeBytes(platform::Directories::documents() / TXSoundPlayer::kSoundSetFileName, bytes);
    TXSoundPlayer::resetSoundPlayerInstance();
    const std::shared_ptr<TXSoundPlayer> player = TXSoundPlayer::soundPlayerInstance();
    auto synthesizer = std::make_shared<platform::speech::RecordingSpeechSynthesizer>();
    player->makeSynthesizer = [synthesizer] { return synthesizer; };
    player->play("您有新的订单");
    for (const platform::speech::SpeechUtterance& spoken : synthesizer->utterances()) {
      using platform::speech::EspeakEngine;
      static_cast<void>(EspeakEngine::pitch(spoken.pitchMultiplier));
      static_cast<void>(EspeakEngine::wordsPerMinute(spoken.rate));
      platform::speech::SpokenAudio audio{.samples = {-32768, -1, 0, 1, 32767},
                                          .sampleRate = 22050};
      platform::speech::applyVolume(audio, spoken.volume);
    }
    TXSoundPlayer::resetSoundPlayerInstance();
  }

 private:
  support::TempFolder folder_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const Files files;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  if (const std::optional<platform::Value> parsed = platform::PropertyList::parse(bytes)) {
    fuzzing::readBack(*parsed);
  }
  files.loadUserDefaults(bytes);
  files.loadSoundSet(bytes);
  return 0;
}
