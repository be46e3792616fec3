/*
 * Cuts the configuration bytes into lines and moves them by position into the text settings,
 * leaving the numeric fields at zero.
 */
#include "model/settings.h"

#include <vector>

#include "model/text_lines.h"

namespace catalox {

ParsedConfiguration ParseConfiguration(std::string_view bytes) {
  std::vector<std::string> lines = TextLines(bytes, kConfigurationLines);
  ParsedConfiguration parsed;
  parsed.lines = lines.size();
  // Pads after the count is taken, so that a two-line file reports 2 yet all six indexes below are
  // valid.
  lines.resize(kConfigurationLines);
  Settings& s = parsed.settings;
  s.headerLine1 = std::move(lines[0]);
  s.headerLine2 = std::move(lines[1]);
  s.listPatternDefault = std::move(lines[2]);
  s.listNameDefault = std::move(lines[3]);
  s.uploadDaysText = std::move(lines[4]);
  s.readDelayText = std::move(lines[5]);
  return parsed;
}

}  // namespace catalox
