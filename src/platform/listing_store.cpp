#include "platform/listing_store.h"

#include <algorithm>
#include <utility>

#include "model/text_layout.h"
#include "platform/output_file.h"

namespace catalox {
namespace {

bool IsLineBreakOrNul(char c) { return c == '\0' || c == '\r' || c == '\n'; }

// A listing file; a failure to make it or put it in place is kept in `failure`.
class FileSink : public ByteSink {
 public:
  FileSink(std::string_view target, std::optional<ListingFailure>& failure)
      : target_(target), failure_(failure) {}
  bool Open(DosError& error) { return Kept(file_.Open(target_, error), error); }
  void WriteLine(std::string_view text) override { file_.WriteLine(text); }
  void Write(std::string_view bytes) override { file_.Write(bytes); }
  bool Copy(const ListBytes& from, std::uint64_t offset, std::uint64_t length) override {
    if (from.file) return file_.CopyFrom(from.file->Descriptor(), offset, length);
    file_.Write(from.memory.substr(offset, length));
    return true;
  }
  bool Commit(DosError& error) override { return Kept(file_.Commit(error), error); }

 private:
  bool Kept(bool done, const DosError& error) {
    if (!done) failure_ = ListingFailure{target_, SystemReason(error)};
    return done;
  }

  std::string target_;
  std::optional<ListingFailure>& failure_;
  OutputFile file_;
};

class MemorySink : public ByteSink {
 public:
  MemorySink(MemoryStore& store, std::string_view target) : store_(store), target_(target) {}
  void WriteLine(std::string_view text) override { AppendListingLine(bytes_, text); }
  void Write(std::string_view bytes) override { bytes_.append(bytes); }
  bool Copy(const ListBytes& from, std::uint64_t offset, std::uint64_t length) override {
    if (!from.file) {
      bytes_.append(from.memory.substr(offset, length));
      return true;
    }
    const std::size_t start = bytes_.size();
    bytes_.resize(start + length);
    // False when cut short, or unreadable: the listing is then made line by line.
    return ReadAt(from.file->Descriptor(), offset, bytes_.data() + start, length) == length;
  }
  bool Commit(DosError& error) override {
    error.number = 0;
    store_.files[target_] = std::move(bytes_);
    return true;
  }

 private:
  MemoryStore& store_;
  std::string target_;
  std::string bytes_;
};

}  // namespace

void AppendListingLine(std::string& out, std::string_view text) {
  const std::size_t start = out.size();
  out.append(text);
  std::replace_if(out.begin() + static_cast<std::ptrdiff_t>(start), out.end(), IsLineBreakOrNul, ' ');
  out.append("\r\n");
}

std::string DiskStore::Refusal(std::string_view target, std::string_view listFileName) const {
  return MasterListRefusal(target, listFileName);
}

std::unique_ptr<ByteSink> DiskStore::Create(std::string_view target, DosError& error) {
  auto sink = std::make_unique<FileSink>(target, failure_);
  if (!sink->Open(error)) return nullptr;
  return sink;
}

std::optional<ListingFailure> DiskStore::TakeFailure() { return std::exchange(failure_, std::nullopt); }

std::string MemoryStore::Refusal(std::string_view target, std::string_view listFileName) const {
  if (EqualFold(target, listFileName))
    return "Not written: " + std::string(target) + " is the master list";
  return {};
}

std::unique_ptr<ByteSink> MemoryStore::Create(std::string_view target, DosError& error) {
  error.number = 0;
  return std::make_unique<MemorySink>(*this, target);
}

}  // namespace catalox
