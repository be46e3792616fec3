// What most file lines of a list share in how they depart from the master list's layout:
// indented by some columns, dates written with "-", sizes with thousands separators, the
// fields in another order. Gathered in a pass of its own before a list is checked or fixed.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "check/file_fields.h"
#include "listing/line_reader.h"

namespace catalox {

struct ListLayout {
  // The departures that more than half of the lines that could show them share, and that at
  // least kFewestShared lines show; with kIndented, the blanks most lines have before the name.
  std::uint32_t traits = 0;
  std::size_t indent = 0;
  // More than half of the file lines give the date before the size: the list is written in
  // that order, and its lines in that order can be laid out again.
  bool otherOrder = false;

  static constexpr std::int64_t kFewestShared = 10;

  // True when the list's layout accounts for everything the line does otherwise.
  bool Explains(const LineLayout& line) const {
    return (line.traits & ~traits) == 0 && ((line.traits & kIndented) == 0 || line.indent == indent);
  }
};

class LayoutSurvey {
 public:
  void Add(std::string_view line);
  ListLayout Result() const;

 private:
  static constexpr std::size_t kIndents = 81;  // the last counts 80 blanks and more

  std::int64_t lines_ = 0;  // lines read as file lines by their words
  std::int64_t otherOrder_ = 0;
  std::array<std::int64_t, kLayoutTraitCount> shown_{};
  std::array<std::int64_t, kLayoutTraitCount> possible_{};  // lines that could show the trait
  std::array<std::int64_t, kIndents> indents_{};
};

// The layout of the list's lines, each cut where a line end stands inside it; the error
// when the list cannot be read.
Expected<ListLayout> SurveyListLayout(const ListSource& source);

// The layout in words: "indented by 1 column, dates written with "-"".
std::string LayoutText(const ListLayout& layout);

}  // namespace catalox
