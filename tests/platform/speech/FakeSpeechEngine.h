// FakeSpeechEngine: a SpeechEngine for tests. Each utterance becomes kSamplesPerCharacter samples
// of kLevel per byte of its text at kSampleRate. hold() makes the next utterances wait inside
// synthesize() until release() (or their cancellation); fail() makes every utterance fail.
//
//   auto engine = std::make_unique<FakeSpeechEngine>();
//   FakeSpeechEngine& fake = *engine;
//   SpeechQueue queue(std::move(engine));
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/speech/SpeechEngine.h"

namespace platform::speech::testing {

class FakeSpeechEngine final : public SpeechEngine {
 public:
  static constexpr int kSampleRate = 1000;
  static constexpr std::size_t kSamplesPerCharacter = 10;
  static constexpr std::int16_t kLevel = 1000;

  std::optional<SpokenAudio> synthesize(const SpeechUtterance& utterance,
                                        const std::atomic<bool>& cancelled) override {
    std::unique_lock lock(mutex_);
    started_.push_back(utterance.speechString);
    changed_.notify_all();
    // Cancellation is polled, as a real engine notices it between chunks of audio.
    while (held_ && !cancelled) changed_.wait_for(lock, std::chrono::milliseconds(5));
    if (failing_ || cancelled) return std::nullopt;
    return SpokenAudio{
        std::vector<std::int16_t>(utterance.speechString.size() * kSamplesPerCharacter, kLevel),
        kSampleRate};
  }

  void hold() {
    const std::lock_guard lock(mutex_);
    held_ = true;
  }
  void release() {
    const std::lock_guard lock(mutex_);
    held_ = false;
    changed_.notify_all();
  }
  void fail() {
    const std::lock_guard lock(mutex_);
    failing_ = true;
  }
  std::vector<std::string> started() {
    const std::lock_guard lock(mutex_);
    return started_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool held_ = false;
  bool failing_ = false;
  std::vector<std::string> started_;
};

}  // namespace platform::speech::testing
