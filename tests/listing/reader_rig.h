// Everything a reading needs, built in a temporary directory that is the working directory
// while the test runs, so that the list is named as an operator types it.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "listing/list_lines.h"
#include "listing/master_list_read.h"
#include "listing/quiet_reading.h"
#include "support/temp_dir.h"
#include "model/dates.h"
#include "support/scripted_host.h"

namespace catalox::testing {

class ReaderRig {
 public:
  ReaderRig() : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(dir.Root());
    settings.todayDay = DateToDayNumber("07/15/90");
    settings.cutoffDay = DateToDayNumber("06/15/90");
    host.AttachScreen(screen);
  }
  ~ReaderRig() { std::filesystem::current_path(previous_); }
  ReaderRig(const ReaderRig&) = delete;
  ReaderRig& operator=(const ReaderRig&) = delete;

  void WriteList(std::string_view bytes) { dir.Write(listFileName, bytes); }

  // Keeps the list and reads it with no screen, as the batch run follows it.
  ReadOutcome Batch(std::string_view bytes) {
    WriteList(bytes);
    return Keep(ReadQuietly(Source(), ReadSettingsOf(settings), host));
  }

  ListSource Source() const { return ListSource{listFileName, {}}; }

  // Keeps the tables and the error of a reading; gives how it ended.
  ReadOutcome Keep(MasterListRead read) {
    tables = std::move(read.tables);
    error = read.error;
    return read.outcome;
  }

  TempDir dir;
  ScriptedHost host;
  TextScreen screen;
  ListTables tables;
  Settings settings;
  std::string listFileName = "MASTER.LST";
  DosError error;

 private:
  std::filesystem::path previous_;
};

}  // namespace catalox::testing
