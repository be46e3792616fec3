// The main menu of the interactive run, from one table: the actions in menu order, each with
// its item text and the description shown on the status row while it is highlighted.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace catalox {

enum class MainAction {
  NewFileList,
  UploadsByDate,
  UploadsByName,
  SingleSubject,
  SubjectsList,
  SelectNewList,
  Quit,
};

// The menu's rows as the pick-list menu takes them: the item texts with a separator "-"
// between two groups.
std::vector<std::string> MainMenuItems();

// The menu row of an action, and the action of a row (none for a separator or a row past the
// menu).
int MainMenuRow(MainAction action);
std::optional<MainAction> MainActionAt(int row);

// The status-row description of an action.
const char* MainActionDescription(MainAction action);

}  // namespace catalox
