// Master lists made in the tests that provoke faults: large realistic ones, and a
// configuration for a named list with a wide upload window (so that no date in a test list
// depends on the day the test runs).
#pragma once

#include <string>

#include "e2e/e2e_support.h"

namespace catalox::e2e {

// A file line: name in columns 1-12, size right-aligned in 13-21, the date in 24-31, then
// the description.
std::string ListFileLine(const std::string& name, long long size, const std::string& date,
                         const std::string& description);

// A master list with CR LF ends: eight head lines, then `subjects` subjects of `files` file
// lines each (dated in the 1990s), each closed by a blank line, and the totals line.
std::string LargeMasterList(int subjects, int files);

// KRB11.CNF naming listName, with uploads counted from `days` back (32767 takes in every
// date of a test list whatever the day the test runs).
void WriteListConfiguration(const TempDir& dir, const std::string& listName, int days);

}  // namespace catalox::e2e
