/*
 * Tests the shared sound player: how it takes its settings from a property list in the documents
 * folder, when it falls back to defaults and writes them, and how it speaks each text. The
 * fixture's player() hook replaces the synthesizer factory, so every synthesizer the player makes
 * is a recording one kept in made_. Tests then read the spoken utterances back from made_. The
 * parameterised stored-settings cases write the file before calling player(), so the player sees
 * their bytes.
 */
#include "app/location/TXSoundPlayer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Directories.h"
#include "platform/foundation/PropertyList.h"
#include "platform/speech/RecordingSpeechSynthesizer.h"
#include "platform/speech/SpeechUtterance.h"
#include "tests/app/location/LocationTestSupport.h"
#include "tests/support/TestFiles.h"

namespace {

using platform::Dictionary;
using platform::Value;
using platform::speech::RecordingSpeechSynthesizer;

// A player whose every synthesizer is a new recording one.
class TXSoundPlayerTest : public ::testing::Test {
 protected:
  static std::filesystem::path soundSet() {
    return platform::Directories::documents() / "SoundSet.plist";
  }
  // The shared player, made now with the file as it stands.
  std::shared_ptr<TXSoundPlayer> player() {
    // The factory is installed before any play(), so every synthesizer made afterwards lands in
    // made_ in creation order.
    auto shared = TXSoundPlayer::soundPlayerInstance();
    shared->makeSynthesizer = [this] {
      made_.push_back(std::make_shared<RecordingSpeechSynthesizer>());
      return made_.back();
    };
    return shared;
  }

  std::vector<std::shared_ptr<RecordingSpeechSynthesizer>> made_;
};

TEST_F(TXSoundPlayerTest, WithoutAFileTheDefaultsAreUsedAndWritten) {
  const auto shared = player();

  EXPECT_EQ(shared, TXSoundPlayer::soundPlayerInstance());
  EXPECT_EQ(shared->soundSetPath(), soundSet());
  // The defaults are volume 0.7, pitch multiplier 1.0 and autoPlay off.
  EXPECT_FLOAT_EQ(shared->volume(), 0.7F);
  EXPECT_FLOAT_EQ(shared->pitchMultiplier(), 1.0F);
  EXPECT_FALSE(shared->autoPlay());
  const std::optional<Value> written = platform::PropertyList::readFile(soundSet());
  ASSERT_TRUE(written && written->isDictionary());
  // Comparing the key list also pins the order of the written keys: autoPlay, then volume, then
  // pitchMultiplier.
  EXPECT_EQ(written->dictionary().keys(),
            (std::vector<std::string>{"autoPlay", "volume", "pitchMultiplier"}));
  EXPECT_FALSE((*written)["autoPlay"].boolValue());
  // boolValue being false alone would not show that the entry is stored as a boolean, so the type
  // is checked as well.
  EXPECT_TRUE((*written)["autoPlay"].isBool());
  EXPECT_EQ((*written)["volume"].floatValue(), 0.7F);
  EXPECT_EQ((*written)["pitchMultiplier"].floatValue(), 1.0F);
}

struct StoredCase {
  std::string name;
  std::string file;  // the bytes of "SoundSet.plist"
  float volume;
  float pitch;
  bool autoPlay;
  bool rewritten;  // replaced by the defaults
};

class StoredSettingsTest : public TXSoundPlayerTest,
                           public ::testing::WithParamInterface<StoredCase> {};

TEST_P(StoredSettingsTest, AReadableFileIsTakenAsItStands) {
  const StoredCase& c = GetParam();
  support::writeBytes(soundSet(), c.file);

  const auto shared = player();
  // One text is played so the loaded settings can also be checked on the utterance, not only
  // through the getters.
  shared->play("您有新的订单");

  EXPECT_FLOAT_EQ(shared->volume(), c.volume);
  EXPECT_FLOAT_EQ(shared->pitchMultiplier(), c.pitch);
  EXPECT_EQ(shared->autoPlay(), c.autoPlay);
  ASSERT_EQ(made_.size(), 1u);
  EXPECT_FLOAT_EQ(made_[0]->utterances().at(0).volume, c.volume);
  EXPECT_FLOAT_EQ(made_[0]->utterances().at(0).pitchMultiplier, c.pitch);
  // The file must stay byte-for-byte unchanged exactly when it was readable. The other cases
  // expect it to be overwritten with the defaults.
  EXPECT_EQ(support::readBytes(soundSet()) == c.file, !c.rewritten);
}

std::string plist(const std::string& body) {
  return "<?xml version=\"1.0\"?><plist version=\"1.0\">" + body + "</plist>";
}

// A readable dictionary is taken as it stands. In NoVolumeIsSilent a missing volume reads as 0,
// not 0.7, and a missing autoPlay reads as false. The defaults replace the file only when it is
// not a property list or not a dictionary.
INSTANTIATE_TEST_SUITE_P(
    SoundSet, StoredSettingsTest,
    ::testing::Values(
        StoredCase{"AllThree",
                   plist("<dict><key>autoPlay</key><true/><key>volume</key><real>0.25</real>"
                         "<key>pitchMultiplier</key><real>1.5</real></dict>"),
                   0.25F, 1.5F, true, false},
        StoredCase{"NoVolumeIsSilent",
                   plist("<dict><key>pitchMultiplier</key><real>1.0</real></dict>"), 0.0F, 1.0F,
                   false, false},
        StoredCase{"NotAPropertyList", "volume=1", 0.7F, 1.0F, false, true},
        StoredCase{"NotADictionary", plist("<array><real>0.25</real></array>"), 0.7F, 1.0F, false,
                   true}),
    app::test::CaseName());

TEST_F(TXSoundPlayerTest, EachTextIsSpokenInMandarinByASynthesizerOfItsOwn) {
  const auto shared = player();
  // An empty text makes no synthesizer at all.
  shared->play("");
  EXPECT_TRUE(made_.empty());

  shared->play("一");
  shared->play("二");
  ASSERT_EQ(made_.size(), 2u);
  // Each non-empty text gets a new synthesizer holding exactly one utterance, so two plays give
  // two synthesizers.
  for (const auto& synthesizer : made_) ASSERT_EQ(synthesizer->utterances().size(), 1u);
  const platform::speech::SpeechUtterance& first = made_[0]->utterances()[0];
  EXPECT_EQ(first.speechString, "一");
  EXPECT_EQ(made_[1]->utterances()[0].speechString, "二");
  ASSERT_NE(first.voice, nullptr);
  EXPECT_EQ(first.voice->language(), "zh-CN");
  // The voice is Mandarin, and the rate is left at the platform's default speech rate.
  EXPECT_FLOAT_EQ(first.rate, platform::speech::kSpeechUtteranceDefaultSpeechRate);
}

}  // namespace
