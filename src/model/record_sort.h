// In-place quicksort of record arrays on one key or on a table of keys, with fixed pivots
// and swaps, so that records with equal keys always come out in the same order (the
// listings depend on it).
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace catalox {

// The kind of a sort key: >= 0 a text of that many bytes compared as unsigned bytes;
// Int32 a number compared by value as a 32-bit integer.
enum class KeyType : int {
  Int32 = -2,
};

// A key of a record type: compare returns <0, 0 or >0 as a's key is below, equal to or
// above b's; descending reverses the order.
template <class Record>
struct SortKey {
  std::function<int(const Record&, const Record&)> compare;
  bool descending = false;
};

// The KeyType of a text key of `bytes` bytes.
constexpr KeyType TextKey(int bytes) { return static_cast<KeyType>(bytes); }

// A key on a field of the record, as a key table gives it: the field, its KeyType and the
// direction. A text field is compared as that many unsigned bytes; a number field by its
// value held as the KeyType's number.
template <class Record, class Field>
SortKey<Record> FieldKey(Field Record::*field, KeyType type, bool descending = false);

template <class Record>
void SortRecords(std::span<Record> records, const SortKey<Record>& key);

template <class Record>
void SortRecordsByKeys(std::span<Record> records, const std::vector<SortKey<Record>>& keys);

// Compares the first `length` bytes of two texts as unsigned bytes (missing bytes as 0).
int CompareBytes(const std::string& a, const std::string& b, std::size_t length);

}  // namespace catalox

#include "model/record_sort_impl.h"
