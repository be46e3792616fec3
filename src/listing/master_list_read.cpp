/*
 * Opens the list, runs a single reader pass over it and turns the way the pass ended into an
 * outcome. The view draws through a frame hook while the pass runs, and once more after it.
 */
#include "listing/master_list_read.h"

namespace catalox {

MasterListRead ReadMasterList(const ListSource& list, const ReadSettings& settings, Host& host,
                              ReadingView& view) {
  MasterListRead result;
  LineReader reader;
  if (Expected<> opened = reader.Open(list); !opened) {
    result.outcome = ReadOutcome::OpenFailed;
    result.error = opened.Error();
    return result;
  }
  view.Opened();
  // The hook refers to the caller's view, so it is cleared below before any return that follows.
  host.SetFrameHook([&view] { view.Flush(); });
  const PassEnd end = RunReaderPass(reader, result.tables, result.newList, settings, host, view);
  view.Flush();
  host.SetFrameHook({});
  switch (end) {
    case PassEnd::Finished:
      result.outcome = ReadOutcome::Read;
      result.unread = UnreadAfterCtrlZ(reader, list, view.LinesRead());
      break;
    case PassEnd::Stopped: result.outcome = ReadOutcome::Stopped; break;
    case PassEnd::ReadFailed:
      result.outcome = ReadOutcome::ReadFailed;
      result.error = reader.ReadError();
      break;
  }
  return result;
}

}  // namespace catalox
