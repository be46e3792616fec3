/*
 * Turns finding kinds into the words and groups of the report. One table, indexed by the value of
 * the kind, gives each kind its label and its group. A key with several kind bits becomes a joined
 * label by a walk over the whole table, while the group of a single kind is a direct lookup.
 * Counts per group take their wording from a second table, indexed by the group. Both tables
 * therefore depend on the order of their enums, and nothing here keeps state between calls.
 */
#include "check/finding.h"

#include <array>

#include "check/report_text.h"

namespace catalox {
namespace {

struct KindWords {
  FindingKind kind;
  std::string_view label;
  FindingGroup group;
};

// Row i must describe the kind whose value is i. A new kind needs its row at the same place as in
// the enum, and the array size raised with it. No row uses FindingGroup::Layout, so GroupOf never
// returns that group.
constexpr std::array<KindWords, 32> kKinds = {{
    {FindingKind::HeadHeader, "subject header among the first eight lines", FindingGroup::Head},
    {FindingKind::HeadFile, "file line among the first eight lines", FindingGroup::Head},
    {FindingKind::LooseFile, "file line before the first subject header", FindingGroup::Outside},
    {FindingKind::ShortTotals, "totals line too short", FindingGroup::Totals},
    {FindingKind::WhitespaceAfterFile, "blank-looking line after a file line", FindingGroup::Unclosed},
    {FindingKind::WhitespaceHeader, "blank-looking line read as a header", FindingGroup::Headers},
    {FindingKind::Banner, "banner between subjects", FindingGroup::Headers},
    {FindingKind::HeaderAfterFile, "header right after a file line", FindingGroup::Unclosed},
    {FindingKind::HeaderAfterHeader, "header right after a header", FindingGroup::Headers},
    {FindingKind::Unclosed, "subject not closed", FindingGroup::Unclosed},
    {FindingKind::ShortLine, "line too short", FindingGroup::NotCounted},
    {FindingKind::NameDot, "name's \".\" not in columns 1-9", FindingGroup::NotCounted},
    {FindingKind::DateSeparator, "date written with \"-\" or \".\"", FindingGroup::NotCounted},
    {FindingKind::DateColumns, "date in other columns", FindingGroup::NotCounted},
    {FindingKind::DateForm, "date with the month's name", FindingGroup::NotCounted},
    {FindingKind::FieldOrder, "size after the date", FindingGroup::NotCounted},
    {FindingKind::OfflineWord, "\"OFFLINE\" written otherwise", FindingGroup::NotCounted},
    {FindingKind::OfflineColumns, "\"OFFLINE\" in other columns", FindingGroup::NotCounted},
    {FindingKind::SizeMisplaced, "size in other columns", FindingGroup::NotCounted},
    {FindingKind::SizeZero, "size of 0", FindingGroup::NotCounted},
    {FindingKind::SizeSeparator, "size with a thousands separator", FindingGroup::Sizes},
    {FindingKind::SizeCut, "size past column 21", FindingGroup::Sizes},
    {FindingKind::SizeForm, "size not in bytes", FindingGroup::Sizes},
    {FindingKind::DateLong, "date past column 31", FindingGroup::Dates},
    {FindingKind::InvalidDate, "invalid date", FindingGroup::Dates},
    {FindingKind::FutureDate, "date after tomorrow", FindingGroup::Dates},
    {FindingKind::Duplicate, "name listed twice", FindingGroup::Names},
    {FindingKind::ExtraTotals, "another totals line", FindingGroup::Totals},
    {FindingKind::TextAfterTotals, "line after the totals line", FindingGroup::Totals},
    {FindingKind::NoTotals, "no totals line", FindingGroup::Totals},
    {FindingKind::CtrlZBeforeEnd, "Ctrl-Z before the end", FindingGroup::CutShort},
    {FindingKind::NoSubjects, "no subjects", FindingGroup::Unusable},
}};

// Checked at compile time because WordsOf indexes without a search: two swapped rows would give
// both kinds the wrong label and group. Rows left out at the end fail as well, since they are
// filled with kind 0.
static_assert(
    [] {
      for (std::size_t i = 0; i < kKinds.size(); ++i)
        if (static_cast<std::size_t>(kKinds[i].kind) != i) return false;
      return true;
    }(),
    "the table follows the order of FindingKind");

const KindWords& WordsOf(FindingKind kind) { return kKinds[static_cast<std::size_t>(kind)]; }

}  // namespace

// The labels come in table order, whatever order the problems were found in, so equal keys give
// equal text. With bits 12 and 18 set (DateSeparator and SizeMisplaced) the result is: date
// written with "-" or ".", size in other columns. A key of 0 gives an empty string.
std::string FindingLabel(std::uint64_t kinds) {
  std::string label;
  for (const KindWords& words : kKinds) {
    if ((kinds & KindBit(words.kind)) == 0) continue;
    if (!label.empty()) label += ", ";
    label += words.label;
  }
  return label;
}

FindingGroup GroupOf(FindingKind kind) { return WordsOf(kind).group; }

// The rows follow the order of FindingGroup, which no assertion checks: a group inserted in the
// enum needs its pair at the same position. The singular comes first in each pair.
std::string GroupCount(FindingGroup group, std::int64_t count) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, kFindingGroups> kNames = {{
      {"line in the list's layout", "lines in the list's layout"},
      {"line not counted as a file", "lines not counted as files"},
      {"size read otherwise", "sizes read otherwise"},
      {"date finding", "date findings"},
      {"subject not closed", "subjects not closed"},
      {"subject header finding", "subject header findings"},
      {"finding among the first eight lines", "findings among the first eight lines"},
      {"file outside the subjects", "files outside the subjects"},
      {"name listed twice", "names listed twice"},
      {"totals line finding", "totals line findings"},
      {"list cut short by a Ctrl-Z", "lists cut short by a Ctrl-Z"},
      {"list without subjects", "lists without subjects"},
  }};
  const auto& names = kNames[static_cast<std::size_t>(group)];
  return CountOf(count, names.first, names.second);
}

}  // namespace catalox
