// The main window: board, counters, indicators, ticker and buttons at their places (15 twips to
// the pixel), the three timers, the waits that keep the window alive, undo, redo and the hint.
#include "ui/main_window.h"

#include "assets/art_names.h"
#include "platform/centred_page.h"
#include "platform/dialogs.h"
#include "platform/fonts.h"
#include "platform/help.h"
#include "platform/paths.h"
#include "platform/placement.h"
#include "platform/sound.h"
#include "ui/options_window.h"
#include "ui/pictures.h"
#include "ui/side_windows.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>

#include <chrono>
#include <cmath>

namespace discora {
namespace {

// The client area is 513 × 520. Folding takes it down to 480, and the fold button moves between
// the two tops below.
constexpr int kClientWidth = 513;    // 7695 twips
constexpr int kClientHeight = 520;   // 7800 twips
constexpr int kFoldedHeight = 480;   // the strip below the buttons folded away
constexpr int kFoldTopOpen = 496;    // 372 points
constexpr int kFoldTopFolded = 464;  // 348 points

// A hint is the Master's move found in this time, shown by four blinks of a quarter second each
// way: two seconds in all.
constexpr int kHintMs = 750;
// kHintPhases counts on and off separately: 8 phases of 250 ms each.
constexpr int kHintBlinkMs = 250;
constexpr int kHintPhases = 8;

QString soundPath(const char* name) {
  return QString::fromStdString((platform::filesDir() / art::kSoundFolder / name).string());
}

// An element that exists only to show a picture with a tooltip.
QLabel* pictureLabel(QWidget* parent, const QPixmap& pm, QRect r, const QString& tip = QString()) {
  // setScaledContents stretches the picture to fill r, whatever its own size.
  auto* l = new QLabel(parent);
  l->setGeometry(r);
  l->setPixmap(pm);
  l->setScaledContents(true);
  if (!tip.isEmpty()) l->setToolTip(tip);
  return l;
}

}  // namespace

// ---- PictureCell ----

PictureCell::PictureCell(int index, QWidget* parent) : QWidget(parent), index_(index) {
  // Every paint fills the whole cell from a picture, so nothing behind it needs painting.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureCell::setPicture(const QPixmap* pm) {
  // Cells hold pointers to the window's own pixmaps. Equality is identity, which shownPicture and
  // refreshMarkers depend on.
  if (pic_ == pm) return;
  pic_ = pm;
  update();
}

void PictureCell::setFramed(bool on) {
  if (framed_ == on) return;
  framed_ = on;
  update();
}

void PictureCell::setHighlight(const QPixmap* pm) {
  if (highlight_ == pm) return;
  highlight_ = pm;
  update();
}

void PictureCell::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // A highlight covers the picture without replacing it. Clearing the highlight shows the real
  // picture again.
  if (const QPixmap* shown = highlight_ ? highlight_ : pic_) p.drawPixmap(rect(), *shown);
  if (!framed_) return;
  // Brass like the share arrows, edged in dark so it shows on the felt and on either disc.
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF square = QRectF(rect()).adjusted(4.5, 4.5, -5.5, -5.5);
  p.setBrush(Qt::NoBrush);
  // A dark 5-pixel line is drawn first, then a 2.5-pixel brass line over its centre, so a dark rim
  // shows on both sides.
  p.setPen(QPen(QColor(0x1A, 0x12, 0x04, 200), 5));
  p.drawRoundedRect(square, 5, 5);
  p.setPen(QPen(QColor(0xF2, 0xC1, 0x3C), 2.5));
  p.drawRoundedRect(square, 5, 5);
}

void PictureCell::mousePressEvent(QMouseEvent* e) { pressed_ = e->button() == Qt::LeftButton; }

void PictureCell::mouseReleaseEvent(QMouseEvent* e) {
  // Counts as a click only if the left button was pressed here and released inside the cell.
  // Dragging off cancels the click.
  const bool click = pressed_ && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
  pressed_ = false;
  if (click) emit clicked(index_);
}

void PictureCell::contextMenuEvent(QContextMenuEvent* event) {
  emit menuRequested(event->globalPos());
  event->accept();
}

// ---- BoardKeys ----

BoardKeys::BoardKeys(const std::array<PictureCell*, kCells>& cells, QWidget* parent) : QWidget(parent), cells_(cells) {
  // Sits over the 10 × 10 cells to hold the keyboard. The cells keep the mouse.
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_TransparentForMouseEvents);  // clicks go to the cells beneath
  setAccessibleName(QStringLiteral("Board"));
}

void BoardKeys::frameCell(int cell) {
  // The frame is drawn only while the board has focus. Without focus only the remembered cell
  // changes, and focusIn frames it later.
  if (hasFocus()) cells_[static_cast<std::size_t>(cell_)]->setFramed(false);
  cell_ = cell;
  if (hasFocus()) cells_[static_cast<std::size_t>(cell_)]->setFramed(true);
}

void BoardKeys::keyPressEvent(QKeyEvent* event) {
  // Cells are numbered row*10+col. For example, cell 37 is row 3, column 7: Up goes to 27, and
  // Right is refused only at column 9.
  const int row = cell_ / 10, col = cell_ % 10;
  switch (event->key()) {
    case Qt::Key_Left:
      if (col > 0) frameCell(cell_ - 1);
      break;
    case Qt::Key_Right:
      if (col < 9) frameCell(cell_ + 1);
      break;
    case Qt::Key_Up:
      if (row > 0) frameCell(cell_ - 10);
      break;
    case Qt::Key_Down:
      if (row < 9) frameCell(cell_ + 10);
      break;
    case Qt::Key_Home: frameCell(row * 10); break;
    case Qt::Key_End: frameCell(row * 10 + 9); break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      // A key held down is one press, as a button held down is one click.
      if (!event->isAutoRepeat()) emit activated(cell_);
      break;
    // Unhandled keys go to the base class and are not accepted, so window shortcuts such as H
    // still work.
    default: QWidget::keyPressEvent(event); return;
  }
  event->accept();
}

void BoardKeys::focusInEvent(QFocusEvent* event) {
  cells_[static_cast<std::size_t>(cell_)]->setFramed(true);
  QWidget::focusInEvent(event);
}

void BoardKeys::focusOutEvent(QFocusEvent* event) {
  cells_[static_cast<std::size_t>(cell_)]->setFramed(false);
  QWidget::focusOutEvent(event);
}

void BoardKeys::contextMenuEvent(QContextMenuEvent* event) {
  const PictureCell* framed = cells_[static_cast<std::size_t>(cell_)];
  // The keyboard's menu key opens the menu at the centre of the framed cell, since there is no
  // pointer position to use.
  emit menuRequested(framed->mapToGlobal(framed->rect().center()));
  event->accept();
}

// ---- ClockRandom ----

void ClockRandom::reseed() {
  // Mixes two clocks with XOR, so runs started within one clock tick still get different seeds.
  gen_.seed(static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
            static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
}

// Uniform in [0, 1) with 53 random bits.
double ClockRandom::uniform() { return std::generate_canonical<double, 53>(gen_); }

// ---- MainWindow ----

MainWindow::BusyGuard::~BusyGuard() {
  // Only the outermost guard, when busy_ returns to 0, runs a pending request. Queuing it through
  // a zero-length timer makes it run after the move's call stack has unwound, not inside game
  // code.
  if (--f.busy_ == 0 && f.pending_ != Pending::None) QTimer::singleShot(0, &f, [form = &f] { form->runPending(); });
}

MainWindow::MainWindow() : QWidget(nullptr), game_(*this, random_) {
  // The order matters: pictures come before the board and side panel that show them; buttons come
  // before the fold strip, which raises the fold button; buttons also come before the board keys,
  // for the focus order.
  setUpWindow();
  loadPictures();
  makeBoard();
  makeSidePanel();
  makeButtons();
  makeBoardKeys();
  makeTicker();
  makeFoldStrip();
  setUpTimers();
  makeKeys();
  platform::centreOnScreen(this);
}

void MainWindow::setUpWindow() {
  setWindowTitle(QStringLiteral("Discora v2.1 by Quillmoor"));
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  setWindowIcon(QIcon(artPixmap(art::kIcon)));
  // Everything else is placed on page_ at fixed pixel positions, not on the window itself.
  page_ = new platform::CentredPage(this, QSize(kClientWidth, kClientHeight), QColor(0x40, 0x40, 0x40));
  setFixedSize(kClientWidth, kClientHeight);
}

void MainWindow::loadPictures() {
  emptyPicture_ = artPixmap(art::kEmpty);
  bluePicture_ = artPixmap(art::kBlue);
  redPicture_ = artPixmap(art::kRed);
  markerPicture_ = artPixmap(art::kMarker);
  hiddenMarkerPicture_ = artPixmap(art::kHiddenMarker);
  // Markers start as the hidden picture until refreshMarkers shows them.
  shownMarker_ = &hiddenMarkerPicture_;
  smallBlue_ = bluePicture_.scaled(27, 27, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  smallRed_ = redPicture_.scaled(27, 27, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void MainWindow::makeBoard() {
  pictureLabel(page_, artPixmap(art::kBoard), QRect(4, 4, 419, 421));  // the board frame
  for (int i = 0; i < kCells; ++i) {
    auto* c = new PictureCell(i, page_);
    // Pitch is 40 pixels but cells are 41 wide, so neighbours overlap by one pixel. Cell 23 sits
    // at (136, 96).
    c->setGeometry(16 + 40 * (i % 10), 16 + 40 * (i / 10), 41, 41);
    c->setPicture(&emptyPicture_);
    connect(c, &PictureCell::clicked, this, &MainWindow::cellClicked);
    connect(c, &PictureCell::menuRequested, this, &MainWindow::showBoardMenu);
    boardCells_[static_cast<std::size_t>(i)] = c;
  }
}

// The turn indicator, the counters and the share bar with its two arrows.
void MainWindow::makeSidePanel() {
  pictureLabel(page_, artPixmap(art::kPanel), QRect(420, 5, 91, 422));  // the side panel behind the counters
  turnIndicator_ = pictureLabel(page_, bluePicture_, QRect(447, 24, 41, 41), QStringLiteral("Turn Indicator"));
  pictureLabel(page_, smallBlue_, QRect(435, 88, 27, 27), QStringLiteral("Number of blu balls"));
  pictureLabel(page_, smallRed_, QRect(469, 88, 27, 27), QStringLiteral("Number of red balls"));
  auto counter = [this](QRect r, const QString& tip) {
    auto* l = new QLabel(QStringLiteral("2"), page_);
    l->setGeometry(r);
    l->setFont(platform::sansFontInPoints(11.25, true));
    l->setAlignment(Qt::AlignCenter);
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, QColor(0x40, 0x40, 0x40));
    p.setColor(QPalette::WindowText, QColor(0xE0, 0xE0, 0xE0));
    l->setPalette(p);
    l->setToolTip(tip);
    return l;
  };
  blueCount_ = counter(QRect(432, 120, 33, 25), QStringLiteral("Number of blu balls"));
  redCount_ = counter(QRect(464, 120, 33, 25), QStringLiteral("Number of red balls"));
  pictureLabel(page_, artPixmap(art::kShareBar), QRect(448, 184, 35, 219), QStringLiteral("Status indicator"));
  shareArrows_[0] =
      pictureLabel(page_, artPixmap(art::kArrowLeft), QRect(440, 0, 16, 13), QStringLiteral("Status indicator"));
  shareArrows_[1] =
      pictureLabel(page_, artPixmap(art::kArrowRight), QRect(476, 0, 16, 13), QStringLiteral("Status indicator"));
  // 72 is where two discs each give: 2×100/4×144/100 = 72. placeArrows turns it into top 288.
  placeArrows(72);
}

void MainWindow::makeButtons() {
  auto button = [this](const QString& text, QRect r, const QString& tip) {
    auto* b = new QPushButton(text, page_);
    b->setGeometry(r);
    b->setFont(platform::sansFontInPoints(8.25, true));
    // Tab-focus only, so a mouse click on a button leaves the keyboard on the board.
    b->setFocusPolicy(Qt::TabFocus);
    if (!tip.isEmpty()) b->setToolTip(tip);
    return b;
  };
  newButton_ = button(QStringLiteral("New"), QRect(16, 432, 49, 25), QStringLiteral("Start a new game"));
  aboutButton_ = button(QStringLiteral("About"), QRect(64, 432, 57, 25), QStringLiteral("About Discora"));
  helpButton_ = button(QStringLiteral("Help"), QRect(120, 432, 49, 25), QString());
  exitButton_ = button(QStringLiteral("Exit"), QRect(168, 432, 49, 25), QStringLiteral("Quit Game"));
  foldButton_ = button(QStringLiteral("Hide"), QRect(448, kFoldTopOpen, 65, 17), QString());
  connect(newButton_, &QPushButton::clicked, this, &MainWindow::newClicked);
  connect(aboutButton_, &QPushButton::clicked, this, &MainWindow::aboutClicked);
  connect(exitButton_, &QPushButton::clicked, this, &MainWindow::exitClicked);
  connect(foldButton_, &QPushButton::clicked, this, &MainWindow::foldClicked);
  connect(helpButton_, &QPushButton::clicked, this, &MainWindow::helpClicked);
}

// Made after the buttons: the window still opens with New holding the focus and no frame on the
// board; Tab from Hide reaches the board.
void MainWindow::makeBoardKeys() {
  boardKeys_ = new BoardKeys(boardCells_, page_);
  boardKeys_->setGeometry(16, 16, 401, 401);
  connect(boardKeys_, &BoardKeys::activated, this, &MainWindow::cellClicked);
  connect(boardKeys_, &BoardKeys::menuRequested, this, &MainWindow::showBoardMenu);
}

void MainWindow::makeTicker() {
  ticker_ = new LedDisplay(page_);
  ticker_->setGeometry(232, 432, 262, 28);
  ticker_->setToolTip(QStringLiteral("Discora by Quillmoor"));
}

// The strip below the buttons, which Hide folds away.
void MainWindow::makeFoldStrip() {
  auto bar = [this](QRect r, QColor c) {
    auto* w = new QWidget(page_);
    w->setGeometry(r);
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    w->setPalette(p);
  };
  bar(QRect(0, 464, 441, 17), QColor(0x70, 0x70, 0x70));
  bar(QRect(8, 468, 425, 9), QColor(0xA8, 0xA8, 0xA8));
  auto* strip = foldStrip_ =
      new QLabel(QStringLiteral("Like Discora? Please support Quillmoor with a small donation: see the help "
                                "file or visit www.quillmoor.example/discora"),
                 page_);
  strip->setGeometry(8, 488, 433, 33);
  strip->setWordWrap(true);
  strip->setAlignment(Qt::AlignCenter);
  strip->setFont(platform::sansFontInPoints(8));
  QPalette sp = strip->palette();
  sp.setColor(QPalette::WindowText, QColor(0xD0, 0xD0, 0xD0));
  strip->setPalette(sp);
  foldButton_->raise();
}

void MainWindow::setUpTimers() {
  // 50 ms per animation flip, 200 ms between ticker stop checks, and a new ticker run every 8 s.
  animationTimer_.setInterval(50);
  tickerStopTimer_.setInterval(200);
  tickerTimer_.setInterval(8000);
  connect(&animationTimer_, &QTimer::timeout, this, &MainWindow::animationStep);
  connect(&tickerStopTimer_, &QTimer::timeout, this, &MainWindow::tickerStopCheck);
  connect(&tickerTimer_, &QTimer::timeout, this, &MainWindow::tickerTick);
  hintTimer_.setInterval(kHintBlinkMs);
  connect(&hintTimer_, &QTimer::timeout, this, &MainWindow::hintStep);
}

// Keys of the whole window, so that they work whichever control has the keyboard; a modal window
// takes them away.
void MainWindow::makeKeys() {
  auto key = [this](const QList<QKeySequence>& keys, void (MainWindow::*handler)(), bool repeats) {
    auto* a = new QAction(this);
    a->setShortcuts(keys);
    // WindowShortcut makes the keys work from any child. Undo and redo repeat while held; the hint
    // does not, because it starts a search.
    a->setShortcutContext(Qt::WindowShortcut);
    a->setAutoRepeat(repeats);
    connect(a, &QAction::triggered, this, handler);
    addAction(a);
  };
  key({QKeySequence(Qt::CTRL | Qt::Key_Z)}, &MainWindow::undoRequested, true);
  key({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}, &MainWindow::redoRequested,
      true);
  key({QKeySequence(Qt::Key_H)}, &MainWindow::hintRequested, false);
}

MainWindow::~MainWindow() {
  // Stops the timers and the search before the window they report to goes away.
  cancelHint();
  thinker_.cancel();
  platform::closeHelp();
  delete options_;
}

void MainWindow::load() {
  options_ = new OptionsWindow(*this);
  options_->centreOnMain();
  // Shown with show(), not showModal, so load returns and the ticker timer below starts at once.
  options_->show();
  helpFile_ = QString::fromStdString((platform::filesDir() / "discora.html").string());
  activated_ = false;
  shownMarker_ = &hiddenMarkerPicture_;
  showTurn(true);
  random_.reseed();
  // The board is prepared while the options are still open. Play starts only when they call
  // beginPlay.
  game_.NewBoard();
  tickerTimer_.start();
}

void MainWindow::setTimings(int animationTick, int computerPause) {
  animationTimer_.setInterval(animationTick);
  // A negative pause means the rules' own value, as pause and thinkMasterMove check.
  computerPause_ = computerPause;
}

QString MainWindow::tickerOpening() { return QStringLiteral("   DISCORA      "); }

QString MainWindow::tickerText() {
  // The text opens with "   DISCORA" and 16 spaces, so its first 16 characters equal
  // tickerOpening. This is what tickerStopCheck waits for.
  return QStringLiteral("   DISCORA") + QString(16, QLatin1Char(' ')) +
         QStringLiteral(
             "Visit www.quillmoor.example for updates and new releases of this and "
             "other FREE software!") +
         QString(8, QLatin1Char(' ')) + QStringLiteral("DISCORA") + QString(8, QLatin1Char(' ')) +
         QStringLiteral("Small games, big smiles - Quillmoor Software");
}

void MainWindow::beginPlay() {
  if (!isVisible()) show();
  raise();
  activateWindow();
  // Some window managers never activate a new window: wait (without spinning) until it is on
  // screen, ask for activation, and go on.
  if (!activated_) {
    QWindow* w = windowHandle();
    if (w && !w->isExposed()) {
      // A local loop that ends on the first expose, or after 2 s from the guard timer, so a window
      // that never shows cannot stall play.
      QEventLoop loop;
      QTimer guard;
      guard.setSingleShot(true);
      connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
      struct ExposeWatch : QObject {
        QEventLoop& loop;
        explicit ExposeWatch(QEventLoop& l) : loop(l) {}
        bool eventFilter(QObject* o, QEvent* e) override {
          if (e->type() == QEvent::Expose && static_cast<QWindow*>(o)->isExposed()) loop.quit();
          return false;
        }
      } watch(loop);
      w->installEventFilter(&watch);
      guard.start(2000);
      if (!w->isExposed()) loop.exec();
      w->removeEventFilter(&watch);
    }
    // Set even if the wait timed out, so later games skip it.
    activated_ = true;
  }
  options_->hide();
  update();
  cancelHint();
  thinker_.newGame();
  // The guard is held while play starts, because the computer may move first and clicks must be
  // dropped meanwhile.
  BusyGuard busy(*this);
  game_.beginPlay();
}

void MainWindow::refreshMarkers() {
  // Cells showing the other marker picture swap to the one markersVisible now asks for. Discs and
  // empty cells are left alone.
  const QPixmap* from = game_.markersVisible ? &hiddenMarkerPicture_ : &markerPicture_;
  shownMarker_ = game_.markersVisible ? &markerPicture_ : &hiddenMarkerPicture_;
  for (PictureCell* c : boardCells_)
    if (c->picture() == from) c->setPicture(shownMarker_);
}

MainWindow::CellPicture MainWindow::shownPicture(int cell) const {
  const QPixmap* shown = boardCells_[static_cast<std::size_t>(cell)]->picture();
  // Identifies the cell's picture by address. The highlight is not looked at, and an unknown
  // pointer gives None.
  const std::pair<const QPixmap*, CellPicture> pictures[] = {{&emptyPicture_, CellPicture::Empty},
                                                             {&bluePicture_, CellPicture::Blue},
                                                             {&redPicture_, CellPicture::Red},
                                                             {&markerPicture_, CellPicture::Marker},
                                                             {&hiddenMarkerPicture_, CellPicture::HiddenMarker}};
  for (const auto& [picture, name] : pictures)
    if (shown == picture) return name;
  return CellPicture::None;
}

MainWindow::CellPicture MainWindow::turnPicture() const { return turnBlue_ ? CellPicture::Blue : CellPicture::Red; }

const QPixmap* MainWindow::pictureOf(Cell c) const {
  switch (c) {
    case Cell::Blue: return &bluePicture_;
    case Cell::Red: return &redPicture_;
    case Cell::Marker: return shownMarker_;
    case Cell::Empty: break;
  }
  return &emptyPicture_;
}

void MainWindow::cellClicked(int index) {
  // A click gives the board the keyboard, with the frame on the cell clicked.
  boardKeys_->setFocus(Qt::MouseFocusReason);
  boardKeys_->frameCell(index);
  // No second move may start inside another: clicks wait for nothing, they are dropped.
  if (busy_ > 0 || quitting_) return;
  // Playing on a marker clears any hint first, so its highlight does not stay on a disc.
  if (game_.cell(index) == Cell::Marker) cancelHint();
  BusyGuard busy(*this);
  game_.PlayMove(index);
}

// ---- presentation steps ----

void MainWindow::cellChanged(int cell) {
  boardCells_[static_cast<std::size_t>(cell)]->setPicture(pictureOf(game_.cell(cell)));
}

void MainWindow::setCellVisible(int cell, bool on) { boardCells_[static_cast<std::size_t>(cell)]->setVisible(on); }

void MainWindow::playDrop() { platform::sound::playFile(soundPath(art::kSoundDrop).toStdString()); }

void MainWindow::turnDisc(int cell, Cell mover) {
  // Blinks by flipping the cell between the mover's disc and the marker picture, once every
  // animation tick.
  blinkStep_ = 0;
  turningCell_ = cell;
  moverPicture_ = mover == Cell::Blue ? &bluePicture_ : &redPicture_;
  platform::sound::playFile(
      soundPath(moverPicture_ == &bluePicture_ ? art::kSoundTurnBlue : art::kSoundTurnRed).toStdString());
  // While quitting, no nested loop is started, so the game code returns at once.
  if (quitting_) return;
  QEventLoop loop;
  animation_ = &loop;
  animationTimer_.start();
  // Blocks here, with events still flowing, until animationStep quits the loop.
  loop.exec();
  animation_ = nullptr;
}

void MainWindow::animationStep() {
  // Steps 0 to 3 flip the picture four times. Step 4 stops the timer and ends the loop: about 250
  // ms at 50 ms ticks.
  if (blinkStep_ > 3) {
    animationTimer_.stop();
    if (animation_) animation_->quit();
  } else {
    PictureCell* c = boardCells_[static_cast<std::size_t>(turningCell_)];
    c->setPicture(c->picture() == moverPicture_ ? shownMarker_ : moverPicture_);
  }
  ++blinkStep_;
}

void MainWindow::showTurn(bool blueToMove) {
  turnBlue_ = blueToMove;
  turnIndicator_->setPixmap(blueToMove ? bluePicture_ : redPicture_);
}

void MainWindow::showCounts(int blue, int red) {
  blueCount_->setText(QString::number(blue));
  redCount_->setText(QString::number(red));
  // Same order of operations as ever, rounded half to even.
  const double share = static_cast<double>(red) * 100 / (blue + red) * 144 / 100;
  placeArrows(static_cast<int>(std::nearbyint(share)));
}

void MainWindow::placeArrows(int a) {
  // a runs from 0 (no red) to 144 (all red). a = 54 gives (288-54)×20/15 = 312. 0 gives 384 and
  // 144 gives 192.
  const int top = static_cast<int>(std::lround((288 - a) * 20 / 15.0));  // points to pixels
  for (QLabel* s : shareArrows_) s->move(s->x(), top);
}

void MainWindow::prepareTicker() {
  // BGR values: these are the blue shades of the running ticker. showGameOver uses 128 and 255,
  // which are reds.
  ticker_->setInactivecolor(0x800000);
  ticker_->setActivecolor(0xFF0000);
  ticker_->setCaption(tickerText());
  // Rearmed, so the next 8-second tick starts a scroll.
  tickerArmed_ = true;
}

void MainWindow::showGameOver() {
  ticker_->setInactivecolor(128);
  ticker_->setActivecolor(255);
  ticker_->setCaption(QStringLiteral("   GAME OVER!"));
}

void MainWindow::showResult(bool blueWins) {
  // While quitting, no result window is shown, which would hold up the exit.
  if (quitting_) return;
  if (blueWins) {
    BlueWinsWindow w(this);
    w.exec();
  } else {
    RedWinsWindow w(this);
    w.exec();
  }
}

void MainWindow::pause(int milliseconds) { wait(computerPause_ >= 0 ? computerPause_ : milliseconds); }

// The search runs on the worker while this waits, at least the pause and until the search ends;
// New, Exit, closing and undo end the wait at once and nothing is played.
int MainWindow::thinkMasterMove(const Position& position, int pauseMs, int budgetMs) {
  // Returns nothing while quitting, or once New, Exit, Close or Undo is waiting, so no search
  // starts.
  if (quitting_ || pending_ != Pending::None) return kAbandoned;
  cancelHint();
  QEventLoop loop;
  bool searched = false, paused = false;
  int move = kAbandoned;
  // The search result and the pause timer each quit the loop only if the other has already
  // happened. The wait therefore lasts as long as the slower of the two.
  thinker_.start(position, searchLimits(budgetMs), [&](const SearchResult& r) {
    move = r.move;
    searched = true;
    if (paused) loop.quit();
  });
  QTimer pauseTimer;
  pauseTimer.setSingleShot(true);
  connect(&pauseTimer, &QTimer::timeout, &loop, [&] {
    paused = true;
    if (searched) loop.quit();
  });
  pauseTimer.start(computerPause_ >= 0 ? computerPause_ : pauseMs);
  thinking_ = &loop;
  loop.exec();
  thinking_ = nullptr;
  // abandonThinking can end the loop before the search does. The search is then cancelled and its
  // result, if any, ignored.
  if (!searched || quitting_ || pending_ != Pending::None) {
    thinker_.cancel();
    return kAbandoned;
  }
  return move;
}

SearchLimits MainWindow::searchLimits(int milliseconds) const {
  SearchLimits limits;
  // When a node count is set, it alone limits the search, and the time is set to 0.
  limits.time = std::chrono::milliseconds(searchNodes_ > 0 ? 0 : milliseconds);
  limits.nodes = searchNodes_;
  return limits;
}

void MainWindow::abandonThinking() {
  if (thinking_) thinking_->quit();
}

void MainWindow::resumeComputer() {
  // Called after redo and after pending requests. It does nothing unless it is the computer's turn
  // and no move or request is under way.
  if (busy_ > 0 || quitting_ || pending_ != Pending::None || !game_.computerToMove()) return;
  BusyGuard busy(*this);
  game_.ComputerMove();
}

void MainWindow::wait(int milliseconds) {
  if (quitting_) return;
  QEventLoop loop;
  // The timer is parented to the loop, so it goes away with the loop if the wait ends early.
  QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
  loop.exec();
}

// ---- ticker ----

void MainWindow::tickerTick() {
  if (tickerArmed_) {
    ticker_->startScroll(180);
    // Two 180 ms steps in the 500 ms wait move the text a whole character, so the opening no
    // longer matches when the checks start.
    wait(500);
    if (tickerTimer_.isActive()) tickerStopTimer_.start();  // not when closing stopped the timers meanwhile
  }
  // Toggled on each tick. An armed tick scrolls and disarms; the tick after it rearms.
  tickerArmed_ = !tickerArmed_;
}

void MainWindow::tickerStopCheck() {
  // Stops once the 16 characters in view read as the opening again, and rearms for the next tick.
  if (ticker_->visibleText() == tickerOpening()) {
    ticker_->stopScroll();
    tickerArmed_ = true;
    tickerStopTimer_.stop();
  }
}

// ---- buttons and closing ----

void MainWindow::newClicked() {
  if (busy_ > 0) {
    // Only remembered here. BusyGuard runs it after the move, and abandonThinking ends any
    // computer search at once.
    pending_ = Pending::New;  // asked once the move in progress has ended
    abandonThinking();
    return;
  }
  // A finished game is left without asking.
  if (!game_.finished &&
      platform::messageBox(this, QStringLiteral("Leave current game?"), QStringLiteral("Confirm"),
                           platform::MsgIcon::Question, platform::MsgButtons::YesNo) != platform::MsgAnswer::Yes)
    return;
  cancelHint();
  // Stops the flips and the ticker checks so nothing changes behind the options window.
  animationTimer_.stop();
  tickerStopTimer_.stop();
  game_.NewBoard();
  options_->showModal();
  // After the options close, the markers are redrawn to match markersVisible.
  refreshMarkers();
}

void MainWindow::aboutClicked() {
  AboutWindow about(this);
  about.exec();
}

void MainWindow::helpClicked() {
  if (!platform::showHelp(helpFile_, 0, QStringLiteral("Discora Help")))
    platform::sayHelpCannotOpen(this, helpFile_, QStringLiteral("Discora"));
}

void MainWindow::foldClicked() {
  // A window manager that keeps the window maximised ignores our size: then the window keeps its
  // size, the page folds in the middle of it, and the strip below the fold is hidden, not cut off.
  const bool sizedByUs = size() == page_->size();
  folded_ = !folded_;
  page_->setPageSize(QSize(kClientWidth, folded_ ? kFoldedHeight : kClientHeight));
  if (sizedByUs) setFixedSize(page_->size());
  foldButton_->setText(folded_ ? QStringLiteral("More") : QStringLiteral("Hide"));
  foldButton_->move(foldButton_->x(), folded_ ? kFoldTopFolded : kFoldTopOpen);
  foldStrip_->setVisible(!folded_);
  update();
}

bool MainWindow::confirmQuit() {
  cancelHint();
  animationTimer_.stop();
  tickerStopTimer_.stop();
  tickerTimer_.stop();
  // Everything is stopped before asking, so nothing moves behind the question. tickerTick sees the
  // stopped tickerTimer_ and starts no stop check.
  ticker_->stopScroll();  // with its timers stopped the ticker stands still for good
  return platform::messageBox(this, QStringLiteral("Are you sure?"), QStringLiteral("Quit Discora"),
                              platform::MsgIcon::Information, platform::MsgButtons::YesNo) == platform::MsgAnswer::Yes;
}

void MainWindow::quitProgram() {
  // quitting_ is set first, so nested waits, animations and result windows return at once. unload
  // lets the options window accept its close.
  quitting_ = true;
  if (options_) options_->unload();
  platform::closeHelp();
  hide();
  QCoreApplication::exit(0);
}

void MainWindow::exitClicked() {
  if (busy_ > 0) {
    pending_ = Pending::Exit;
    abandonThinking();
    return;
  }
  if (confirmQuit()) quitProgram();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (quitting_) {
    event->accept();
    return;
  }
  // Always refused here. Only quitProgram ends the program, and the repeated close then finds
  // quitting_ set.
  event->ignore();
  if (busy_ > 0) {
    pending_ = Pending::Close;
    abandonThinking();
    return;
  }
  if (confirmQuit()) quitProgram();
}

void MainWindow::runPending() {
  // Cleared before dispatching, so a handler that queues a new request is not wiped out.
  const Pending p = pending_;
  pending_ = Pending::None;
  switch (p) {
    case Pending::New: newClicked(); break;
    case Pending::Exit: exitClicked(); break;
    // close() runs closeEvent again, now with busy_ at 0, so it asks the question.
    case Pending::Close: close(); break;
    case Pending::Undo: undoRequested(); break;
    case Pending::None: break;
  }
  // A question answered No, or nothing to take back: the computer's turn goes on.
  resumeComputer();
}

// ---- undo, redo and the hint ----

// While a move is under way, an undo waits for its end: the person's move in progress, or the
// computer's reply to one, is then taken back.
bool MainWindow::undoAvailable() const {
  // An undo is offered during a move only while it is not the computer's turn to move.
  return !quitting_ && (game_.canUndo() || (busy_ > 0 && !game_.computerToMove()));
}

void MainWindow::undoRequested() {
  if (!undoAvailable()) return;
  if (busy_ > 0) {
    // A New, Exit or Close already waiting is not replaced by the undo.
    if (pending_ == Pending::None) pending_ = Pending::Undo;
    abandonThinking();
    return;
  }
  cancelHint();
  game_.undo();
}

void MainWindow::redoRequested() {
  if (busy_ > 0 || quitting_ || !game_.canRedo()) return;
  cancelHint();
  game_.redo();
  // A redo may leave the computer to move, so its turn is started.
  resumeComputer();
}

void MainWindow::hintRequested() {
  // Only one hint search runs at a time, and only on a person's turn with no move under way.
  if (busy_ > 0 || quitting_ || lookingForHint_ || !game_.personToMove()) return;
  cancelHint();
  lookingForHint_ = true;
  thinker_.start(Position::fromBoard(game_.board(), game_.blueToMove), searchLimits(kHintMs),
                 [this](const SearchResult& r) {
                   lookingForHint_ = false;
                   showHint(r.move);
                 });
}

void MainWindow::showHint(int cell) {
  // A move that is negative, or no longer on a marker cell, is dropped.
  if (cell < 0 || game_.cell(cell) != Cell::Marker) return;
  hintCell_ = cell;
  hintPhase_ = 0;
  boardKeys_->frameCell(cell);
  boardKeys_->setFocus(Qt::OtherFocusReason);
  // The first step runs at once, so the disc shows without waiting a full 250 ms.
  hintStep();
  hintTimer_.start();
}

// The mover's disc comes and goes on the cell, as if played there and taken back.
void MainWindow::hintStep() {
  if (hintCell_ < 0) return;
  if (hintPhase_ >= kHintPhases) {
    cancelHint();
    return;
  }
  boardCells_[static_cast<std::size_t>(hintCell_)]->setHighlight(
      hintPhase_ % 2 == 0 ? (game_.blueToMove ? &bluePicture_ : &redPicture_) : nullptr);
  ++hintPhase_;
}

void MainWindow::cancelHint() {
  if (lookingForHint_) {
    thinker_.cancel();
    lookingForHint_ = false;
  }
  hintTimer_.stop();
  // Clears the highlight and forgets the cell, so a late hintStep does nothing.
  if (hintCell_ >= 0) boardCells_[static_cast<std::size_t>(hintCell_)]->setHighlight(nullptr);
  hintCell_ = -1;
}

void MainWindow::showBoardMenu(QPoint globalPos) {
  if (quitting_ || !isVisible()) return;
  QMenu menu(this);
  // The enabled states follow the checks in undoRequested, redoRequested and hintRequested.
  menu.addAction(QStringLiteral("Undo\tCtrl+Z"), this, &MainWindow::undoRequested)->setEnabled(undoAvailable());
  menu.addAction(QStringLiteral("Redo\tCtrl+Y"), this, &MainWindow::redoRequested)
      ->setEnabled(busy_ == 0 && game_.canRedo());
  menu.addAction(QStringLiteral("Hint\tH"), this, &MainWindow::hintRequested)
      ->setEnabled(busy_ == 0 && !lookingForHint_ && game_.personToMove());
  menu.exec(globalPos);
}

void MainWindow::changeEvent(QEvent* event) {
  // Once the window has been active, beginPlay skips its wait for the window to be exposed.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) activated_ = true;
  QWidget::changeEvent(event);
}

void MainWindow::showEvent(QShowEvent* event) { QWidget::showEvent(event); }

}  // namespace discora
