// Writes a large file on a thread of its own: the writing thread only fills buffers and
// hands them over. Every few megabytes written are sent on their way to the disk at once,
// so that written data does not pile up in memory waiting for the kernel's write-back.
#pragma once

#include <pthread.h>
#include <sys/types.h>

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

namespace catalox {

// Writes all `size` bytes to fd, again after a signal or a short write. Gives the errno of a
// failure (EIO for a file that takes no bytes), 0 when all were written.
int WriteAll(int fd, const char* bytes, std::size_t size);

class BackgroundWriter {
 public:
  BackgroundWriter() = default;
  BackgroundWriter(const BackgroundWriter&) = delete;
  BackgroundWriter& operator=(const BackgroundWriter&) = delete;
  ~BackgroundWriter() { Stop(true); }

  bool Running() const { return running_; }
  // Starts the thread for fd, which holds `offset` bytes so far; the buffers handed over
  // are bufferSize bytes long. False when no thread can be started: the caller then writes
  // itself.
  bool Start(int fd, off_t offset, std::size_t bufferSize);
  // Hands over the first `used` bytes of buffer, to be written after those handed over
  // before, and puts an empty buffer in its place (waiting while every spare one is in
  // flight). Gives the errno of the first write that failed, 0 while none has: after a
  // failure nothing more is written.
  int Hand(std::unique_ptr<char[]>& buffer, std::size_t used);
  // Waits until every buffer handed over is written (or drops those not yet begun, when
  // `discard`), ends the thread, and gives the errno of the first failed write, 0 when
  // none failed or no thread ran. The caller closes the file only after this.
  int Stop(bool discard = false);

 private:
  struct Chunk {
    std::unique_ptr<char[]> bytes;
    std::size_t used = 0;
  };

  static void* Main(void* self);
  void Run();
  // Writes a chunk and starts the way to the disk of each full step; the errno of a
  // failure, or 0.
  int WriteOut(const Chunk& chunk);

  std::mutex mutex_;
  std::condition_variable work_;      // the thread waits here for chunks
  std::condition_variable returned_;  // the caller waits here for a spare buffer
  std::deque<Chunk> queue_;
  std::vector<std::unique_ptr<char[]>> spares_;
  std::size_t buffers_ = 0;  // buffers made for this file besides the caller's
  std::size_t bufferSize_ = 0;
  bool stopping_ = false;
  bool discard_ = false;
  int failedErrno_ = 0;
  int fd_ = -1;
  off_t written_ = 0;  // bytes in the file; only the thread changes it while it runs
  off_t sentTo_ = 0;   // the bytes before this have been sent on to the disk
  bool running_ = false;
  pthread_t worker_{};
};

}  // namespace catalox
