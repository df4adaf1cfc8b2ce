// The game's own message box: an SDL window with the error sign, the text in the game's font and
// an OK button.
#include "ui/message_window.h"

#include "core/font.h"

#include <algorithm>

namespace featherdash {

namespace {

// Pixel sizes of the box layout.
constexpr int kMargin = 20;
constexpr int kIconSide = 40;
constexpr int kGap = 16;
// Scaled glyph height plus 8 pixels of spacing between lines.
constexpr int kLineHeight = kGlyphHeight * kMessageTextScale + 8;
constexpr int kButtonWidth = 96, kButtonHeight = 32;
constexpr int kMinWidth = 280;
constexpr std::size_t kMaxLines = 30;

// The text as the font can draw it: one '?' for each character beyond ASCII, blanks for tabs.
std::string printable(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '\n' || (c >= 32 && c < 127))
      out.push_back(static_cast<char>(c));
    else if (c == '\t')
      out.push_back(' ');
    else if (c >= 0xC0 || (c < 0x80 && c != '\r'))
      out.push_back('?');  // a control character, or the first byte of a UTF-8 sequence (the rest are skipped)
  }
  return out;
}

// Fills lines greedily, splitting on single spaces. Runs of spaces give empty words, which add
// nothing. A word longer than kMessageColumns is cut into column-wide pieces, and its rest starts
// the next line.
void addWrapped(std::vector<std::string>& lines, const std::string& paragraph) {
  const std::size_t columns = kMessageColumns;
  std::string line;
  std::size_t at = 0;
  while (at < paragraph.size()) {
    std::size_t end = paragraph.find(' ', at);
    if (end == std::string::npos) end = paragraph.size();
    std::string word = paragraph.substr(at, end - at);
    // Steps past the space. At the last word this lands one past the end, which ends the loop.
    at = end + 1;
    while (!word.empty()) {
      if (line.empty()) {
        if (word.size() <= columns) {
          line = word;
          break;
        }
        // A word longer than a whole line is cut.
        lines.push_back(word.substr(0, columns));
        word.erase(0, columns);
      } else if (line.size() + 1 + word.size() <= columns) {
        line += ' ' + word;
        break;
      } else {
        lines.push_back(line);
        line.clear();
      }
    }
  }
  // The last line is pushed even when empty, so a blank paragraph still takes one line.
  lines.push_back(line);
}

Uint32 rgb(const SDL_Surface* s, Uint8 r, Uint8 g, Uint8 b) { return SDL_MapRGB(s->format, r, g, b); }

void fill(SDL_Surface* s, int x, int y, int w, int h, Uint32 colour) {
  SDL_Rect r{x, y, w, h};
  SDL_FillRect(s, &r, colour);
}

// Draws each set glyph pixel as a scale x scale square, moving kGlyphAdvance columns per
// character.
void textAt(SDL_Surface* s, const std::string& text, int x, int y, int scale, Uint32 colour) {
  for (std::size_t n = 0; n < text.size(); ++n)
    for (int row = 0; row < kGlyphHeight; ++row)
      for (int column = 0; column < kGlyphWidth; ++column)
        if (glyphPixel(text[n], column, row))
          fill(s, x + (static_cast<int>(n) * kGlyphAdvance + column) * scale, y + row * scale, scale, scale, colour);
}

// Each character adds kGlyphAdvance, less the gap after the last one, times scale. No characters
// gives 0 rather than -scale.
int textWidth(std::size_t characters, int scale) {
  return characters == 0 ? 0 : (static_cast<int>(characters) * kGlyphAdvance - 1) * scale;
}

// Where the box lands in a surface of the given size: centred, or at the corner when it is smaller.
SDL_Point origin(const MessageLayout& layout, int width, int height) {
  return {std::max(0, (width - layout.width) / 2), std::max(0, (height - layout.height) / 2)};
}

SDL_Rect placed(SDL_Rect r, SDL_Point at) { return {r.x + at.x, r.y + at.y, r.w, r.h}; }

// Half-open rectangle: the right and bottom edges are outside.
bool inside(const SDL_Rect& r, int x, int y) { return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h; }

}  // namespace

// The text is split on '\n' into paragraphs and wrapped, then trimmed and capped at kMaxLines. The
// icon sits at the margin with the text to its right. The width is the largest of text extent,
// button plus margins, and kMinWidth. The button is centred below whichever of icon and text
// reaches lower.
MessageLayout layoutMessage(const std::string& text) {
  MessageLayout m;
  const std::string shown = printable(text);
  std::size_t at = 0;
  // The loop runs while at <= size, so empty text, or text ending in '\n', still yields a last
  // empty paragraph.
  while (at <= shown.size()) {
    std::size_t end = shown.find('\n', at);
    if (end == std::string::npos) end = shown.size();
    addWrapped(m.lines, shown.substr(at, end - at));
    at = end + 1;
  }
  while (m.lines.size() > 1 && m.lines.back().empty()) m.lines.pop_back();
  if (m.lines.size() > kMaxLines) {
    m.lines.resize(kMaxLines);
    std::string& last = m.lines.back();
    // Cutting to kMessageColumns - 3 before adding "..." keeps the line within kMessageColumns. A
    // shorter line keeps all of its text.
    last = last.substr(0, kMessageColumns - 3) + "...";
  }
  std::size_t longest = 0;
  for (const std::string& line : m.lines) longest = std::max(longest, line.size());

  m.icon = {kMargin, kMargin, kIconSide, kIconSide};
  // n lines times kLineHeight, less the 8-pixel spacing after the last line.
  const int textHeight =
      static_cast<int>(m.lines.size()) * kLineHeight - (kLineHeight - kGlyphHeight * kMessageTextScale);
  // One line sits level with the middle of the sign; more start at its top.
  const int textY = m.lines.size() == 1 ? kMargin + (kIconSide - textHeight) / 2 : kMargin;
  m.text = {kMargin + kIconSide + kGap, textY, textWidth(longest, kMessageTextScale), textHeight};
  // The text's right edge plus margin, the button plus both margins, or kMinWidth, whichever is
  // widest.
  m.width = std::max({m.text.x + m.text.w + kMargin, kButtonWidth + 2 * kMargin, kMinWidth});
  const int aboveButton = std::max(m.icon.y + m.icon.h, m.text.y + m.text.h) + kMargin;
  m.button = {(m.width - kButtonWidth) / 2, aboveButton, kButtonWidth, kButtonHeight};
  m.height = m.button.y + m.button.h + kMargin;
  return m;
}

// Fills the whole surface, then draws the box at origin(), so a window larger than the layout
// shows the box centred.
void drawMessage(SDL_Surface* s, const MessageLayout& m, bool buttonDown) {
  if (!s) return;
  const SDL_Point at = origin(m, s->w, s->h);
  SDL_FillRect(s, nullptr, rgb(s, 236, 236, 236));

  // The error sign: a red disc with a white exclamation mark.
  const SDL_Rect icon = placed(m.icon, at);
  const int radius = icon.w / 2, cx = icon.x + radius, cy = icon.y + radius;
  // Draws one scanline per row. Row dy has its centre at dy + 0.5. half grows while a pixel whose
  // outer edge is at half + 1 still lies inside the circle. With radius 20 and dy = -20: 380.25 +
  // (half+1)^2 <= 400 stops at half = 4, giving 8 pixels. At dy = -1 it stops at half = 19, giving
  // 38 pixels.
  for (int dy = -radius; dy < radius; ++dy) {
    int half = 0;
    while ((half + 1) * (half + 1) + (dy + 0.5) * (dy + 0.5) <= radius * radius) ++half;
    fill(s, cx - half, cy + dy, 2 * half, 1, rgb(s, 200, 30, 30));
  }
  constexpr int kMarkScale = 4;
  // The mark is drawn at 4 times scale, centred on the disc's centre.
  textAt(s, "!", cx - kGlyphWidth * kMarkScale / 2, cy - kGlyphHeight * kMarkScale / 2, kMarkScale,
         rgb(s, 255, 255, 255));

  const SDL_Rect text = placed(m.text, at);
  for (std::size_t i = 0; i < m.lines.size(); ++i)
    textAt(s, m.lines[i], text.x, text.y + static_cast<int>(i) * kLineHeight, kMessageTextScale, rgb(s, 20, 20, 24));

  const SDL_Rect b = placed(m.button, at);
  fill(s, b.x, b.y, b.w, b.h, rgb(s, 90, 90, 100));
  // A pressed button has a darker face, and its label moves one pixel right and down.
  const Uint8 face = buttonDown ? 196 : 222;
  fill(s, b.x + 2, b.y + 2, b.w - 4, b.h - 4, rgb(s, face, face, face));
  const int labelW = textWidth(2, kMessageTextScale), labelH = kGlyphHeight * kMessageTextScale;
  textAt(s, kOkLabel, b.x + (b.w - labelW) / 2 + (buttonDown ? 1 : 0), b.y + (b.h - labelH) / 2 + (buttonDown ? 1 : 0),
         kMessageTextScale, rgb(s, 20, 20, 24));
}

// Returns false when SDL video is not up or the window cannot be made. Otherwise it runs its own
// event loop until the box is answered. It returns whether a paint ever reached the screen.
bool showMessageWindow(const char* caption, const std::string& text) {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
  const MessageLayout layout = layoutMessage(text);
  // Drawn into the window's own pixels; shown by window managers as a dialog (centred, no
  // stretching to the screen).
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_X11_WINDOW_TYPE, "_NET_WM_WINDOW_TYPE_DIALOG");
  SDL_Window* window = SDL_CreateWindow(caption, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, layout.width,
                                        layout.height, SDL_WINDOW_HIDDEN);
  // The dialog type is reset right after creation, so it applies to this window only.
  SDL_ResetHint(SDL_HINT_X11_WINDOW_TYPE);
  if (!window) return false;
  const Uint32 id = SDL_GetWindowID(window);
  bool shown = false, down = false;
  auto paint = [&] {
    SDL_Surface* s = SDL_GetWindowSurface(window);
    if (!s) return;
    drawMessage(s, layout, down);
    if (SDL_UpdateWindowSurface(window) == 0) shown = true;
  };
  auto onButton = [&](int x, int y) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    // Uses the window's current size, since the box is centred in whatever size the window has.
    return inside(placed(layout.button, origin(layout, w, h)), x, y);
  };
  SDL_ShowWindow(window);
  SDL_RaiseWindow(window);
  paint();
  bool answered = false;
  SDL_Event e;
  // SDL_WaitEvent returns 0 on error, which also ends the loop.
  while (!answered && SDL_WaitEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: answered = true; break;
      case SDL_WINDOWEVENT:
        // Events for other windows are ignored.
        if (e.window.windowID != id) break;
        if (e.window.event == SDL_WINDOWEVENT_CLOSE)
          answered = true;
        else if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                 e.window.event == SDL_WINDOWEVENT_SHOWN)
          paint();
        break;
      case SDL_KEYDOWN:
        // Repeats of a held key are ignored.
        if (e.key.repeat) break;
        switch (e.key.keysym.scancode) {
          case SDL_SCANCODE_RETURN:
          case SDL_SCANCODE_KP_ENTER:
          case SDL_SCANCODE_SPACE:
          case SDL_SCANCODE_ESCAPE: answered = true; break;
          default: break;
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
        // Only a left press on the button arms it; the press repaints it pushed in.
        if (e.button.button == SDL_BUTTON_LEFT && onButton(e.button.x, e.button.y)) {
          down = true;
          paint();
        }
        break;
      case SDL_MOUSEBUTTONUP:
        // A release counts only if a press armed the button. Releasing off the button disarms it
        // and redraws it raised.
        if (e.button.button != SDL_BUTTON_LEFT || !down) break;
        down = false;
        if (onButton(e.button.x, e.button.y))
          answered = true;
        else
          paint();
        break;
      default: break;
    }
  }
  SDL_DestroyWindow(window);
  // The window is destroyed however the loop ended.
  return shown;
}

}  // namespace featherdash
