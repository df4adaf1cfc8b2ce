// discora's pictures, drawn at build time and compiled into the program.
#pragma once

#include <cstddef>
#include <span>

namespace discora {

struct ArtEntry {
  const char* name;
  const unsigned char* data;
  std::size_t size;
};

// The PNG bytes of a picture by name ("board", "blue", "win_red", ...), or null.
const ArtEntry* findArt(const char* name);

// Every picture, each normal one followed in name order by its double-size twin NAME@2x.
std::span<const ArtEntry> allArt();

}  // namespace discora
