#include "ui/pictures.h"

#include "ui/art.h"

namespace discora {

QPixmap artPixmap(const char* name) {
  QPixmap pm;
  if (const ArtEntry* e = findArt(name)) pm.loadFromData(e->data, static_cast<uint>(e->size), "PNG");
  return pm;
}

}  // namespace discora
