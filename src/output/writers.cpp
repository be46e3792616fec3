/*
 * Turns a failed outcome into a single log line, built from the most specific error it holds.
 */
#include "output/writers.h"

namespace catalox {

void LogWriteOutcome(Host& host, std::string_view action, const WriteOutcome& outcome) {
  if (outcome.written || host.StopRequested()) return;
  // The listing's error is tested first, so it wins if both are set.
  if (outcome.listingError) {
    host.Log(outcome.listingError->path + ": not written: " + outcome.listingError->Reason());
  } else if (outcome.listError) {
    host.Log(outcome.listError->path + ": " + outcome.listError->Reason());
  } else if (action.empty()) {
    host.Log(outcome.errorText);
  } else {
    host.Log(std::string(action) + ": " + outcome.errorText);
  }
}

}  // namespace catalox
