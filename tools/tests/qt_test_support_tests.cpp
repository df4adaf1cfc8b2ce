// The window tests' own helpers: a dialog answered by its button, and the checks that tell a
// picture drawn at twice its size from one only scaled up.
#include "tools/testing/qt_test_support.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QTest>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace test_support {
namespace {

// A small picture with a different colour in every pixel.
QImage pattern(int w, int h, QImage::Format format = QImage::Format_RGB32) {
  QImage img(w, h, format);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) img.setPixel(x, y, qRgba(40 * x, 60 * y, 255 - 30 * x - 20 * y, 255));
  return img;
}

// Fast scaling at exactly twice the size copies each pixel into a 2 × 2 block, which is the form
// the helpers expect.
QImage doubled(const QImage& img) { return img.scaled(img.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation); }

TEST(PixelDoubling, TellsAScaledUpPictureFromOneDrawnAnew) {
  const QImage small = pattern(4, 3);
  struct Case {
    const char* what;
    QImage picture;
    bool doubledOnly;
  } cases[] = {
      {"every pixel doubled", doubled(small), true},
      {"one pixel of a block differs",
       [&] {
         QImage i = doubled(small);
         // (5, 3) is the bottom-right pixel of the block at (4, 2), so it no longer matches that
         // block's top-left.
         i.setPixel(5, 3, qRgb(1, 2, 3));
         return i;
       }(),
       false},
      {"a block differs only in alpha",
       [&] {
         QImage i = doubled(pattern(4, 3, QImage::Format_ARGB32));
         // (2, 2) is the top-left of its block; changing its alpha alone makes the other three
         // pixels differ from it.
         i.setPixel(2, 2, qRgba(qRed(i.pixel(2, 2)), qGreen(i.pixel(2, 2)), qBlue(i.pixel(2, 2)), 128));
         return i;
       }(),
       false},
      {"drawn smoothly", small.scaled(8, 6, Qt::IgnoreAspectRatio, Qt::SmoothTransformation), false},
  };
  for (const Case& c : cases) EXPECT_EQ(isPixelDoubled(c.picture), c.doubledOnly) << c.what;
}

TEST(PixelDoubling, MeanBlockDifferenceCountsAlphaOnlyWherePicturesHaveIt) {
  const QImage normal = pattern(4, 3);
  EXPECT_EQ(meanBlockDifference(normal, doubled(normal)), 0.0);
  // Red 12 brighter everywhere: 12 over three channels, or over four with alpha.
  QImage brighter = doubled(normal);
  for (int y = 0; y < brighter.height(); ++y)
    for (int x = 0; x < brighter.width(); ++x) {
      const QRgb p = brighter.pixel(x, y);
      // Red stays at most 120 + 12, so no channel overflows.
      brighter.setPixel(x, y, qRgba(qRed(p) + 12, qGreen(p), qBlue(p), 255));
    }
  // RGB32 has no alpha, so the result is 12 per pixel over three channels, 4. In ARGB32 the alpha
  // is 255 on both sides, so the same sum spread over four channels gives 3.
  EXPECT_DOUBLE_EQ(meanBlockDifference(normal, brighter), 4.0);
  EXPECT_DOUBLE_EQ(meanBlockDifference(normal.convertToFormat(QImage::Format_ARGB32),
                                       brighter.convertToFormat(QImage::Format_ARGB32)),
                   3.0);
  // A twin that is another picture is far off.
  EXPECT_GT(meanBlockDifference(normal, doubled(normal.mirrored(true, false))), 20.0);
}

TEST(PixelDoubling, CrispDoubleNamesThePixelThatIsNotAFullBlock) {
  const QImage logical = pattern(5, 4);
  EXPECT_TRUE(crispDouble(logical, doubled(logical)));
  QImage translucent = logical.convertToFormat(QImage::Format_ARGB32);
  const QRgb corner = translucent.pixel(0, 0);
  translucent.setPixel(0, 0, qRgba(qRed(corner), qGreen(corner), qBlue(corner), 7));
  // The corner's alpha of 7 against 255 in `shown` passes, since only colour is compared.
  EXPECT_TRUE(crispDouble(translucent, doubled(logical))) << "alpha is not compared";

  QImage blended = doubled(logical);
  // (7, 5) lies in the block of logical pixel (7 / 2, 5 / 2) = (3, 2).
  blended.setPixel(7, 5, qRgb(9, 9, 9));
  const ::testing::AssertionResult r = crispDouble(logical, blended);
  EXPECT_FALSE(r);
  EXPECT_STREQ(r.message(), "pixel 3,2 is not a clean block");

  // Passing the same size instead of twice it fails on size alone, naming the shown size.
  const ::testing::AssertionResult smaller = crispDouble(logical, logical);
  EXPECT_FALSE(smaller);
  EXPECT_STREQ(smaller.message(), "shown at 5x4");
}

TEST(ModalDialogs, TheNextDialogIsAnsweredByItsButton) {
  for (const char* answer : {"Yes", "No"}) {
    QMessageBox box(QMessageBox::Question, "Confirm", "Leave current game?", QMessageBox::Yes | QMessageBox::No);
    QString seen;
    onNextModal([&](QWidget* modal) {
      seen = qobject_cast<QMessageBox*>(modal)->text();
      EXPECT_NE(findButton(modal, answer), nullptr);
      EXPECT_EQ(findButton(modal, "Cancel"), nullptr);
      clickButton(modal, answer);
    });
    // exec runs a nested event loop in which the poll finds the box and answers it.
    const int result = box.exec();
    EXPECT_EQ(seen, "Leave current game?");
    EXPECT_EQ(result, QString(answer) == "Yes" ? QMessageBox::Yes : QMessageBox::No) << answer;
  }
}

TEST(ModalDialogs, AMissingButtonIsAFailure) {
  QMessageBox box(QMessageBox::Information, "Note", "Done", QMessageBox::Ok);
  onNextModal([&](QWidget* modal) {
    // This checks that clickButton reports a non-fatal failure with this text without failing the
    // test itself; clicking OK afterwards then closes the box.
    EXPECT_NONFATAL_FAILURE(clickButton(modal, "Retry"), "no button Retry");
    clickButton(modal, "OK");
  });
  EXPECT_EQ(box.exec(), QMessageBox::Ok);
}

TEST(ModalDialogs, AWaitThatIsCalledOffAnswersNothing) {
  bool called = false;
  QPointer<QTimer> poll = onNextModal([&](QWidget*) { called = true; });
  ASSERT_FALSE(poll.isNull());
  // Deleting the timer before any dialog shows means the box is never answered by it; the single
  // shot closes the box after 300 ms instead.
  delete poll.data();
  QMessageBox box(QMessageBox::Information, "Note", "Done", QMessageBox::Ok);
  QTimer::singleShot(300, &box, [&] { box.accept(); });
  box.exec();
  EXPECT_FALSE(called);
}

}  // namespace
}  // namespace test_support
