// A whole writer setting for one test: a scripted host with a fixed date, the settings, and
// the tables filled by reading a master list. The list and the listings stay in memory; a
// test of what happens on disk (renames, errors, a list that changes) calls UseDisk first,
// and then works in a temporary working directory.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "listing/list_lines.h"
#include "listing/quiet_reading.h"
#include "output/writers.h"
#include "platform/listing_store.h"
#include "model/dates.h"
#include "model/keys.h"
#include "support/screen_cells.h"
#include "support/scripted_host.h"
#include "support/temp_dir.h"

namespace catalox::testing {

// 30 June 1995, 10:00; uploads count from 31 May 1995 on.
inline constexpr DateTime kToday{1995, 6, 30, 10, 0, 0};

class WriterTest : public TempDirectoryTest {
 protected:
  explicit WriterTest(const DateTime& today = kToday) : host(today) {
    host.AttachScreen(screen);
    settings.headerLine1 = "The Example Board BBS";
    settings.headerLine2 = "  (555) 010-1234   24 hours   28800 baud  ";
    settings.uploadDaysText = " 30";
    settings.uploadDays = 30;
    settings.todayDay = DateToDayNumber("06/30/95");
    settings.cutoffDay = settings.todayDay - settings.uploadDays;
  }

  // The master list is read from, and the listings are written to, files on disk.
  void UseDisk() { onDisk_ = listingsOnDisk_ = true; }
  // The master list is a file on disk; the listings stay in memory.
  void UseDiskList() { onDisk_ = true; }

  WriterView View() { return WriterView{screen, host, windows, spinner}; }
  ListingInput Input() {
    source_ = ListSource{listFileName, onDisk_ ? std::nullopt : std::optional<std::string_view>(listBytes_)};
    ListingStore& store = listingsOnDisk_ ? static_cast<ListingStore&>(disk_) : memory_;
    return ListingInput{source_, settings, tables, newList, store};
  }

  // Keeps the master list as listFileName (a file, on disk) and reads it as the batch run
  // follows it, with nothing shown.
  void ReadList(std::string_view bytes) {
    listBytes_ = std::string(bytes);
    if (onDisk_) MakeFile(listFileName, listBytes_);
    MasterListRead read = ReadQuietly(Input().list, ReadSettingsOf(settings), host);
    ASSERT_EQ(read.outcome, ReadOutcome::Read);
    tables = std::move(read.tables);
    newList = std::move(read.newList);
  }

  // The listing of that name as written: from memory, or from the disk.
  std::string ReadFile(const std::string& name) const {
    if (listingsOnDisk_) return TempDirectoryTest::ReadFile(name);
    const auto found = memory_.files.find(name);
    return found == memory_.files.end() ? std::string() : found->second;
  }

  // A file of tests/output/fixtures, such as "board/MASTER.LST".
  static std::string FixtureFile(const std::string& name) {
    return TempDirectoryTest::ReadFile(std::string(CATALOX_SOURCE_DIR) + "/tests/output/fixtures/" + name);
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

  // At the first wait for a key, keeps the screen in atPrompt and answers with a key that
  // must be ignored and then Enter.
  void AnswerPromptWithEnter() {
    host.OnEmptyRead([this](ScriptedHost& h) {
      if (prompted) return;
      prompted = true;
      atPrompt = screen;
      h.QueueKey("x");
      h.QueueKey(keys::Enter);
    });
  }

  ScriptedHost host;
  TextScreen screen;
  TextScreen atPrompt;
  bool prompted = false;
  WindowStack windows;
  Settings settings;
  ListTables tables;
  NewListPlan newList;
  std::string listFileName = "MASTER.LST";
  Spinner spinner;

 private:
  bool onDisk_ = false;
  bool listingsOnDisk_ = false;
  std::string listBytes_;
  ListSource source_;
  MemoryStore memory_;
  DiskStore disk_;
};

// The text with its ANSI colour sequences removed.
inline std::string WithoutSequences(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\x1b') {
      out += text[i];
      continue;
    }
    i = text.find('m', i);
    if (i == std::string::npos) break;
  }
  return out;
}

// Something on every cell of rows 1 to 24, so that a window that is not put back shows.
inline void DrawBackdrop(TextScreen& screen) {
  for (int row = 1; row <= 24; ++row)
    for (int column = 1; column <= kScreenColumns; ++column)
      screen.At(row, column) = Cell{static_cast<std::uint8_t>('a' + (row + column) % 26),
                                    static_cast<std::uint8_t>(0x10 + row % 7)};
}

// True when rows first to last hold the same characters and attributes on both screens.
inline bool SameRows(const TextScreen& a, const TextScreen& b, int first, int last) {
  for (int row = first; row <= last; ++row)
    for (int column = 1; column <= kScreenColumns; ++column)
      if (!(a.At(row, column) == b.At(row, column))) return false;
  return true;
}

}  // namespace catalox::testing
