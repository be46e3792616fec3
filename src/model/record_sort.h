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
// above b's; descending reverses the order. rank, when the key has one, gives the key as a
// number of the same order: a's key comes first (in the key's direction) exactly when its
// rank is lower, and two keys are equal exactly when their ranks are.
template <class Record>
struct SortKey {
  std::function<int(const Record&, const Record&)> compare;
  bool descending = false;
  std::function<std::uint64_t(const Record&)> rank = {};
};

// The KeyType of a text key of `bytes` bytes.
constexpr KeyType TextKey(int bytes) { return static_cast<KeyType>(bytes); }

// A key on a field of the record, as a key table gives it: the field, its KeyType and the
// direction. A text field is compared as that many unsigned bytes; a number field by its
// value held as the KeyType's number. Numbers and texts of up to 8 bytes have a rank.
template <class Record, class Field>
SortKey<Record> FieldKey(Field Record::*field, KeyType type, bool descending = false);

// How a sort is run. Ranked: when every key has a rank, the same quicksort runs on the
// records' positions, comparing ranks, and the records are then moved once to where it puts
// them; it makes the same comparisons and swaps, so the order is the same, ties included.
// Plain: the quicksort compares and swaps the records themselves.
enum class SortPath { Ranked, Plain };

template <class Record>
void SortRecords(std::span<Record> records, const SortKey<Record>& key, SortPath path = SortPath::Ranked);

template <class Record>
void SortRecordsByKeys(std::span<Record> records, const std::vector<SortKey<Record>>& keys,
                       SortPath path = SortPath::Ranked);

// Compares the first `length` bytes of two texts as unsigned bytes (missing bytes as 0).
int CompareBytes(const std::string& a, const std::string& b, std::size_t length);

// The first `length` bytes (at most 8) of a text as a number in the order CompareBytes
// gives: the first byte the highest, missing bytes as 0.
std::uint64_t BytesRank(const std::string& text, std::size_t length);

}  // namespace catalox

#include "model/record_sort_impl.h"
