#include "check/layout_survey.h"

#include <algorithm>
#include <optional>

#include "check/line_shapes.h"
#include "listing/line_class.h"
#include "platform/files.h"

namespace catalox {
namespace {

// The traits a line could show at all: columns only in the usual order, separators only in a
// size of four digits or more, and so on.
// Traits that any file line could show.
constexpr std::uint32_t kAnyLineTraits =
    kIndented | kOtherOrder | kDateDashes | kDateDots | kDateMonthName | kDateLongYear | kShortLine;

std::uint32_t PossibleTraits(const FileFields& fields) {
  std::uint32_t possible = kAnyLineTraits;
  if (fields.date.month < 10 || fields.date.day < 10) possible |= kDateMissingZeros;
  if (fields.size.offline) {
    possible |= kOfflineSpelling;
    if (!fields.sizeAfterDate) possible |= kOfflineColumns;
  } else {
    if (fields.size.value >= 1000) possible |= kSizeSeparators;
    if (!fields.sizeAfterDate) possible |= kSizeColumns;
  }
  if (!fields.sizeAfterDate && !fields.date.monthName) possible |= kDateColumns;
  return possible;
}

bool Shared(std::int64_t shown, std::int64_t possible) {
  return shown >= ListLayout::kFewestShared && shown * 2 > possible;
}

}  // namespace

void LayoutSurvey::Add(std::string_view line) {
  const std::optional<FileFields> fields = ReadFileFields(line);
  // A file line in the layout whose words run together (a name of twelve characters and a
  // size of nine digits) is one of the list's file lines all the same.
  if (!fields && !IsFileLine(ClassifyLine(line))) return;
  ++lines_;
  if (fields && fields->sizeAfterDate) ++otherOrder_;
  const LineLayout layout = fields ? LayoutOf(line, *fields) : LineLayout{};
  const std::uint32_t possible = fields ? PossibleTraits(*fields) : kAnyLineTraits;
  for (int i = 0; i < kLayoutTraitCount; ++i) {
    const std::uint32_t trait = 1U << i;
    if (possible & trait) ++possible_[static_cast<std::size_t>(i)];
    if (layout.traits & trait) ++shown_[static_cast<std::size_t>(i)];
  }
  ++indents_[std::min(layout.indent, kIndents - 1)];
}

ListLayout LayoutSurvey::Result() const {
  ListLayout layout;
  layout.otherOrder = otherOrder_ * 2 > lines_;
  for (int i = 0; i < kLayoutTraitCount; ++i) {
    const auto at = static_cast<std::size_t>(i);
    if (Shared(shown_[at], possible_[at])) layout.traits |= 1U << i;
  }
  // Indented lines count towards the trait only when most of them have the same indent.
  layout.traits &= ~kIndented;
  const auto most = std::max_element(indents_.begin() + 1, indents_.end() - 1);
  if (Shared(*most, lines_)) {
    layout.traits |= kIndented;
    layout.indent = static_cast<std::size_t>(most - indents_.begin());
  }
  return layout;
}

Expected<ListLayout> SurveyListLayout(const ListSource& source) {
  LineReader reader;
  if (Expected<> opened = reader.Open(source); !opened) return opened.Error();
  LayoutSurvey survey;
  std::string_view line;
  while (reader.NextLine(line)) ForEachPiece(line, [&survey](std::string_view piece) { survey.Add(piece); });
  if (reader.ReadFailed()) return reader.ReadError();
  return survey.Result();
}

std::string LayoutText(const ListLayout& layout) {
  struct Named {
    std::uint32_t trait;
    std::string_view text;
  };
  static constexpr std::array<Named, kLayoutTraitCount - 1> kNames = {{
      {kOtherOrder, "the fields in the order name, date, size"},
      {kDateDashes, "dates written with \"-\""},
      {kDateDots, "dates written with \".\""},
      {kDateMonthName, "dates written with the month's name"},
      {kDateMissingZeros, "dates without their leading zeros"},
      {kDateLongYear, "years of four digits"},
      {kDateColumns, "dates in other columns"},
      {kSizeSeparators, "sizes with thousands separators"},
      {kSizeColumns, "sizes in other columns"},
      {kOfflineSpelling, "\"OFFLINE\" written otherwise"},
      {kOfflineColumns, "\"OFFLINE\" in other columns"},
      {kShortLine, "lines of fewer than 35 characters"},
  }};
  std::string text;
  const auto add = [&text](std::string_view part) {
    if (!text.empty()) text += ", ";
    text += part;
  };
  if (layout.traits & kIndented)
    add("indented by " + std::to_string(layout.indent) + (layout.indent == 1 ? " column" : " columns"));
  for (const Named& named : kNames)
    if (layout.traits & named.trait) add(named.text);
  return text;
}

}  // namespace catalox
