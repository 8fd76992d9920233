#include "platform/sdl/picture_jobs.h"

#include <algorithm>

namespace sdlfront {

// A browser build without threads has no workers: its pictures are made as they are taken.
#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
#define POMRIT_PICTURE_WORKERS 1
namespace {

// A few workers: the frames of the fade still draw on the main thread while they work.
std::size_t WorkerCount() {
  const unsigned cores = std::thread::hardware_concurrency();
  return std::clamp<std::size_t>(cores / 2, 1, 3);
}

}  // namespace
#endif

PictureJobs::PictureJobs() = default;

bool PictureJobs::HasWorkers() {
#ifdef POMRIT_PICTURE_WORKERS
  return true;
#else
  return false;
#endif
}

PictureJobs::~PictureJobs() {
  {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    shared_->stopping = true;
    for (const std::shared_ptr<Job>& job : shared_->queue) {
      if (job->state == Job::State::Waiting) job->state = Job::State::Cancelled;
    }
    shared_->queue.clear();
  }
  shared_->wake.notify_all();
  for (std::thread& worker : workers_) worker.join();
}

void PictureJobs::Queue(std::shared_ptr<Job> job) {
  {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    shared_->queue.push_back(std::move(job));
  }
  // Started with the first job, so that a painter that is never asked ahead costs no thread.
#ifdef POMRIT_PICTURE_WORKERS
  if (workers_.empty()) {
    for (std::size_t i = 0, n = WorkerCount(); i < n; ++i) workers_.emplace_back(Work, shared_);
  }
#endif
  shared_->wake.notify_one();
}

void PictureJobs::Work(const std::shared_ptr<Shared>& shared) {
  std::unique_lock<std::mutex> lock(shared->mutex);
  for (;;) {
    shared->wake.wait(lock, [&shared] { return shared->stopping || !shared->queue.empty(); });
    if (shared->stopping) return;
    const std::shared_ptr<Job> job = std::move(shared->queue.front());
    shared->queue.pop_front();
    if (job->state != Job::State::Waiting) {  // cancelled, or taken by the drawing thread
      shared->done.notify_all();
      continue;
    }
    job->state = Job::State::Running;
    ++shared->running;
    lock.unlock();
    job->run();
    lock.lock();
    --shared->running;
    job->state = Job::State::Done;
    shared->done.notify_all();
  }
}

void PictureJobs::Finish() {
  if (workers_.empty()) return;
  std::unique_lock<std::mutex> lock(shared_->mutex);
  // A job the drawing thread took is not waited for here: that thread is this one.
  shared_->done.wait(lock, [this] { return shared_->queue.empty() && shared_->running == 0; });
}

}  // namespace sdlfront
