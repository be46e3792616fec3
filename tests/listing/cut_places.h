// The places a reading notes to cut the list at later, for the tests of the shared reading.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "listing/list_model.h"

namespace catalox::testing {

// Stretches of the list with a place to cut noted in each, short enough for many places.
inline constexpr std::uint64_t kPlaceStretch = 4096;

// The places a reading noted, as offset and headers before.
inline std::vector<std::pair<std::uint64_t, std::int32_t>> Places(const ListTables& tables) {
  std::vector<std::pair<std::uint64_t, std::int32_t>> places;
  for (const CutPlace& place : tables.cutPlaces) places.emplace_back(place.offset, place.headersBefore);
  return places;
}

}  // namespace catalox::testing
