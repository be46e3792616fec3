// The SHA-256 digest of a text in base64, as a Content-Security-Policy source names an
// inline style or script that the page may run ('sha256-...').
#pragma once

#include <string>
#include <string_view>

namespace catalox {

std::string Sha256Base64(std::string_view bytes);

}  // namespace catalox
