// A whole program state on a scripted host, run in a fresh temporary working directory,
// with helpers to lay out the board's files and read the screen back.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/program_state.h"
#include "support/scripted_host.h"
#include "support/screen_cells.h"
#include "model/text_layout.h"
#include "model/screen_text.h"
#include "support/temp_dir.h"

namespace catalox::testing {

// Six configuration lines with CR LF ends: 30 days, no pause.
inline const std::string kGoodConfiguration =
    "The Test Board\r\nSecond heading\r\n*.LST\r\nMASTER.LST\r\n30\r\n0\r\n";

// A small list: eight head lines, two subjects, a totals line.
inline std::string SmallList() {
  const std::vector<std::string> lines = {
      "                     T H E   T E S T   B O A R D   B B S",
      "",
      "",
      "",
      "",
      "                  Master List of the Test Board Files",
      "",
      "",
      "Utilities",
      "ONE.ZIP          1000  12/20/26 First utility in the list, recent",
      "TWO.ZIP          2000  01/15/90 Second utility, an old one",
      "",
      "Games",
      "THREE.ZIP     OFFLINE  01/15/90 A game kept off line",
      "",
      "      3 Files, 3000 Bytes In Database",
  };
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

// HostType is the ScriptedHost or a test's own kind of it.
template <class HostType>
class CoreTestOn : public TempDirectoryTest {
 protected:
  HostType host{DateTime{2026, 12, 22, 10, 0, 0}};
  ProgramState state{host};

  // The characters of `length` cells from (row, column) as UTF-8, trailing blanks trimmed.
  std::string Cells(int row, int column, int length) const {
    return TrimmedCells(state.screen, row, column, length);
  }

  // A row holding only the text at its CentreColumn, as the renderer shows it.
  static std::string Centred(std::string_view text) {
    const int column = CentreColumn(text);
    const std::string row = std::string(column > 1 ? column - 1 : 0, ' ') + std::string(text);
    return std::string(TrimRightBlanks(row));
  }

  std::string Row(int row) const { return RenderRowText(state.screen, row); }
  int Attr(int row, int column) const { return state.screen.At(row, column).attr; }

  // The rows of a screen as text, from 1 to 25.
  std::vector<std::string> Rows() const {
    std::vector<std::string> rows;
    for (int r = 1; r <= kScreenRows; ++r) rows.push_back(Row(r));
    return rows;
  }

  static bool Exists(const std::string& name) { return std::filesystem::exists(name); }
};

using CoreTest = CoreTestOn<ScriptedHost>;

}  // namespace catalox::testing
