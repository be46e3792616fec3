// KRB11.CNF: the six settings read by position, and the numbers derived from them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "listing/list_model.h"
#include "model/settings.h"
#include "model/host.h"
#include "model/text_screen.h"
#include "ui/window_stack.h"

namespace catalox {

enum class ConfigurationMode : int { Interactive = 0, Batch = 1 };

// The numeric value of a setting: the number read from the text, rounded half to even and
// held within -32768..32767.
std::int32_t SettingNumber(std::string_view text);

// uploadDays, readDelayTicks, todayDay (today as MM-DD-YYYY) and cutoffDay.
void DeriveSettingNumbers(Settings& settings, const DateTime& today);

// Reads KRB11.CNF from the working directory and derives the numbers. When the file is
// missing, unreadable or short, the error window and the status row say so, the host's log
// names the file and the system's reason, the run waits for Esc (only with a keyboard, and
// not once a stop is requested), and nothing is returned. In interactive mode the status row
// first shows that the file is being read. Without a keyboard the error stays on the screen,
// so that the run's last screen tells why it ended, and no key is asked for. Line 5 or 6
// with no number in it, or with a negative one, is read as the rules say, with a warning in
// the log that names the line and its text.
std::optional<Settings> ReadConfiguration(TextScreen& screen, Host& host, WindowStack& windows,
                                          ConfigurationMode mode);

}  // namespace catalox
