#include "core/configuration.h"

#include <algorithm>
#include <cstdint>

#include "model/dates.h"
#include "model/keys.h"
#include "model/number_format.h"
#include "model/quoting.h"
#include "platform/disk_files.h"
#include "platform/files.h"
#include "ui/prompts.h"
#include "ui/status_rows.h"

namespace catalox {
namespace {

constexpr const char* kShortFileText = "KRB11.CNF needs six lines";
constexpr std::size_t kShownOfSetting = 40;  // characters of a setting's text that a warning shows

// The file's settings, or what went wrong: the screen's text, and the file's name with the
// system's reason for the log.
struct ConfigurationRead {
  Settings settings;
  std::string errorText;
  std::string logText;
};

ConfigurationRead Failure(std::string errorText, std::string logText) {
  return {{}, std::move(errorText), std::move(logText)};
}

ConfigurationRead Failure(const DosError& error) { return Failure(error.Text(), error.path + ": " + error.Reason()); }

ConfigurationRead ReadConfigurationFile() {
  const Expected<std::string> path = ResolveFileName(kConfigurationName);
  if (!path) return Failure(path.Error());
  const Expected<std::string> bytes = ReadFileBytes(*path, kConfigurationByteLimit);
  if (!bytes) return Failure(bytes.Error());
  ParsedConfiguration parsed = ParseConfiguration(*bytes);
  if (parsed.lines < kConfigurationLines)
    return Failure(kShortFileText, *path + ": needs six lines, has " + std::to_string(parsed.lines));
  return {std::move(parsed.settings), {}, {}};
}

// The error window with the blinking text and, when an operator can press it, the Esc
// prompt: the run waits for Esc, then puts the screen back. Without a keyboard the status
// row names the error alone.
void ShowConfigurationError(TextScreen& screen, Host& host, WindowStack& windows,
                            std::string_view text) {
  ScopedWindow window = ShowErrorWindow(windows, screen, kMessageWindow, 11, text);
  if (!host.HasKeyboard()) {
    ShowStatusText(screen, "Error with Configuration File!");
    window.LeaveOpen();
    return;
  }
  ShowStatusText(screen, "Error with Configuration File!   Press <ESC> to Exit...");
  WaitForKey(host, keys::Esc);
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
  host.Log(std::string(file) + ":" + std::to_string(line) + ": warning: " + QuotedCp437(text, kShownOfSetting) + " (" +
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
  Settings s = std::move(read.settings);
  DeriveSettingNumbers(s, host.Now());
  WarnOfNumberLine(host, kConfigurationName, 5, s.uploadDaysText, "the days an upload counts as recent");
  WarnOfNumberLine(host, kConfigurationName, 6, s.readDelayText, "the pause after each line read");
  return s;
}

}  // namespace catalox
