#include "output/listing_file.h"

#include <algorithm>

namespace catalox {
namespace {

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
