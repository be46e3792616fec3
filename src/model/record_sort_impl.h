// Template bodies of the record sorts declared in record_sort.h.
#pragma once

#include <algorithm>
#include <cstddef>
#include <limits>
#include <numeric>
#include <type_traits>
#include <utility>

namespace catalox {
namespace record_sort_detail {

template <class Value>
int CompareValues(Value a, Value b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

// Compares two numbers as 32-bit integers (KeyType::Int32).
template <class Number>
int CompareAsInt32(Number a, Number b) {
  return CompareValues<std::int32_t>(static_cast<std::int32_t>(a), static_cast<std::int32_t>(b));
}

// A 32-bit integer as a rank: the sign bit flipped, so that the order of the values is that
// of the unsigned numbers.
template <class Number>
std::uint64_t Int32Rank(Number value) {
  return static_cast<std::uint32_t>(static_cast<std::int32_t>(value)) ^ 0x80000000u;
}

// True when a's key comes before b's in the key's direction.
template <class Record>
bool Before(const SortKey<Record>& key, const Record& a, const Record& b) {
  const int order = key.compare(a, b);
  return key.descending ? order > 0 : order < 0;
}

// Quicksort of items lo..hi, `before(a, b)` telling when a's key comes first. The pivot is
// the item at index p, re-read at every comparison; when a swap moves that item, p follows
// it. Equal keys end up exactly where this sequence of swaps leaves them.
template <class Item, class Order>
void SortRange(std::span<Item> items, const Order& before, std::ptrdiff_t lo, std::ptrdiff_t hi) {
  std::ptrdiff_t i = lo;
  std::ptrdiff_t j = hi;
  std::ptrdiff_t p = (lo + hi) / 2;
  while (i <= j) {
    while (before(items[i], items[p]) && i < hi) ++i;
    while (before(items[p], items[j]) && j > lo) --j;
    if (i > j) break;
    if (i < j) {
      if (i == p) {
        p = j;
      } else if (j == p) {
        p = i;
      }
      std::swap(items[i], items[j]);
    }
    ++i;
    --j;
  }
  if (lo < j) SortRange(items, before, lo, j);
  if (i < hi) SortRange(items, before, i, hi);
}

// Sorts lo..hi on key k, then every run of items with equal key k on the next key. `keys`
// gives Count(), Before(k) (an order as SortRange takes it) and Same(k, a, b).
template <class Item, class Keys>
void SortOnKey(std::span<Item> items, const Keys& keys, std::ptrdiff_t lo, std::ptrdiff_t hi, std::size_t k) {
  SortRange(items, keys.Before(k), lo, hi);
  if (k + 1 == keys.Count()) return;
  std::ptrdiff_t runStart = lo;
  for (std::ptrdiff_t r = lo + 1; r <= hi + 1; ++r) {
    if (r <= hi && keys.Same(k, items[r], items[runStart])) continue;
    if (r - 1 > runStart) SortOnKey(items, keys, runStart, r - 1, k + 1);
    runStart = r;
  }
}

// The keys as the plain sort uses them: on the records, through their compare.
template <class Record>
struct RecordKeys {
  const std::vector<SortKey<Record>>& keys;
  std::size_t Count() const { return keys.size(); }
  auto Before(std::size_t k) const {
    return [&key = keys[k]](const Record& a, const Record& b) { return record_sort_detail::Before(key, a, b); };
  }
  bool Same(std::size_t k, const Record& a, const Record& b) const { return keys[k].compare(a, b) == 0; }
};

// The keys as the ranked sort uses them: on the records' positions, through a table of the
// ranks of key k for every record at ranks[k * count + position].
struct RankedKeys {
  const std::vector<std::uint64_t>& ranks;
  std::size_t count;
  std::size_t keyCount;
  std::size_t Count() const { return keyCount; }
  auto Before(std::size_t k) const {
    return [rank = ranks.data() + k * count](std::uint32_t a, std::uint32_t b) { return rank[a] < rank[b]; };
  }
  bool Same(std::size_t k, std::uint32_t a, std::uint32_t b) const {
    return ranks[k * count + a] == ranks[k * count + b];
  }
};

// Puts the records in the order given: order[n] is the position of the record that goes to
// position n. Each cycle of the order is followed once, each record moved once.
template <class Record>
void MoveToOrder(std::span<Record> records, std::vector<std::uint32_t>& order) {
  for (std::uint32_t start = 0; start < order.size(); ++start) {
    if (order[start] == start) continue;
    Record held = std::move(records[start]);
    std::uint32_t to = start;
    while (order[to] != start) {
      const std::uint32_t from = order[to];
      records[to] = std::move(records[from]);
      order[to] = to;
      to = from;
    }
    records[to] = std::move(held);
    order[to] = to;
  }
}

// The ranked sort; false, with the records left as they are, when a key has no rank or there
// are too many records to number.
template <class Record>
bool SortRanked(std::span<Record> records, const std::vector<SortKey<Record>>& keys) {
  const std::size_t count = records.size();
  if (count > std::numeric_limits<std::uint32_t>::max()) return false;
  for (const SortKey<Record>& key : keys)
    if (!key.rank) return false;
  std::vector<std::uint64_t> ranks(count * keys.size());
  for (std::size_t k = 0; k < keys.size(); ++k)
    for (std::size_t n = 0; n < count; ++n) ranks[k * count + n] = keys[k].rank(records[n]);
  std::vector<std::uint32_t> order(count);
  std::iota(order.begin(), order.end(), std::uint32_t{0});
  SortOnKey(std::span<std::uint32_t>(order), RankedKeys{ranks, count, keys.size()}, 0,
            static_cast<std::ptrdiff_t>(count) - 1, 0);
  MoveToOrder(records, order);
  return true;
}

}  // namespace record_sort_detail

template <class Record, class Field>
SortKey<Record> FieldKey(Field Record::*field, KeyType type, bool descending) {
  // A rank is reversed for a descending key by turning every bit over.
  const std::uint64_t flip = descending ? ~std::uint64_t{0} : 0;
  if constexpr (std::is_same_v<Field, std::string>) {
    const auto length = static_cast<std::size_t>(std::max(static_cast<int>(type), 0));
    SortKey<Record> key{[field, length](const Record& a, const Record& b) {
                          return CompareBytes(a.*field, b.*field, length);
                        },
                        descending,
                        {}};
    if (length <= sizeof(std::uint64_t))
      key.rank = [field, length, flip](const Record& r) { return BytesRank(r.*field, length) ^ flip; };
    return key;
  } else {
    return {[field](const Record& a, const Record& b) {
              return record_sort_detail::CompareAsInt32(a.*field, b.*field);
            },
            descending,
            [field, flip](const Record& r) { return record_sort_detail::Int32Rank(r.*field) ^ flip; }};
  }
}

template <class Record>
void SortRecords(std::span<Record> records, const SortKey<Record>& key, SortPath path) {
  SortRecordsByKeys(records, std::vector<SortKey<Record>>{key}, path);
}

template <class Record>
void SortRecordsByKeys(std::span<Record> records, const std::vector<SortKey<Record>>& keys, SortPath path) {
  if (records.size() < 2 || keys.empty()) return;
  if (path == SortPath::Ranked && record_sort_detail::SortRanked(records, keys)) return;
  const auto last = static_cast<std::ptrdiff_t>(records.size()) - 1;
  record_sort_detail::SortOnKey(records, record_sort_detail::RecordKeys<Record>{keys}, 0, last, 0);
}

}  // namespace catalox
