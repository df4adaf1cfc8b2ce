// On a double-density screen (run with QT_SCALE_FACTOR=2) the game is drawn at twice its size,
// each game pixel a crisp 2 x 2 block, while the mouse still speaks in game pixels.
#include "test_art.h"
#include "tools/testing/qt_test_support.h"
#include "ui/dialogs.h"
#include "ui/main_window.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace scurry::test {
namespace {

using test_support::crispDouble;

// The game window on the title screen, shown, with a score table of its own.
struct ShownWindow {
  QTemporaryDir dir;
  std::unique_ptr<ui::MainWindow> w;
  bool exposed = false;

  ShownWindow() {
    StartUpFiles files;
    files.levels = SCURRY_RUN "/level.lvl";
    files.scores = std::filesystem::path(dir.path().toStdString()) / "scurry.dat";
    EXPECT_TRUE(saveTable(files.scores, defaultTable()));
    w = std::make_unique<ui::MainWindow>(files, 3u, testImages());
    w->show();
    exposed = QTest::qWaitForWindowExposed(w.get());
  }
};

TEST(DoubleDensity, WindowPixelsAreCrispBlocksAndClicksStayInGamePixels) {
  ASSERT_EQ(qApp->devicePixelRatio(), 2.0) << "run with QT_SCALE_FACTOR=2";
  ShownWindow t;
  ASSERT_TRUE(t.exposed);
  ui::MainWindow& w = *t.w;
  EXPECT_EQ(w.gameView()->size(), QSize(638, 426)) << "sizes stay in game pixels";

  const QImage shown = w.gameView()->grab().toImage();
  EXPECT_TRUE(crispDouble(w.drawing().screen(), shown));

  const QRect b = w.drawing().layout().startButton(3);
  QTest::mouseClick(w.gameView(), Qt::LeftButton, {}, b.center());
  EXPECT_EQ(w.game().levelIndex, 30) << "the fourth start button, found in game pixels";
  w.pauseCommand();
  w.runFrame();
  w.game().halted = true;
  EXPECT_TRUE(crispDouble(w.drawing().screen(), w.gameView()->grab().toImage())) << "a game frame";
}

// A press between two game pixels belongs to the one under the pointer: positions truncate.
TEST(DoubleDensity, AClickActsOnTheGamePixelUnderThePointer) {
  ShownWindow t;
  ASSERT_TRUE(t.exposed);
  ui::MainWindow& w = *t.w;
  auto press = [&](QPointF at) {
    QMouseEvent down(QEvent::MouseButtonPress, at, w.gameView()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(w.gameView(), &down);
    QMouseEvent up(QEvent::MouseButtonRelease, at, w.gameView()->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                   Qt::NoModifier);
    QApplication::sendEvent(w.gameView(), &up);
  };
  const QRect b = w.drawing().layout().startButton(1);
  // Half a game pixel left of the button: one screen pixel outside it.
  press(QPointF(b.left() - 0.5, b.center().y()));
  EXPECT_TRUE(w.game().titleShowing) << "the pixel left of the button";
  press(QPointF(b.center().x(), b.top() - 0.5));
  EXPECT_TRUE(w.game().titleShowing) << "the pixel above the button";
  // Half a game pixel into its last column: still the button.
  press(QPointF(b.right() + 0.5, b.bottom() + 0.5));
  EXPECT_FALSE(w.game().titleShowing) << "its bottom-right pixel";
  EXPECT_EQ(w.game().levelIndex, 10);
}

// The X server gets the enlarged picture with its hot spot in the picture's middle; other
// platforms take the hot spot in device-independent pixels.
TEST(DoubleDensity, ToolCursorsAreEnlargedAroundTheirMiddle) {
  QPixmap picture(32, 32);
  picture.fill(Qt::red);
  struct Case {
    qreal ratio;
    const char* platform;
    QSize size;
    QPoint hot;
  };
  for (const Case c : {Case{1.0, "xcb", {32, 32}, {16, 16}}, Case{2.0, "xcb", {64, 64}, {32, 32}},
                       Case{1.5, "xcb", {48, 48}, {24, 24}}, Case{2.0, "wayland", {64, 64}, {16, 16}},
                       Case{1.0, "offscreen", {32, 32}, {16, 16}}}) {
    SCOPED_TRACE(std::string(c.platform) + " at " + std::to_string(c.ratio));
    const QCursor cursor = ui::toolCursor(picture, c.ratio, QString::fromLatin1(c.platform));
    EXPECT_EQ(cursor.pixmap().size(), c.size);
    EXPECT_EQ(cursor.hotSpot(), c.hot);
  }
  EXPECT_EQ(ui::toolCursor(QPixmap(), 2.0, "xcb").shape(), Qt::CrossCursor);
}

TEST(DoubleDensity, AboutBoxIsDrawnCrisp) {
  ui::Art art(testImages());
  ui::AboutDialog about(art, nullptr);
  about.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
  const QImage shown = about.grab(QRect(0, 0, 350, 240)).toImage();
  EXPECT_TRUE(crispDouble(about.canvas().copy(0, 0, 350, 240), shown));
}

}  // namespace
}  // namespace scurry::test
