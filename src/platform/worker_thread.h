// Threads for background file work. Each starts with every signal blocked, so that signals
// still reach the main thread alone and interrupt its waits as before.
#pragma once

#include <pthread.h>

namespace catalox {

// Starts body(argument) on a new thread; false when no thread can be started.
bool StartWorkerThread(pthread_t& thread, void* (*body)(void*), void* argument);

}  // namespace catalox
