#include "platform/listing_store.h"

#include <utility>

#include "model/text_layout.h"
#include "model/text_lines.h"

namespace catalox {
namespace {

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
    return from.file->ReadAt(offset, bytes_.data() + start, length) == length;
  }
  Expected<> Commit() override {
    store_.files[target_] = std::move(bytes_);
    return {};
  }

 private:
  MemoryStore& store_;
  std::string target_;
  std::string bytes_;
};

}  // namespace

std::string DiskStore::Refusal(std::string_view target, std::string_view listFileName) const {
  return MasterListRefusal(target, listFileName);
}

Expected<std::unique_ptr<ByteSink>> DiskStore::Create(std::string_view target) {
  auto file = std::make_unique<OutputFile>();
  if (Expected<> opened = file->Open(target); !opened) return opened.Error();
  return std::unique_ptr<ByteSink>(std::move(file));
}

std::string MemoryStore::Refusal(std::string_view target, std::string_view listFileName) const {
  if (EqualFold(target, listFileName))
    return "Not written: " + std::string(target) + " is the master list";
  return {};
}

Expected<std::unique_ptr<ByteSink>> MemoryStore::Create(std::string_view target) {
  return std::unique_ptr<ByteSink>(std::make_unique<MemorySink>(*this, target));
}

}  // namespace catalox
