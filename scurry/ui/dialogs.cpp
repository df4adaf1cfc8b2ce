// About, lost-game and name dialogs.
#include "ui/dialogs.h"

#include "ui/art.h"
#include "ui/drawing.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace scurry::ui {
namespace {

// White text centred on x, its top at y, over a black copy one pixel right and down.
void shadowed(QPainter& p, const QString& text, int x, int y) {
  const QFontMetrics fm(p.font());
  // The text is centred from its advance width, and y is its top, so the ascent is added to reach
  // the baseline.
  const int left = x - fm.horizontalAdvance(text) / 2;
  p.setPen(Qt::black);
  p.drawText(left + 1, y + 1 + fm.ascent(), text);
  p.setPen(Qt::white);
  p.drawText(left, y + fm.ascent(), text);
}

// With the AND raster op, black in src clears dst and white keeps it; with OR, src colours are
// added onto what remains.
void masked(QImage& dst, const QImage& src, int x, int y, QPainter::CompositionMode mode) {
  QPainter p(&dst);
  p.setCompositionMode(mode);
  p.drawImage(x, y, src);
}

}  // namespace

// ---- About

const QStringList& AboutDialog::credits() {
  // The empty strings are blank spacer lines in the scrolling band, and they count toward the
  // list's length and the scroll period.
  static const QStringList kLines = {
      QStringLiteral("SCURRY!"),
      QString(),
      QStringLiteral("A game of rats and mazes"),
      QString(),
      QStringLiteral("Game design and code"),
      QStringLiteral("The Scurry team"),
      QString(),
      QStringLiteral("Pictures"),
      QStringLiteral("Drawn pixel by pixel"),
      QString(),
      QStringLiteral("Sounds"),
      QStringLiteral("Made from scratch"),
      QString(),
      QStringLiteral("Forty mazes in four lands:"),
      QStringLiteral("the garden, the desert,"),
      QStringLiteral("the snow and the volcano"),
      QString(),
      QStringLiteral("Tested on many rats"),
      QStringLiteral("No real rats were harmed"),
      QString(),
      QStringLiteral("Thanks to everyone"),
      QStringLiteral("who played the first version"),
      QString(),
      QStringLiteral("Bombs, gas, poison,"),
      QStringLiteral("radiation and killer rats"),
      QStringLiteral("are for maze use only"),
      QString(),
      QStringLiteral("Have fun!"),
  };
  return kLines;
}

const QStringList& AboutDialog::bottomLines() {
  static const QStringList kLines = {
      QStringLiteral("Scurry! version 1.0"),
      QStringLiteral("Stop them before they breed!"),
      QStringLiteral("Free to play and to share"),
  };
  return kLines;
}

AboutDialog::AboutDialog(const Art& art, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      pictures_(art.aboutPictures()),
      canvas_(kWidth, kHeight, QImage::Format_RGB32) {
  setWindowTitle(QStringLiteral("About"));
  setFixedSize(kWidth, kHeight);
  setModal(true);
  // The canvas is filled black first, so anything the background picture does not cover stays
  // black.
  canvas_.fill(Qt::black);
  {
    QPainter p(&canvas_);
    p.drawImage(0, 0, pictures_.background);
  }
  // This centres a 113-pixel-wide title: tx = (350 − 113) / 2 = 118.
  const int tx = (kWidth - 113) / 2;
  // The mask is ANDed twice, at the title and again 4 pixels right and down, which blacks out a
  // drop shadow; the title is then ORed at the first place only.
  masked(canvas_, pictures_.titleMask, tx, 20, QPainter::RasterOp_SourceAndDestination);
  masked(canvas_, pictures_.titleMask, tx + 4, 24, QPainter::RasterOp_SourceAndDestination);
  masked(canvas_, pictures_.title, tx, 20, QPainter::RasterOp_SourceOrDestination);
  {
    QPainter p(&canvas_);
    p.setFont(gameFont());
    // The tops are 110, 90 and 70 pixels above the bottom, which is y = 175, 195 and 215 for a
    // height of 285.
    const int above[3] = {110, 90, 70};
    for (int i = 0; i < 3; ++i) shadowed(p, bottomLines()[i], kWidth / 2, kHeight - above[i]);
  }
  drawBand();

  ok_ = new QPushButton(QStringLiteral("OK"), this);
  // OK spans x 235–315 and Rules spans x 135–215, both at y 249.
  ok_->setGeometry(kWidth / 2 + 60, kHeight - 36, 80, 24);
  ok_->setDefault(true);
  rules_ = new QPushButton(QStringLiteral("Rules"), this);
  rules_->setGeometry(kWidth / 2 - 40, kHeight - 36, 80, 24);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  // Rules does nothing unless onRules has been set.
  connect(rules_, &QPushButton::clicked, this, [this] {
    if (onRules) onRules();
  });

  // Ticks come every 100 ms, so the 31 hold ticks keep the first lines still for about 3.1 s.
  timer_.setInterval(100);
  connect(&timer_, &QTimer::timeout, this, &AboutDialog::scrollTick);
}

void AboutDialog::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Each time the box is shown, the credits start again from the first line and the hold starts
  // over.
  position_ = 0;
  hold_ = 0;
  drawBand();
  timer_.start();
}

void AboutDialog::done(int result) {
  // The timer is stopped before the dialog closes, so no ticks redraw the band while it is hidden.
  timer_.stop();
  QDialog::done(result);
}

// position_ counts pixels and wraps at 28 × 17 = 476, one full pass of the list.
void AboutDialog::scrollTick() {
  // The first lines stand still for a moment before the band starts to move.
  if (hold_ < kHoldTicks)
    ++hold_;
  else
    position_ = (position_ + 1) % (credits().size() * kLineStep);
  drawBand();
  // Only the band is repainted; the rest of the canvas does not change while it scrolls.
  update(QRect(0, kBandTop, kWidth, kBandHeight));
}

void AboutDialog::drawBand() {
  QPainter p(&canvas_);
  const QRect band(0, kBandTop, kWidth, kBandHeight);
  // Copying the background back over the band erases the previous tick's text.
  p.drawImage(band, pictures_.background, band);
  p.setClipRect(band);
  p.setFont(gameFont());
  const auto n = credits().size();
  // Seven lines span 7 × 17 = 119 pixels, more than the 85-pixel band, so the band stays full at
  // any offset; the clip cuts off the overhang.
  for (int k = 0; k < 7; ++k) {
    const QString& line = credits()[(position_ / kLineStep + k) % n];
    shadowed(p, line, kWidth / 2, kBandTop + kLineStep * k - position_ % kLineStep);
  }
}

void AboutDialog::paintEvent(QPaintEvent* e) {
  QPainter p(this);
  // Only the rectangle asked for is copied from the canvas.
  p.drawImage(e->rect(), canvas_, e->rect());
}

// ---- Lost game

LoseDialog::LoseDialog(const QImage& picture, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      picture_(picture) {
  setWindowTitle(QStringLiteral("We win!"));
  setFixedSize(240, 170);
  auto* text = new QLabel(QStringLiteral("You have been overrun..."), this);
  text->setAlignment(Qt::AlignCenter);
  text->setGeometry(0, 92, 240, 24);
  ok_ = new QPushButton(QStringLiteral("OK"), this);
  ok_->setGeometry(80, 128, 80, 24);
  ok_->setDefault(true);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
}

void LoseDialog::paintEvent(QPaintEvent* e) {
  QDialog::paintEvent(e);
  QPainter p(this);
  // A 64 × 64 square is centred across, with its centre at 30% of the height: at 240 × 170 its
  // top-left is (88, 19).
  const QRect target(width() / 2 - 32, static_cast<int>(0.3 * height()) - 32, 64, 64);
  p.drawImage(target, picture_);  // enlarged without smoothing
}

// ---- Name

NameDialog::NameDialog(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint) {
  setWindowTitle(QStringLiteral("Good Score!"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Please enter your name:"), this));
  edit_ = new QLineEdit(this);
  layout->addWidget(edit_);
  ok_ = new QPushButton(QStringLiteral("OK"), this);
  ok_->setDefault(true);
  ok_->setAutoDefault(true);
  layout->addWidget(ok_, 0, Qt::AlignHCenter);
  // confirmed_ is set before accept(), because closeEvent lets the dialog close only once it is
  // true.
  connect(ok_, &QPushButton::clicked, this, [this] {
    confirmed_ = true;
    accept();
  });
  // The width is fixed at 240 and the height comes from the layout's size hint.
  setFixedSize(240, sizeHint().height());
}

QString NameDialog::name() const { return edit_->text().left(18); }

void NameDialog::closeEvent(QCloseEvent* event) {
  // Closing from the title bar is ignored until OK has been pressed; reject() does nothing, so
  // Escape does not close it either.
  if (confirmed_)
    event->accept();
  else
    event->ignore();
}

}  // namespace scurry::ui
