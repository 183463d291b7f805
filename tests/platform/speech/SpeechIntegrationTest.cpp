// espeak-ng for real: what the order announcer says comes out as audible Mandarin.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/foundation/RunLoop.h"
#include "platform/speech/SpeechSynthesizer.h"
#include "tests/platform/speech/DelegateLog.h"
#include "tests/platform/speech/SpoolFiles.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TestFiles.h"

namespace platform::speech {
namespace {

using testing::DelegateLog;
using ::testing::ElementsAre;
using testing::readWav;
using testing::rms;
using testing::spooledFiles;
using testing::Wav;

// Mixes the place words, whole numbers and decimals that Mandarin reading rewrites.
constexpr const char* kAnnouncement =
    "出发地,北京市朝阳区建国路88号,目的地,北京市海淀区中关村大街1号,小费5.00,总金额,86.50元,"
    "距离,12.30公里";
// Speech peaks in the thousands; an all but silent file stays far below this.
constexpr double kAudibleRms = 300.0;

class SpeechIntegrationTest : public ::testing::Test {
 protected:
  SpeechIntegrationTest() {
    // Each spoken utterance is written into this temporary spool folder as a WAV file, which
    // speak() reads back.
    env_.set("VARLO_SPEECH_SPOOL", spool_.string());
    env_.unset("VARLO_AUDIO");
    synthesizer_->setDelegate(log_);
  }

  static std::shared_ptr<SpeechUtterance> mandarin(const std::string& text) {
    auto utterance = SpeechUtterance::speechUtteranceWithString(text);
    utterance->voice = SpeechSynthesisVoice::voiceWithLanguage("zh-CN");
    return utterance;
  }

  // Speaks the utterances and reads back what was spooled for each.
  std::vector<Wav> speak(const std::vector<std::shared_ptr<SpeechUtterance>>& utterances) {
    // The tests count on a drained main loop leaving every queued utterance spoken. Files readWav
    // cannot parse are dropped, so a bad file shows up as a short count.
    for (const auto& utterance : utterances) synthesizer_->speakUtterance(utterance);
    RunLoop::main().runUntilIdle();
    std::vector<Wav> spoken;
    for (const auto& file : spooledFiles(spool_)) {
      const auto wav = readWav(file);
      if (wav) spoken.push_back(*wav);
    }
    return spoken;
  }

  support::ScopedEnvironment env_;
  support::TempFolder folder_;
  // Made from folder_, which is declared before it.
  std::filesystem::path spool_ = folder_.path() / "speech";
  std::shared_ptr<SpeechSynthesizer> synthesizer_ = SpeechSynthesizer::create();
  std::shared_ptr<DelegateLog> log_ = std::make_shared<DelegateLog>();
};

// The same text is spoken with a zh-CN voice at volume 0.7, then with the default voice. The first
// must come out at 22050 Hz, last over half a second and stay above kAudibleRms.
TEST_F(SpeechIntegrationTest, TheOrderAnnouncementIsAudibleMandarin) {
  auto announcement = mandarin(kAnnouncement);
  announcement->volume = 0.7F;
  auto sameInDefaultVoice = SpeechUtterance::speechUtteranceWithString(kAnnouncement);

  const auto spoken = speak({announcement, sameInDefaultVoice});
  ASSERT_EQ(spoken.size(), 2u);
  const Wav& wav = spoken[0];
  EXPECT_EQ(wav.sampleRate, 22050);
  EXPECT_GT(wav.seconds(), 0.5);
  EXPECT_GT(rms(wav.samples), kAudibleRms);
  EXPECT_THAT(
      log_->events,
      ElementsAre(std::string("start ") + kAnnouncement, std::string("finish ") + kAnnouncement,
                  std::string("start ") + kAnnouncement, std::string("finish ") + kAnnouncement));
  // The default voice names each Chinese character ("Chinese letter"), which takes far longer
  // than the Mandarin voice's one syllable per character.
  EXPECT_GT(spoken[1].seconds(), 1.5 * wav.seconds());
}

// Sample counts must grow with the text length, which shows the files come back in the order
// spoken.
TEST_F(SpeechIntegrationTest, QueuedAnnouncementsAreAllSpokenInOrder) {
  const auto spoken =
      speak({mandarin("一"), mandarin("一二三四五"), mandarin("一二三四五六七八九十")});
  ASSERT_EQ(spoken.size(), 3u);
  EXPECT_THAT(log_->events,
              ElementsAre("start 一", "finish 一", "start 一二三四五", "finish 一二三四五",
                          "start 一二三四五六七八九十", "finish 一二三四五六七八九十"));
  for (const Wav& wav : spoken) EXPECT_GT(rms(wav.samples), kAudibleRms);
  EXPECT_LT(spoken[0].samples.size(), spoken[1].samples.size());
  EXPECT_LT(spoken[1].samples.size(), spoken[2].samples.size());
}

// Rate 1.0 must cut the length below three quarters of the default's, and doubled pitch must
// change the samples. Volume zero keeps the length but gives all-zero samples.
TEST_F(SpeechIntegrationTest, RateAndPitchReachTheEngineAndVolumeZeroIsSilent) {
  auto normal = mandarin("您有新的订单");
  auto fast = mandarin("您有新的订单");
  fast->rate = 1.0F;
  auto high = mandarin("您有新的订单");
  high->pitchMultiplier = 2.0F;
  auto silent = mandarin("您有新的订单");
  silent->volume = 0.0F;

  const auto spoken = speak({normal, fast, high, silent});
  ASSERT_EQ(spoken.size(), 4u);
  EXPECT_LT(spoken[1].seconds(), 0.75 * spoken[0].seconds());
  EXPECT_NE(spoken[2].samples, spoken[0].samples);
  EXPECT_GT(spoken[3].seconds(), 0.5);
  EXPECT_EQ(rms(spoken[3].samples), 0.0);
}

}  // namespace
}  // namespace platform::speech
