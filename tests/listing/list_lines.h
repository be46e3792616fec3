// Building master-list lines and files for the tests.
#pragma once

#include <initializer_list>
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

}  // namespace catalox::testing
