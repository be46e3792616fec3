/*
 * Puts the upload table in the wanted order, then writes it as a plain and a coloured bulletin.
 * WriteUploadBulletinFiles runs the steps: SortUploads reorders the shared table in place,
 * ListedUploads then takes a view of it with the count and bytes, and both writers print from that
 * one view. The sort must therefore come first, and the table must stay untouched until both files
 * are done. Entries holding no upload may stand in the listed range; they are passed over in the
 * totals and in the output alike.
 */
#include "output/upload_bulletins.h"

#include <algorithm>
#include <cstring>
#include <span>
#include <vector>

#include "listing/line_class.h"
#include "output/ansi_colours.h"
#include "output/listing_names.h"
#include "output/writer_presentation.h"
#include "model/dates.h"
#include "model/number_format.h"
#include "model/record_sort.h"
#include "model/text_layout.h"
#include "ui/status_rows.h"

namespace catalox {
namespace {

using C = AnsiColour;

// Every byte of the line is 0: the first one is, and each equals the one after it.
bool EmptyUpload(const UploadEntry& entry) {
  const std::string& line = entry.line;
  // The empty string is answered first, because size() - 1 would wrap around for it. For 3 bytes
  // the comparison sets bytes 0-1 against bytes 1-2; a single zero byte compares nothing and
  // counts as empty. A line of blanks is not empty.
  return line.empty() || (line[0] == '\0' && std::memcmp(line.data(), line.data() + 1, line.size() - 1) == 0);
}

std::size_t UsedUploads(const ListTables& tables) {
  // Keeps the count within 0 and the table's size, so spans built from it cannot run past the
  // entries; a negative count gives 0.
  return std::min(static_cast<std::size_t>(std::max(tables.totals.uploadCount, 0)),
                  tables.uploads.size());
}

SortKey<UploadEntry> NameKey() {
  return FieldKey(&UploadEntry::nameKey, TextKey(static_cast<int>(kNameKeyWidth)));
}

// uploadSortKeys: the day number newest first, then the name key A to Z.
std::vector<SortKey<UploadEntry>> UploadSortKeys() {
  return {FieldKey(&UploadEntry::dayNumber, KeyType::Int32, true), NameKey()};
}

// The entries that the by-date order sorts: the whole table of its first size, or every
// entry once more uploads than that are in use.
std::size_t DateSortCount(const ListTables& tables) {
  const std::size_t used = UsedUploads(tables);
  const std::size_t all = tables.uploads.size();
  // This range can reach past the entries in use. The min covers a table smaller than
  // kInitialUploads.
  return used <= kInitialUploads ? std::min(kInitialUploads, all) : all;
}

// What a bulletin lists: the entries of 1 to uploadCount that hold an upload.
struct UploadList {
  // Points into the table without owning it: sorting or resizing the table would change or
  // invalidate what is listed.
  std::span<const UploadEntry> entries;  // 1 to uploadCount; empty ones are passed over
  std::size_t count = 0;
  std::int64_t bytes = 0;
};

UploadList ListedUploads(const ListTables& tables) {
  UploadList list;
  list.entries = std::span<const UploadEntry>(tables.uploads.data(), UsedUploads(tables));
  for (const UploadEntry& entry : list.entries) {
    // An empty entry is skipped, not taken as the end, since uploads may follow it. The writers
    // apply the same test, so the count agrees with the lines printed.
    if (EmptyUpload(entry)) continue;
    ++list.count;
    list.bytes = AddSaturating(list.bytes, FileLineSize(entry.line));
  }
  return list;
}

std::string DaysLine(const Settings& settings) {
  // The setting goes in as text, without conversion: "30" gives "Recent Uploads (Last 30 Days)".
  return "Recent Uploads (Last " + settings.uploadDaysText + " Days)";
}

bool WritePlain(ListingFile& file, WriterView& view, const ListingInput& input, const UploadList& list,
                const std::string& heading, const std::string& date) {
  const Settings& settings = input.settings;
  file.Line("");
  file.Line(Centred(settings.headerLine1));
  file.Line(Centred(settings.headerLine2));
  file.Line("");
  file.Line(Centred("Recent Uploads Listing"));
  file.Line(Centred(heading));
  file.Line(Centred("Compiled  " + date));
  file.Line("");
  file.Line("");
  file.Line(DaysLine(settings));
  file.Line("");
  for (const UploadEntry& entry : list.entries) {
    // Checked for every entry, the empty ones included; a false return tells the caller that the
    // listing was broken off.
    if (!KeepGoing(view.host)) return false;
    if (!EmptyUpload(entry)) file.Line(TrimRightBlanks(entry.line));
  }
  file.Line(ThinRule(78));
  // Only a count of exactly 1 takes the singular, so a list without uploads still gets its closing
  // line, worded in the plural.
  const std::size_t count = list.count;
  file.Line(FormatInteger(static_cast<std::int64_t>(count), "####,") +
            (count == 1 ? " Total File,  Using " : " Total Files,  Using ") +
            FormatInteger(list.bytes, "##########,") + " Bytes");
  file.Line("");
  return true;
}

// The four ranges join without a gap and end at column 78. Text beyond that column appears in the
// plain bulletin only, which writes the whole line.
ColourLine ColourEntry(const UploadEntry& entry) {
  const std::string_view line = TrimRightBlanks(entry.line);
  ColourLine out;
  out.Add(C::Yellow, Columns(line, 1, 12))
      .Add(C::Green, Columns(line, 13, 21))
      .Add(C::White, Columns(line, 22, 32))
      .Add(C::Cyan, Columns(line, 33, 78));
  return out;
}

// Follows WritePlain line for line up to the totals, so a change to the layout belongs in both.
bool WriteColour(ListingFile& file, WriterView& view, const ListingInput& input, const UploadList& list,
                 const std::string& heading, const std::string& date) {
  const Settings& settings = input.settings;
  file.Line("");
  file.Line(ColourLine().Add(C::White, Centred(settings.headerLine1)).Ansi());
  file.Line(ColourLine().Add(C::Red, Centred(settings.headerLine2)).Ansi());
  file.Line("");
  file.Line(ColourLine().Add(C::Green, Centred("Recent Uploads Listing")).Ansi());
  file.Line(ColourLine().Add(C::Magenta, Centred(heading)).Ansi());
  file.Line(ColourLine().Add(C::Yellow, Centred("Compiled  " + date)).Ansi());
  file.Line("");
  file.Line(ColourLine().Add(C::White, DaysLine(settings)).Ansi());
  file.Line("");
  for (const UploadEntry& entry : list.entries) {
    if (!KeepGoing(view.host)) return false;
    if (!EmptyUpload(entry)) file.Line(ColourEntry(entry).Ansi());
  }
  file.Line(ColourLine().Add(C::Red, ThinRule(78)).Ansi());
  const std::size_t count = list.count;
  // Both wordings are 20 characters long here, so the byte count does not shift between one file
  // and several. The textless Reset piece comes last to end the colours on this line.
  file.Line(ColourLine()
                .Add(C::Green, FormatInteger(static_cast<std::int64_t>(count), "####,"))
                .Add(C::Cyan, count == 1 ? " Total File,  Using " : " Total Files, Using ")
                .Add(C::Green, FormatInteger(list.bytes, "##########,"))
                .Add(C::Cyan, " Bytes")
                .Add(C::Reset, "")
                .Ansi());
  return true;
}

}  // namespace

// Needs only the list's name and the order, so the batch path can call it before sorting.
// MASTER.LST by date gives MASTBLT.ULD and MASTBLTG.ULD.
UploadOrderTexts UploadTexts(std::string_view listFileName, UploadOrder order) {
  const std::string prefix = BulletinPrefix(listFileName);
  if (order == UploadOrder::ByName)
    return {{prefix + "BLT.ULN", prefix + "BLTG.ULN"}, "(Sorted by Name)"};
  return {{prefix + "BLT.ULD", prefix + "BLTG.ULD"}, "(Sorted by Date)"};
}

void SortUploads(ListTables& tables, UploadOrder order) {
  auto& uploads = tables.uploads;
  if (order == UploadOrder::ByName) {
    // Only the entries in use are sorted by name. Empty ones among them stay wherever their key
    // puts them, as the writers skip them.
    SortRecords(std::span<UploadEntry>(uploads.data(), UsedUploads(tables)),
                NameKey());
    return;
  }
  const std::span<UploadEntry> sorted(uploads.data(), DateSortCount(tables));
  // The listing reads just the first uploadCount entries, so an upload left behind empty ones
  // could fall outside it. With an empty entry of day 0, the days 9, 0, -2 become 9, -2, 0; being
  // stable, the partition keeps the key order among the uploads.
  SortRecordsByKeys(sorted, UploadSortKeys());
  // Uploads of day 0 or before sort behind the empty entries; they move up in front of them.
  std::stable_partition(sorted.begin(), sorted.end(),
                        [](const UploadEntry& entry) { return !EmptyUpload(entry); });
}

WriteOutcome WriteUploadBulletinFiles(WriterView& view, const ListingInput& input, UploadOrder order,
                                      const std::function<void()>& sorted,
                                      const std::function<void()>& plainWritten) {
  const UploadOrderTexts texts = UploadTexts(input.list.name, order);
  // The table is reached through a const input but is changed all the same, and it keeps this
  // order after the call.
  SortUploads(input.tables, order);
  sorted();
  const UploadList list = ListedUploads(input.tables);
  const std::string date = ShortDate(view.host.Now());
  return WriteBulletinPair(input.store, 
      texts.names, input.list.name,
      [&](ListingFile& file) { return WritePlain(file, view, input, list, texts.heading, date); },
      [&](ListingFile& file) { return WriteColour(file, view, input, list, texts.heading, date); },
      plainWritten);
}

WriteOutcome WriteUploadBulletinsBatch(WriterView& view, const ListingInput& input, UploadOrder order,
                                       BatchLog& log) {
  const UploadOrderTexts texts = UploadTexts(input.list.name, order);
  log.Centred("Sorting...");
  // Runs once the sort is over and replaces the "Sorting..." text, so the file names are announced
  // only when writing is about to begin.
  auto sorted = [&] {
    log.Clear();
    log.Centred("Writing Uploads " + texts.heading + " Lists: " + texts.names.plain + " & " + texts.names.colour);
    log.Advance();
  };
  return WriteUploadBulletinFiles(view, input, order, sorted, [] {});
}

WriteOutcome WriteUploadBulletinsInteractive(WriterView& view, const ListingInput& input, UploadOrder order) {
  MessageWindows windows(view.windows, view.screen);
  ShowStatusText(view.screen, "Sorting Files...");
  windows.Show({8, 25, 10, 57}, kWorkMessage, "Writing Uploads Lists to File");
  // The two callbacks mark the stages on screen: the status changes after the sort, and the first
  // window appears between the plain and the coloured file.
  WriteOutcome outcome = WriteUploadBulletinFiles(
      view, input, order, [&] { ShowStatusText(view.screen, "Writing..."); }, [&] { ShowAsciiWritten(windows); });
  FinishInteractive(view, windows, outcome, [&] {
    ShowAnsiWritten(windows);
    ShowEnterPrompt(view.screen, kScreenColumns);
  });
  return outcome;
}

}  // namespace catalox
