// The file names of a list with the line each was first met on: the test for a name that
// is listed twice. Sixteen bytes a slot, so a list of a million files needs some tens of
// megabytes at most.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace catalox {

class NameIndex {
 public:
  // The line on which the name (its first 12 characters, letters compared without regard
  // to case, as DOS compares names) was first met; 0 when this is the first time, and the
  // name is then kept with `line` (from 1; lines past 4,294,967,295 are kept as that).
  std::uint32_t FirstLine(std::string_view name, std::int64_t line);

 private:
  struct Slot {
    std::uint64_t head = 0;  // characters 1-8
    std::uint32_t tail = 0;  // characters 9-12
    std::uint32_t line = 0;  // 0: the slot is free
  };
  void Grow();
  std::size_t Find(std::uint64_t head, std::uint32_t tail) const;

  std::vector<Slot> slots_;
  std::size_t used_ = 0;
};

}  // namespace catalox
