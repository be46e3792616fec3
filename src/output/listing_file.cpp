#include "output/listing_file.h"

#include <algorithm>

namespace catalox {
namespace {

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool SameNameAnyCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Upper(x) == Upper(y); });
}

// Opens, writes and commits one file of a pair.
bool WriteOne(const std::string& target, const std::string& listFileName, const BulletinBody& body,
              std::string& errorText) {
  ListingFile file;
  if (!file.Open(target, listFileName, errorText)) return false;
  if (!body(file)) {
    errorText = kStoppedText;
    return false;
  }
  return file.Commit(errorText);
}

}  // namespace

bool KeepGoing(Host& host) {
  host.Pump();
  return !host.StopRequested();
}

std::string MasterListRefusal(std::string_view target, std::string_view listFileName) {
  if (SameNameAnyCase(target, listFileName) || SameFile(target, listFileName))
    return "Not written: " + std::string(target) + " is the master list";
  return {};
}

bool ListingFile::Open(const std::string& target, const std::string& listFileName,
                       std::string& errorText) {
  errorText = MasterListRefusal(target, listFileName);
  if (!errorText.empty()) return false;
  DosError error;
  if (file_.Open(target, error)) return true;
  errorText = DosErrorText(error.Code());
  return false;
}

bool ListingFile::Commit(std::string& errorText) {
  DosError error;
  if (file_.Commit(error)) return true;
  errorText = DosErrorText(error.Code());
  return false;
}

WriteOutcome WriteBulletinPair(const BulletinNames& names, const std::string& listFileName,
                               const BulletinBody& plain, const BulletinBody& colour,
                               const std::function<void()>& plainWritten) {
  WriteOutcome outcome;
  outcome.errorText = MasterListRefusal(names.plain, listFileName);
  if (outcome.errorText.empty()) outcome.errorText = MasterListRefusal(names.colour, listFileName);
  if (!outcome.errorText.empty()) return outcome;
  if (!WriteOne(names.plain, listFileName, plain, outcome.errorText)) return outcome;
  plainWritten();
  if (!WriteOne(names.colour, listFileName, colour, outcome.errorText)) return outcome;
  outcome.written = true;
  return outcome;
}

}  // namespace catalox
