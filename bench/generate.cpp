// Writes a large, realistic master list for timing runs: eight head lines, some hundreds of
// subjects of file lines (on line and OFFLINE, some with continuation lines), a blank line
// closing each subject and the board's totals line, all with CR LF ends. The same seed
// always gives the same list for the same day.
//
//   catalox_bench_generate OUTPUT LINES SEED [MM/DD/YYYY]
//
// Dates are spread over the twenty years before the given day (today when none is given);
// about one file in two hundred lies within the last thirty days, so a days setting of 30
// gives some thousands of recent uploads in a list of a million lines.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <random>
#include <string>

namespace {

using Days = std::chrono::sys_days;

struct Random {
  explicit Random(std::uint64_t seed) : engine(seed) {}
  // A number from 0 to n - 1; the same on every platform for the same seed.
  std::uint64_t Below(std::uint64_t n) { return engine() % n; }
  bool Chance(std::uint64_t perThousand) { return Below(1000) < perThousand; }
  std::mt19937_64 engine;
};

const char* const kWords[] = {
    "archive", "board",  "door",    "utility", "game",     "modem",   "driver",  "editor",
    "viewer",  "source", "shell",   "menu",    "protocol", "network", "text",    "graphics",
    "sound",   "update", "patch",   "demo",    "toolkit",  "library", "fonts",   "printer",
    "disk",    "backup", "virus",   "scanner", "compiler", "basic",   "pascal",  "assembler",
    "chess",   "puzzle", "trivia",  "weather", "ham",      "radio",   "finance", "recipes"};
const char* const kSuffixes[] = {".ZIP", ".ARJ", ".LZH", ".EXE", ".TXT", ".GIF", ".RAR"};

std::string Word(Random& random) { return kWords[random.Below(std::size(kWords))]; }

std::string FileName(Random& random) {
  std::string name;
  const std::uint64_t length = 3 + random.Below(6);
  for (std::uint64_t i = 0; i < length; ++i) {
    const std::uint64_t pick = random.Below(36);
    name += static_cast<char>(pick < 26 ? 'A' + pick : '0' + (pick - 26));
  }
  return name + kSuffixes[random.Below(std::size(kSuffixes))];
}

std::string Padded(std::string text, std::size_t width, bool right) {
  if (text.size() >= width) return text;
  const std::string fill(width - text.size(), ' ');
  return right ? fill + text : text + fill;
}

std::string DateText(Days day) {
  const std::chrono::year_month_day ymd{day};
  char text[16];
  std::snprintf(text, sizeof text, "%02u/%02u/%02d", static_cast<unsigned>(ymd.month()),
                static_cast<unsigned>(ymd.day()), static_cast<int>(ymd.year()) % 100);
  return text;
}

// A description that fills the line to about 78 characters.
std::string Description(Random& random) {
  std::string text = Word(random);
  text[0] = static_cast<char>(text[0] - 'a' + 'A');
  const std::size_t target = 34 + random.Below(18);
  while (text.size() < target) text += " " + Word(random);
  return text;
}

std::string FileLine(Random& random, Days today) {
  const std::string name = Padded(FileName(random), 12, false);
  const std::int64_t age = random.Chance(5) ? static_cast<std::int64_t>(random.Below(30))
                                            : 30 + static_cast<std::int64_t>(random.Below(20 * 365));
  const std::string date = DateText(today - std::chrono::days{age});
  const std::string size = random.Chance(30) ? "  OFFLINE"
                                             : Padded(std::to_string(1000 + random.Below(4000000)), 9, true);
  return name + size + "  " + date + " " + Description(random);
}

std::string SubjectName(Random& random, int number) {
  std::string name = Word(random) + " & " + Word(random) + " " + std::to_string(number);
  name[0] = static_cast<char>(name[0] - 'a' + 'A');
  return name.substr(0, 33);
}

Days Today(int argc, char** argv) {
  if (argc > 4) {
    unsigned month = 0, day = 0;
    int year = 0;
    if (std::sscanf(argv[4], "%u/%u/%d", &month, &day, &year) == 3)
      return Days{std::chrono::year{year} / std::chrono::month{month} / std::chrono::day{day}};
  }
  return std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::cerr << "usage: catalox_bench_generate OUTPUT LINES SEED [MM/DD/YYYY]\n";
    return 2;
  }
  const long long lines = std::atoll(argv[2]);
  Random random(std::strtoull(argv[3], nullptr, 10));
  const Days today = Today(argc, argv);
  std::ofstream out(argv[1], std::ios::binary);
  if (!out) {
    std::cerr << "cannot create " << argv[1] << "\n";
    return 1;
  }
  long long written = 0;
  auto line = [&](const std::string& text) {
    out << text << "\r\n";
    ++written;
  };
  line("                         T H E   B E N C H M A R K   B B S");
  line("          Node 1 (555) 010-2400  *  Node 2 (555) 010-9600  *  Node 3 ISDN");
  line("");
  line("       Sysop: A. Benchmark  *  On line since 1989  *  Files for every taste");
  line("");
  line("                  Complete Master List of Downloadable Files");
  line(" " + std::string(78, '='));
  line("");
  long long files = 0;
  long long bytes = 0;
  int subject = 0;
  // About 2,500 lines a subject: some hundreds of subjects in a million lines.
  while (written < lines - 2) {
    line(SubjectName(random, ++subject));
    const long long length = 500 + static_cast<long long>(random.Below(4000));
    for (long long i = 0; i < length && written < lines - 3; ++i) {
      const std::string file = FileLine(random, today);
      line(file);
      ++files;
      bytes += std::atoll(file.substr(12, 9).c_str());
      if (random.Chance(50)) line(std::string(32, ' ') + "| " + Description(random));
    }
    line("");
  }
  // The count with its thousands comma, as boards write it.
  std::string count = std::to_string(files);
  for (std::size_t at = count.size(); at > 3; at -= 3) count.insert(at - 3, ",");
  line(Padded(count, 7, true) + " Files, " + std::to_string(bytes) + " Bytes In Database");
  return out ? 0 : 1;
}
