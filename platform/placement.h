// Where the Qt programs put their windows: a main window in the middle of the screen, a dialog in
// the middle of its owner's window (on Wayland the compositor decides; see placeDialog()).
#pragma once

class QWidget;

namespace platform {

// Places `dialog` in the middle of `owner`'s window, frame and all, as placeDialog() does.
void centreOver(QWidget* dialog, const QWidget* owner);

// Moves a window, before it is shown, to the middle of its screen's free area.
void centreOnScreen(QWidget* window);

}  // namespace platform
