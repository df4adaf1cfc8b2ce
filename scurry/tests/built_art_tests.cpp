// The window's view of the pictures the build makes: every bitmap it asks for is there at its
// size, the palette comes with bitmap 104, and the cursors and icon load.
#include <gtest/gtest.h>

#include "ui/art.h"
#include "ui/drawing.h"

namespace scurry::test {
namespace {

TEST(BuiltArt, EveryPictureTheWindowAsksForIsThere) {
  ui::Art art(ui::resourceImages());
  for (int level : {10, 20, 30}) art.loadTheme(level);
  EXPECT_TRUE(art.missing().isEmpty()) << art.missing().join(", ").toStdString();
  EXPECT_EQ(art.palette.size(), 256);
  EXPECT_TRUE(ui::Drawing(art).hasPalette());
}

TEST(BuiltArt, CursorsAndIconLoad) {
  for (int tool = 0; tool < 8; ++tool) {
    const QPixmap p = ui::toolCursorPixmap(tool);
    EXPECT_EQ(p.size(), QSize(32, 32)) << tool;
  }
  EXPECT_TRUE(ui::toolCursorPixmap(8).isNull());
  EXPECT_EQ(ui::windowIconPixmap(32).size(), QSize(32, 32));
  EXPECT_EQ(ui::windowIconPixmap(16).size(), QSize(16, 16));
}

}  // namespace
}  // namespace scurry::test
