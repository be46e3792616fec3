// Sends the written part of a large file on to the disk on a thread of its own while more of
// it is written, so that the rename that puts the file in place (which on ext4 sends the
// whole of a replacing file first) has little left to send. Nothing waits for the disk:
// the writes are only started.
#pragma once

#include <pthread.h>

#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace catalox {

class WrittenFlusher {
 public:
  WrittenFlusher() = default;
  WrittenFlusher(const WrittenFlusher&) = delete;
  WrittenFlusher& operator=(const WrittenFlusher&) = delete;
  ~WrittenFlusher() { Stop(); }

  // The file fd holds `end` bytes written: once past the first kStart of them, its thread
  // sends them on kStep at a time (where no thread can be started, the kernel does it later).
  void Written(int fd, std::uint64_t end);
  // Ends the thread after what it is sending; before the file is closed.
  void Stop();

  static constexpr std::uint64_t kStart = 8 << 20;
  static constexpr std::uint64_t kStep = 8 << 20;

 private:
  static void* Run(void* self);
  void Loop();

  std::mutex mutex_;
  std::condition_variable changed_;
  pthread_t thread_{};
  bool running_ = false;
  bool stopping_ = false;
  int fd_ = -1;
  std::uint64_t written_ = 0;  // bytes written
  std::uint64_t sent_ = 0;     // bytes sent on
};

}  // namespace catalox
