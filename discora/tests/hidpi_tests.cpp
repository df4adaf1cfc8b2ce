// High-density screens: every picture has a twin drawn at twice its size, and at a scale factor
// of 2 (this program's tests run with QT_SCALE_FACTOR=2) the window shows the twins pixel for
// pixel, so a disc's cell keeps its hard edges instead of Qt's blended upscale.
#include "tools/testing/qt_test_support.h"
#include "ui/art.h"
#include "ui/main_window.h"
#include "ui/options_window.h"
#include "ui/pictures.h"

#include <QApplication>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace discora;

namespace {

QImage decode(const ArtEntry& e) {
  return QImage::fromData(e.data, static_cast<int>(e.size), "PNG").convertToFormat(QImage::Format_ARGB32);
}

bool isTwinName(const std::string& name) { return name.size() > 3 && name.ends_with("@2x"); }

using test_support::isPixelDoubled;
using test_support::meanBlockDifference;

TEST(DoubleSizePictures, EveryPictureHasATwinOfTwiceItsSizeDrawnFinely) {
  int normals = 0;
  for (const ArtEntry& e : allArt()) {
    const std::string name = e.name;
    if (isTwinName(name)) {
      EXPECT_NE(findArt(name.substr(0, name.size() - 3).c_str()), nullptr) << name << " has no normal picture";
      continue;
    }
    ++normals;
    SCOPED_TRACE(name);
    const ArtEntry* twinEntry = findArt((name + "@2x").c_str());
    ASSERT_NE(twinEntry, nullptr);
    const QImage normal = decode(e), twin = decode(*twinEntry);
    ASSERT_FALSE(normal.isNull());
    ASSERT_FALSE(twin.isNull());
    EXPECT_EQ(twin.size(), normal.size() * 2);
    if (twin.size() != normal.size() * 2) continue;
    EXPECT_LT(meanBlockDifference(normal, twin), 12.0) << "the twin is not the same picture";
    // The felt square and its copy, the hidden marker, are flat enough to double exactly; every
    // other picture must be drawn anew.
    if (name != "empty" && name != "hidden_marker") {
      EXPECT_FALSE(isPixelDoubled(twin)) << "the twin is only scaled up";
    }
  }
  EXPECT_GE(normals, 15);  // the board, panel, cells, bar, arrows, splash, logo, results, icon
}

TEST(DoubleSizePictures, ArtPixmapGivesTheTwinAtScaleTwo) {
  ASSERT_EQ(qApp->devicePixelRatio(), 2.0) << "run with QT_SCALE_FACTOR=2";
  const QPixmap blue = artPixmap("blue");
  EXPECT_EQ(blue.devicePixelRatio(), 2.0);
  EXPECT_EQ(blue.size(), QSize(82, 82));
  EXPECT_EQ(blue.deviceIndependentSize().toSize(), QSize(41, 41));
  EXPECT_TRUE(artPixmap("no such picture").isNull());
}

// The board at scale 2: a cell holding a blue disc is drawn exactly as its twin, and across the
// dark groove at the cell's left edge the colour steps from groove to felt with nothing between,
// where the normal picture scaled up would blend the two.
TEST(DoubleSizePictures, DiscCellIsSharpAtScaleTwo) {
  auto form = std::make_unique<MainWindow>();
  form->setTimings(1, 0);
  form->load();
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  int cell = -1;
  for (int i = 0; i < kCells && cell < 0; ++i)
    if (form->game().cell(i) == Cell::Blue) cell = i;
  ASSERT_GE(cell, 0) << "no blue disc on the new board";

  const QImage shown = form->cellWidget(cell)->grab().toImage().convertToFormat(QImage::Format_ARGB32);
  const QImage twin = decode(*findArt("blue@2x"));
  ASSERT_EQ(shown.size(), QSize(82, 82));
  EXPECT_EQ(shown, twin) << "the cell is not the double-size picture, pixel for pixel";

  // Along the middle row, the dark groove at the cell's left edge gives way to the felt from one
  // pixel to the next: the first step covers nearly all the way from groove to felt. The normal
  // picture scaled up smoothly spreads that step over more pixels, so the check can tell.
  auto sharpStep = [](const QImage& img) {
    const int y = 41;
    const int groove = qGreen(img.pixel(0, y)), next = qGreen(img.pixel(1, y)), felt = qGreen(img.pixel(4, y));
    return felt - groove > 40 && next - groove >= 0.8 * (felt - groove);
  };
  EXPECT_TRUE(sharpStep(shown)) << "blended pixels at the cell's edge";
  const QImage normal = decode(*findArt("blue"));
  EXPECT_FALSE(sharpStep(normal.scaled(82, 82, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
}

}  // namespace
