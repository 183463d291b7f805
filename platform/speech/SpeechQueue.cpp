/*
 * Runs a producer-consumer queue. enqueue() appends a job with a pending-work token under the
 * mutex and wakes the worker. The worker takes jobs one at a time through next(), speaks each, and
 * then clears the current cancel flag. The destructor sets stopping_, raises the current job's
 * flag and joins the worker.
 */
#include "platform/speech/SpeechQueue.h"

#include <utility>

#include "platform/speech/EspeakEngine.h"

namespace platform::speech {

std::shared_ptr<SpeechQueue> SpeechQueue::shared() {
  static const auto queue = std::make_shared<SpeechQueue>(std::make_unique<EspeakEngine>());
  return queue;
}

// The main loop is reached first so that it is built before, and so destroyed after, the queue.
SpeechQueue::SpeechQueue(std::unique_ptr<SpeechEngine> engine)
    : loop_(RunLoop::main()), engine_(std::move(engine)), worker_([this] { work(); }) {}

SpeechQueue::~SpeechQueue() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
    // Raising the flag lets a synthesis in progress end early, so join() need not wait for a whole
    // utterance.
    if (speaking_) *speaking_ = true;
  }
  wake_.notify_all();
  worker_.join();
}

void SpeechQueue::enqueue(Job job) {
  if (!job.cancelled) job.cancelled = std::make_shared<std::atomic<bool>>(false);
  {
    const std::lock_guard lock(mutex_);
    jobs_.push_back({loop_.beginPendingWork(), std::move(job)});
  }
  wake_.notify_one();
}

void SpeechQueue::work() {
  while (std::optional<Queued> queued = next()) {
    speak(queued->job);
    const std::lock_guard lock(mutex_);
    speaking_.reset();
  }
}

std::optional<SpeechQueue::Queued> SpeechQueue::next() {
  std::unique_lock lock(mutex_);
  wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
  if (stopping_) return std::nullopt;
  Queued queued = std::move(jobs_.front());
  jobs_.pop_front();
  // Stored under the lock so the destructor can cancel the job being spoken.
  speaking_ = queued.job.cancelled;
  return queued;
}

void SpeechQueue::speak(const Job& job) {
  const std::atomic<bool>& cancelled = *job.cancelled;
  bool spoken = false;
  if (!cancelled) {
    post(job.didStart);
    if (std::optional<SpokenAudio> audio = engine_->synthesize(job.utterance, cancelled)) {
      padWithSilence(*audio, job.utterance.preUtteranceDelay, job.utterance.postUtteranceDelay);
      applyVolume(*audio, job.utterance.volume);
      // A flag raised during synthesis skips delivery and reports false.
      spoken = !cancelled && job.output.deliver(*audio, cancelled);
    }
  }
  // didEnd is posted even for skipped jobs, with false.
  if (job.didEnd) post([end = job.didEnd, spoken] { end(spoken); });
}

void SpeechQueue::post(std::function<void()> task) {
  if (task) loop_.post(std::move(task));
}

}  // namespace platform::speech
