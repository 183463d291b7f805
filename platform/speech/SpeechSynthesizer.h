// SpeechSynthesizer: the real synthesizer. Utterances go to the process's SpeechQueue, so they
// are spoken one after another on a worker thread with espeak-ng and written to the spool folder
// (or played; see AudioOutput). The delegate is told on the main queue.
//
//   auto synthesizer = SpeechSynthesizer::create();
//   synthesizer->speakUtterance(utterance);
//   RunLoop::main().runUntilIdle();  // tests: waits until it has been spoken
//
// Utterances already handed over are still spoken when the synthesizer goes away; only the
// delegate calls stop. Both boundaries stop at once: an utterance is synthesised whole, so there
// is no word being spoken to finish. Each utterance handed over becomes the SpeechCaption. Main
// thread only.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/speech/SpeechQueue.h"
#include "platform/speech/SpeechSynthesizing.h"

namespace platform::speech {

class SpeechSynthesizer final : public SpeechSynthesizing,
                                public std::enable_shared_from_this<SpeechSynthesizer> {
 public:
  // A queue other than the shared espeak-ng one is for tests.
  static std::shared_ptr<SpeechSynthesizer> create(
      std::shared_ptr<SpeechQueue> queue = SpeechQueue::shared());

  SpeechSynthesizer(const SpeechSynthesizer&) = delete;
  SpeechSynthesizer& operator=(const SpeechSynthesizer&) = delete;

  void speakUtterance(const std::shared_ptr<SpeechUtterance>& utterance) override;
  bool isSpeaking() const override { return !outstanding_.empty(); }
  bool stopSpeakingAtBoundary(SpeechBoundary boundary) override;

 private:
  struct Outstanding {
    std::uint64_t id = 0;
    std::shared_ptr<std::atomic<bool>> cancelled;
  };

  explicit SpeechSynthesizer(std::shared_ptr<SpeechQueue> queue) : queue_(std::move(queue)) {}
  void ended(std::uint64_t id, const std::shared_ptr<SpeechUtterance>& utterance, bool spoken);

  std::shared_ptr<SpeechQueue> queue_;
  std::vector<Outstanding> outstanding_;
  std::uint64_t next_id_ = 1;
};

}  // namespace platform::speech
