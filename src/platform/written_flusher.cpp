/*
 * The writing thread reports its progress through Written, and a second thread, started on demand,
 * passes the range from sent_ to written_ to the kernel. mutex_ guards the counts while both run.
 * Stop joins the thread and resets the state, so that another file can follow.
 */
#include "platform/written_flusher.h"

#include <fcntl.h>

namespace catalox {

void WrittenFlusher::Written(int fd, std::uint64_t end) {
  if (end < kStart) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    written_ = end;
    if (running_) {
      if (written_ - sent_ >= kStep) changed_.notify_one();
      return;
    }
    fd_ = fd;
    stopping_ = false;
    // After a failed start running_ stays false, so the next call tries again.
    running_ = pthread_create(&thread_, nullptr, Run, this) == 0;
  }
}

void WrittenFlusher::Stop() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!running_) return;
    stopping_ = true;
  }
  changed_.notify_one();
  pthread_join(thread_, nullptr);
  running_ = false;
  written_ = sent_ = 0;
  fd_ = -1;
}

void* WrittenFlusher::Run(void* self) {
  static_cast<WrittenFlusher*>(self)->Loop();
  return nullptr;
}

void WrittenFlusher::Loop() {
  std::unique_lock<std::mutex> lock(mutex_);
  while (true) {
    changed_.wait(lock, [this] { return stopping_ || written_ - sent_ >= kStep; });
    if (stopping_) return;
    const std::uint64_t from = sent_;
    const std::uint64_t to = written_;
    // Unlocked during the system call, so that Written need not wait for it.
    lock.unlock();
    sync_file_range(fd_, static_cast<off64_t>(from), static_cast<off64_t>(to - from), SYNC_FILE_RANGE_WRITE);
    lock.lock();
    sent_ = to;
  }
}

}  // namespace catalox
