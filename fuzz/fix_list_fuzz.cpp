// The fix of a list: arbitrary bytes as a master list, fixed as catalox --fix fixes it.
//
// Checked on every input: a list is always fixed (status 0 or 1, no error); OUT reads back
// with the reader's own line rules as exactly the lines that were written, each of the class
// it was meant to read as; fixing OUT again gives OUT itself; the report is made of lines in
// compiler form, each led by the list's name, with no control byte.
#include <sstream>
#include <string>
#include <vector>

#include "fix/fix_run.h"
#include "fuzz_support.h"
#include "listing/line_class.h"
#include "listing/line_reader.h"
#include "model/dates.h"

namespace catalox::fuzz {
namespace {

const std::int32_t kToday = DayNumberOf(2026, 12, 22);

void CheckReport(const FixResult& result) {
  Check(result.error.empty() && (result.status == 0 || result.status == 1), "a list in memory is always fixed");
  Check(!result.report.empty() && result.report.back() == '\n', "the report ends with a line end");
  std::istringstream in(result.report);
  std::size_t lines = 0;
  for (std::string line; std::getline(in, line); ++lines) {
    Check(line.rfind("LIST:", 0) == 0 || line.rfind("OUT: ", 0) == 0, "every line starts with a name");
    for (const char c : line)
      Check(static_cast<unsigned char>(c) >= 32 && c != 127, "the report holds no control byte");
  }
  Check(lines >= 2, "the report ends with two summary lines");
}

}  // namespace
}  // namespace catalox::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace catalox;
  using namespace catalox::fuzz;
  const std::string_view list(reinterpret_cast<const char*>(data), size);
  std::string out;
  std::vector<LineClass> meant;
  const FixResult result = FixListBytes(list, kToday, out, &meant);
  CheckReport(result);

  LineReader reader;
  Check(static_cast<bool>(reader.Open(ListSource{"OUT", std::string_view(out)})), "OUT opens");
  std::size_t n = 0;
  std::string_view line;
  while (reader.NextLine(line)) {
    Check(n < meant.size(), "OUT holds no line that was not written");
    Check(ClassifyLine(line) == meant[n++], "every line of OUT reads as the class it was meant to");
  }
  Check(n == meant.size(), "every line written is read back");

  std::string again;
  const FixResult second = FixListBytes(out, kToday, again);
  CheckReport(second);
  Check(again == out, "fixing OUT again changes nothing");
  Check(second.status == result.status, "what is left is left again");
  return 0;
}
