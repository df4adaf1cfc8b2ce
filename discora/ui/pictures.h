// The pictures the windows show, loaded once from the compiled-in art.
#pragma once

#include <QPixmap>

namespace discora {

// Loads a compiled-in picture by name; an empty pixmap if unknown. On a high-density screen it is
// the picture's double-size twin (NAME@2x), so it stays sharp.
QPixmap artPixmap(const char* name);

}  // namespace discora
