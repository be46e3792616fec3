// The configuration file: arbitrary bytes as KRB11.CNF, read by ReadConfiguration in either
// mode, with and without a keyboard.
//
// Checked: the lines are the file's first six, cut at CR LF, LF or CR and holding no line
// end; the reading succeeds exactly when there are six; the settings are those lines and the
// numbers derived from them stay within their range; after an error the window is closed
// again once Esc is pressed, and stays on the screen without a keyboard.
#include <string>
#include <vector>

#include "core/configuration.h"
#include "core/program_state.h"
#include "fuzz_support.h"
#include "model/keys.h"
#include "model/text_lines.h"
#include "support/scripted_host.h"

namespace catalox::fuzz {
namespace {

// The lines lie one after the other in the file, each followed by a line end (the last one
// may instead end the file).
void CheckLines(std::string_view file, const std::vector<std::string>& lines) {
  Check(lines.size() <= kConfigurationLines, "at most six lines are read");
  std::size_t pos = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    Check(line.find_first_of("\r\n") == std::string::npos, "a line holds no line end");
    Check(file.substr(pos, line.size()) == line, "the lines are the file's, in order");
    pos += line.size();
    if (pos == file.size()) {
      Check(i + 1 == lines.size(), "nothing follows a line that ends the file");
      return;
    }
    Check(file[pos] == '\r' || file[pos] == '\n', "a line stops at a line end");
    pos += file.substr(pos, 2) == "\r\n" ? 2 : 1;
  }
  if (lines.size() < kConfigurationLines)
    Check(pos == file.size(), "fewer than six lines only when the file has no more");
}

bool SameRows(const TextScreen& a, const TextScreen& b, int first, int last) {
  for (int row = first; row <= last; ++row)
    for (int column = 1; column <= kScreenColumns; ++column)
      if (!(a.At(row, column) == b.At(row, column))) return false;
  return true;
}

void CheckSettings(const Settings& s, const std::vector<std::string>& lines) {
  Check(s.headerLine1 == lines[0] && s.headerLine2 == lines[1] && s.listPatternDefault == lines[2] &&
            s.listNameDefault == lines[3] && s.uploadDaysText == lines[4] &&
            s.readDelayText == lines[5],
        "the settings are the six lines");
  Check(s.uploadDays == SettingNumber(lines[4]) && s.readDelayTicks == SettingNumber(lines[5]),
        "the numbers are read from their lines");
  Check(s.uploadDays >= -32768 && s.uploadDays <= 32767, "the upload days stay in range");
  Check(s.readDelayTicks >= -32768 && s.readDelayTicks <= 32767, "the delay stays in range");
  Check(s.cutoffDay == s.todayDay - s.uploadDays, "the cutoff is today less the upload days");
}

}  // namespace
}  // namespace catalox::fuzz

// Input: one byte of flags (mode, keyboard), then the file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace catalox;
  using namespace catalox::fuzz;
  InputBytes input(data, size);
  const std::uint8_t flags = input.Byte();
  const std::string_view file = input.Rest();
  const auto mode = (flags & 1) ? ConfigurationMode::Batch : ConfigurationMode::Interactive;
  const bool keyboard = (flags & 2) != 0;

  const std::vector<std::string> lines = TextLines(file, kConfigurationLines);
  CheckLines(file, lines);

  const InWorkDirectory inWorkDirectory;
  Check(WriteWholeFile(kConfigurationName, file), "the file is written");
  ScriptedHost host;
  host.SetHasKeyboard(keyboard);
  host.SetIdleLimit(4);
  if (keyboard) host.QueueKeys({"x", keys::Enter, keys::Esc});
  ProgramState state(host);
  const TextScreen before = state.screen;
  const std::optional<Settings> settings =
      ReadConfiguration(state.screen, state.host, state.windows, mode);

  const bool complete = lines.size() == kConfigurationLines;
  Check(settings.has_value() == complete, "the reading succeeds exactly with six lines");
  if (settings) {
    CheckSettings(*settings, lines);
  } else if (keyboard) {
    Check(host.PendingKeys() == 0, "the error window waits for Esc");
    Check(SameRows(state.screen, before, 1, kScreenRows - 1), "Esc closes the error window");
  } else {
    Check(!SameRows(state.screen, before, 1, kScreenRows - 1), "without a keyboard the error stays");
  }
  return 0;
}
