// Template bodies of the record sorts declared in record_sort.h.
#pragma once

#include <algorithm>
#include <cstddef>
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

// True when a's key comes before b's in the key's direction.
template <class Record>
bool Before(const SortKey<Record>& key, const Record& a, const Record& b) {
  const int order = key.compare(a, b);
  return key.descending ? order > 0 : order < 0;
}

// Quicksort of records lo..hi. The pivot is the record at index p, re-read at every
// comparison; when a swap moves that record, p follows it. Equal keys end up exactly where
// this sequence of swaps leaves them.
template <class Record>
void SortRange(std::span<Record> records, const SortKey<Record>& key, std::ptrdiff_t lo,
               std::ptrdiff_t hi) {
  std::ptrdiff_t i = lo;
  std::ptrdiff_t j = hi;
  std::ptrdiff_t p = (lo + hi) / 2;
  while (i <= j) {
    while (Before(key, records[i], records[p]) && i < hi) ++i;
    while (Before(key, records[p], records[j]) && j > lo) --j;
    if (i > j) break;
    if (i < j) {
      if (i == p) {
        p = j;
      } else if (j == p) {
        p = i;
      }
      std::swap(records[i], records[j]);
    }
    ++i;
    --j;
  }
  if (lo < j) SortRange(records, key, lo, j);
  if (i < hi) SortRange(records, key, i, hi);
}

// Sorts lo..hi on key k, then every run of records with equal key k on the next key.
template <class Record>
void SortOnKey(std::span<Record> records, const std::vector<SortKey<Record>>& keys,
               std::ptrdiff_t lo, std::ptrdiff_t hi, std::size_t k) {
  SortRange(records, keys[k], lo, hi);
  if (k + 1 == keys.size()) return;
  std::ptrdiff_t runStart = lo;
  for (std::ptrdiff_t r = lo + 1; r <= hi + 1; ++r) {
    if (r <= hi && keys[k].compare(records[r], records[runStart]) == 0) continue;
    if (r - 1 > runStart) SortOnKey(records, keys, runStart, r - 1, k + 1);
    runStart = r;
  }
}

}  // namespace record_sort_detail

template <class Record, class Field>
SortKey<Record> FieldKey(Field Record::*field, KeyType type, bool descending) {
  if constexpr (std::is_same_v<Field, std::string>) {
    const auto length = static_cast<std::size_t>(std::max(static_cast<int>(type), 0));
    return {[field, length](const Record& a, const Record& b) {
              return CompareBytes(a.*field, b.*field, length);
            },
            descending};
  } else {
    return {[field](const Record& a, const Record& b) {
              return record_sort_detail::CompareAsInt32(a.*field, b.*field);
            },
            descending};
  }
}

template <class Record>
void SortRecords(std::span<Record> records, const SortKey<Record>& key) {
  if (records.size() < 2) return;
  record_sort_detail::SortRange(records, key, 0, static_cast<std::ptrdiff_t>(records.size()) - 1);
}

template <class Record>
void SortRecordsByKeys(std::span<Record> records, const std::vector<SortKey<Record>>& keys) {
  if (records.size() < 2 || keys.empty()) return;
  const auto last = static_cast<std::ptrdiff_t>(records.size()) - 1;
  record_sort_detail::SortOnKey(records, keys, 0, last, 0);
}

}  // namespace catalox
