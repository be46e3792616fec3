// Work shared out on threads of its own.
#pragma once

#include <functional>

namespace catalox {

// Runs work(n) for every n from 0 to count - 1 at once: work(0) on the calling thread, the
// others on threads of their own; returns when all have ended. A part whose thread cannot be
// started runs on the calling thread after work(0).
void RunAtOnce(unsigned count, const std::function<void(unsigned)>& work);

}  // namespace catalox
