#include "platform/foundation/Dispatch.h"

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "platform/foundation/RunLoop.h"

namespace platform::dispatch {
namespace {

// A few worker threads for background tasks, started on first use and joined at exit. Tasks still
// queued at exit are dropped.
class WorkerPool final {
 public:
  static WorkerPool& shared() {
    static WorkerPool pool;
    return pool;
  }

  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  ~WorkerPool() {
    {
      const std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    for (auto& worker : workers_) worker.join();
  }

  void submit(Task task) {
    Job job{loop_.beginPendingWork(), std::move(task)};
    {
      const std::lock_guard lock(mutex_);
      jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
  }

 private:
  static constexpr int kThreads = 4;

  struct Job {
    // Declared first so it is released last: the task and its captures may post back.
    std::shared_ptr<RunLoop::PendingWork> pending;
    Task task;
  };

  // The main loop is reached first so that it is built before, and so destroyed after, the pool.
  WorkerPool() : loop_(RunLoop::main()) {
    for (int i = 0; i < kThreads; ++i) workers_.emplace_back([this] { work(); });
  }

  void work() {
    while (std::optional<Job> job = next()) {
      if (job->task) job->task();
    }
  }

  std::optional<Job> next() {
    std::unique_lock lock(mutex_);
    wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
    if (stopping_) return std::nullopt;
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    return job;
  }

  RunLoop& loop_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;
  bool stopping_ = false;
  std::vector<std::thread> workers_;
};

}  // namespace

void main(Task task) {
  RunLoop::main().post(std::move(task));
}

void after(TimeInterval seconds, Task task) {
  RunLoop::main().postAfter(seconds, std::move(task));
}

void background(Task task) {
  WorkerPool::shared().submit(std::move(task));
}

}  // namespace platform::dispatch
