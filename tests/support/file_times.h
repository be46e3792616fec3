// Setting a test file's time of last change to a date and time of the local time zone, as a
// sysop's directory listing would show it; and a time zone set for one test.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace catalox::testing {

// False when the file's time cannot be set. With AT_SYMLINK_NOFOLLOW as flags, a symbolic
// link's own time is set.
inline bool SetLocalChangeTime(const std::string& path, int year, int month, int day, int hour = 12,
                               int minute = 0, int flags = 0) {
  std::tm local{};
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = hour;
  local.tm_min = minute;
  local.tm_isdst = -1;
  const std::time_t when = std::mktime(&local);
  const timespec times[2] = {{when, 0}, {when, 0}};
  return utimensat(AT_FDCWD, path.c_str(), times, flags) == 0;
}

// TZ set (and the C library told) while the object lives, then put back.
class TimeZone {
 public:
  explicit TimeZone(const char* zone) {
    if (const char* was = std::getenv("TZ")) previous_ = was;
    setenv("TZ", zone, 1);
    tzset();
  }
  ~TimeZone() {
    if (previous_)
      setenv("TZ", previous_->c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }
  TimeZone(const TimeZone&) = delete;
  TimeZone& operator=(const TimeZone&) = delete;

 private:
  std::optional<std::string> previous_;
};

}  // namespace catalox::testing
