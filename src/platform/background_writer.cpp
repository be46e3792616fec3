#include "platform/background_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/worker_thread.h"

namespace catalox {
namespace {

// Buffers in flight at once besides the one being filled.
constexpr std::size_t kSpareBuffers = 4;
// Written data is sent on to the disk in steps of this size.
constexpr off_t kSendStep = 4 * 1024 * 1024;

}  // namespace

int WriteAll(int fd, const char* bytes, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = write(fd, bytes + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return EIO;  // a file that takes no bytes cannot be written
    done += static_cast<std::size_t>(n);
  }
  return 0;
}

bool BackgroundWriter::Start(int fd, off_t offset, std::size_t bufferSize) {
  Stop(true);
  fd_ = fd;
  written_ = offset;
  sentTo_ = 0;
  bufferSize_ = bufferSize;
  buffers_ = 0;
  spares_.clear();
  stopping_ = false;
  discard_ = false;
  failedErrno_ = 0;
  running_ = StartWorkerThread(worker_, &BackgroundWriter::Main, this);
  return running_;
}

int BackgroundWriter::Hand(std::unique_ptr<char[]>& buffer, std::size_t used) {
  std::unique_lock lock(mutex_);
  if (failedErrno_ != 0) return failedErrno_;
  queue_.push_back({std::move(buffer), used});
  work_.notify_one();
  if (spares_.empty() && buffers_ < kSpareBuffers) {
    ++buffers_;
    buffer = std::make_unique<char[]>(bufferSize_);
    return 0;
  }
  returned_.wait(lock, [this] { return !spares_.empty(); });
  buffer = std::move(spares_.back());
  spares_.pop_back();
  return failedErrno_;
}

int BackgroundWriter::Stop(bool discard) {
  if (!running_) return 0;
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
    discard_ = discard;
  }
  work_.notify_one();
  pthread_join(worker_, nullptr);
  running_ = false;
  queue_.clear();
  spares_.clear();
  return failedErrno_;
}

void* BackgroundWriter::Main(void* self) {
  static_cast<BackgroundWriter*>(self)->Run();
  return nullptr;
}

void BackgroundWriter::Run() {
  std::unique_lock lock(mutex_);
  while (true) {
    work_.wait(lock, [this] { return !queue_.empty() || stopping_; });
    if (queue_.empty() || discard_) return;  // stopping, with every chunk written or dropped
    Chunk chunk = std::move(queue_.front());
    queue_.pop_front();
    const bool write = failedErrno_ == 0;
    lock.unlock();
    const int error = write ? WriteOut(chunk) : 0;
    lock.lock();
    if (error != 0 && failedErrno_ == 0) failedErrno_ = error;
    spares_.push_back(std::move(chunk.bytes));
    returned_.notify_one();
  }
}

int BackgroundWriter::WriteOut(const Chunk& chunk) {
  if (const int error = WriteAll(fd_, chunk.bytes.get(), chunk.used); error != 0) return error;
  written_ += static_cast<off_t>(chunk.used);
  if (written_ - sentTo_ >= kSendStep) {
    // Starts the write-back of the step without waiting for it. A file that cannot be
    // sent on this way (a pipe) is left to the kernel.
    if (sync_file_range(fd_, sentTo_, written_ - sentTo_, SYNC_FILE_RANGE_WRITE) != 0 && errno != EINVAL &&
        errno != ESPIPE && errno != ENOSYS)
      return errno;
    sentTo_ = written_;
  }
  return 0;
}

}  // namespace catalox
