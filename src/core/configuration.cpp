#include "core/configuration.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

#include "model/dates.h"
#include "platform/files.h"
#include "model/keys.h"
#include "model/number_format.h"
#include "model/text_lines.h"
#include "ui/prompts.h"

namespace catalox {
namespace {

constexpr const char* kShortFileText = "KRB11.CNF needs six lines";

// The file's first six lines, or the text of what went wrong.
struct ConfigurationRead {
  std::vector<std::string> lines;
  std::string errorText;
};

// Counts line ends in the bytes read so far without going over them again; the count is
// known to be final once a byte follows the sixth (a CR may still be joined by its LF).
struct LineEndCounter {
  int ends = 0;
  bool afterCr = false;
  bool complete = false;

  void Add(std::string_view bytes) {
    for (char c : bytes) {
      if (ends >= kConfigurationLines) {
        complete = true;
        return;
      }
      if (c == '\r' || (c == '\n' && !afterCr)) ++ends;
      afterCr = c == '\r';
    }
  }
};

// Reads up to just past the sixth line end, or to the end of the file: a file of any size
// costs no more than its first lines.
ConfigurationRead ReadFirstLines(const std::string& path) {
  ConfigurationRead result;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    result.errorText = DosErrorText(ErrorNumberFromErrno(errno));
    return result;
  }
  std::string bytes;
  LineEndCounter counter;
  char chunk[4096];
  while (!counter.complete) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      result.errorText = DosErrorText(ErrorNumberFromErrno(errno));
      ::close(fd);
      return result;
    }
    if (n == 0) break;
    bytes.append(chunk, static_cast<std::size_t>(n));
    counter.Add(std::string_view(chunk, static_cast<std::size_t>(n)));
  }
  ::close(fd);
  result.lines = TextLines(bytes, kConfigurationLines);
  if (result.lines.size() < kConfigurationLines) result.errorText = kShortFileText;
  return result;
}

ConfigurationRead ReadConfigurationFile() {
  DosError error;
  const std::optional<std::string> path = ResolveFileName(kConfigurationName, error);
  if (!path) return {{}, error.Flag() ? DosErrorText(error.Code()) : std::string("File not found")};
  return ReadFirstLines(*path);
}

// The error window with the blinking text and the Esc prompt; waits for Esc when an
// operator can press it, then puts the screen back.
void ShowConfigurationError(TextScreen& screen, Host& host, WindowStack& windows,
                            std::string_view text) {
  constexpr int kErrorWindow = 2;
  ShowErrorWindow(windows, screen, kErrorWindow, 11, text);
  ShowStatusText(screen, "Error with Configuration File!   Press <ESC> to Exit...");
  if (!host.HasKeyboard()) return;
  WaitForKey(host, keys::Esc);
  windows.Close(screen, kErrorWindow);
}

}  // namespace

std::int32_t SettingNumber(std::string_view text) {
  const std::int64_t rounded = RoundHalfEven(NumberReadFrom(text));
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(rounded, -32768, 32767));
}

void DeriveSettingNumbers(Settings& settings, const DateTime& today) {
  settings.uploadDays = SettingNumber(settings.uploadDaysText);
  settings.readDelayTicks = SettingNumber(settings.readDelayText);
  settings.todayDay = DayNumberOf(today);
  settings.cutoffDay = settings.todayDay - settings.uploadDays;
}

std::optional<Settings> ReadConfiguration(TextScreen& screen, Host& host, WindowStack& windows,
                                          ConfigurationMode mode) {
  if (mode == ConfigurationMode::Interactive)
    ShowStatusText(screen, "Reading Configuration File...");
  ConfigurationRead read = ReadConfigurationFile();
  if (!read.errorText.empty()) {
    ShowConfigurationError(screen, host, windows, read.errorText);
    return std::nullopt;
  }
  Settings s;
  s.headerLine1 = std::move(read.lines[0]);
  s.headerLine2 = std::move(read.lines[1]);
  s.listPatternDefault = std::move(read.lines[2]);
  s.listNameDefault = std::move(read.lines[3]);
  s.uploadDaysText = std::move(read.lines[4]);
  s.readDelayText = std::move(read.lines[5]);
  DeriveSettingNumbers(s, host.Now());
  return s;
}

}  // namespace catalox
