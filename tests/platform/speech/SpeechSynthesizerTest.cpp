// The synthesizer's queue, delegate and output, on a fake engine.
#include "platform/speech/SpeechSynthesizer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/foundation/RunLoop.h"
#include "platform/speech/AudioOutput.h"
#include "platform/speech/SpeechCaption.h"
#include "tests/platform/speech/DelegateLog.h"
#include "tests/platform/speech/FakeSpeechEngine.h"
#include "tests/platform/speech/SpoolFiles.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TestFiles.h"

namespace platform::speech {
namespace {

using testing::DelegateLog;
using ::testing::ElementsAre;
using testing::FakeSpeechEngine;
using ::testing::IsEmpty;
using testing::readWav;
using testing::spooledFiles;

// Upper bound, in seconds of loop time, that waitFor spends before giving up.
constexpr TimeInterval kPatience = 10.0;
// Slice of loop time between checks of a waitFor condition; linger counts in the same unit.
constexpr TimeInterval kGlance = 0.01;

class SpeechSynthesizerTest : public ::testing::Test {
 protected:
  // Points the spool at the test's temporary folder and clears the playback switch, so by default
  // audio is only written to disk and never played; PlaybackTest turns it back on.
  SpeechSynthesizerTest() {
    env_.set("VARLO_SPEECH_SPOOL", spool_.string());
    env_.unset("VARLO_AUDIO");
    synthesizer_->setDelegate(log_);
  }

  static std::shared_ptr<SpeechUtterance> utterance(const std::string& text) {
    return SpeechUtterance::speechUtteranceWithString(text);
  }

  // Runs the main loop until `done` holds; it is looked at often, since the worker's progress
  // does not always wake the loop.
  bool waitFor(const std::function<bool()>& done) {
    // waited counts slices, not wall time, so the loop makes at most kPatience / kGlance = 1000
    // passes and stops sooner once done holds.
    for (TimeInterval waited = 0.0; waited < kPatience && !done(); waited += kGlance) {
      loop_.runUntil(done, kGlance);
    }
    return done();
  }

  void waitUntilStarted(std::size_t count) {
    // An ASSERT inside a void helper only returns from the helper, so the calling test carries on
    // after a failure here.
    ASSERT_TRUE(waitFor([&] { return engine_.started().size() >= count; }));
  }

  // Gives a wrongly eager worker the time to start what it should not.
  void linger() {
    // The condition is never true, so this always spends the full 5 × kGlance = 0.05 s.
    loop_.runUntil([] { return false; }, 5 * kGlance);
  }

  // The number of samples of each spooled file, in order.
  std::vector<std::size_t> spooledLengths() const {
    std::vector<std::size_t> lengths;
    for (const auto& file : spooledFiles(spool_)) lengths.push_back(readWav(file)->samples.size());
    return lengths;
  }

  // Declared first, so it is built first and torn down last, restoring the environment only after
  // the synthesizer, queue and engine are gone.
  support::ScopedEnvironment env_;
  support::TempFolder folder_;
  std::filesystem::path spool_ = folder_.path() / "spool";
  RunLoop& loop_ = RunLoop::main();
  // Members are initialized in declaration order: engine_ binds to the fake before the next lines
  // move ownership into the queue, and it stays usable while queue_ holds the engine.
  std::unique_ptr<FakeSpeechEngine> owned_engine_ = std::make_unique<FakeSpeechEngine>();
  FakeSpeechEngine& engine_ = *owned_engine_;
  std::shared_ptr<SpeechQueue> queue_ = std::make_shared<SpeechQueue>(std::move(owned_engine_));
  // Other synthesizers built on queue_ in a test share this engine and its order.
  std::shared_ptr<SpeechSynthesizer> synthesizer_ = SpeechSynthesizer::create(queue_);
  // The delegate is attached in the constructor body, after every member exists.
  std::shared_ptr<DelegateLog> log_ = std::make_shared<DelegateLog>();
};

TEST_F(SpeechSynthesizerTest, QueuedUtterancesWaitTheirTurnAndAreAllSpokenInOrder) {
  // Holding the engine keeps "a" unfinished, so bb and ccc must stay queued; linger gives a worker
  // that starts too early the time to show it.
  engine_.hold();
  synthesizer_->speakUtterance(utterance("a"));
  waitUntilStarted(1);
  synthesizer_->speakUtterance(utterance("bb"));
  synthesizer_->speakUtterance(utterance("ccc"));
  linger();

  EXPECT_TRUE(synthesizer_->isSpeaking());
  EXPECT_THAT(engine_.started(), ElementsAre("a"));
  EXPECT_THAT(log_->events, ElementsAre("start a"));

  engine_.release();
  loop_.runUntilIdle();
  EXPECT_FALSE(synthesizer_->isSpeaking());
  EXPECT_THAT(log_->events, ElementsAre("start a", "finish a", "start bb", "finish bb", "start ccc",
                                        "finish ccc"));
  // Each fake character yields kSamplesPerCharacter samples, so "a", "bb" and "ccc" spool files of
  // 1, 2 and 3 times that length, in speaking order.
  constexpr std::size_t kPerByte = FakeSpeechEngine::kSamplesPerCharacter;
  EXPECT_THAT(spooledLengths(), ElementsAre(kPerByte, 2 * kPerByte, 3 * kPerByte));
}

TEST_F(SpeechSynthesizerTest, UtterancesOfSeveralSynthesizersShareOneLine) {
  // A second synthesizer on the same queue and with no delegate: its utterance waits behind the
  // first one's, and only the first's events reach log_.
  const auto other = SpeechSynthesizer::create(queue_);
  engine_.hold();
  synthesizer_->speakUtterance(utterance("a"));
  waitUntilStarted(1);
  other->speakUtterance(utterance("bb"));
  linger();
  EXPECT_THAT(engine_.started(), ElementsAre("a"));

  engine_.release();
  loop_.runUntilIdle();
  EXPECT_THAT(engine_.started(), ElementsAre("a", "bb"));
  EXPECT_THAT(log_->events, ElementsAre("start a", "finish a"));
}

TEST_F(SpeechSynthesizerTest, EachUtteranceHandedOverBecomesTheCaption) {
  synthesizer_->speakUtterance(utterance("出发地,人民广场"));
  // runUntilIdle below lets both handed-over utterances finish before teardown.
  EXPECT_EQ(SpeechCaption::text(), "出发地,人民广场") << "at once, before it is spoken";
  synthesizer_->speakUtterance(utterance("b"));
  EXPECT_EQ(SpeechCaption::text(), "b");
  loop_.runUntilIdle();
}

TEST_F(SpeechSynthesizerTest, StopCancelsTheCurrentUtteranceAndDropsTheQueuedOnes) {
  engine_.hold();
  synthesizer_->speakUtterance(utterance("a"));
  synthesizer_->speakUtterance(utterance("bb"));
  waitUntilStarted(1);

  // Stop returns true because something was speaking, and isSpeaking drops at once; the cancel
  // callbacks, for the current utterance and for each queued one, come later on the main loop.
  EXPECT_TRUE(synthesizer_->stopSpeakingAtBoundary(SpeechBoundary::Immediate));
  EXPECT_FALSE(synthesizer_->isSpeaking());
  loop_.runUntilIdle();

  EXPECT_THAT(log_->events, ElementsAre("start a", "cancel a", "cancel bb"));
  EXPECT_THAT(engine_.started(), ElementsAre("a"));
  // A cancelled utterance leaves no spool file.
  EXPECT_THAT(spooledFiles(spool_), IsEmpty());
  // With nothing left to stop, the call returns false whatever the boundary.
  EXPECT_FALSE(synthesizer_->stopSpeakingAtBoundary(SpeechBoundary::Word));

  // The engine is still held, yet an utterance given after a stop is spoken once released, so
  // stopping leaves the queue usable.
  synthesizer_->speakUtterance(utterance("ccc"));
  engine_.release();
  loop_.runUntilIdle();
  EXPECT_EQ(log_->events.back(), "finish ccc");
}

TEST_F(SpeechSynthesizerTest, AnEngineThatCannotSpeakCancelsWithoutAudio) {
  // A failing engine still brings the start callback, then cancel in place of finish, and no file
  // is written.
  engine_.fail();
  synthesizer_->speakUtterance(utterance("a"));
  loop_.runUntilIdle();
  EXPECT_THAT(log_->events, ElementsAre("start a", "cancel a"));
  EXPECT_FALSE(synthesizer_->isSpeaking());
  EXPECT_THAT(spooledFiles(spool_), IsEmpty());
}

TEST_F(SpeechSynthesizerTest, VolumeAndDelaysShapeTheSpooledAudio) {
  // Volume 0.5 halves every fake sample; the 3 ms and 1 ms delays become three zeros before and
  // one after, so at the fake engine's rate one sample lasts a millisecond.
  auto quiet = utterance("ab");
  quiet->volume = 0.5F;
  quiet->preUtteranceDelay = 0.003;
  quiet->postUtteranceDelay = 0.001;
  synthesizer_->speakUtterance(quiet);
  loop_.runUntilIdle();

  const auto files = spooledFiles(spool_);
  ASSERT_EQ(files.size(), 1u);
  // Spool names carry a six-digit, zero-padded sequence number that starts at 1 in an empty
  // folder.
  EXPECT_EQ(files[0].filename(), "utterance-000001.wav");
  const auto wav = readWav(files[0]);
  ASSERT_TRUE(wav);
  EXPECT_EQ(wav->sampleRate, FakeSpeechEngine::kSampleRate);
  std::vector<std::int16_t> expected(3, 0);
  expected.insert(expected.end(), 2 * FakeSpeechEngine::kSamplesPerCharacter,
                  FakeSpeechEngine::kLevel / 2);
  expected.push_back(0);
  EXPECT_EQ(wav->samples, expected);
}

TEST_F(SpeechSynthesizerTest, NumberingGoesOnFromTheFilesAlreadySpooled) {
  std::filesystem::create_directories(spool_);
  // Only the name counts: a file holding "old" still moves numbering on to 42, while a name
  // outside the pattern is ignored.
  support::writeBytes(spool_ / "utterance-000041.wav", "old");
  support::writeBytes(spool_ / "notes.txt", "not spooled audio");
  synthesizer_->speakUtterance(utterance("a"));
  loop_.runUntilIdle();
  EXPECT_TRUE(std::filesystem::exists(spool_ / "utterance-000042.wav"));
}

TEST_F(SpeechSynthesizerTest, TheSpoolKeepsOnlyTheNewestFiles) {
  std::filesystem::create_directories(spool_);
  // The asserted names require kKeptFiles to be 20: the folder starts with 25 old files, the two
  // new ones become 26 and 27, trimming leaves the newest 20 (8 through 27), and notes.txt
  // survives because it is not spooled audio.
  const std::size_t before = AudioOutput::kKeptFiles + 5;
  for (std::size_t i = 1; i <= before; ++i) {
    std::array<char, 32> name{};
    // Zero padding to six digits matches the synthesizer's own names, so these old files take part
    // in numbering and trimming.
    std::snprintf(name.data(), name.size(), "utterance-%06zu.wav", i);
    support::writeBytes(spool_ / name.data(), "old");
  }
  support::writeBytes(spool_ / "notes.txt", "not spooled audio");
  synthesizer_->speakUtterance(utterance("a"));
  synthesizer_->speakUtterance(utterance("b"));
  loop_.runUntilIdle();

  const auto files = spooledFiles(spool_);
  ASSERT_EQ(files.size(), AudioOutput::kKeptFiles);
  EXPECT_EQ(files.front().filename(), "utterance-000008.wav");
  EXPECT_EQ(files.back().filename(), "utterance-000027.wav");
  EXPECT_TRUE(std::filesystem::exists(spool_ / "notes.txt"));
}

TEST_F(SpeechSynthesizerTest, WhatWasHandedOverIsSpokenAfterTheSynthesizerIsGone) {
  synthesizer_->speakUtterance(utterance("a"));
  // The queue keeps the handed-over utterance after its synthesizer is destroyed, so it is still
  // spoken and spooled, but no delegate hears of it.
  synthesizer_.reset();
  loop_.runUntilIdle();
  EXPECT_EQ(spooledFiles(spool_).size(), 1u);
  EXPECT_THAT(log_->events, IsEmpty());
}

TEST_F(SpeechSynthesizerTest, AGoneDelegateIsNotCalled) {
  // Dropping the test's only handle to the delegate must neither stop the speech nor lead to a
  // call on the destroyed delegate.
  log_.reset();
  synthesizer_->speakUtterance(utterance("a"));
  loop_.runUntilIdle();
  EXPECT_FALSE(synthesizer_->isSpeaking());
  EXPECT_EQ(spooledFiles(spool_).size(), 1u);
}

// A stand-in for the sound player on PATH: it appends its arguments to a log, then runs `then`.
class PlaybackTest : public SpeechSynthesizerTest {
 protected:
  // Writes a shell script named aplay into a private bin folder placed at the front of PATH, so it
  // is found before any real player, and turns playback on with VARLO_AUDIO=play.
  void installPlayer(const std::string& then) {
    const auto bin = folder_.path() / "bin";
    std::filesystem::create_directories(bin);
    support::writeBytes(bin / "aplay",
                        "#!/bin/sh\necho \"$@\" >> '" + played_.string() + "'\n" + then + "\n");
    // owner_all grants the owner read, write and execute, which makes the script runnable.
    std::filesystem::permissions(bin / "aplay", std::filesystem::perms::owner_all);
    const char* path = std::getenv("PATH");
    // When PATH is unset, the new value is just the bin folder followed by a colon.
    env_.set("PATH", bin.string() + ":" + (path ? path : ""));
    env_.set("VARLO_AUDIO", "play");
  }

  std::filesystem::path played_ = folder_.path() / "played.log";
};

TEST_F(PlaybackTest, EachSpooledFileIsPlayedQuietly) {
  installPlayer("exit 0");
  synthesizer_->speakUtterance(utterance("a"));
  synthesizer_->speakUtterance(utterance("bb"));
  loop_.runUntilIdle();
  EXPECT_THAT(log_->events, ElementsAre("start a", "finish a", "start bb", "finish bb"));
  // One logged call per utterance, in speaking order, each with -q followed by the spooled file's
  // path.
  EXPECT_EQ(support::readBytes(played_), "-q " + (spool_ / "utterance-000001.wav").string() +
                                             "\n-q " + (spool_ / "utterance-000002.wav").string() +
                                             "\n");
}

TEST_F(PlaybackTest, StopEndsThePlayback) {
  // exec replaces the shell with sleep, so the process the synthesizer started is the one still
  // running when stop is called.
  installPlayer("exec sleep 30");
  synthesizer_->speakUtterance(utterance("a"));
  // The log file appears only once the player has run, so the stop arrives while playback is
  // underway.
  ASSERT_TRUE(waitFor([&] { return std::filesystem::exists(played_); }));
  synthesizer_->stopSpeakingAtBoundary(SpeechBoundary::Immediate);
  // Waits for both events, since the cancel reaches the delegate through the main loop.
  ASSERT_TRUE(waitFor([&] { return log_->events.size() == 2; }));
  EXPECT_THAT(log_->events, ElementsAre("start a", "cancel a"));
}

TEST_F(PlaybackTest, WithoutPlayModeNothingIsPlayed) {
  installPlayer("exit 0");
  // Clearing the switch after installing the player shows that a player on PATH alone plays
  // nothing; the file is still spooled.
  env_.unset("VARLO_AUDIO");
  synthesizer_->speakUtterance(utterance("a"));
  loop_.runUntilIdle();
  EXPECT_FALSE(std::filesystem::exists(played_));
  EXPECT_EQ(spooledFiles(spool_).size(), 1u);
}

}  // namespace
}  // namespace platform::speech
