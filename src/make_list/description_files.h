// The description files of a file area, FILES.BBS and 4DOS's DESCRIPT.ION, and the text of a
// description kept inside an archive (FILE_ID.DIZ), read into file names and description
// lines. The texts may be code page 437 or UTF-8; descriptions come out in code page 437,
// names as the file writes them, to be matched with the names on disk.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace catalox {

struct DescribedFile {
  std::string name;
  std::vector<std::string> lines;  // code page 437, blanks at both ends removed; may be none
};

// FILES.BBS: "NAME.EXT  description" with blanks or tabs between. A line that starts with a
// blank, a tab, "+" or "|" continues the description above it (the mark and the blanks
// after it are not part of the text). A line that starts with "-" or ";", or whose first
// word is no file name (no "." after its first character, or a character that no DOS name
// holds), is a comment: it is skipped, and a continuation after it continues nothing.
// Empty lines are skipped. A Ctrl-Z ends the text, as on DOS.
std::vector<DescribedFile> ReadFilesBbs(std::string_view bytes);

// DESCRIPT.ION: "name description", a name with blanks in double quotes. A description that
// ends in the bytes 4 and 194 holds several lines, separated by the two characters "\n".
std::vector<DescribedFile> ReadDescriptIon(std::string_view bytes);

// The lines of a description text of its own (FILE_ID.DIZ), in code page 437, blanks at both
// ends removed.
std::vector<std::string> DescriptionLines(std::string_view bytes);

// True when a word can be the name of a file in FILES.BBS.
bool LooksLikeFileName(std::string_view word);

}  // namespace catalox
