#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "model/record_sort.h"

namespace catalox {
namespace {

// A record shaped like an uploads entry: an 8-byte name key, a day number and a tag that
// tells records with equal keys apart.
struct Upload {
  std::string nameKey;
  std::int32_t dayNumber = 0;
  int tag = 0;
};

const SortKey<Upload> kByName{
    [](const Upload& a, const Upload& b) { return CompareBytes(a.nameKey, b.nameKey, 8); }, false};

SortKey<Upload> ByDay(bool descending) {
  return {[](const Upload& a, const Upload& b) {
            return (a.dayNumber > b.dayNumber) - (a.dayNumber < b.dayNumber);
          },
          descending};
}

std::vector<std::string> Labels(const std::vector<Upload>& records) {
  std::vector<std::string> labels;
  for (const Upload& r : records) {
    labels.push_back(r.nameKey + std::to_string(r.dayNumber) + "/" + std::to_string(r.tag));
  }
  return labels;
}

std::vector<Upload> Named(const std::vector<std::string>& names) {
  std::vector<Upload> records;
  for (std::size_t k = 0; k < names.size(); ++k) records.push_back({names[k], 0, static_cast<int>(k)});
  return records;
}

// The expected orders below were worked out step by step from the quicksort: pivot index
// p = (lo + hi) / 2, p following the pivot record through its swaps.
TEST(SortRecords, EqualKeysComeOutWhereTheQuicksortLeavesThem) {
  // Sort(0,4), p=2: swap 0-4, swap 2-3 (p moves to 3); Sort(0,2): swap 0-2; Sort(3,4): swap.
  std::vector<Upload> records = Named({"B", "A", "B", "A", "B"});
  SortRecords(std::span(records), kByName);
  EXPECT_EQ(Labels(records), (std::vector<std::string>{"A0/3", "A0/1", "B0/4", "B0/0", "B0/2"}));

  // The pivot record moves from 1 to 3 in the first swap; the next comparisons are against
  // it there (a pivot left at index 1 would give A3 A0 A2 B1).
  records = Named({"A", "B", "A", "A"});
  SortRecords(std::span(records), kByName);
  EXPECT_EQ(Labels(records), (std::vector<std::string>{"A0/2", "A0/3", "A0/0", "B0/1"}));
}

TEST(SortRecords, OrdersAscendingAndDescendingByteWise) {
  std::vector<Upload> records = Named({"b", "\x80", "B", "a", "\x80", "A"});
  SortRecords(std::span(records), kByName);
  std::vector<std::string> names;
  for (const Upload& r : records) names.push_back(r.nameKey);
  EXPECT_EQ(names, (std::vector<std::string>{"A", "B", "a", "b", "\x80", "\x80"}));

  std::mt19937 random(7);
  std::vector<Upload> many(300);
  for (Upload& r : many) r.dayNumber = static_cast<std::int32_t>(random() % 50);
  SortRecords(std::span(many), ByDay(true));
  for (std::size_t k = 1; k < many.size(); ++k) ASSERT_GE(many[k - 1].dayNumber, many[k].dayNumber) << k;
  SortRecords(std::span(many), ByDay(false));
  for (std::size_t k = 1; k < many.size(); ++k) ASSERT_LE(many[k - 1].dayNumber, many[k].dayNumber) << k;
  SortRecords(std::span(many), ByDay(false));  // already sorted: stays sorted
  for (std::size_t k = 1; k < many.size(); ++k) ASSERT_LE(many[k - 1].dayNumber, many[k].dayNumber) << k;
}

TEST(SortRecords, FewerThanTwoRecordsAreLeftAlone) {
  std::vector<Upload> none;
  SortRecords(std::span(none), kByName);
  std::vector<Upload> one = Named({"X"});
  SortRecords(std::span(one), kByName);
  EXPECT_EQ(Labels(one), (std::vector<std::string>{"X0/0"}));
}

TEST(SortRecordsByKeys, NewestFirstThenByNameWithTheQuicksortsTieOrder) {
  // Day descending gives 7A/3 7A/1 5A/4 5B/0 5B/2; the run of 7s and the run of 5s are then
  // sorted by name, which swaps the two 7As and, in the 5s, 5B/0 with 5B/2.
  std::vector<Upload> records = {{"B", 5, 0}, {"A", 7, 1}, {"B", 5, 2}, {"A", 7, 3}, {"A", 5, 4}};
  SortRecordsByKeys(std::span(records), {ByDay(true), kByName});
  EXPECT_EQ(Labels(records), (std::vector<std::string>{"A7/1", "A7/3", "A5/4", "B5/2", "B5/0"}));
}

TEST(SortRecordsByKeys, SecondKeyOrdersWithinEqualFirstKeysOnly) {
  std::mt19937 random(11);
  std::vector<Upload> records(200);
  for (Upload& r : records) {
    r.dayNumber = static_cast<std::int32_t>(random() % 6);
    r.nameKey = std::string(1, static_cast<char>('A' + random() % 26)) + "FILE.ZIP";
  }
  SortRecordsByKeys(std::span(records), {ByDay(true), kByName});
  for (std::size_t k = 1; k < records.size(); ++k) {
    const Upload& a = records[k - 1];
    const Upload& b = records[k];
    ASSERT_GE(a.dayNumber, b.dayNumber) << k;
    if (a.dayNumber == b.dayNumber) {
      ASSERT_LE(CompareBytes(a.nameKey, b.nameKey, 8), 0) << k;
    }
  }
}

TEST(CompareBytes, UnsignedBytesOverTheGivenLengthMissingOnesAsZero) {
  EXPECT_LT(CompareBytes("A", "a", 8), 0);
  EXPECT_GT(CompareBytes("\xB0", "z", 8), 0);                   // above 127: no sign
  EXPECT_EQ(CompareBytes("FILE0001.ZIP", "FILE0001.ARC", 8), 0);  // only the first 8 bytes
  EXPECT_LT(CompareBytes("AB", "AB ", 8), 0);                   // a missing byte is 0
  EXPECT_EQ(CompareBytes("AB", std::string("AB\0", 3), 8), 0);
  EXPECT_EQ(CompareBytes("X", "Y", 0), 0);
}

// The plain byte-wise order CompareBytes stands for: byte k of each text, 0 past its end.
int ByteWiseOrder(const std::string& a, const std::string& b, std::size_t length) {
  for (std::size_t k = 0; k < length; ++k) {
    const int x = k < a.size() ? static_cast<unsigned char>(a[k]) : 0;
    const int y = k < b.size() ? static_cast<unsigned char>(b[k]) : 0;
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}

TEST(CompareBytes, GivesThePlainByteWiseOrderOnEveryPair) {
  using namespace std::string_literals;
  const std::vector<std::string> texts = {
      "",         "\0"s,        "\0\0\0"s,   "A",          "A\0"s,      "A\0B"s,     "AB",
      "ABC",      "ABCDEFGH",  "ABCDEFGI",  "ABCDEFGHZ",  "ABCDEFGH\0"s, "\x7F",      "\x80",
      "\xFF",     "\xFF\xFF",  "A\x80",     "A\x7F",      "a",          "\xB0\xB1",  "\xE9T\xE9"};
  for (std::size_t length = 0; length <= 10; ++length)
    for (const std::string& a : texts)
      for (const std::string& b : texts)
        ASSERT_EQ(CompareBytes(a, b, length), ByteWiseOrder(a, b, length))
            << ::testing::PrintToString(a) << " " << ::testing::PrintToString(b) << " " << length;
}

TEST(FieldKey, ComparesAFieldAsItsKeyTypeSays) {
  struct Rec {
    std::string name;
    std::int64_t day = 0;
  };
  const Rec a{"FILE0001.ZIP", 70000};
  const Rec b{"FILE0001.ARC", 4464};
  const Rec wide{"FILE0001.ARC", 70000 + (std::int64_t{1} << 32)};
  EXPECT_EQ(FieldKey(&Rec::name, TextKey(8)).compare(a, b), 0);   // only the first 8 bytes
  EXPECT_GT(FieldKey(&Rec::name, TextKey(12)).compare(a, b), 0);
  EXPECT_GT(FieldKey(&Rec::day, KeyType::Int32).compare(a, b), 0);
  EXPECT_EQ(FieldKey(&Rec::day, KeyType::Int32).compare(a, wide), 0);  // held in 32 bits
  EXPECT_TRUE(FieldKey(&Rec::day, KeyType::Int32, true).descending);
}

}  // namespace
}  // namespace catalox
