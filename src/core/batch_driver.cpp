#include "core/batch_driver.h"

#include "support/text_layout.h"
#include "core/startup.h"

namespace catalox {

void ShowBatchHeader(ProgramState& state) {
  TextScreen& s = state.screen;
  const std::string title = "Catalox  v1.0";
  PrintAt(s, title, 1, CentreColumn(title), 7);
  int left = CentreColumn(kMakerNotice);
  PrintAt(s, kMakerNotice, 2, left - 1, 7);
  PrintAt(s, "Input File:  " + (state.params.empty() ? std::string() : state.params[0]), 4, left + 2, 7);
  PrintAt(s, "Parameters: ", 5, left + 2, 7);
  for (std::size_t i = 1; i < state.params.size(); ++i) {
    left += 3;
    PrintAt(s, "/" + state.params[i], 5, left + 13, 7);
  }
}

void RunBatch(ProgramState& state) {
  ShowBatchHeader(state);
  MoveCursor(state.screen, 24, 1);
  ShowCursor(state.screen, true);
}

}  // namespace catalox
