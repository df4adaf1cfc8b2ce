// What the Qt programs do differently as native Wayland clients. Under X11 a program places its
// dialogs itself (centred on its window, beside it); under Wayland a window's position is only a
// wish the compositor ignores, so there a dialog is tied to its owner's window as its transient
// parent and the compositor places it. And where Qt draws the window's title bar itself, it puts
// the window's own cursor back at every movement of the pointer, over any cursor a widget inside
// has set. And a Qt program leaving the compositor ends without Qt's teardown of its connection.
#pragma once

#include <QPoint>

class QWidget;

namespace platform {

// True when Qt runs as a Wayland client.
bool onWayland();

// Moves `dialog` so that its top-left corner is at `topLeft` (global coordinates); on Wayland,
// gives it `owner`'s window as its transient parent instead, when that window is shown (a hidden
// one cannot be a parent there).
void placeDialog(QWidget* dialog, const QWidget* owner, QPoint topLeft);
void placeDialog(QWidget* dialog, const QWidget* owner, QPoint topLeft, bool wayland);

// On Wayland, makes `widget`'s cursor (set with QWidget::setCursor, changed at any time) the cursor
// of its whole window while the pointer is over it, so that it stays. Nothing changes under X11.
void keepCursor(QWidget* widget);
void keepCursor(QWidget* widget, bool wayland);

// Main's last step in a Qt program, once its own windows are gone and its files written, with the
// QApplication still alive: `return platform::finish(code);`. Under X11 it gives back `code` for
// main to return. As a Wayland client it ends the process with `code` at once: the toolkit's
// Wayland connection, stopping its reader threads, can wait forever for a read one of them began
// and never ended (seen now and then when a message box closed by a key was the program's only
// window), and the program would hang after its last window had gone. Standard output and error are
// flushed first.
int finish(int code);

}  // namespace platform
