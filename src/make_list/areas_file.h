// The areas file: one file area of the board per line, in board order,
// "Subject name|directory[|description file]".
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace catalox {

// One area as the areas file gives it.
struct AreaEntry {
  int lineNumber = 0;           // in the areas file, from 1
  std::string subject;          // code page 437 (converted when the file is UTF-8), no control code
  std::string directory;        // as written; relative to the areas file's directory
  std::string descriptionFile;  // as written, relative to the area's directory; empty: the default
};

struct AreaLineError {
  int lineNumber = 0;
  std::string message;
};

struct AreasFile {
  std::vector<AreaEntry> areas;
  std::vector<AreaLineError> errors;
};

// Reads the areas file's bytes. Lines end in CR LF, LF or CR; empty lines, lines of blanks
// and lines whose first character other than a blank is ";" or "#" are skipped. Blanks and
// tabs around each field are not part of it; the subject name is converted to code page 437
// before they are removed, and its control codes count as blanks. A line with fewer than
// two fields, more than three, an empty field, a subject name of nothing but blanks, or one
// whose header would read like a file line is an error; every such line is reported.
AreasFile ParseAreasFile(std::string_view bytes);

}  // namespace catalox
