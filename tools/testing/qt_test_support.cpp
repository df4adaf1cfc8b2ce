// Helpers of the Qt window tests: modal dialogs answered by polling, pictures compared block by block.
#include "tools/testing/qt_test_support.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QWidget>

#include <cstdlib>

namespace test_support {

// Creates a parentless timer that polls every 10 ms and returns it in a QPointer, so the caller's
// handle turns null once the timer deletes itself after answering a dialog.
QPointer<QTimer> onNextModal(const std::function<void(QWidget*)>& act) {
  // A poll, not a single shot: the dialog may come up several event loops later, and it takes
  // keys and clicks only once it is active.
  auto* poll = new QTimer;
  poll->setInterval(10);
  QObject::connect(poll, &QTimer::timeout, [poll, act] {
    QWidget* modal = QApplication::activeModalWidget();
    // With no modal widget, or one not yet shown, the poll simply waits for the next tick; it
    // keeps running until a dialog appears or the caller deletes the timer.
    if (!modal || !modal->isVisible()) return;
    // Stopping comes before anything that spins the event loop: qWaitFor below runs one, and a
    // still-running timer could fire again there and run `act` twice.
    poll->stop();
    // The timer is still emitting timeout here, so deletion is deferred to the event loop rather
    // than done at once.
    poll->deleteLater();
    modal->activateWindow();
    (void)QTest::qWaitFor([modal] { return modal->isActiveWindow(); }, 1000);
    act(modal);
  });
  poll->start();
  return poll;
}

QAbstractButton* findButton(QWidget* dialog, const QString& text) {
  for (auto* b : dialog->findChildren<QAbstractButton*>())
    if (b->text().remove('&') == text) return b;
  return nullptr;
}

void clickButton(QWidget* dialog, const QString& text) {
  if (QAbstractButton* b = findButton(dialog, text)) {
    QTest::mouseClick(b, Qt::LeftButton);
    return;
  }
  // ADD_FAILURE is non-fatal, so the calling test keeps running after a missing button.
  ADD_FAILURE() << "no button " << text.toStdString();
}

double meanBlockDifference(const QImage& normal, const QImage& twin) {
  const bool alpha = normal.hasAlphaChannel() || twin.hasAlphaChannel();
  double sum = 0;
  for (int y = 0; y < normal.height(); ++y)
    for (int x = 0; x < normal.width(); ++x) {
      int r = 0, g = 0, b = 0, a = 0;
      for (int dy = 0; dy < 2; ++dy)
        for (int dx = 0; dx < 2; ++dx) {
          // Each normal pixel (x, y) is matched with the twin's 2 × 2 block whose top-left is (2x,
          // 2y); e.g. block reds 10, 10, 20, 20 average 15, which against a normal red of 12 adds
          // 3.
          const QRgb p = twin.pixel(2 * x + dx, 2 * y + dy);
          r += qRed(p), g += qGreen(p), b += qBlue(p), a += qAlpha(p);
        }
      const QRgb n = normal.pixel(x, y);
      sum += std::abs(r / 4.0 - qRed(n)) + std::abs(g / 4.0 - qGreen(n)) + std::abs(b / 4.0 - qBlue(n));
      if (alpha) sum += std::abs(a / 4.0 - qAlpha(n));
    }
  // Divides by channels times pixels: a 4 × 3 picture with red off by 12 everywhere sums 144, and
  // 144 / (3 × 12) = 4.
  return sum / ((alpha ? 4.0 : 3.0) * normal.width() * normal.height());
}

bool isPixelDoubled(const QImage& picture) {
  for (int y = 0; y < picture.height(); y += 2)
    for (int x = 0; x < picture.width(); x += 2) {
      const QRgb p = picture.pixel(x, y);
      // Each block is compared against its top-left pixel; a whole QRgb is compared, so a change
      // in alpha alone also breaks a block.
      if (picture.pixel(x + 1, y) != p || picture.pixel(x, y + 1) != p || picture.pixel(x + 1, y + 1) != p)
        return false;
    }
  return true;
}

::testing::AssertionResult crispDouble(const QImage& logical, const QImage& shown) {
  // The size check runs first, so the block reads below stay inside `shown`.
  if (shown.size() != logical.size() * 2)
    return ::testing::AssertionFailure() << "shown at " << shown.width() << "x" << shown.height();
  const QImage s = shown.convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < logical.height(); ++y)
    for (int x = 0; x < logical.width(); ++x) {
      const QRgb want = logical.pixel(x, y);
      for (int dy = 0; dy < 2; ++dy)
        for (int dx = 0; dx < 2; ++dx)
          if ((s.pixel(2 * x + dx, 2 * y + dy) & 0xFFFFFF) != (want & 0xFFFFFF))
            return ::testing::AssertionFailure() << "pixel " << x << "," << y << " is not a clean block";
    }
  return ::testing::AssertionSuccess();
}

}  // namespace test_support
