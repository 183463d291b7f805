// SpeechQueue: the line of utterances waiting to be spoken. One worker thread takes them in the
// order they were queued and speaks each to the end before it begins the next, so no utterance
// cuts off another, whichever synthesizer queued it. Speaking is: the engine's audio, the
// utterance's delays as silence, its volume, then the AudioOutput. Start and end are posted to the
// main queue.
//
//   SpeechQueue::shared()->enqueue({.utterance = *utterance,
//                                   .output = AudioOutput::fromEnvironment(),
//                                   .didEnd = [](bool spoken) { ... }});
//
// Each queued job holds a RunLoop::PendingWork token until its end has been posted, so
// RunLoop::main().runUntilIdle() waits for speech. enqueue() may be called from any thread.
// Destroying the queue cancels the job being spoken and drops the others without reporting them.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/foundation/RunLoop.h"
#include "platform/speech/AudioOutput.h"
#include "platform/speech/SpeechEngine.h"
#include "platform/speech/SpeechUtterance.h"

namespace platform::speech {

class SpeechQueue final {
 public:
  struct Job {
    SpeechUtterance utterance;
    AudioOutput output;
    // Set by the owner to stop the job: before it begins it is skipped (no didStart).
    std::shared_ptr<std::atomic<bool>> cancelled = std::make_shared<std::atomic<bool>>(false);
    std::function<void()> didStart;
    // True when the audio was delivered; false when cancelled or the engine could not speak.
    std::function<void(bool spoken)> didEnd;
  };

  // The process's queue, on espeak-ng.
  static std::shared_ptr<SpeechQueue> shared();

  explicit SpeechQueue(std::unique_ptr<SpeechEngine> engine);
  ~SpeechQueue();
  SpeechQueue(const SpeechQueue&) = delete;
  SpeechQueue& operator=(const SpeechQueue&) = delete;

  // A job without a cancel flag gets one.
  void enqueue(Job job);

 private:
  struct Queued {
    // Declared first so it is released last, after the end has been posted.
    std::shared_ptr<RunLoop::PendingWork> pending;
    Job job;
  };

  void work();
  std::optional<Queued> next();
  void speak(const Job& job);
  void post(std::function<void()> task);

  RunLoop& loop_;
  std::unique_ptr<SpeechEngine> engine_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Queued> jobs_;
  std::shared_ptr<std::atomic<bool>> speaking_;  // the flag of the job being spoken
  bool stopping_ = false;
  std::thread worker_;  // last, so it starts once everything it uses is built
};

}  // namespace platform::speech
