// The game's own message box: the text broken into lines, the box drawn in the game's font, and
// answered by the keyboard or by a click on OK (SDL's dummy video driver).
#include "core/font.h"
#include "ui/message_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace featherdash {
namespace {

// layoutMessage wraps at kMessageColumns, breaking at the last space that fits. For example,
// "road.bmp: … uncompressed" is exactly 52 characters, so "8-bit" starts the next line. A
// space-less word is cut into 52-character pieces: 120 gives 52, 52 and 16. Each multi-byte UTF-8
// character becomes a single '?', tabs become spaces, runs of spaces collapse, returns are
// dropped, and a trailing newline adds no empty line.
TEST(MessageWindow, TextIsBrokenIntoLinesThatFit) {
  const std::string longWord(120, 'x');
  const struct {
    const char* what;
    std::string text;
    std::vector<std::string> lines;
  } cases[] = {
      {"one short line", "road.bmp: missing", {"road.bmp: missing"}},
      {"line ends kept", "first\nsecond", {"first", "second"}},
      {"broken at a space",
       "road.bmp: missing, unreadable or not an uncompressed 8-bit or 24-bit Windows bitmap",
       {"road.bmp: missing, unreadable or not an uncompressed", "8-bit or 24-bit Windows bitmap"}},
      {"a word longer than a line is cut",
       longWord,
       {longWord.substr(0, 52), longWord.substr(0, 52), longWord.substr(0, 16)}},
      {"spaces collapse", "a   b", {"a b"}},
      {"beyond ASCII, one mark a character", "caf\xC3\xA9 \xE2\x82\xAC", {"caf? ?"}},
      {"tabs and returns", "a\tb\r\n", {"a b"}},
  };
  for (const auto& c : cases) {
    const MessageLayout m = layoutMessage(c.text);
    EXPECT_EQ(m.lines, c.lines) << c.what;
    for (const std::string& line : m.lines) EXPECT_LE(line.size(), static_cast<std::size_t>(kMessageColumns)) << c.what;
  }
}

// Fifty lines are cut to thirty, and "..." is appended to the last line kept to show the cut.
TEST(MessageWindow, AVeryLongTextIsCutAfterThirtyLines) {
  std::string text;
  for (int i = 0; i < 50; ++i) text += "line " + std::to_string(i) + "\n";
  const MessageLayout m = layoutMessage(text);
  ASSERT_EQ(m.lines.size(), 30u);
  EXPECT_EQ(m.lines.back(), "line 29...");
}

// Across short, many-line and over-long texts, the text stays right of the sign and inside the
// width. The button sits below both the text and the sign, within the height, with equal margins
// on each side.
TEST(MessageWindow, SignTextAndButtonFitTheWindowWithoutOverlapping) {
  for (const std::string& text :
       std::vector<std::string>{"x", "road.bmp: missing", "a\nb\nc\nd\ne\nf", std::string(200, 'w')}) {
    const MessageLayout m = layoutMessage(text);
    EXPECT_GE(m.text.x, m.icon.x + m.icon.w) << text;
    EXPECT_LE(m.text.x + m.text.w, m.width) << text;
    EXPECT_GE(m.button.y, m.text.y + m.text.h) << text;
    EXPECT_GE(m.button.y, m.icon.y + m.icon.h) << text;
    EXPECT_LE(m.button.y + m.button.h, m.height) << text;
    EXPECT_EQ(m.button.x * 2 + m.button.w, m.width) << "the button is centred";
  }
}

// Reads one 32-bit pixel. It steps rows by pitch, since rows may be padded, and columns by 4
// bytes.
Uint32 pixel(const SDL_Surface* s, int x, int y) {
  return *reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4);
}

TEST(MessageWindow, TheBoxIsDrawnInTheGamesFontCentredInItsWindow) {
  const MessageLayout m = layoutMessage("road.bmp: missing");
  // With extra room the whole box is drawn offset by half the surplus on each axis.
  for (int extra : {0, 300}) {  // the window manager may give the window more room
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, m.width + extra, m.height + extra, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(s, nullptr);
    drawMessage(s, m, false);
    const int ox = extra / 2, oy = extra / 2;
    const Uint32 ink = SDL_MapRGB(s->format, 20, 20, 24), paper = SDL_MapRGB(s->format, 236, 236, 236);
    EXPECT_EQ(pixel(s, 0, 0), paper);
    // Every glyph pixel of the text, drawn twice its size, and nothing between the letters.
    const std::string& line = m.lines[0];
    int inked = 0;
    for (std::size_t n = 0; n < line.size(); ++n)
      for (int row = 0; row < kGlyphHeight; ++row)
        for (int column = 0; column < kGlyphAdvance; ++column) {
          // Each character occupies kGlyphAdvance columns, and only the first kGlyphWidth hold the
          // glyph. Every font pixel is scaled by kMessageTextScale, so the gap columns must stay
          // paper.
          const int x = ox + m.text.x + (static_cast<int>(n) * kGlyphAdvance + column) * kMessageTextScale;
          const int y = oy + m.text.y + row * kMessageTextScale;
          const bool lit = column < kGlyphWidth && glyphPixel(line[n], column, row);
          EXPECT_EQ(pixel(s, x, y), lit ? ink : paper) << "character " << n << " at " << column << "," << row;
          inked += lit;
        }
    // Requires enough lit pixels that the check cannot pass on a blank line.
    EXPECT_GT(inked, 50);
    // The red sign and the framed button.
    EXPECT_EQ(pixel(s, ox + m.icon.x + 4, oy + m.icon.y + m.icon.h / 2), SDL_MapRGB(s->format, 200, 30, 30));
    // The button's corner is its frame colour, and three pixels in is its face, which turns darker
    // when drawn pressed.
    EXPECT_EQ(pixel(s, ox + m.button.x, oy + m.button.y), SDL_MapRGB(s->format, 90, 90, 100));
    EXPECT_EQ(pixel(s, ox + m.button.x + 3, oy + m.button.y + 3), SDL_MapRGB(s->format, 222, 222, 222));
    drawMessage(s, m, true);
    EXPECT_EQ(pixel(s, ox + m.button.x + 3, oy + m.button.y + 3), SDL_MapRGB(s->format, 196, 196, 196)) << "pressed";
    SDL_FreeSurface(s);
  }
}

class Shown : public ::testing::Test {
 protected:
  // Each test starts the video subsystem itself. TearDown flushes unread events so that no queued
  // key or click reaches the next test.
  void SetUp() override { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError(); }
  void TearDown() override {
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  static void pushKey(SDL_Scancode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = key;
    SDL_PushEvent(&e);
  }
  static void pushClick(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
  }
};

TEST_F(Shown, ReturnSpaceOrEscapeAnswerIt) {
  for (SDL_Scancode key : {SDL_SCANCODE_RETURN, SDL_SCANCODE_KP_ENTER, SDL_SCANCODE_SPACE, SDL_SCANCODE_ESCAPE}) {
    // The A press comes first and must be read and ignored. The check below then finds no key
    // events left, showing the window waited for the answering key.
    pushKey(SDL_SCANCODE_A);  // not an answer
    pushKey(key);
    EXPECT_TRUE(showMessageWindow("Fatal error", "road.bmp: missing")) << key;
    EXPECT_EQ(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_KEYDOWN, SDL_KEYDOWN), 0)
        << "answered by " << key << " alone";
    // Clears anything left over so that each key in the loop is tested on an empty queue.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
}

TEST_F(Shown, AClickOnOkAnswersIt) {
  const MessageLayout m = layoutMessage("road.bmp: missing");
  const int x = m.button.x + m.button.w / 2, y = m.button.y + m.button.h / 2;
  // A press and release beside the button must be consumed without answering. The centre click
  // that follows is what closes the window.
  pushClick(SDL_MOUSEBUTTONDOWN, 2, 2);  // beside the button: nothing
  pushClick(SDL_MOUSEBUTTONUP, 2, 2);
  pushClick(SDL_MOUSEBUTTONDOWN, x, y);
  pushClick(SDL_MOUSEBUTTONUP, x, y);
  EXPECT_TRUE(showMessageWindow("Fatal error", "road.bmp: missing"));
  EXPECT_EQ(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP), 0)
      << "every click was read";
}

TEST(MessageWindow, WithoutVideoNothingIsShown) {
  // Outside the Shown fixture video is not initialised, and showMessageWindow then returns false
  // without showing anything.
  ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
  EXPECT_FALSE(showMessageWindow("Fatal error", "text"));
}

}  // namespace
}  // namespace featherdash
