#include "fix/fix_run.h"

#include <algorithm>
#include <array>
#include <limits>
#include <memory>
#include <optional>
#include <utility>

#include "check/finding_log.h"
#include "check/layout_survey.h"
#include "check/list_check.h"
#include "check/report_text.h"
#include "fix/list_fixer.h"
#include "listing/line_class.h"
#include "listing/line_reader.h"
#include "model/text_layout.h"
#include "platform/files.h"
#include "platform/listing_store.h"
#include "platform/output_file.h"

namespace catalox {
namespace {

constexpr std::size_t kNameLimit = 200;
constexpr std::int64_t kLinesBetweenStopChecks = 4096;
constexpr std::string_view kMemoryName = "LIST";
constexpr std::string_view kMemoryOut = "OUT";

std::string Shown(std::string_view name) { return VisibleText(name, kNameLimit, HighBytes::AsTheyAre); }

FixResult Failed(std::string text) { return {"", "catalox: " + std::move(text) + "\n", 2}; }

std::string DirectoryOf(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? "." : std::string(path.substr(0, slash + 1));
}

std::string_view BaseName(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// True when OUT names LIST: the same file, or its name in any case in the same directory.
bool NamesTheList(std::string_view out, std::string_view list, std::string_view listPath) {
  if (EqualFold(out, list) || SameFile(out, listPath)) return true;
  return EqualFold(BaseName(out), BaseName(listPath)) && SameFile(DirectoryOf(out), DirectoryOf(listPath));
}

// The line of LIST that a line of OUT comes from. OUT's lines follow LIST's one for one, or
// several come from one line (an empty line put in, a line split at its line ends): runs of
// either kind are kept, not lines.
class LineMap {
 public:
  void Line(std::int64_t outLine, std::int64_t listLine) {
    if (!runs_.empty()) {
      Run& run = runs_.back();
      if (run.Holds(outLine, listLine)) return;
      // The second line of a run tells whether it goes on line by line or stays on one line.
      if (outLine == run.out + 1 && (listLine == run.list || listLine == run.list + 1)) {
        run.step = listLine - run.list;
        return;
      }
    }
    runs_.push_back({outLine, listLine, 1});
  }
  std::int64_t ListLine(std::int64_t outLine) const {
    auto at = std::upper_bound(runs_.begin(), runs_.end(), outLine,
                               [](std::int64_t line, const Run& run) { return line < run.out; });
    if (at == runs_.begin()) return outLine;
    --at;
    return at->list + (outLine - at->out) * at->step;
  }

 private:
  // OUT's lines from `out` on come from LIST's line `list` on, `step` (0 or 1) a line.
  struct Run {
    std::int64_t out;
    std::int64_t list;
    std::int64_t step;
    bool Holds(std::int64_t outLine, std::int64_t listLine) const { return list + (outLine - out) * step == listLine; }
  };
  std::vector<Run> runs_;
};

// The fixed lines written to OUT, each first classified with the reader's rules.
class CheckedSink : public FixedLineSink {
 public:
  CheckedSink(ByteSink& out, LineMap& map, std::vector<LineClass>* meant) : out_(out), map_(map), meant_(meant) {}

  void Line(std::string_view text, LineClass meant, std::int64_t listLine) override {
    ++lines_;
    map_.Line(lines_, listLine);
    if (meant_) meant_->push_back(meant);
    // A line holds no byte that would end it or be dropped when OUT is read, and reads as meant.
    const bool whole = std::none_of(text.begin(), text.end(),
                                    [](char c) { return c == '\r' || c == '\n' || c == '\0' || c == '\x1a'; });
    if ((!whole || ClassifyLine(text) != meant) && misread_ == 0) misread_ = lines_;
    out_.Write(text);
    out_.Write("\r\n");
  }
  // The first line of OUT that would not read as it was meant to; 0 when every one does.
  std::int64_t Misread() const { return misread_; }

 private:
  ByteSink& out_;
  LineMap& map_;
  std::vector<LineClass>* meant_;
  std::int64_t lines_ = 0;
  std::int64_t misread_ = 0;
};

std::string RepairsText(const std::array<std::int64_t, kRepairKinds>& repairs) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, kRepairKinds> kNames = {{
      {"file line laid out again", "file lines laid out again"},
      {"line of blanks made empty", "lines of blanks made empty"},
      {"banner made a subject header", "banners made subject headers"},
      {"empty line put in", "empty lines put in"},
      {"totals line widened", "totals lines widened"},
      {"totals line added", "totals lines added"},
      {"line split at its line ends", "lines split at their line ends"},
      {"line given CR LF", "lines given CR LF"},
  }};
  std::int64_t all = 0;
  std::string kinds;
  for (std::size_t i = 0; i < repairs.size(); ++i) {
    if (repairs[i] == 0) continue;
    all += repairs[i];
    kinds += (kinds.empty() ? ": " : ", ") + CountOf(repairs[i], kNames[i].first, kNames[i].second);
  }
  return CountOf(all, "change", "changes") + kinds;
}

class FixRun {
 public:
  FixRun(ListSource list, std::string out, const FixRequest& request, ListingStore& store)
      : list_(std::move(list)),
        out_(std::move(out)),
        request_(request),
        store_(store),
        listShown_(Shown(request.list)),
        outShown_(Shown(request.out)) {}

  // `outSource` gives OUT to read back once it is in place.
  FixResult Run(const std::function<ListSource()>& outSource, std::vector<LineClass>* meant);

 private:
  bool Stopped(std::int64_t lines) const {
    return request_.stopRequested && lines % kLinesBetweenStopChecks == 0 && request_.stopRequested();
  }
  // What writing OUT read and did.
  struct Written {
    std::int64_t lines = 0;
    std::array<std::int64_t, kRepairKinds> repairs{};
  };

  std::optional<FixResult> WriteOut(const ListLayout& layout, FindingLog& log, LineMap& map,
                                    std::vector<LineClass>* meant, Written& written);
  std::string Report(std::vector<ReportLine> fixed, const CheckOutcome& left, const Written& written) const;

  ListSource list_;
  std::string out_;
  const FixRequest& request_;
  ListingStore& store_;
  std::string listShown_;
  std::string outShown_;
};

FixResult FixRun::Run(const std::function<ListSource()>& outSource, std::vector<LineClass>* meant) {
  const Expected<ListLayout> layout = SurveyListLayout(list_);
  if (!layout) return Failed(listShown_ + ": " + layout.Error().Reason());
  FindingLog log(Severity::Fixed, RepairLabel, "change", "changes");
  LineMap map;
  Written written;
  if (std::optional<FixResult> failed = WriteOut(*layout, log, map, meant, written)) return std::move(*failed);
  const ShownLine shown = [&map](std::int64_t outLine) { return map.ListLine(outLine); };
  const Expected<CheckOutcome, std::string> left = CheckSource(outSource(), request_.todayDay, shown);
  if (!left) return Failed(outShown_ + ": written, but cannot be read back: " + left.Error());
  FixResult result;
  result.report = Report(log.Finish(), *left, written);
  result.status = left->findings > 0 ? 1 : 0;
  return result;
}

// LIST read again and OUT written from its lines, put in place once every line is known to
// read as meant. What the pass holds is gone before OUT is read back.
std::optional<FixResult> FixRun::WriteOut(const ListLayout& layout, FindingLog& log, LineMap& map,
                                          std::vector<LineClass>* meant, Written& written) {
  LineReader reader;
  if (Expected<> opened = reader.Open(list_); !opened) return Failed(listShown_ + ": " + opened.Error().Reason());
  Expected<std::unique_ptr<ByteSink>> created = store_.Create(out_);
  if (!created) return Failed(outShown_ + ": cannot be written (" + created.Error().Reason() + ")");
  const std::unique_ptr<ByteSink> sink = std::move(*created);
  CheckedSink checked(*sink, map, meant);
  ListFixer fixer(layout, log, checked);
  std::string_view line;
  while (reader.NextLine(line)) {
    fixer.Push(++written.lines, line, reader.Verbatim());
    if (Stopped(written.lines)) return Failed(outShown_ + ": not written: stopped");
  }
  if (reader.ReadFailed()) return Failed(listShown_ + ": " + reader.ReadError().Reason());
  fixer.Finish();
  written.repairs = fixer.Repairs();
  // What follows a Ctrl-Z is not read as lines; it stays as it is.
  if (reader.Consumed() < reader.Length()) {
    const ListBytes from{reader.File().get(), list_.bytes.value_or(std::string_view())};
    if (!sink->Copy(from, reader.Consumed(), reader.Length() - reader.Consumed()))
      return Failed(listShown_ + ": changed while it was read; " + outShown_ + " not written");
  }
  if (checked.Misread() != 0)
    return Failed(outShown_ + ": not written: its line " + std::to_string(checked.Misread()) +
                  " would not read as it was meant to");
  if (Expected<> done = sink->Commit(); !done)
    return Failed(outShown_ + ": cannot be written (" + done.Error().Reason() + ")");
  return std::nullopt;
}

// The changes and the findings left, by the lines of LIST (what is said of the list as a
// whole first, then line by line, the rest of the list as a whole last), and the summaries.
std::string FixRun::Report(std::vector<ReportLine> fixed, const CheckOutcome& left, const Written& written) const {
  std::vector<ReportLine> all;
  auto rest = std::find_if(fixed.begin(), fixed.end(), [](const ReportLine& l) { return l.line != 0; });
  all.insert(all.end(), std::make_move_iterator(fixed.begin()), std::make_move_iterator(rest));
  const std::size_t head = all.size();
  all.insert(all.end(), std::make_move_iterator(rest), std::make_move_iterator(fixed.end()));
  for (ReportLine line : left.report) {
    if (line.severity == Severity::Warning) line.text += "; left as it is";
    all.push_back(std::move(line));
  }
  const auto key = [](const ReportLine& l) { return l.line == 0 ? std::numeric_limits<std::int64_t>::max() : l.line; };
  std::stable_sort(all.begin() + static_cast<std::ptrdiff_t>(head), all.end(),
                   [&key](const ReportLine& a, const ReportLine& b) { return key(a) < key(b); });
  std::string report;
  for (const ReportLine& line : all) report += ReportLineText(listShown_, line);
  report += listShown_ + ": " + CountOf(written.lines, "line", "lines") + ", " + RepairsText(written.repairs) + ", " +
            CountOf(left.findings, "warning left", "warnings left") + "\n";
  report += outShown_ + ": " + ListFigures(left.lines, left.totals) + "\n";
  return report;
}

}  // namespace

FixResult FixList(const FixRequest& request) {
  const std::string listShown = Shown(request.list);
  const std::string outShown = Shown(request.out);
  for (const std::string* name : {&request.list, &request.out})
    if (name->find_first_of("*?") != std::string::npos)
      return Failed(Shown(*name) + ": " + DosError(DosCode::BadFilename).Reason());
  const Expected<std::string> found = ResolveFileName(request.list);
  if (!found) return Failed(listShown + ": " + found.Error().Reason());
  const std::string& listPath = *found;
  if (NamesTheList(request.out, request.list, listPath))
    return Failed(outShown + ": not written: it is the list " + listShown + " itself");
  RemoveStaleTemporariesBeside(request.out);
  DiskStore store;
  FixRun run(ListSource{listPath, std::nullopt}, request.out, request, store);
  return run.Run([&request] { return ListSource{request.out, std::nullopt}; }, nullptr);
}

FixResult FixListBytes(std::string_view list, std::int32_t todayDay, std::string& out, std::vector<LineClass>* meant) {
  const FixRequest request{std::string(kMemoryName), std::string(kMemoryOut), todayDay, {}};
  MemoryStore store;
  FixRun run(ListSource{request.list, list}, request.out, request, store);
  const FixResult result = run.Run(
      [&store, &request] {
        return ListSource{request.out, std::string_view(store.files[request.out])};
      },
      meant);
  out = store.files[request.out];
  return result;
}

}  // namespace catalox
