// Times the batch reading of a master list on its own, as the batch run reads it (the list
// from the page cache, the headless host, the screen), and reports its processor time a
// reading in milliseconds: user time (the program's own work) and system time (mostly the
// kernel's reads).
//
//   catalox_bench_pass LIST RUNS
//
// The times are the process's over RUNS readings (after one to warm the cache), divided by
// RUNS, so that the clock ticks they are counted in are small beside them.
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <optional>

#include "listing/master_list_reader.h"
#include "model/text_screen.h"
#include "platform/headless_host.h"

namespace {

double Seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; }

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: catalox_bench_pass LIST RUNS\n");
    return 2;
  }
  const int runs = std::atoi(argv[2]);
  catalox::HeadlessHost host;
  const catalox::ListSource list{argv[1], std::nullopt};
  catalox::ReadSettings settings;
  auto read = [&] {
    catalox::TextScreen screen;
    if (catalox::ReadMasterListBatch(screen, host, list, settings).outcome != catalox::ReadOutcome::Read) {
      std::fprintf(stderr, "catalox_bench_pass: %s could not be read\n", argv[1]);
      std::exit(1);
    }
  };
  read();
  rusage before{};
  getrusage(RUSAGE_SELF, &before);
  for (int run = 0; run < runs; ++run) read();
  rusage after{};
  getrusage(RUSAGE_SELF, &after);
  const double user = Seconds(after.ru_utime) - Seconds(before.ru_utime);
  const double system = Seconds(after.ru_stime) - Seconds(before.ru_stime);
  std::printf("%.2f %.2f\n", user * 1000 / runs, system * 1000 / runs);
  return 0;
}
