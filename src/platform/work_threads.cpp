#include "platform/work_threads.h"

#include <malloc.h>
#include <pthread.h>

#include <vector>

namespace catalox {
namespace {

struct Part {
  const std::function<void(unsigned)>* work;
  unsigned n;
};

void* RunPart(void* part) {
  const Part& p = *static_cast<const Part*>(part);
  (*p.work)(p.n);
  return nullptr;
}

}  // namespace

void RunAtOnce(unsigned count, const std::function<void(unsigned)>& work) {
  // The threads allocate from the program's one heap rather than from heaps of their own:
  // what they free then serves the rest of the run, and memory stays small.
  mallopt(M_ARENA_MAX, 1);
  std::vector<Part> parts;
  parts.reserve(count);
  for (unsigned n = 0; n < count; ++n) parts.push_back({&work, n});
  std::vector<pthread_t> threads(count);
  std::vector<bool> started(count, false);
  for (unsigned n = 1; n < count; ++n) started[n] = pthread_create(&threads[n], nullptr, RunPart, &parts[n]) == 0;
  if (count > 0) work(0);
  for (unsigned n = 1; n < count; ++n) {
    if (started[n]) {
      pthread_join(threads[n], nullptr);
    } else {
      work(n);
    }
  }
}

}  // namespace catalox
