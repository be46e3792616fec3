/*
 * Builds the text of master lists in memory, sized by the caller's two counts, and writes the
 * configuration that goes with such a list. The same counts give the same bytes, so a failing run
 * can be repeated.
 */
#include "e2e/fault_lists.h"

#include <cstdio>

namespace catalox::e2e {

std::string ListFileLine(const std::string& name, long long size, const std::string& date,
                         const std::string& description) {
  char text[64];
  // A name of up to 12 characters and an eight-character date make 12+9+2+8+1 = 32 characters, so
  // the description starts in column 33. It is added outside the buffer, so a megabyte of it is
  // not cut.
  std::snprintf(text, sizeof text, "%-12s%9lld  %s ", name.c_str(), size, date.c_str());
  return text + description;
}

std::string LargeMasterList(int subjects, int files) {
  std::string list = "Fault Board\r\n\r\n\r\n\r\n\r\nMaster List of the Fault Board\r\n" +
                     std::string(60, '-') + "\r\n\r\n";
  list.reserve(static_cast<std::size_t>(subjects) * static_cast<std::size_t>(files) * 80);
  for (int s = 1; s <= subjects; ++s) {
    list += "Subject number " + std::to_string(s) + "\r\n";
    for (int f = 1; f <= files; ++f) {
      char name[16];
      std::snprintf(name, sizeof name, "F%04d%03d.ZIP", s % 10000, f % 1000);
      char date[16];
      // Days stop at 28, so they exist in every month: s = 3, f = 12 gives 01/13/93.
      std::snprintf(date, sizeof date, "%02d/%02d/9%d", f % 12 + 1, f % 28 + 1, s % 10);
      list += ListFileLine(name, 1000 + f, date, "A file of subject " + std::to_string(s) +
                                                     ", with a description of some length") +
              "\r\n";
    }
    list += "\r\n";
  }
  return list + "  " + std::to_string(subjects * files) + " Files, 123456789 Bytes In Database\r\n";
}

void WriteListConfiguration(const TempDir& dir, const std::string& listName, int days) {
  dir.Write("KRB11.CNF", "Fault Board\r\nFile Listing\r\n*.LST\r\n" + listName + "\r\n" +
                             std::to_string(days) + "\r\n0\r\n");
}

}  // namespace catalox::e2e
