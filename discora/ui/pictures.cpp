// The compiled-in pictures as pixmaps, with their double-size twins on high-density screens.
#include "ui/pictures.h"

#include "platform/pictures.h"
#include "ui/art.h"

#include <span>
#include <string>

namespace discora {

namespace {

std::span<const std::uint8_t> artBytes(const std::string& name) {
  const ArtEntry* e = findArt(name.c_str());
  if (!e) return {};
  return {e->data, e->size};
}

}  // namespace

QPixmap artPixmap(const char* name) {
  return platform::sharpPixmap(artBytes(name), artBytes(std::string(name) + "@2x"));
}

}  // namespace discora
