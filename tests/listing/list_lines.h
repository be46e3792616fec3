// Building master-list lines and files for the tests.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <random>
#include <string>
#include <vector>

namespace catalox::testing {

// A file line: name in columns 1-12, the size field right-aligned in 13-21, two blanks, the
// date in 24-31, a blank, the description from column 33.
inline std::string FileLine(std::string name, std::string size, std::string date, std::string description) {
  name.resize(12, ' ');
  if (size.size() < 9) size.insert(0, 9 - size.size(), ' ');
  return name + size + "  " + date + " " + description;
}

// The lines joined, each ended by CR LF.
inline std::string CrLfFile(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

// Eight head lines, then subjects of file lines (on line, OFFLINE, recent or not, some with
// description lines), each closed by a blank line; `hazards` go in at their places.
struct Hazard {
  std::size_t beforeSubject;
  std::string bytes;
};

// From subject `offlineFrom` on, every file is OFFLINE.
inline std::string BusyList(int subjects, const std::vector<Hazard>& hazards, int offlineFrom = 0) {
  std::mt19937 random(26);
  std::vector<std::string> lines = {"", "  The Board", "", "", "", "  All Its Files  ", std::string(60, '='), ""};
  std::string bytes = CrLfFile(lines);
  for (int s = 1; s <= subjects; ++s) {
    for (const Hazard& hazard : hazards)
      if (hazard.beforeSubject == static_cast<std::size_t>(s)) bytes += hazard.bytes;
    lines = {"Subject " + std::to_string(s)};
    const int files = 5 + static_cast<int>(random() % 40);
    for (int f = 0; f < files; ++f) {
      const bool offline = random() % 10 == 0 || (offlineFrom > 0 && s >= offlineFrom);
      const std::string date = random() % 4 == 0 ? "07/0" + std::to_string(1 + random() % 9) + "/90" : "01/15/89";
      lines.push_back(FileLine("F" + std::to_string(s) + "_" + std::to_string(f) + ".ZIP",
                               offline ? "OFFLINE" : std::to_string(1 + random() % 900000), date,
                               "A file of subject " + std::to_string(s)));
      if (random() % 8 == 0) lines.push_back(std::string(32, ' ') + "| more about it");
    }
    lines.push_back("");
    bytes += CrLfFile(lines);
  }
  return bytes + "  123 Files, 4567 Bytes In Database\r\n";
}

}  // namespace catalox::testing
