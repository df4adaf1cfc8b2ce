// The pictures the windows show, loaded once from the compiled-in art.
#pragma once

#include <QPixmap>

namespace discora {

// Loads a compiled-in picture by name; an empty pixmap if unknown.
QPixmap artPixmap(const char* name);

}  // namespace discora
