// High-density screens: the die faces and the icon have twins drawn at twice their size, and at a
// scale factor of 2 (these tests run with QT_SCALE_FACTOR=2) the table shows a die's twin pixel
// for pixel, with hard edges where Qt's upscale of the normal face would blend.
#include "assets/assets.h"
#include "recording_view.h"
#include "tools/testing/qt_test_support.h"
#include "ui/main_window.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <span>

namespace dice::test {
namespace {

QImage decode(std::span<const std::uint8_t> bmp) {
  return QImage::fromData(bmp.data(), static_cast<int>(bmp.size()), "BMP").convertToFormat(QImage::Format_RGB32);
}

using test_support::isPixelDoubled;
using test_support::meanBlockDifference;

TEST(DoubleSizePictures, EveryFaceAndTheIconHaveATwinDrawnFinely) {
  struct Case {
    const char* name;
    std::span<const std::uint8_t> normal, twin;
  };
  const Case cases[] = {
      {"face 1", assets::dieFace(1), assets::dieFace2x(1)}, {"face 2", assets::dieFace(2), assets::dieFace2x(2)},
      {"face 3", assets::dieFace(3), assets::dieFace2x(3)}, {"face 4", assets::dieFace(4), assets::dieFace2x(4)},
      {"face 5", assets::dieFace(5), assets::dieFace2x(5)}, {"face 6", assets::dieFace(6), assets::dieFace2x(6)},
      {"icon", assets::icon(), assets::icon2x()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QImage normal = decode(c.normal), twin = decode(c.twin);
    ASSERT_FALSE(normal.isNull());
    ASSERT_FALSE(twin.isNull());
    ASSERT_EQ(twin.size(), normal.size() * 2);
    EXPECT_LT(meanBlockDifference(normal, twin), 8.0) << "the twin is not the same picture";
    EXPECT_FALSE(isPixelDoubled(twin)) << "the twin is only scaled up";
  }
  // Each face is its own picture at both sizes.
  for (int a = 1; a <= 6; ++a)
    for (int b = a + 1; b <= 6; ++b) EXPECT_NE(decode(assets::dieFace2x(a)), decode(assets::dieFace2x(b)));
}

// The left die showing six at scale 2: the label shows the double-size face exactly. A pip's
// rim goes from black to white within one or two pixels, where the normal face scaled up spreads
// it over more.
TEST(DoubleSizePictures, DieFaceIsSharpAtScaleTwo) {
  ASSERT_EQ(qApp->devicePixelRatio(), 2.0) << "run with QT_SCALE_FACTOR=2";
  TempDir dir;
  auto form = std::make_unique<MainWindow>(dir.path / "twksetup.ini", dir.path / "scores.dat");
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  form->showDice(6, 1);
  QCoreApplication::processEvents();
  const QPixmap pm = form->leftDie->pixmap();
  EXPECT_EQ(pm.devicePixelRatio(), 2.0);

  const QImage twin = decode(assets::dieFace2x(6));
  const QImage shown = form->leftDie->grab().toImage().convertToFormat(QImage::Format_RGB32);
  // The label may be larger than the face; the face sits where the label puts the pixmap.
  ASSERT_GE(shown.width(), twin.width());
  ASSERT_GE(shown.height(), twin.height());
  QPoint at(-1, -1);
  for (int y = 0; y + twin.height() <= shown.height() && at.x() < 0; ++y)
    for (int x = 0; x + twin.width() <= shown.width() && at.x() < 0; ++x)
      if (shown.copy(x, y, twin.width(), twin.height()) == twin) at = QPoint(x, y);
  EXPECT_GE(at.x(), 0) << "the double-size face does not appear pixel for pixel";

  // Across the top-left pip along its centre row: count the pixels between black and white.
  auto graySteps = [](const QImage& img, int y, int x0, int x1) {
    int n = 0;
    for (int x = x0; x <= x1; ++x) {
      const int g = qGreen(img.pixel(x, y));
      if (g > 40 && g < 215) ++n;
    }
    return n;
  };
  const int pipRow = 23, pipLeft = 6, pipCentre = 23;  // the top-left pip, centre (23, 23), radius 9.2
  const int sharp = graySteps(twin, pipRow, pipLeft, pipCentre);
  const QImage blurred = decode(assets::dieFace(6)).scaled(92, 92, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  EXPECT_LE(sharp, 2);
  EXPECT_GT(graySteps(blurred, pipRow, pipLeft, pipCentre), sharp) << "the check could not tell a blurred face";
}

}  // namespace
}  // namespace dice::test
