/*
 * Builds the complete line in memory, then hands it to stderr with one fwrite.
 */
#include "platform/sysop_log.h"

#include <cstdio>

namespace catalox {

std::string SysopLogLine(std::string_view message) {
  std::string line = "catalox: ";
  for (const char c : message) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 32 || byte == 127) {
      line += '^';
      // Flipping bit 6 gives the caret character: ESC (27) becomes 91, '[', and DEL (127) becomes
      // 63, '?'.
      line += static_cast<char>(byte ^ 0x40);
    } else {
      line += c;
    }
  }
  line += '\n';
  return line;
}

void WriteSysopLog(std::string_view message) {
  const std::string line = SysopLogLine(message);
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
}

}  // namespace catalox
