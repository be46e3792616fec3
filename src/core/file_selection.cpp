#include "core/file_selection.h"

#include <algorithm>
#include <limits>
#include <span>

#include "core/run_log.h"
#include "listing/line_reader.h"
#include "model/keys.h"
#include "model/number_format.h"
#include "model/record_sort.h"
#include "model/text_layout.h"
#include "ui/prompts.h"
#include "ui/status_rows.h"
#include "ui/text_field.h"
#include "ui/vertical_menu.h"

namespace catalox {
namespace {

constexpr Rect kFieldWindow{5, 23, 7, 57};
constexpr int kFieldRow = 6;
constexpr int kFieldColumn = 43;
constexpr std::size_t kFieldWidth = 12;
constexpr int kPickListLowestRow = 22;

// One selection in progress.
struct Selection {
  SelectionContext& c;
  bool firstList;               // no list has been in use yet
  std::string currentListName;  // the list in use (before the first, KRB11.CNF's list name)
  std::string typed;            // the name last typed or picked in this selection
  int pickHighlight;            // where the pick list's highlight stands
};

// What one pass of the field came to.
struct Pass {
  enum Kind { Chosen, Cancelled, Again } kind;
  std::string name;  // the chosen list's name
};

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
  const bool fits = EqualFold(real, dos) ||
                    (real.find('.') == std::string::npos && EqualFold(real + ".", dos));
  if (fits) return dos;
  if (real.size() <= kFieldWidth) return real;
  return real.substr(0, kFieldWidth - 1) + "~";
}

bool HasWildcard(std::string_view name) {
  return name.find_first_of("*?") != std::string_view::npos;
}

std::string StartingChoice(Selection& s) {
  if (!s.firstList) return s.c.settings.listPatternDefault;
  s.currentListName = s.c.settings.listNameDefault;
  if (s.c.commandLine.find('.') != std::string::npos) return s.c.commandLine;
  if (!s.typed.empty()) return s.typed;
  return s.c.settings.listPatternDefault;
}

// A text longer than the field is taken without editing; offered again after a refusal it
// would leave the operator no way to type, so later passes start with an empty field.
std::string StartingText(Selection& s, bool takeLongText) {
  std::string text = StartingChoice(s);
  if (!takeLongText && text.size() > kFieldWidth) text.clear();
  return text;
}

// Shows the files that match the typed pattern, sorted by name, and takes the one picked;
// false when the operator left with Escape.
bool PickFromList(Selection& s) {
  SelectionContext& c = s.c;
  Expected<DirectoryListing> listing = ReadDirectory(s.typed, std::numeric_limits<std::size_t>::max());
  // No match, or none that can be read: the name goes on to the check and is refused.
  if (!listing || listing->entries.empty()) return true;
  std::vector<DirEntry>& entries = listing->entries;
  SortRecords(std::span<DirEntry>(entries), FieldKey(&DirEntry::name, TextKey(8)));
  std::vector<std::string> items;
  for (const DirEntry& entry : entries) items.push_back(PickListEntry(entry));
  for (std::size_t i = 0; i < items.size(); ++i)
    if (EqualFold(TrimRightBlanks(std::string_view(items[i]).substr(0, kFieldWidth)),
                  s.currentListName) ||
        EqualFold(entries[i].realName, s.currentListName))
      s.pickHighlight = static_cast<int>(i) + 1;
  ShowStatusText(c.screen, "Highlight desired file and press <Enter>...");
  ShowKeyHelp(c.screen);
  MoveCursor(c.screen, 9, CentreColumn(items.front()) - 1);
  VerticalMenu menu(c.screen, c.host, items, static_cast<int>(items.front().size()),
                    c.menuColours, kPickListLowestRow);
  const std::optional<int> picked = menu.Pick(s.pickHighlight);
  s.pickHighlight = menu.Choice();
  if (!picked || *picked > static_cast<int>(entries.size())) return false;
  s.typed = entries[static_cast<std::size_t>(*picked - 1)].realName;
  return true;
}

void ShowInputName(TextScreen& screen, const std::string& name) {
  PrintAt(screen, std::string(kScreenColumns, '\xB1'), 2, 1, kPlainColour);
  const std::string text = " Input File:  " + name + " ";
  PrintOnRow(screen, text, 2, CentreColumn(text), kStatusColour);
}

// Why the named file cannot be read as the list; empty when it can. A name that still holds
// a wildcard matched nothing when the pick list was made. A file that is there but cannot
// be opened is named in the sysop's log too, with the system's reason.
std::string Refusal(Host& host, const std::string& name) {
  if (const Expected<std::string> found = ResolveFileName(name); !found) return found.Error().Text();
  if (HasWildcard(name)) return DosError(DosCode::FileNotFound).Text();
  LineReader reader;
  if (Expected<> opened = reader.Open(name); !opened) {
    LogUnreadableList(host, name, opened.Error());
    return opened.Error().Text();
  }
  return {};
}

void Refuse(SelectionContext& c, const std::string& message) {
  const ScopedWindow window = ShowErrorWindow(c.windows, c.screen, kMessageWindow, 13, message);
  ShowEnterPrompt(c.screen);
  WaitForEnter(c.host);
}

Pass SelectOnce(Selection& s, bool takeLongText) {
  SelectionContext& c = s.c;
  const ScopedWindow window(c.windows, c.screen, kPanelWindow, kFieldWindow, kDialogFrameColour);
  PrintAt(c.screen, " File Selection: ", kFieldRow, 25, kFieldTitleColour);
  ShowStatusText(c.screen, "Press <Enter> to pick from list... (Alt-C=Clear  Alt-R=Restore)");
  const std::string start = StartingText(s, takeLongText);
  MoveCursor(c.screen, kFieldRow, kFieldColumn);
  TextField field(c.screen, c.host, c.locks,
                  {.width = static_cast<int>(kFieldWidth), .colour = kStatusColour, .upperCase = true});
  const FieldResult result = field.Edit(start);
  if (c.host.StopRequested() || result.exit == FieldExit::Cancelled) return {Pass::Cancelled, {}};
  if (result.exit == FieldExit::BackedOut) return {Pass::Again, {}};
  PrintAt(c.screen, std::string(kFieldWidth, ' '), kFieldRow, kFieldColumn, kStatusColour);
  PrintAt(c.screen, std::string_view(result.text).substr(0, kFieldWidth), kFieldRow, kFieldColumn,
          kStatusColour);
  s.typed = std::string(TrimRightBlanks(result.text));
  if (HasWildcard(s.typed) && !PickFromList(s)) return {Pass::Again, {}};
  ShowInputName(c.screen, s.typed);
  const std::string refusal = Refusal(c.host, s.typed);
  if (refusal.empty()) return {Pass::Chosen, s.typed};
  Refuse(c, refusal);
  return {Pass::Again, {}};
}

}  // namespace

std::string PickListEntry(const DirEntry& entry) {
  std::string out = FixedWidth(EntryName(entry), kFieldWidth);
  out += FormatInteger(entry.size, "#########");
  out += "  ";
  out += FixedWidth(entry.date, 8);
  return out;
}

Selected SelectListFile(SelectionContext& context, const SelectionStart& start) {
  Selection selection{.c = context,
                      .firstList = !start.listInUse,
                      .currentListName = start.listInUse.value_or(std::string()),
                      .typed = {},
                      .pickHighlight = start.pickHighlight};
  for (bool firstPass = true; !context.host.StopRequested(); firstPass = false) {
    const Pass pass = SelectOnce(selection, firstPass && !start.afterUnusableList);
    if (pass.kind == Pass::Chosen) return {pass.name, selection.pickHighlight};
    if (pass.kind == Pass::Cancelled) break;
  }
  return {std::nullopt, selection.pickHighlight};
}

}  // namespace catalox
