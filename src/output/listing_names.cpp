#include "output/listing_names.h"

namespace catalox {
namespace {

// The name up to and including its first "."; empty when it has none.
std::string_view UpToFirstDot(std::string_view name) {
  std::size_t dot = name.find('.');
  return dot == std::string_view::npos ? std::string_view{} : name.substr(0, dot + 1);
}

}  // namespace

std::string NewListName(std::string_view listFileName) {
  return std::string(UpToFirstDot(listFileName)) + "$$$";
}

std::string BulletinPrefix(std::string_view listFileName) {
  std::size_t dot = listFileName.find('.');
  if (dot == std::string_view::npos || dot > 4) return std::string(listFileName.substr(0, 4));
  return std::string(listFileName.substr(0, dot));
}

}  // namespace catalox
