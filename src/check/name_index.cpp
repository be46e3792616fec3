/*
 * Keeps each name once in an open-addressed hash table, packed into two integers so that names are
 * compared as numbers. FirstLine folds and packs the name, grows the table when needed, and has
 * Find return the name's slot or the free one where it belongs. Find ends only at a match or a
 * free slot, so the table must never be empty or full when it is called.
 */
#include "check/name_index.h"

#include <algorithm>
#include <limits>

#include "listing/list_format.h"

namespace catalox {
namespace {

using list_format::kNameWidth;
constexpr std::size_t kFirstSlots = 1024;

unsigned char UpperAscii(char c) {
  const auto code = static_cast<unsigned char>(c);
  return code >= 'a' && code <= 'z' ? static_cast<unsigned char>(code - 32) : code;
}

std::uint64_t Hash(std::uint64_t head, std::uint32_t tail) {
  std::uint64_t h = (head ^ (std::uint64_t{tail} << 32 | tail)) * 0x9E3779B97F4A7C15ULL;
  return h ^ (h >> 29);
}

}  // namespace

std::size_t NameIndex::Find(std::uint64_t head, std::uint32_t tail) const {
  // Works as a remainder only because the size is a power of two: 1024 slots give mask 1023.
  const std::size_t mask = slots_.size() - 1;
  std::size_t at = Hash(head, tail) & mask;
  while (slots_[at].line != 0 && (slots_[at].head != head || slots_[at].tail != tail)) at = (at + 1) & mask;
  return at;
}

// Doubles the slots (a power of two) and places every kept name again.
void NameIndex::Grow() {
  std::vector<Slot> old = std::move(slots_);
  slots_.assign(old.empty() ? kFirstSlots : old.size() * 2, Slot{});
  for (const Slot& slot : old)
    if (slot.line != 0) slots_[Find(slot.head, slot.tail)] = slot;
}

std::uint32_t NameIndex::FirstLine(std::string_view name, std::int64_t line) {
  // Zero-filled, so a short name always packs the same way.
  unsigned char bytes[kNameWidth] = {};
  const std::size_t length = std::min(name.size(), kNameWidth);
  for (std::size_t i = 0; i < length; ++i) bytes[i] = UpperAscii(name[i]);
  std::uint64_t head = 0;
  std::uint32_t tail = 0;
  for (std::size_t i = 0; i < 8; ++i) head |= std::uint64_t{bytes[i]} << (8 * i);
  for (std::size_t i = 0; i < 4; ++i) tail |= std::uint32_t{bytes[8 + i]} << (8 * i);

  // At most seven slots in ten are used, so a search always ends at a free slot.
  if ((used_ + 1) * 10 > slots_.size() * 7) Grow();
  // Taken after Grow, which would leave the reference dangling. With 1024 slots, the 717th name
  // doubles them (7170 > 7168).
  Slot& slot = slots_[Find(head, tail)];
  if (slot.line != 0) return slot.line;
  constexpr std::int64_t kLastLine = std::numeric_limits<std::uint32_t>::max();
  // At least 1, since 0 marks a free slot.
  slot = {head, tail, static_cast<std::uint32_t>(std::clamp<std::int64_t>(line, 1, kLastLine))};
  ++used_;
  return 0;
}

}  // namespace catalox
