/*
 * Runs the dialogue that settles which list file is read next. SelectInputFile repeats SelectOnce
 * until a pass ends in a choice or a cancellation. A pass edits a starting text, sends a name with
 * a wildcard through PickFromList, and has Refusal test the result by opening it. The passes share
 * the caller's context: listFileName holds the candidate, while currentListName keeps the name to
 * fall back on and takes the candidate only once it has been accepted.
 */
#include "listing/file_selection.h"

#include <algorithm>
#include <limits>
#include <span>

#include "listing/line_reader.h"
#include "model/keys.h"
#include "model/number_format.h"
#include "model/record_sort.h"
#include "model/text_layout.h"
#include "ui/prompts.h"
#include "ui/text_field.h"

namespace catalox {
namespace {

constexpr Rect kFieldWindow{5, 23, 7, 57};
constexpr int kFieldRow = 6;
constexpr int kFieldColumn = 43;
// Also the width of the name column in the pick list, where PickFromList cuts its items to compare
// names.
constexpr std::size_t kFieldWidth = 12;

// Again asks the loop in SelectInputFile for another pass; the other two end it, with the context
// already set for the caller.
enum class Step { Chosen, Cancelled, Again };

// "lists/a.txt" gives "a.txt"; a path without a slash comes back whole.
std::string BaseName(std::string_view path) {
  std::size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// The 12-column name of an entry: NAME.EXT as the directory shows it, or the real name cut
// with "~" when it has no 8.3 form.
std::string EntryName(const DirEntry& entry) {
  const std::string real = BaseName(entry.realName);
  const std::string dos = std::string(TrimRightBlanks(entry.name)) + "." +
                          std::string(TrimRightBlanks(entry.extension));
  // A real name without a dot, such as README, is compared with one added, because dos has its dot
  // even when the extension is blank.
  const bool fits = EqualFold(real, dos) ||
                    (real.find('.') == std::string::npos && EqualFold(real + ".", dos));
  if (fits) return dos;
  if (real.size() <= kFieldWidth) return real;
  // Eleven characters and the mark fill the 12 columns: "notes.backup2" becomes "notes.backu~".
  return real.substr(0, kFieldWidth - 1) + "~";
}

bool HasWildcard(std::string_view name) {
  return name.find_first_of("*?") != std::string_view::npos;
}

// Before any list has been chosen this also sets currentListName to the default name, so a
// cancellation in that state falls back on the default. The command line counts only if it holds a
// dot.
std::string StartingChoice(SelectionContext& c, std::string& currentListName) {
  if (c.listState != NoListYet) return c.settings.fileSpecDefault;
  currentListName = c.settings.listNameDefault;
  if (c.commandLine.find('.') != std::string::npos) return c.commandLine;
  if (!c.listFileName.empty()) return c.listFileName;
  return c.settings.fileSpecDefault;
}

// A text longer than the field is taken without editing; offered again after a refusal it
// would leave the operator no way to type, so later passes start with an empty field.
std::string StartingText(SelectionContext& c, std::string& currentListName, bool takeLongText) {
  std::string text = StartingChoice(c, currentListName);
  if (!takeLongText && text.size() > kFieldWidth) text.clear();
  return text;
}

// Shows the matching files sorted by name; false when the operator left with Escape.
bool PickFromList(SelectionContext& c, const std::string& currentListName) {
  DosError error;
  std::vector<DirEntry> entries;
  std::int64_t total = 0;
  ReadDirectory(c.listFileName, total, entries, std::numeric_limits<std::size_t>::max(), error);
  if (entries.empty()) return true;  // no match: the name goes on to the check and is refused
  // Sorted before the items are built, so that item i and entry i stay the same file; the pick
  // index is used on both.
  SortRecords(std::span<DirEntry>(entries), FieldKey(&DirEntry::name, TextKey(8)));
  std::vector<std::string> items;
  for (const DirEntry& entry : entries) items.push_back(PickListEntry(entry));
  // Moves the highlight to the current list, by its displayed or its real name. Without a match
  // pickIndex keeps its earlier value, which may lie beyond a shorter list.
  for (std::size_t i = 0; i < items.size(); ++i)
    if (EqualFold(TrimRightBlanks(std::string_view(items[i]).substr(0, kFieldWidth)),
                           currentListName) ||
        EqualFold(entries[i].realName, currentListName))
      c.pickIndex = static_cast<int>(i) + 1;
  ShowStatusText(c.screen, "Highlight desired file and press <Enter>...");
  ShowKeyHelp(c.screen);
  MoveCursor(c.screen, 9, CentreColumn(items.front()) - 1);
  int maxRow = 22;
  int action = 0;
  std::string key;
  VERTMENU(c.menu, c.screen, c.host, items, c.pickIndex, static_cast<int>(items.front().size()),
           maxRow, key, action, c.menuColours);
  // The index is 1-based and is checked against the entries before it is used to reach one.
  if (key != keys::Enter || c.pickIndex < 1 || c.pickIndex > static_cast<int>(entries.size()))
    return false;
  // The real name replaces the pattern, since the displayed one may be cut and would not open.
  c.listFileName = entries[static_cast<std::size_t>(c.pickIndex - 1)].realName;
  return true;
}

void ShowInputName(SelectionContext& c) {
  PrintAt(c.screen, std::string(kScreenColumns, '\xB1'), 2, 1, 7);
  const std::string text = " Input File:  " + c.listFileName + " ";
  PrintOnRow(c.screen, text, 2, CentreColumn(text), 112);
}

// Why the named file cannot be read as the list; empty when it can. A name that still holds
// a wildcard matched nothing when the pick list was made.
std::string Refusal(const std::string& name) {
  DosError error;
  // An error from the existence test is reported in its own words; a plain absence or a leftover
  // wildcard gives the general message.
  if (!FileExists(name, error) || error.Flag() || HasWildcard(name))
    return error.Flag() ? DosErrorText(error.Code()) : "File not found";
  // Opened only to see whether it can be; this reader is dropped on return.
  LineReader reader;
  if (!reader.Open(name, error)) return DosErrorText(error.Code());
  return {};
}

// Uses window 2, over the selection window 1, and closes it before returning, so the caller still
// has window 1 to close.
void Refuse(SelectionContext& c, const std::string& message) {
  ShowErrorWindow(c.windows, c.screen, 2, 13, message);
  ShowEnterPrompt(c.screen);
  WaitForEnter(c.host);
  CloseWindow(c.windows, c.screen, 2);
}

// One pass through the field. Window 1 is opened here, and each return closes it first, since the
// next pass opens it again.
Step SelectOnce(SelectionContext& c, std::string& currentListName, int& startStatus,
                bool takeLongText) {
  OpenWindow(c.windows, c.screen, 1, kFieldWindow, 13);
  PrintAt(c.screen, " File Selection: ", kFieldRow, 25, 14);
  ShowStatusText(c.screen, "Press <Enter> to pick from list... (Alt-C=Clear  Alt-R=Restore)");
  std::string text = StartingText(c, currentListName, takeLongText);
  MoveCursor(c.screen, kFieldRow, kFieldColumn);
  int exitCode = 0;
  TEXTIN(c.locks, c.screen, c.host, text, static_cast<int>(kFieldWidth), false, true, exitCode,
         112);
  // A stop request overrides whatever the field returned, so that it ends in the cancelling branch
  // and not in another pass.
  if (c.host.StopRequested()) exitCode = 2;
  if (exitCode == 1) {
    CloseWindow(c.windows, c.screen, 1);
    return Step::Again;
  }
  if (exitCode == 2) {
    // Tested before listState is overwritten below; afterwards it could no longer tell whether a
    // list had been chosen.
    if (c.listState == NoListYet) startStatus = 2;
    c.listFileName = currentListName;
    c.listState = SelectionCancelled;
    CloseWindow(c.windows, c.screen, 1);
    return Step::Cancelled;
  }
  // Blanks first, so that a short name leaves no remains of a longer one behind it.
  PrintAt(c.screen, std::string(kFieldWidth, ' '), kFieldRow, kFieldColumn, 112);
  PrintAt(c.screen, std::string_view(text).substr(0, kFieldWidth), kFieldRow, kFieldColumn, 112);
  // The whole text is kept, though only its first 12 characters were shown.
  c.listFileName = std::string(TrimRightBlanks(text));
  // Leaving the pick list starts a new pass without a refusal message.
  if (HasWildcard(c.listFileName) && !PickFromList(c, currentListName)) {
    CloseWindow(c.windows, c.screen, 1);
    return Step::Again;
  }
  ShowInputName(c);
  const std::string refusal = Refusal(c.listFileName);
  if (refusal.empty()) {
    // Only here does the candidate become the current list; a refused name leaves currentListName
    // as it was, ready for a later cancellation.
    c.listState = NewListChosen;
    currentListName = c.listFileName;
    CloseWindow(c.windows, c.screen, 1);
    return Step::Chosen;
  }
  Refuse(c, refusal);
  CloseWindow(c.windows, c.screen, 1);
  return Step::Again;
}

}  // namespace

std::string PickListEntry(const DirEntry& entry) {
  std::string out = FixedWidth(EntryName(entry), kFieldWidth);
  out += FormatInteger(entry.size, "#########");
  out += "  ";
  out += FixedWidth(entry.date, 8);
  return out;
}

void SelectInputFile(SelectionContext& context, std::string& currentListName, int& startStatus) {
  for (bool firstPass = true;; firstPass = false) {
    // Checked before each pass, so that no window opens once a stop is asked for; it leaves the
    // same state as a cancellation inside SelectOnce.
    if (context.host.StopRequested()) {
      if (context.listState == NoListYet) startStatus = 2;
      context.listFileName = currentListName;
      context.listState = SelectionCancelled;
      return;
    }
    // Without this limit a refused long name would be taken again on each pass, and the loop would
    // never reach the operator.
    const bool takeLongText = firstPass && !context.afterUnusableList;
    if (SelectOnce(context, currentListName, startStatus, takeLongText) != Step::Again) return;
  }
}

}  // namespace catalox
