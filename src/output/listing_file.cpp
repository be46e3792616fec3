/*
 * Writes listings through a sink taken from the store. Open checks the target and gets the sink,
 * the body adds its content, and Commit finishes the file. The sink is used without a null check,
 * so writing and Commit need an Open that returned nothing. A bulletin pair goes through these
 * steps twice, plain before colour.
 */
#include "output/listing_file.h"

#include <utility>

namespace catalox {
namespace {

// Opens, writes and commits one file of a pair.
WriteOutcome WriteOne(ListingStore& store, const std::string& target, const std::string& listFileName,
                      const BulletinBody& body) {
  // Local, so that returning before Commit destroys the sink along with it.
  ListingFile file;
  if (std::optional<WriteOutcome> refused = file.Open(store, target, listFileName)) return *refused;
  if (!body(file)) return WriteOutcome::Failed(std::string(kStoppedText));
  return file.Commit();
}

}  // namespace

bool KeepGoing(Host& host) {
  // Pumps first, so that a stop requested meanwhile is seen by this same call.
  host.Pump();
  return !host.StopRequested();
}

std::optional<WriteOutcome> ListingFile::Open(ListingStore& store, const std::string& target,
                                              const std::string& listFileName) {
  // An empty text means the target is allowed. A refusal returns before the reset below, so a
  // listing already open stays open.
  if (std::string refusal = store.Refusal(target, listFileName); !refusal.empty())
    return WriteOutcome::Failed(std::move(refusal));
  sink_.reset();  // a listing begun before is abandoned first: it may have the same temporary name
  Expected<std::unique_ptr<ByteSink>> sink = store.Create(target);
  if (!sink) return WriteOutcome::ListingFailed(sink.Error());
  sink_ = std::move(*sink);
  return std::nullopt;
}

WriteOutcome ListingFile::Commit() {
  if (Expected<> done = sink_->Commit(); !done) return WriteOutcome::ListingFailed(done.Error());
  return WriteOutcome::Written();
}

WriteOutcome WriteBulletinPair(ListingStore& store, const BulletinNames& names,
                               const std::string& listFileName,
                               const BulletinBody& plain, const BulletinBody& colour,
                               const std::function<void()>& plainWritten) {
  // Checked ahead of WriteOne's own test, so that a refused colour name stops the work before the
  // plain file is replaced.
  for (const std::string* name : {&names.plain, &names.colour})
    if (std::string refusal = store.Refusal(*name, listFileName); !refusal.empty())
      return WriteOutcome::Failed(std::move(refusal));
  // If the plain file fails, the callback does not run and the colour file is not begun. If the
  // colour file fails later, the new plain file stays.
  if (WriteOutcome outcome = WriteOne(store, names.plain, listFileName, plain); !outcome.written) return outcome;
  plainWritten();
  return WriteOne(store, names.colour, listFileName, colour);
}

}  // namespace catalox
