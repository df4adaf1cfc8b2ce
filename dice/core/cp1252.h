// Windows-1252, the 8-bit character set of the names in the hall-of-fame file.
#pragma once

#include <string>
#include <string_view>

namespace dice {

// UTF-8 text to Windows-1252 bytes; characters the set lacks (and broken UTF-8) become '?'.
std::string toCp1252(std::string_view utf8);

// Windows-1252 bytes to UTF-8; the five unassigned bytes become U+FFFD.
std::string fromCp1252(std::string_view bytes);

}  // namespace dice
