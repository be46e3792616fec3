// A reading of the master list that shows nothing, for tests that want only its tables.
#pragma once

#include <cstdint>
#include <string_view>

#include "listing/master_list_read.h"

namespace catalox::testing {

// Follows as little as the batch reading does: the totals lines and the count of lines.
class QuietReading : public ReadingView {
 public:
  Following Follows() const override { return Following::TotalsLines; }
  void LineRead(const PassProgress& progress, const LineReader&) override { lines_ = progress.lineCount; }
  void LineHandled(std::string_view, LineClass, const PassProgress&, const ListTables&) override {}
  std::int64_t LinesRead() const override { return lines_; }

 private:
  std::int64_t lines_ = 0;
};

// The list read with no screen.
inline MasterListRead ReadQuietly(const ListSource& list, const ReadSettings& settings, Host& host) {
  QuietReading view;
  return ReadMasterList(list, settings, host, view);
}

}  // namespace catalox::testing
