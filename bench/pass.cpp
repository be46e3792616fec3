// Times the batch reading of a master list on its own, as the batch run reads it (the list
// from the page cache, the headless host, the screen), and reports a reading's wall time and
// processor time in milliseconds: user time (the program's own work, on every thread) and
// system time (mostly the kernel's reads).
//
//   catalox_bench_pass LIST RUNS [THREADS | interactive]
//
// THREADS (default: as many as the processors the run may use, as a batch run reads) caps
// the threads the reading may share a large list out on; 1 reads it in one piece.
// "interactive" times the interactive reading instead, its dashboard and file view drawn
// on a screen that no terminal shows.
//
// The times are the process's over RUNS readings (after one to warm the cache), divided by
// RUNS, so that the clock ticks they are counted in are small beside them.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "reading_screens/master_list_reader.h"
#include "model/text_screen.h"
#include "platform/headless_host.h"

namespace {

double Seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; }

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: catalox_bench_pass LIST RUNS [THREADS]\n");
    return 2;
  }
  const int runs = std::atoi(argv[2]);
  catalox::HeadlessHost host;
  const catalox::ListSource list{argv[1], std::nullopt};
  catalox::ReadSettings settings = catalox::ReadSettingsOf(catalox::Settings{});
  const bool interactive = argc == 4 && std::string_view(argv[3]) == "interactive";
  if (argc == 4 && !interactive) settings.sharing.threads = static_cast<unsigned>(std::atoi(argv[3]));
  auto read = [&] {
    catalox::TextScreen screen;
    catalox::WindowStack windows;
    const catalox::MasterListRead result =
        interactive ? catalox::ReadMasterListInteractive(screen, host, windows, list, settings)
                    : catalox::ReadMasterListBatch(screen, host, list, settings);
    if (result.outcome != catalox::ReadOutcome::Read) {
      std::fprintf(stderr, "catalox_bench_pass: %s could not be read\n", argv[1]);
      std::exit(1);
    }
  };
  read();
  rusage before{};
  getrusage(RUSAGE_SELF, &before);
  const auto start = std::chrono::steady_clock::now();
  for (int run = 0; run < runs; ++run) read();
  const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
  rusage after{};
  getrusage(RUSAGE_SELF, &after);
  const double user = Seconds(after.ru_utime) - Seconds(before.ru_utime);
  const double system = Seconds(after.ru_stime) - Seconds(before.ru_stime);
  std::printf("wall %.2f user %.2f system %.2f\n", wall.count() * 1000 / runs, user * 1000 / runs,
              system * 1000 / runs);
  return 0;
}
