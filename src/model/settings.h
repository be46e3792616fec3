// The settings of KRB11.CNF: the file's name, its six lines read by position from its bytes,
// and the numbers derived from them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace catalox {

inline constexpr const char* kConfigurationName = "KRB11.CNF";
inline constexpr std::size_t kConfigurationLines = 6;
// The most of the file that is read: far more than six lines of settings can need.
inline constexpr std::size_t kConfigurationByteLimit = std::size_t{1} << 20;

// The six lines of KRB11.CNF and the numbers derived from them.
struct Settings {
  std::string headerLine1;
  std::string headerLine2;
  std::string listPatternDefault;
  std::string listNameDefault;
  std::string uploadDaysText;
  std::string readDelayText;
  std::int32_t uploadDays = 0;
  std::int32_t readDelayTicks = 0;
  std::int32_t todayDay = 0;
  std::int32_t cutoffDay = 0;
};

// The file read by position: its first six lines (a line ends at CR LF, LF or CR, which is not
// part of it) are the six texts in their order; a line the file lacks is empty. The numbers are
// left for the caller to derive.
struct ParsedConfiguration {
  Settings settings;
  std::size_t lines = 0;  // how many of the six lines the file has
};
ParsedConfiguration ParseConfiguration(std::string_view bytes);

}  // namespace catalox
