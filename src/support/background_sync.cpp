#include "support/background_sync.h"

#include <pthread.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace catalox {

void BackgroundSync::Start(int fd) {
  Stop();
  pending_ = true;
  stopping_ = false;
  failedErrno_ = 0;
  fd_ = fd;
  // The thread starts with every signal blocked, so that signals still reach the main
  // thread alone and interrupt its waits as before.
  sigset_t all;
  sigset_t previous;
  sigfillset(&all);
  pthread_sigmask(SIG_SETMASK, &all, &previous);
  running_ = pthread_create(&worker_, nullptr, &BackgroundSync::Main, this) == 0;
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

void BackgroundSync::Nudge() {
  if (!Running()) return;
  {
    const std::lock_guard lock(mutex_);
    pending_ = true;
  }
  wake_.notify_one();
}

int BackgroundSync::Stop() {
  if (!Running()) return 0;
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  pthread_join(worker_, nullptr);
  running_ = false;
  return failedErrno_;
}

void* BackgroundSync::Main(void* self) {
  static_cast<BackgroundSync*>(self)->Run();
  return nullptr;
}

void BackgroundSync::Run() {
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return pending_ || stopping_; });
    if (!pending_) return;  // stopping, with every sync asked for done
    pending_ = false;
    lock.unlock();
    const int result = fdatasync(fd_);
    const int error = errno;
    lock.lock();
    // An error a sync reports is not reported again to a later fsync of the same file: it
    // is kept here for the commit.
    if (result != 0 && failedErrno_ == 0) failedErrno_ = error;
  }
}

}  // namespace catalox
