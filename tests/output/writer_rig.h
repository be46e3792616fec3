// A whole writer setting for one test: a temporary working directory, a scripted host with
// a fixed date, the settings, and the tables filled by reading a master list there.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "listing/master_list_reader.h"
#include "output/writers.h"
#include "support/dates.h"
#include "support/scripted_host.h"
#include "support/temp_directory.h"

namespace catalox::testing {

// 30 June 1995, 10:00; uploads count from 31 May 1995 on.
inline constexpr DateTime kToday{1995, 6, 30, 10, 0, 0};

class WriterTest : public TempDirectoryTest {
 protected:
  WriterTest() : host(kToday) {
    host.AttachScreen(screen);
    settings.headerLine1 = "The Example Board BBS";
    settings.headerLine2 = "  (555) 010-1234   24 hours   28800 baud  ";
    settings.uploadDaysText = " 30";
    settings.uploadDays = 30;
    settings.todayDay = DateToDayNumber("06/30/95");
    settings.cutoffDay = settings.todayDay - settings.uploadDays;
  }

  WriterContext Context() {
    return WriterContext{screen, host, windows, settings, tables, listFileName, spinnerTick};
  }

  // Writes the master list under listFileName and reads it in batch mode.
  void ReadList(std::string_view bytes) {
    MakeFile(listFileName, std::string(bytes));
    ReadContext context{screen, host, windows, tables, settings, listFileName};
    DosError error;
    ASSERT_EQ(ReadMasterListBatch(context, error), ReadOutcome::Read);
  }

  // The lines of a listing file, split at CR LF (the last, empty piece after the final line
  // end is not a line).
  static std::vector<std::string> Lines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
      lines.push_back(bytes.substr(start, end - start));
    if (start < bytes.size()) lines.push_back(bytes.substr(start));
    return lines;
  }

  ScriptedHost host;
  TextScreen screen;
  WindowManager windows;
  Settings settings;
  ListTables tables;
  std::string listFileName = "MASTER.LST";
  int spinnerTick = 0;
};

// A file line: name in columns 1-12, size right-aligned in 13-21, date in 24-31, description
// from 33.
inline std::string FileLine(std::string name, std::string size, std::string date,
                            std::string description) {
  name.resize(12, ' ');
  if (size.size() < 9) size.insert(0, 9 - size.size(), ' ');
  return name + size + "  " + date + " " + description;
}

// The lines joined, each ended by CR LF.
inline std::string CrLfFile(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

}  // namespace catalox::testing
