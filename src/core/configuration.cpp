#include "core/configuration.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

#include "model/cp437.h"
#include "model/dates.h"
#include "platform/files.h"
#include "model/keys.h"
#include "model/number_format.h"
#include "model/text_lines.h"
#include "ui/prompts.h"

namespace catalox {
namespace {

constexpr const char* kShortFileText = "KRB11.CNF needs six lines";

// The file's first six lines, or what went wrong: the screen's text, and the file's name
// with the system's reason for the log.
struct ConfigurationRead {
  std::vector<std::string> lines;
  std::string errorText;
  std::string logText;
};

ConfigurationRead Failure(std::string errorText, const std::string& name, std::string_view reason) {
  return {{}, std::move(errorText), name + ": " + std::string(reason)};
}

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
    const DosError error = ErrorFromErrno(errno);
    return Failure(DosErrorText(error.Code()), path, SystemReason(error));
  }
  std::string bytes;
  LineEndCounter counter;
  char chunk[4096];
  while (!counter.complete) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const DosError error = ErrorFromErrno(errno);
      ::close(fd);
      return Failure(DosErrorText(error.Code()), path, SystemReason(error));
    }
    if (n == 0) break;
    bytes.append(chunk, static_cast<std::size_t>(n));
    counter.Add(std::string_view(chunk, static_cast<std::size_t>(n)));
  }
  ::close(fd);
  result.lines = TextLines(bytes, kConfigurationLines);
  if (result.lines.size() < kConfigurationLines)
    return Failure(kShortFileText, path, "needs six lines, has " + std::to_string(result.lines.size()));
  return result;
}

ConfigurationRead ReadConfigurationFile() {
  DosError error;
  const std::optional<std::string> path = ResolveFileName(kConfigurationName, error);
  if (path) return ReadFirstLines(*path);
  const std::string text = error.Flag() ? DosErrorText(error.Code()) : std::string("File not found");
  const std::string problem = ReadProblem(kConfigurationName);
  return Failure(text, kConfigurationName, problem.empty() ? text : problem);
}

// The error window with the blinking text and, when an operator can press it, the Esc
// prompt: the run waits for Esc, then puts the screen back. Without a keyboard the status
// row names the error alone.
void ShowConfigurationError(TextScreen& screen, Host& host, WindowStack& windows,
                            std::string_view text) {
  constexpr int kErrorWindow = 2;
  ShowErrorWindow(windows, screen, kErrorWindow, 11, text);
  if (!host.HasKeyboard()) {
    ShowStatusText(screen, "Error with Configuration File!");
    return;
  }
  ShowStatusText(screen, "Error with Configuration File!   Press <ESC> to Exit...");
  WaitForKey(host, keys::Esc);
  windows.Close(screen, kErrorWindow);
}

// True when the text holds a number where the number is read: after blanks, tabs and line
// feeds, an optional sign, then a digit, or a decimal point and a digit.
bool HoldsNumber(std::string_view text) {
  std::size_t at = text.find_first_not_of(" \t\n");
  if (at == std::string_view::npos) return false;
  if (text[at] == '+' || text[at] == '-') ++at;
  if (at < text.size() && text[at] == '.') ++at;
  return at < text.size() && text[at] >= '0' && text[at] <= '9';
}

// The text of a setting for the log: its code page 437 characters as UTF-8, in quotes, cut
// after 40 of them.
std::string QuotedSetting(std::string_view text) {
  constexpr std::size_t kShown = 40;
  std::string quoted = "\"";
  for (const char c : text.substr(0, kShown)) AppendUtf8(quoted, Cp437ToUnicode(static_cast<std::uint8_t>(c)));
  return quoted + (text.size() > kShown ? "...\"" : "\"");
}

// A warning for a number line that holds no number or a negative one; the value stands as
// read.
void WarnOfNumberLine(Host& host, std::string_view file, int line, std::string_view text,
                      std::string_view meaning) {
  const std::int32_t value = SettingNumber(text);
  std::string fault;
  if (!HoldsNumber(text)) {
    fault = "holds no number";
  } else if (value < 0) {
    fault = "is a negative number";
  } else {
    return;
  }
  host.Log(std::string(file) + ":" + std::to_string(line) + ": warning: " + QuotedSetting(text) + " (" +
           std::string(meaning) + ") " + fault + ": read as " + std::to_string(value));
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
    host.Log(read.logText);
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
  WarnOfNumberLine(host, kConfigurationName, 5, s.uploadDaysText, "the days an upload counts as recent");
  WarnOfNumberLine(host, kConfigurationName, 6, s.readDelayText, "the pause after each line read");
  return s;
}

}  // namespace catalox
