/*
 * Derives the item list, the row numbers and the descriptions from one table. The item list and
 * the row count both give a separator a row of its own, and they must keep agreeing for a picked
 * row to lead to the right action.
 */
#include "ui/main_menu.h"

#include <array>

namespace catalox {
namespace {

struct Entry {
  MainAction action;
  const char* text;
  const char* description;
  bool startsGroup;  // a separator stands above it
};

constexpr std::array<Entry, 7> kMainMenu = {{
    {MainAction::NewFileList, "New File List", "Writes New Master List to Disk", false},
    {MainAction::UploadsByDate, "Uploads by Date", "Creates Uploads BLT's sorted by Date", true},
    {MainAction::UploadsByName, "Uploads by Name", "Creates Uploads BLT's sorted by Name", false},
    {MainAction::SingleSubject, "Single Subject", "Displays Single Subject Menu", true},
    {MainAction::SubjectsList, "Subjects List", "Creates Subject Totals BLT's", true},
    {MainAction::SelectNewList, "Select New List", "Select a different List File to Process", true},
    {MainAction::Quit, "Quit to DOS", "Quit Program and Return to DOS", true},
}};

}  // namespace

std::vector<std::string> MainMenuItems() {
  std::vector<std::string> items;
  for (const Entry& entry : kMainMenu) {
    if (entry.startsGroup) items.emplace_back("-");
    items.emplace_back(entry.text);
  }
  return items;
}

int MainMenuRow(MainAction action) {
  int row = 0;
  for (const Entry& entry : kMainMenu) {
    // The first entry of a separated group takes two rows: New File List is row 1, Uploads by Date
    // row 3, Uploads by Name row 4.
    row += entry.startsGroup ? 2 : 1;
    if (entry.action == action) return row;
  }
  return 0;
}

// Searches by way of MainMenuRow, so the two directions cannot disagree; row 2, a separator,
// matches no entry.
std::optional<MainAction> MainActionAt(int row) {
  for (const Entry& entry : kMainMenu)
    if (MainMenuRow(entry.action) == row) return entry.action;
  return std::nullopt;
}

const char* MainActionDescription(MainAction action) {
  for (const Entry& entry : kMainMenu)
    if (entry.action == action) return entry.description;
  return "";
}

}  // namespace catalox
