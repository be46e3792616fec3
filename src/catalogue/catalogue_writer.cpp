#include "catalogue/catalogue_writer.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "catalogue/catalogue_feed.h"
#include "catalogue/html_catalogue.h"
#include "catalogue/json_catalogue.h"
#include "listing/line_reader.h"
#include "listing/shared_pass.h"
#include "output/listing_file.h"
#include "output/listing_names.h"
#include "platform/work_threads.h"
#include "ui/colour_scheme.h"

namespace catalox {
namespace {

// The formatters' text is passed on in pieces of about this size.
constexpr std::size_t kFlushSize = 64 * 1024;
// Pieces that may be made ahead of the one being written: one for each formatting thread,
// and a few more that wait for their turn.
constexpr std::size_t kPiecesWaiting = 2;
// Lines of a piece between two looks at whether the writing has ended.
constexpr std::size_t kLinesBetweenLooks = 4096;
// How long the writing waits for a piece before it turns to the host.
constexpr std::chrono::milliseconds kHostEvery{20};

std::unique_ptr<CatalogueFormatter> Formatter(CatalogueKind kind, std::string& out) {
  if (kind == CatalogueKind::Html) return std::make_unique<HtmlCatalogue>(out);
  return std::make_unique<JsonCatalogue>(out);
}

// Passes the text made so far on to the file.
void Flush(ListingFile& file, std::string& text) {
  file.Write(text);
  text.clear();
}

// How the reading of the list, or of a piece of it, ended.
struct FeedEnd {
  std::size_t lines = 0;
  bool stopped = false;
  std::optional<DosError> readError;
  std::int32_t subjects = 0;  // the subject headers met, with those before the piece
};

// The reader's lines given to the feed, `goOn()` after each one (false stops the reading),
// and the feed finished when all are read.
template <class GoOn>
FeedEnd FeedLines(LineReader& reader, CatalogueFeed& feed, const GoOn& goOn) {
  FeedEnd end;
  std::string_view line;
  while (reader.NextLine(line)) {
    feed.Line(line);
    ++end.lines;
    if (!goOn()) {
      end.stopped = true;
      return end;
    }
  }
  if (reader.ReadFailed())
    end.readError = reader.ReadError();
  else
    feed.Finish();
  end.subjects = feed.Subjects();
  return end;
}

// A piece's text and what its reading left, made on a formatting thread.
struct MadePiece {
  std::string text;
  std::vector<NotedUpload> notes;
  FeedEnd end;
  bool made = false;
};

// What the writing thread and the formatting threads of a shared-out catalogue share. Pieces
// are taken in order; a formatting thread takes one only while it lies fewer than `ahead`
// pieces past the one being written, so that few texts are held at a time.
struct PieceWork {
  PieceWork(const std::vector<ListPiece>& listPieces, const CatalogueSharing& sharing, std::uint64_t listLength)
      : pieces(listPieces), made(listPieces.size()), ahead(sharing.pass.threads + kPiecesWaiting) {
    for (const ListPiece& piece : pieces) {
      const std::uint64_t end = std::min(piece.end, std::max(listLength, piece.start));
      held.push_back(end - piece.start <= sharing.mostHeldPiece);
    }
  }

  const std::vector<ListPiece>& pieces;
  std::vector<bool> held;  // made on a formatting thread; else by the writing thread
  std::vector<MadePiece> made;
  const std::size_t ahead;
  std::mutex mutex;
  std::condition_variable pieceMade;
  std::condition_variable pieceWritten;  // or the writing ended
  std::size_t next = 0;                  // the next piece to take
  std::size_t written = 0;
  std::atomic<bool> ended = false;
  std::vector<std::string> spare;  // texts written, kept for their memory
};

// What the pieces are made from.
struct PieceSource {
  const LineReader& whole;
  const CatalogueHead& head;
  CatalogueKind kind;
  std::string_view listName;  // named when the list cannot be read again
};

// The feed of one piece into a formatter of its own writing to `text`, read to its end.
template <class GoOn>
FeedEnd FeedPiece(const PieceSource& source, const ListPiece& piece, std::string& text, const RecentUploads& uploads,
                  std::vector<NotedUpload>& notes, const std::function<void()>& textMade, const GoOn& goOn) {
  LineReader reader;
  reader.OpenPiece(source.whole, piece.start, piece.end);
  const std::unique_ptr<CatalogueFormatter> formatter = Formatter(source.kind, text);
  if (textMade) formatter->OnPiece(textMade);
  formatter->TakeUpAfter(piece.headersBefore);
  CatalogueFeed feed(source.head, *formatter, uploads, notes, piece.headersBefore);
  return FeedLines(reader, feed, goOn);
}

// A formatting thread: takes the next piece it may, makes its text, and so on to the last.
void MakePieces(PieceWork& work, const PieceSource& source, const RecentUploads& uploads) {
  const std::size_t count = work.pieces.size();
  for (;;) {
    std::size_t n = 0;
    MadePiece piece;
    {
      std::unique_lock lock(work.mutex);
      for (;;) {
        while (work.next < count && !work.held[work.next]) ++work.next;
        if (work.ended || work.next >= count) return;
        if (work.next < work.written + work.ahead) break;
        work.pieceWritten.wait(lock);
      }
      n = work.next++;
      if (!work.spare.empty()) {
        piece.text = std::move(work.spare.back());
        work.spare.pop_back();
      }
    }
    std::size_t lines = 0;
    piece.end = FeedPiece(source, work.pieces[n], piece.text, uploads, piece.notes, {},
                          [&] { return ++lines % kLinesBetweenLooks != 0 || !work.ended; });
    {
      std::lock_guard lock(work.mutex);
      piece.made = true;
      work.made[n] = std::move(piece);
    }
    work.pieceMade.notify_one();
  }
}

// The writing thread's side: the pieces' texts written in order, each one's recent uploads
// told in turn; a piece that no formatting thread takes is made here as it is written. The
// failure when the writing fails or is stopped; `subjects` the subject headers read.
class PieceWriter {
 public:
  PieceWriter(PieceWork& work, const PieceSource& source, WriterView& view, ListingFile& file,
              RecentUploads& uploads, const std::function<void(std::size_t)>& linesRead)
      : work_(work), source_(source), view_(view), file_(file), uploads_(uploads), linesRead_(linesRead) {}

  std::optional<WriteOutcome> WriteAll(std::int32_t& subjects) {
    for (std::size_t n = 0; n < work_.pieces.size(); ++n) {
      const std::optional<FeedEnd> end = TakenByThread(n) ? WriteMade(n) : MakeAndWrite(n);
      if (!end || end->stopped) return WriteOutcome::Failed(std::string(kStoppedText));
      if (end->readError) return WriteOutcome::ListFailed(source_.listName, *end->readError);
      subjects = end->subjects;
      {
        std::lock_guard lock(work_.mutex);
        ++work_.written;
      }
      work_.pieceWritten.notify_one();
      if (!KeepGoing(view_.host)) return WriteOutcome::Failed(std::string(kStoppedText));
    }
    return std::nullopt;
  }

 private:
  // True when a formatting thread has taken the piece; else it is the writing thread's.
  bool TakenByThread(std::size_t n) {
    std::lock_guard lock(work_.mutex);
    if (!work_.held[n] || work_.next > n) return work_.held[n];
    work_.next = n + 1;
    return false;
  }

  // The text of a piece that a formatting thread makes, once it is made; nothing when the
  // program is asked to stop meanwhile.
  std::optional<FeedEnd> WriteMade(std::size_t n) {
    MadePiece piece;
    {
      std::unique_lock lock(work_.mutex);
      while (!work_.made[n].made) {
        if (work_.pieceMade.wait_for(lock, kHostEvery) != std::cv_status::timeout) continue;
        lock.unlock();
        if (!KeepGoing(view_.host)) return std::nullopt;
        lock.lock();
      }
      piece = std::move(work_.made[n]);
    }
    file_.Write(piece.text);
    for (const NotedUpload& note : piece.notes) uploads_.Note(note.uploads, note.subject);
    linesRead_(piece.end.lines);
    piece.text.clear();
    std::lock_guard lock(work_.mutex);
    work_.spare.push_back(std::move(piece.text));
    return piece.end;
  }

  // A piece made here, its text passed on as it is made and each line's upload told at once.
  std::optional<FeedEnd> MakeAndWrite(std::size_t n) {
    std::string text;
    std::vector<NotedUpload> notes;
    const FeedEnd end = FeedPiece(
        source_, work_.pieces[n], text, uploads_, notes,
        [&] {
          if (text.size() >= kFlushSize) Flush(file_, text);
        },
        [&] {
          for (const NotedUpload& note : notes) uploads_.Note(note.uploads, note.subject);
          notes.clear();
          linesRead_(1);
          return KeepGoing(view_.host);
        });
    Flush(file_, text);
    return end;
  }

  PieceWork& work_;
  const PieceSource& source_;
  WriterView& view_;
  ListingFile& file_;
  RecentUploads& uploads_;
  const std::function<void(std::size_t)>& linesRead_;
};

// The subjects and files of a shared-out list written in pieces, as described at
// CatalogueSharing; the failure when the writing fails or is stopped.
std::optional<WriteOutcome> WriteInPieces(const std::vector<ListPiece>& pieces, const CatalogueSharing& sharing,
                                          const PieceSource& source, WriterView& view, ListingFile& file,
                                          RecentUploads& uploads, const std::function<void(std::size_t)>& linesRead,
                                          std::int32_t& subjects) {
  PieceWork work(pieces, sharing, source.whole.Length());
  std::optional<WriteOutcome> failure;
  RunAtOnce(sharing.pass.threads + 1, [&](unsigned n) {
    if (n > 0) {
      MakePieces(work, source, uploads);
      return;
    }
    failure = PieceWriter(work, source, view, file, uploads, linesRead).WriteAll(subjects);
    {
      std::lock_guard lock(work.mutex);
      work.ended = true;
    }
    work.pieceWritten.notify_all();
  });
  return failure;
}

}  // namespace

std::string CatalogueName(std::string_view listFileName, CatalogueKind kind) {
  std::string name = NewListName(listFileName);
  name.resize(name.size() - 3);  // without "$$$"
  return name + (kind == CatalogueKind::Html ? "HTM" : "JSON");
}

CatalogueSharing ProgramCatalogueSharing(const Settings& settings) {
  CatalogueSharing sharing;
  sharing.pass = ReadSettingsOf(settings).sharing;
  return sharing;
}

WriteOutcome WriteCatalogueFile(WriterView& view, const ListingInput& input, CatalogueKind kind,
                                const std::function<void(std::size_t)>& linesRead,
                                const CatalogueSharing& sharing) {
  ListingFile file;
  if (std::optional<WriteOutcome> refused = file.Open(input.store, CatalogueName(input.list.name, kind),
                                                     input.list.name))
    return *refused;
  LineReader reader;
  if (Expected<> opened = reader.Open(input.list); !opened) return WriteOutcome::ListFailed(input.list.name, opened.Error());
  std::string text;
  const std::unique_ptr<CatalogueFormatter> formatter = Formatter(kind, text);
  formatter->OnPiece([&] {
    if (text.size() >= kFlushSize) Flush(file, text);
  });
  const CatalogueHead head{input.settings, input.tables, view.host.Now()};
  formatter->Begin(head);
  RecentUploads uploads(input.tables);
  const bool shared = sharing.pass.threads > 1 && reader.Length() / 2 >= sharing.pass.leastPiece;
  const std::vector<ListPiece> pieces =
      shared ? PiecesAtPlaces(reader, input.tables.cutPlaces, input.newList.length) : std::vector<ListPiece>();
  if (pieces.size() > 1) {
    Flush(file, text);
    std::int32_t subjects = 0;
    if (std::optional<WriteOutcome> failure = WriteInPieces(pieces, sharing, {reader, head, kind, input.list.name}, view,
                                                            file, uploads, linesRead, subjects))
      return *failure;
    formatter->TakeUpAfter(subjects);
  } else {
    CatalogueFeed feed(head, *formatter, uploads);
    const FeedEnd end = FeedLines(reader, feed, [&] {
      linesRead(1);
      return KeepGoing(view.host);
    });
    if (end.stopped) return WriteOutcome::Failed(std::string(kStoppedText));
    if (end.readError) return WriteOutcome::ListFailed(input.list.name, *end.readError);
  }
  formatter->End(head, uploads);
  Flush(file, text);
  return file.Commit();
}

WriteOutcome WriteCatalogueBatch(WriterView& view, const ListingInput& input, CatalogueKind kind,
                                 BatchLog& log) {
  const std::string what = kind == CatalogueKind::Html ? "Writing HTML Page to: "
                                                       : "Writing JSON Catalogue to: ";
  log.Centred(what + CatalogueName(input.list.name, kind));
  log.Advance();
  view.spinner.Restart();
  log.Text("Writing...", 34);
  const WriteOutcome outcome = WriteCatalogueFile(
      view, input, kind,
      [&](std::size_t lines) { view.spinner.Turns(view.screen, log.Row(), 45, kPlainColour, lines); },
      ProgramCatalogueSharing(input.settings));
  log.Clear();
  return outcome;
}

}  // namespace catalox
