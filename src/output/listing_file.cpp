#include "output/listing_file.h"

#include <algorithm>

namespace catalox {
namespace {

// Opens, writes and commits one file of a pair.
bool WriteOne(ListingStore& store, const std::string& target, const std::string& listFileName,
              const BulletinBody& body, std::string& errorText) {
  ListingFile file;
  if (!file.Open(store, target, listFileName, errorText)) return false;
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

bool ListingFile::Open(ListingStore& store, const std::string& target,
                       const std::string& listFileName, std::string& errorText) {
  errorText = store.Refusal(target, listFileName);
  if (!errorText.empty()) return false;
  DosError error;
  sink_.reset();  // a listing begun before is abandoned first: it may have the same temporary name
  sink_ = store.Create(target, error);
  if (sink_) return true;
  errorText = DosErrorText(error.Code());
  return false;
}

bool ListingFile::Commit(std::string& errorText) {
  DosError error;
  if (sink_->Commit(error)) return true;
  errorText = DosErrorText(error.Code());
  return false;
}

WriteOutcome WriteBulletinPair(ListingStore& store, const BulletinNames& names,
                               const std::string& listFileName,
                               const BulletinBody& plain, const BulletinBody& colour,
                               const std::function<void()>& plainWritten) {
  WriteOutcome outcome;
  outcome.errorText = store.Refusal(names.plain, listFileName);
  if (outcome.errorText.empty()) outcome.errorText = store.Refusal(names.colour, listFileName);
  if (!outcome.errorText.empty()) return outcome;
  if (!WriteOne(store, names.plain, listFileName, plain, outcome.errorText)) return outcome;
  plainWritten();
  if (!WriteOne(store, names.colour, listFileName, colour, outcome.errorText)) return outcome;
  outcome.written = true;
  return outcome;
}

}  // namespace catalox
