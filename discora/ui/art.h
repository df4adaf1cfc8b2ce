// discora's pictures, drawn at build time and compiled into the program.
#pragma once

#include <cstddef>

namespace discora {

struct ArtEntry {
  const char* name;
  const unsigned char* data;
  std::size_t size;
};

// The PNG bytes of a picture by name ("board", "blue", "win_red", ...), or null.
const ArtEntry* findArt(const char* name);

}  // namespace discora
