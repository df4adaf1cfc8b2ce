// A message box the game draws itself, in its own font: SDL's message box needs the X core fonts or
// zenity, which a desktop may well lack, and then a failure would show nowhere but on stderr.
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

namespace featherdash {

// Where everything of a message box goes, in pixels of its window.
struct MessageLayout {
  std::vector<std::string> lines;  // the text broken into lines that fit
  int width = 0, height = 0;       // the window's size
  SDL_Rect icon{}, text{}, button{};
};

inline constexpr int kMessageTextScale = 2;  // the 5 x 7 font drawn twice its size
inline constexpr int kMessageColumns = 52;   // characters on a line before it breaks
inline constexpr const char* kOkLabel = "OK";

// Breaks the text at its line ends and at spaces (a word longer than a line is cut), and lays out
// the error sign, the text and the OK button.
MessageLayout layoutMessage(const std::string& text);

// Draws the box centred in a surface of any size (a window manager may give it another size).
void drawMessage(SDL_Surface* surface, const MessageLayout& layout, bool buttonDown);

// Shows the message with the caption as window title until OK, Return, Space, Escape or closing
// the window answers it. SDL video must be up. False when no window could be shown.
bool showMessageWindow(const char* caption, const std::string& text);

}  // namespace featherdash
