// Syncs the data of a file that is still being written to the disk on a thread of its own,
// so that the closing fsync of a large listing finds little left to wait for. The writing
// thread only nudges it; the file stays the writer's in every other way.
#pragma once

#include <pthread.h>

#include <condition_variable>
#include <mutex>

namespace catalox {

class BackgroundSync {
 public:
  BackgroundSync() = default;
  BackgroundSync(const BackgroundSync&) = delete;
  BackgroundSync& operator=(const BackgroundSync&) = delete;
  ~BackgroundSync() { Stop(); }

  bool Running() const { return running_; }
  // Starts syncing fd, at once and then after every Nudge. When no thread can be started,
  // nothing runs: the file is then synced only when it is committed, as small files are.
  void Start(int fd);
  // More data has been written: sync again when the last sync is done.
  void Nudge();
  // Waits for the syncs asked for and ends the thread. Gives the errno of the first sync
  // that failed, 0 when none did or no thread runs. The caller closes the file only after
  // this.
  int Stop();

 private:
  static void* Main(void* self);
  void Run();

  std::mutex mutex_;
  std::condition_variable wake_;
  bool pending_ = false;
  bool stopping_ = false;
  int failedErrno_ = 0;
  int fd_ = -1;
  bool running_ = false;
  pthread_t worker_{};
};

}  // namespace catalox
