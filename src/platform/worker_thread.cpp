/*
 * Blocks the caller's signals just around pthread_create, because a new thread inherits the mask
 * of the thread that creates it.
 */
#include "platform/worker_thread.h"

#include <csignal>

namespace catalox {

bool StartWorkerThread(pthread_t& thread, void* (*body)(void*), void* argument) {
  sigset_t all;
  sigset_t previous;
  sigfillset(&all);
  pthread_sigmask(SIG_SETMASK, &all, &previous);
  const bool started = pthread_create(&thread, nullptr, body, argument) == 0;
  // Restored after a failed start too, or the caller would stay blocked.
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  return started;
}

}  // namespace catalox
