// The new list's rules, line by line, in the one place that both the new-list writer and the
// reading's record of the new list's plan follow: the head lines are not copied (the sixth
// gives the title), a blank line after a file line (or its continuation lines) gets its
// subject's totals before it, lines of no kind are left out, and the body's first totals line
// gives way to the closing block, where the new list ends.
#pragma once

#include <cstdint>

#include "listing/line_class.h"

namespace catalox {

// What the new list makes of one line of the master list.
enum class NewListStep {
  HeadLine,      // a head line, not copied
  TitleLine,     // the head line that gives the new list its title, not copied
  Copied,        // copied as it stands
  TotalsBefore,  // a blank line, with its subject's totals before it
  LeftOut,       // a line of no kind
  ClosingBlock,  // the totals line: the closing block in its place, and the end
};

class NewListRules {
 public:
  // For a list read from its start; a reading of a piece that begins past the head lines
  // says so with startsTheList false.
  explicit NewListRules(bool startsTheList = true);
  // The step of the next line, of class `lineClass`.
  NewListStep Step(LineClass lineClass);
  // True while the next line is a head line.
  bool InHead() const;

 private:
  std::int64_t headLines_;                     // stepped, or before the piece
  LineClass previous_ = LineClass::OtherLine;  // the class before, from the first body line on
};

}  // namespace catalox
