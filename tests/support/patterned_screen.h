// A screen for tests of screen work: every cell differs from its neighbours, so that any
// moved, lost or stray cell shows.
#pragma once

#include <cstddef>
#include <cstdint>

#include "model/text_screen.h"

namespace catalox::testing {

inline TextScreen Patterned() {
  TextScreen s;
  for (int i = 0; i < kScreenCells; ++i)
    s.cells[static_cast<std::size_t>(i)] = {static_cast<std::uint8_t>('a' + i % 26),
                                            static_cast<std::uint8_t>(i % 251)};
  return s;
}

// Every cell an "x" in attribute 30: the cells that a piece of screen work writes stand out.
inline TextScreen Filled() {
  TextScreen s;
  for (Cell& cell : s.cells) cell = {'x', 30};
  return s;
}

}  // namespace catalox::testing
