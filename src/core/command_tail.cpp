/*
 * Builds one capitalised string from the arguments and cuts text at delimiters, keeping empty
 * pieces.
 */
#include "core/command_tail.h"

#include "model/text_layout.h"

namespace catalox {

std::string CommandTailFromArguments(int argc, const char* const argv[]) {
  std::string tail;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) tail += ' ';
    tail += argv[i];
  }
  // Trimmed after joining, since an empty first argument leaves a blank in front.
  tail = std::string(TrimLeftBlanks(tail));
  for (char& c : tail)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return tail;
}

std::vector<std::string> SplitAtDelimiters(std::string_view text, std::string_view delimiters) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (delimiters.find(text[i]) != std::string_view::npos) {
      pieces.emplace_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  // Runs even when nothing is left: "A/" gives "A" and "", empty text one empty piece.
  pieces.emplace_back(text.substr(start));
  return pieces;
}

}  // namespace catalox
