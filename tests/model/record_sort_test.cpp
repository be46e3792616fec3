#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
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

// A random table of uploads: names from an alphabet of `letters` letters (few letters give
// many equal keys), some shorter than the key, some of bytes above 127 or 0, and some equal in
// their first 8 bytes only; days from a range of `days`.
std::vector<Upload> RandomUploads(std::mt19937& random, std::size_t count, int letters, int days) {
  const std::string alphabet = std::string("AB\x80\xFF\0Z", 6) + "CDEFGHIJKLMNOPQRSTUVWXY";
  std::vector<Upload> records(count);
  for (std::size_t k = 0; k < count; ++k) {
    Upload& r = records[k];
    const std::size_t length = random() % 11;
    for (std::size_t n = 0; n < length; ++n) r.nameKey += alphabet[random() % static_cast<unsigned>(letters)];
    r.dayNumber = static_cast<std::int32_t>(random() % static_cast<unsigned>(days)) - days / 2;
    r.tag = static_cast<int>(k);
  }
  return records;
}

// The ranked sort against the plain one, on the same tables: by name, by day, and newest
// first then by name, as the bulletins sort; tables of every size up to a few, of some
// hundreds and of thousands, with and without equal keys, in random, sorted and reversed
// order, and with extreme days.
TEST(SortRecordsByKeys, RankedSortGivesThePlainSortsOrderTiesIncluded) {
  const std::vector<SortKey<Upload>> byName = {FieldKey(&Upload::nameKey, TextKey(8))};
  const std::vector<SortKey<Upload>> byDay = {FieldKey(&Upload::dayNumber, KeyType::Int32)};
  const std::vector<SortKey<Upload>> byDate = {FieldKey(&Upload::dayNumber, KeyType::Int32, true),
                                               FieldKey(&Upload::nameKey, TextKey(8))};
  const std::vector<SortKey<Upload>> byLongName = {FieldKey(&Upload::nameKey, TextKey(12), true)};
  std::mt19937 random(2024);
  struct Shape {
    std::size_t count;
    int letters;  // 29: few equal names; 2: nearly all equal
    int days;
  };
  const std::vector<Shape> shapes = {{0, 29, 5},    {1, 29, 5},    {2, 2, 1},    {3, 2, 2},     {7, 29, 3},
                                     {16, 2, 2},    {300, 29, 30}, {300, 2, 3},  {300, 29, 1},  {4700, 29, 60},
                                     {4700, 3, 30}, {5000, 29, 100000}};
  for (const Shape& shape : shapes) {
    for (const auto* keys : {&byName, &byDay, &byDate, &byLongName}) {
      for (int arrangement = 0; arrangement < 3; ++arrangement) {
        std::vector<Upload> table = RandomUploads(random, shape.count, shape.letters, shape.days);
        if (arrangement > 0) {
          SortRecordsByKeys(std::span(table), *keys, SortPath::Plain);
          if (arrangement == 2) std::reverse(table.begin(), table.end());
        }
        if (shape.count > 2) {
          table[1].dayNumber = std::numeric_limits<std::int32_t>::min();
          table[2].dayNumber = std::numeric_limits<std::int32_t>::max();
        }
        std::vector<Upload> plain = table;
        SortRecordsByKeys(std::span(plain), *keys, SortPath::Plain);
        std::vector<Upload> ranked = table;
        SortRecordsByKeys(std::span(ranked), *keys);
        ASSERT_EQ(Labels(ranked), Labels(plain)) << shape.count << " records, " << shape.letters
                                                 << " letters, arrangement " << arrangement;
      }
    }
  }
  // A single key takes the same path.
  std::vector<Upload> plain = RandomUploads(random, 500, 3, 10);
  std::vector<Upload> ranked = plain;
  SortRecords(std::span(plain), byDate[0], SortPath::Plain);
  SortRecords(std::span(ranked), byDate[0]);
  EXPECT_EQ(Labels(ranked), Labels(plain));
}

TEST(FieldKey, RanksInTheOrderOfItsCompare) {
  using namespace std::string_literals;
  const std::vector<std::string> names = {"", "\0"s, "A", "A\0"s, "AB", "ABCDEFGH", "ABCDEFGHZ", "\x7F", "\x80",
                                          "\xFF\xFF", "a"};
  const std::vector<std::int32_t> days = {std::numeric_limits<std::int32_t>::min(), -1, 0, 1, 30000,
                                          std::numeric_limits<std::int32_t>::max()};
  for (const bool descending : {false, true}) {
    for (const int bytes : {0, 3, 8}) {
      const SortKey<Upload> key = FieldKey(&Upload::nameKey, TextKey(bytes), descending);
      ASSERT_TRUE(key.rank);
      for (const std::string& a : names)
        for (const std::string& b : names) {
          const Upload x{a, 0, 0};
          const Upload y{b, 0, 0};
          ASSERT_EQ(key.rank(x) < key.rank(y), record_sort_detail::Before(key, x, y)) << a << " " << b << bytes;
          ASSERT_EQ(key.rank(x) == key.rank(y), key.compare(x, y) == 0) << a << " " << b << bytes;
        }
    }
    const SortKey<Upload> key = FieldKey(&Upload::dayNumber, KeyType::Int32, descending);
    for (const std::int32_t a : days)
      for (const std::int32_t b : days) {
        const Upload x{"", a, 0};
        const Upload y{"", b, 0};
        ASSERT_EQ(key.rank(x) < key.rank(y), record_sort_detail::Before(key, x, y)) << a << " " << b;
        ASSERT_EQ(key.rank(x) == key.rank(y), a == b);
      }
  }
  EXPECT_FALSE(FieldKey(&Upload::nameKey, TextKey(9)).rank);  // too long for a number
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
