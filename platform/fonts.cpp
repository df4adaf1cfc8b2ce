// Loading the font configuration ahead of Qt.
#include "platform/fonts.h"

#include <fontconfig/fontconfig.h>

namespace platform {

// FcInit loads the configuration once for the whole process; Qt's own calls then find it loaded.
FontConfigWarmUp::FontConfigWarmUp() : thread_([] { FcInit(); }) {}

void FontConfigWarmUp::wait() {
  if (thread_.joinable()) thread_.join();
}

}  // namespace platform
