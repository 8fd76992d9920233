#pragma once
// Pictures made on a few worker threads ahead of the frame that draws them (the next scene's, while the
// fader covers the screen). The drawing thread takes a picture when it needs it: one no worker has begun
// yet is made there and then, one under way is waited for. A ticket dropped before its job began
// cancels it, so a scene the player never reaches costs little.

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace sdlfront {

class PictureJobs {
  struct Job {
    enum class State { Waiting, Running, Done, Cancelled };
    State state = State::Waiting;
    std::function<void()> run;
  };
  struct Shared {
    std::mutex mutex;
    std::condition_variable wake;  // workers: a job was added, or it is time to stop
    std::condition_variable done;  // takers: a job finished
    std::deque<std::shared_ptr<Job>> queue;
    int running = 0;  // jobs the workers are making
    bool stopping = false;
  };

 public:
  template <class T>
  class Ticket {
   public:
    Ticket() = default;
    Ticket(Ticket&&) noexcept = default;
    Ticket& operator=(Ticket&& other) noexcept {
      Cancel();
      job_ = std::move(other.job_);
      shared_ = std::move(other.shared_);
      out_ = std::move(other.out_);
      return *this;
    }
    ~Ticket() { Cancel(); }
    explicit operator bool() const { return job_ != nullptr; }
    // The picture: made here if no worker has begun it (`madeHere` says so), waited for if one has.
    // Once only.
    T Take(bool* madeHere = nullptr) {
      if (!job_) return T{};
      bool here = false;
      {
        std::unique_lock<std::mutex> lock(shared_->mutex);
        if (job_->state == Job::State::Waiting) {
          job_->state = Job::State::Running;
          here = true;
        } else {
          shared_->done.wait(lock, [this] { return job_->state == Job::State::Done; });
        }
      }
      if (here) job_->run();
      if (madeHere) *madeHere = here;
      job_.reset();
      shared_.reset();
      T out = std::move(**out_);
      out_.reset();
      return out;
    }

   private:
    friend class PictureJobs;
    void Cancel() {
      if (!job_) return;
      std::lock_guard<std::mutex> lock(shared_->mutex);
      if (job_->state == Job::State::Waiting) job_->state = Job::State::Cancelled;
    }
    std::shared_ptr<Job> job_;
    std::shared_ptr<Shared> shared_;
    std::shared_ptr<std::optional<T>> out_;
  };

  PictureJobs();
  ~PictureJobs();
  PictureJobs(const PictureJobs&) = delete;
  PictureJobs& operator=(const PictureJobs&) = delete;

  // `make` runs on a worker, or on the thread that takes the ticket first; it must touch nothing that
  // thread uses meanwhile.
  template <class T>
  Ticket<T> Add(std::function<T()> make) {
    Ticket<T> ticket;
    ticket.out_ = std::make_shared<std::optional<T>>();
    ticket.job_ = std::make_shared<Job>();
    ticket.job_->run = [out = ticket.out_, make = std::move(make)] { *out = make(); };
    ticket.shared_ = shared_;
    Queue(ticket.job_);
    return ticket;
  }

  // False in a browser build without threads: there every picture is made when it is taken.
  static bool HasWorkers();

  // Waits until the workers have nothing left to do (tests). Without workers (a browser build without
  // threads) it returns at once: the pictures are made when they are taken.
  void Finish();

 private:
  void Queue(std::shared_ptr<Job> job);
  static void Work(const std::shared_ptr<Shared>& shared);

  std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
  std::vector<std::thread> workers_;
};

}  // namespace sdlfront
