// espeak-ng for real: an order announced by the location report comes out as audible Mandarin.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "app/location/BackGroundRuningUtil.h"
#include "app/location/TXSoundPlayer.h"
#include "platform/foundation/Directories.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/speech/SpeechSynthesisVoice.h"
#include "platform/speech/SpeechSynthesizer.h"
#include "tests/platform/speech/SpoolFiles.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TestFiles.h"

namespace {

using platform::Dictionary;
using platform::speech::SpeechUtterance;
using platform::speech::testing::readWav;
using platform::speech::testing::rms;
using platform::speech::testing::spooledFiles;

// Speech peaks in the thousands; an all but silent file stays far below this.
constexpr double kAudibleRms = 300.0;

class AnnouncementSpeechTest : public ::testing::Test {
 protected:
  void SetUp() override {
    env_.set("VARLO_SPEECH_SPOOL", spool_.string());
    env_.unset("VARLO_AUDIO");
    reporter_ = BackGroundRuningUtil::create();
  }

  support::ScopedEnvironment env_;
  support::TempFolder folder_;
  std::filesystem::path spool_ = folder_.path() / "speech";
  std::shared_ptr<BackGroundRuningUtil> reporter_;
};

TEST_F(AnnouncementSpeechTest, AnAnnouncedOrderIsAudibleMandarinAtTheStoredVolume) {
  auto order = std::make_shared<Order>();
  order->initWithAttribute(Dictionary{{"starting_address", "北京市朝阳区建国路88号"},
                                      {"destination_address", "北京市海淀区中关村大街1号"},
                                      {"other_fee", 5},
                                      {"total_cost", 86.5},
                                      {"estimate_distance", 12.3}});
  const std::string text = BackGroundRuningUtil::announcementText(*order);
  reporter_->addOrderToHasReadedOrderDictionaryWithKey("1001", order);
  platform::RunLoop::main().runUntilIdle();

  // The same text spoken directly, as the announcer should have asked for it, and in the default
  // voice, which names each Chinese character ("Chinese letter") and so takes far longer.
  auto mandarin = SpeechUtterance::speechUtteranceWithString(text);
  mandarin->voice = platform::speech::SpeechSynthesisVoice::voiceWithLanguage("zh-CN");
  mandarin->volume = TXSoundPlayer::kDefaultVolume;
  const auto synthesizer = platform::speech::SpeechSynthesizer::create();
  synthesizer->speakUtterance(mandarin);
  synthesizer->speakUtterance(SpeechUtterance::speechUtteranceWithString(text));
  platform::RunLoop::main().runUntilIdle();

  const auto files = spooledFiles(spool_);
  ASSERT_EQ(files.size(), 3u);
  const auto announced = readWav(files[0]);
  const auto reference = readWav(files[1]);
  const auto defaultVoice = readWav(files[2]);
  ASSERT_TRUE(announced && reference && defaultVoice);
  EXPECT_GT(announced->seconds(), 1.0);
  EXPECT_GT(rms(announced->samples), kAudibleRms);
  // espeak-ng is not bit for bit repeatable, only all but.
  EXPECT_NEAR(announced->seconds(), reference->seconds(), 0.01 * reference->seconds());
  EXPECT_NEAR(rms(announced->samples), rms(reference->samples), 0.05 * rms(reference->samples));
  EXPECT_GT(defaultVoice->seconds(), 1.5 * announced->seconds());
  EXPECT_TRUE(std::filesystem::exists(platform::Directories::documents() / "SoundSet.plist"));
}

}  // namespace
