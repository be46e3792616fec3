// The SHA-256 digests that name the page's own style sheet and script.
#include "catalogue/content_hash.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace catalox {
namespace {

// The digests as Content-Security-Policy names them, across the padding's block boundaries.
TEST(ContentHash, Sha256DigestsInBase64) {
  std::string bytes;
  for (int i = 0; i < 100; ++i) bytes += std::string("\x00\xff", 2);
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", "47DEQpj8HBSa+/TImW+5JCeuQeRkm5NMpJWZG3hSuFU="},
      {"abc", "ungWv48Bz+pBQUDeXa4iI7ADYaOWF3qctBD/YfIAFa0="},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", "JI1qYdIGOLjlwCaTDD5gOaM85Flk/yFn9uzt1BnbBsE="},
      {std::string(55, 'a'), "n0OQ+NMMLdkuyfCVtl4rmumwqSWlJY4kHJ8ekQ9zQxg="},
      {std::string(64, 'a'), "/+BU/nrgy23GXDr5th1SCfQ5hR20PQulmXM33xVGaOs="},
      {bytes, "HY9KppD+oEjOVTRREY8/f8vtmhaF0NQfkSfntxclu8s="},
  };
  for (const auto& [text, digest] : cases) EXPECT_EQ(Sha256Base64(text), digest) << text.size() << " bytes";
}

}  // namespace
}  // namespace catalox
