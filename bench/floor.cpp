// The floor of a batch run: only the system calls and bytes moved that a run with the same
// letters cannot do without, for bench/run to time in the same pairs as Catalox.
//
//   catalox_bench_floor LIST S|L|LDNS
//
// Reads the whole list on as many threads as the processors it may use (at most eight), in
// 32 KiB reads, looking at every line end; then for L writes the list again beside it as
// FLOOR.$$$ in writes of 256 KiB, its written part sent on to the disk by a second thread,
// and renames it over the last run's; for S, and for LDNS after L, writes the small listings
// (the two subject bulletins, and for LDNS the four upload bulletins too, of the sizes the
// benchmark's run writes), each under a temporary name renamed over the last run's.
#include <fcntl.h>
#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

constexpr std::size_t kRead = 32 * 1024;
constexpr std::size_t kWrite = 256 * 1024;
constexpr off_t kSendStep = 8 << 20;

// Lines in [from, to) of the file: every CR found.
long CountLines(int fd, off_t from, off_t to) {
  std::vector<char> buffer(kRead);
  long lines = 0;
  for (off_t at = from; at < to;) {
    const ssize_t n = pread(fd, buffer.data(), std::min<off_t>(kRead, to - at), at);
    if (n <= 0) break;
    for (const char* p = buffer.data(); (p = static_cast<const char*>(std::memchr(p, '\r', buffer.data() + n - p)));
         ++p)
      ++lines;
    at += n;
  }
  return lines;
}

bool Replace(const std::string& temporary, const std::string& name) {
  return std::rename(temporary.c_str(), name.c_str()) == 0;
}

// The list again as FLOOR.$$$, with a head of the size the benchmark's new list has.
bool WriteNewList(int list, off_t size) {
  const std::string temporary = ".FLOOR.$$$.tmp";
  const int out = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (out < 0) return false;
  std::vector<char> buffer(kWrite, ' ');
  std::atomic<off_t> written = 35000;
  std::atomic<bool> done = false;
  std::thread sender([&] {
    off_t sent = 0;
    while (!done) {
      if (written - sent >= kSendStep) {
        const off_t to = written;
        sync_file_range(out, sent, to - sent, SYNC_FILE_RANGE_WRITE);
        sent = to;
      } else {
        usleep(200);
      }
    }
  });
  bool ok = write(out, buffer.data(), 35000) == 35000;
  for (off_t at = 0; ok && at < size;) {
    const ssize_t n = pread(list, buffer.data(), kWrite, at);
    if (n <= 0) break;
    ok = write(out, buffer.data(), static_cast<std::size_t>(n)) == n;
    at += n;
    written += n;
  }
  done = true;
  sender.join();
  return close(out) == 0 && ok && Replace(temporary, "FLOOR.$$$");
}

bool WriteSmall(const std::string& name, std::size_t bytes) {
  const std::string temporary = "." + name + ".tmp";
  const std::string text(bytes, 'b');
  const int out = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (out < 0) return false;
  const bool ok = write(out, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  return close(out) == 0 && ok && Replace(temporary, name);
}

unsigned Threads() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) != 0) return 1;
  return static_cast<unsigned>(std::clamp(CPU_COUNT(&set), 1, 8));
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view mode = argc == 3 ? argv[2] : "";
  if (mode != "S" && mode != "L" && mode != "LDNS") {
    std::fprintf(stderr, "usage: catalox_bench_floor LIST S|L|LDNS\n");
    return 2;
  }
  const int list = open(argv[1], O_RDONLY | O_CLOEXEC);
  struct stat st {};
  if (list < 0 || fstat(list, &st) != 0) return 1;
  const unsigned threads = Threads();
  std::vector<long> lines(threads);
  std::vector<std::thread> readers;
  for (unsigned t = 1; t < threads; ++t)
    readers.emplace_back([&, t] { lines[t] = CountLines(list, st.st_size * t / threads, st.st_size * (t + 1) / threads); });
  lines[0] = CountLines(list, 0, st.st_size / threads);
  for (std::thread& reader : readers) reader.join();
  bool ok = true;
  if (mode != "S") ok = WriteNewList(list, st.st_size);
  const std::vector<std::pair<std::string, std::size_t>> small =
      mode == "S" ? std::vector<std::pair<std::string, std::size_t>>{{"FLOORBLT.SBJ", 61146}, {"FLOORBLTG.SBJ", 95667}}
                  : std::vector<std::pair<std::string, std::size_t>>{
                        {"FLOORBLT.ULD", 368601}, {"FLOORBLTG.ULD", 496831}, {"FLOORBLT.ULN", 368601},
                        {"FLOORBLTG.ULN", 496831}, {"FLOORBLT.SBJ", 61146}, {"FLOORBLTG.SBJ", 95667}};
  if (mode != "L")
    for (const auto& [name, bytes] : small) ok = ok && WriteSmall(name, bytes);
  long total = 0;
  for (long n : lines) total += n;
  return ok && total > 0 ? 0 : 1;
}
