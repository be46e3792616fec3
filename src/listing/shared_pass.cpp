#include "listing/shared_pass.h"

#include <algorithm>
#include <atomic>
#include <deque>
#include <limits>
#include <string>
#include <vector>

#include "listing/line_counting.h"
#include "listing/list_format.h"
#include "platform/work_threads.h"

namespace catalox {
namespace {

// How much of the list the search for a cut reads at a time.
constexpr std::size_t kSearchWindow = 64 * 1024;
// Before a cut: a line's last character and CR LF, then an empty line's CR LF.
constexpr std::size_t kBeforeCut = 5;
// The memory a piece's table entries may take: a list with larger tables is read in one
// piece, where they are not held twice while the pieces are joined.
constexpr std::uint64_t kMostPieceTableBytes = 1 << 20;
// A subject header has 2 to 33 characters.
constexpr std::size_t kShortestHeader = 2;
constexpr std::size_t kLongestHeader = 33;

// True when the list's lines end in CR: its first line end, before any Ctrl-Z, is a CR.
bool CrEnded(const LineReader& reader) {
  const std::string start = reader.BytesAt(0, kSearchWindow);
  const std::size_t end = start.find_first_of(std::string_view("\r\n\x1a", 3));
  return end != std::string::npos && start[end] == '\r';
}

// True when a subject header starts at `at` in `bytes` after a blank line: the line before
// the blank one ends in a character that is neither an LF nor code 0 (so its CR ends it, with
// the LF after it), and the header is 2 to 33 characters without a control character, ended
// by CR LF. The lines there read the same whatever came before them.
bool CutAt(std::string_view bytes, std::size_t at) {
  if (at < kBeforeCut || bytes.substr(at - 4, 4) != "\r\n\r\n") return false;
  const char last = bytes[at - kBeforeCut];
  if (last == '\n' || last == '\0') return false;
  std::size_t end = at;
  while (end < bytes.size() && static_cast<unsigned char>(bytes[end]) >= 32) ++end;
  const std::size_t length = end - at;
  return length >= kShortestHeader && length <= kLongestHeader && bytes.substr(end, 2) == "\r\n";
}

// The first cut at or after `from` and before `to`.
std::optional<std::uint64_t> FirstCut(const LineReader& reader, std::uint64_t from, std::uint64_t to) {
  for (std::uint64_t at = from; at < to; at += kSearchWindow) {
    const std::uint64_t start = at - kBeforeCut;
    const std::string bytes = reader.BytesAt(start, kBeforeCut + kSearchWindow + kLongestHeader + 2);
    for (std::size_t blank = bytes.find("\r\n\r\n"); blank != std::string::npos; blank = bytes.find("\r\n\r\n", blank + 1)) {
      const std::uint64_t cut = start + blank + 4;
      if (cut < at) continue;
      if (cut >= std::min(to, at + kSearchWindow)) break;
      if (CutAt(bytes, blank + 4)) return cut;
    }
    if (bytes.size() < kBeforeCut + kSearchWindow) break;  // the list ends
  }
  return std::nullopt;
}

// One piece of the list: its reader (the pass's own for the first piece), its counting into
// the pass's tables (the first piece) or tables of its own, and the totals lines it read.
struct Piece {
  Piece(LineReader& passReader, ListTables& passTables, const ReadSettings& settings, bool first)
      : reader(first ? passReader : ownReader),
        counting(first ? passTables : ownTables, settings, first) {}
  LineReader ownReader;
  LineReader& reader;
  ListTables ownTables{{}, {}, {}, {}};  // no entries until the piece's lines set them
  LineCounting counting;
  std::uint64_t end = 0;
  std::vector<std::string> totalsLines;
};

// The memory the entries of the tables take, as far as the totals count them: an upload
// also holds its line.
std::uint64_t TableBytes(const ListTotals& totals) {
  return static_cast<std::uint64_t>(totals.subjectCount) * sizeof(SubjectEntry) +
         static_cast<std::uint64_t>(totals.uploadCount) * (sizeof(UploadEntry) + kUploadLineWidth);
}

// Room in the pass's tables for every piece's entries, made at once before they are joined,
// so that the tables do not grow piece by piece and only one piece's entries are held twice.
void MakeRoom(ListTables& tables, const std::deque<Piece>& pieces) {
  auto subjects = static_cast<std::size_t>(tables.totals.subjectCount);  // the first piece's
  auto uploads = static_cast<std::size_t>(tables.totals.uploadCount);
  for (std::size_t n = 1; n < pieces.size(); ++n) {
    subjects += static_cast<std::size_t>(pieces[n].ownTables.totals.subjectCount);
    uploads += static_cast<std::size_t>(pieces[n].ownTables.totals.uploadCount);
  }
  tables.subjects.reserve(std::max(tables.subjects.size(), subjects));
  tables.uploads.reserve(std::max(tables.uploads.size(), uploads));
}

// Gives the pass back to one reading of the whole list, from its start.
std::optional<PassEnd> ReadInOnePiece(LineReader& reader) {
  reader.ReadOnFrom(0);
  return std::nullopt;
}

// The last piece read on this thread by the pieces' joined counting, every line told to the
// observer, after it is told what the lines before left. The lines before must have been
// read to the last piece without a totals line (whose effect on the observer's view lasts
// to the end): otherwise the list is read in one piece.
std::optional<PassEnd> TakeUpLastPiece(LineReader& reader, const Piece& before, std::uint64_t lastCut,
                                       LineCounting& counting, const ListTables& tables, NewListPlan& plan, Host& host,
                                       PassObserver& observer) {
  if (before.reader.Consumed() != lastCut || counting.Progress().totalsSeen) return ReadInOnePiece(reader);
  observer.Resume(counting.Summary(before.reader));
  reader.ReadOnFrom(lastCut);
  const PassEnd end = FollowEveryLine(reader, counting, tables, host, observer);
  if (end == PassEnd::Stopped) return end;
  if (reader.ReadFailed()) return PassEnd::ReadFailed;
  plan = counting.Finish(reader);
  return PassEnd::Finished;
}

}  // namespace

bool CutsAt(const LineReader& reader, std::uint64_t at) {
  if (at < kBeforeCut) return false;
  return CutAt(reader.BytesAt(at - kBeforeCut, kBeforeCut + kLongestHeader + 2), kBeforeCut);
}

std::vector<ListPiece> PiecesAtPlaces(const LineReader& reader, const std::vector<CutPlace>& places,
                                      std::uint64_t length) {
  if (places.empty() || reader.Length() != length || !CrEnded(reader)) return {};
  std::vector<ListPiece> pieces;
  pieces.push_back({0, places.front().offset, 0});
  for (std::size_t n = 0; n < places.size(); ++n) {
    if (!CutsAt(reader, places[n].offset)) return {};
    const std::uint64_t end = n + 1 < places.size() ? places[n + 1].offset : std::numeric_limits<std::uint64_t>::max();
    pieces.push_back({places[n].offset, end, places[n].headersBefore});
  }
  return pieces;
}

std::vector<std::uint64_t> PassCuts(const LineReader& reader, const PassSharing& sharing, bool shortLastPiece) {
  const std::uint64_t length = reader.Length();
  // A piece holds more than the reader's first buffer, so that the first piece is the
  // pass's reader as it was opened.
  const std::uint64_t least = std::max<std::uint64_t>(sharing.leastPiece, LineReader::kBufferSize);
  const std::uint64_t pieces = std::min<std::uint64_t>(sharing.threads, length / least);
  std::vector<std::uint64_t> cuts;
  if (pieces < 2 || !CrEnded(reader)) return cuts;
  // The cuts are looked for from equal shares of the list on, or from shares twice as large
  // as the last one.
  const std::uint64_t share = shortLastPiece ? 2 : 1;
  const std::uint64_t shares = share * pieces - (share - 1);
  for (std::uint64_t n = 1; n < pieces; ++n) {
    const std::uint64_t from = length * share * n / shares;
    const std::uint64_t to = std::min(length, length * share * (n + 1) / shares);
    if (const std::optional<std::uint64_t> cut = FirstCut(reader, from, to)) cuts.push_back(*cut);
  }
  return cuts;
}

std::optional<PassEnd> SharedPass(LineReader& reader, ListTables& tables, NewListPlan& plan,
                                  const ReadSettings& settings,
                                  Host& host, PassObserver& observer) {
  // An observer that follows every line from the last piece on has that piece read on this
  // thread after the others.
  const bool takesUpLast = observer.Follows() == PassObserver::Following::FromLastPiece;
  const std::vector<std::uint64_t> cuts = PassCuts(reader, settings.sharing, takesUpLast);
  if (cuts.empty()) return std::nullopt;
  const std::size_t atOnce = takesUpLast ? cuts.size() : cuts.size() + 1;
  std::deque<Piece> pieces;  // keeps each piece in place: a counting holds on to its tables
  for (std::size_t n = 0; n < atOnce; ++n) {
    Piece& piece = pieces.emplace_back(reader, tables, settings, n == 0);
    piece.end = n < cuts.size() ? cuts[n] : std::numeric_limits<std::uint64_t>::max();  // the last is read on
    if (n == 0) {
      reader.StopAt(piece.end);
    } else {
      piece.reader.OpenPiece(reader, cuts[n - 1], piece.end);
    }
    if (takesUpLast) piece.counting.RememberFileLines();
  }

  // The first piece is read on this thread, which turns to the host as a pass does. A piece
  // whose tables grow too large ends the reading of all of them.
  std::atomic<bool> stop = false;
  std::atomic<bool> tooLarge = false;
  RunAtOnce(static_cast<unsigned>(pieces.size()), [&](unsigned n) {
    Piece& piece = pieces[n];
    const ListTotals& totals = n == 0 ? tables.totals : piece.ownTables.totals;
    auto keep = [&piece](std::string_view line) { piece.totalsLines.emplace_back(line); };
    auto goOn = [&] {
      if (TableBytes(totals) > kMostPieceTableBytes) tooLarge = true;
      return !stop && !tooLarge;
    };
    if (n > 0) {
      CountLines(piece.reader, piece.counting, keep, goOn);
      return;
    }
    CountLines(piece.reader, piece.counting, keep, [&] {
      observer.LineRead(piece.counting.Progress(), piece.reader);
      host.Pump();
      if (host.StopRequested()) stop = true;
      return goOn();
    });
  });
  if (stop) return PassEnd::Stopped;
  if (tooLarge) return ReadInOnePiece(reader);

  // The pieces joined in order, up to the one where the reading ended: the last piece, or
  // one that a Ctrl-Z ended. A first piece shorter than the head lines, or a piece that could
  // not be read, gives the pass back to one reading of the whole list (which sets again the
  // entries that the first piece set, as it set them).
  Piece& first = pieces.front();
  if (first.counting.Progress().lineCount < list_format::kHeadLines) return ReadInOnePiece(reader);
  MakeRoom(tables, pieces);
  std::size_t last = 0;
  while (true) {
    Piece& piece = pieces[last];
    if (piece.reader.ReadFailed()) return ReadInOnePiece(reader);
    if (last > 0) first.counting.Append(std::move(piece.counting));
    if (last + 1 == pieces.size() || piece.reader.Consumed() < piece.end) break;
    ++last;
  }
  if (takesUpLast) return TakeUpLastPiece(reader, pieces[last], cuts.back(), first.counting, tables, plan, host, observer);
  for (std::size_t n = 0; n <= last; ++n) {
    for (const std::string& line : pieces[n].totalsLines)
      observer.LineHandled(line, LineClass::TotalsLine, first.counting.Progress(), tables);
  }
  plan = first.counting.Finish(pieces[last].reader);
  if (last > 0) reader.EndedAs(pieces[last].reader);
  observer.LineRead(first.counting.Progress(), pieces[last].reader);
  return PassEnd::Finished;
}

}  // namespace catalox
