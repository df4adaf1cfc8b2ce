// The game window and its game flow.
#include "ui/main_window.h"

#include "platform/dialogs.h"
#include "platform/help.h"
#include "platform/paths.h"
#include "platform/placement.h"
#include "platform/sound.h"
#include "platform/wayland.h"
#include "ui/dialogs.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFileInfo>
#include <QGridLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLayout>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace scurry::ui {
namespace {

QString qs(std::string_view s) { return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size())); }

platform::MsgIcon toPlatform(MsgIcon icon) {
  switch (icon) {
    case MsgIcon::Information: return platform::MsgIcon::Information;
    case MsgIcon::Warning: return platform::MsgIcon::Warning;
    case MsgIcon::Error: return platform::MsgIcon::Error;
    case MsgIcon::Question: return platform::MsgIcon::Question;
    default: return platform::MsgIcon::None;
  }
}

}  // namespace

QCursor toolCursor(const QPixmap& picture, qreal ratio, const QString& platform) {
  if (picture.isNull()) return QCursor(Qt::CrossCursor);
  QPixmap pm = picture;
  if (ratio > 1.0) {
    pm = pm.scaled(pm.size() * ratio, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    pm.setDevicePixelRatio(ratio);
  }
  // The hot spot is the middle of the picture at every scale. Qt counts it in device-independent
  // pixels, but its X11 plugin hands it to the server unscaled, in the enlarged picture's own
  // pixels, so there it is given in those.
  const bool devicePixels = platform == QLatin1String("xcb");
  const QSize middle = devicePixels ? pm.size() / 2 : picture.size() / 2;
  return QCursor(pm, middle.width(), middle.height());
}

// ---- GameView

GameView::GameView(MainWindow& owner, QWidget* parent) : QWidget(parent), owner_(owner) {
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(false);
}

void GameView::paintEvent(QPaintEvent* e) {
  owner_.viewFromClient(size(), window()->isMinimized());
  QPainter p(this);
  // No smoothing: on a double-density screen each game pixel becomes a crisp 2 x 2 block.
  p.setRenderHint(QPainter::SmoothPixmapTransform, false);
  showRegion(p, owner_.drawing().screen(), e->region());
}

void GameView::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  // The game pixel under the pointer: on a scaled screen the position falls between whole game
  // pixels, and rounding would pick the next one half of the time.
  const QPointF pos = e->position();
  owner_.leftButtonDown(static_cast<int>(std::floor(pos.x())), static_cast<int>(std::floor(pos.y())));
}

void GameView::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) owner_.leftButtonUp();
}

void GameView::keyPressEvent(QKeyEvent* e) {
  if (!owner_.gameKeyPress(e)) QWidget::keyPressEvent(e);
}

void GameView::keyReleaseEvent(QKeyEvent* e) {
  if (!owner_.gameKeyRelease(e)) QWidget::keyReleaseEvent(e);
}

// ---- MainWindow

MainWindow::MainWindow(const StartUpFiles& files, std::uint32_t seed, ImageSource images, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                              Qt::WindowCloseButtonHint),
      g_(std::make_unique<GameState>(*this)),
      art_(std::move(images)),
      drawing_(art_) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  setWindowTitle(qs(kWindowTitle));
  QIcon icon;
  icon.addPixmap(windowIconPixmap(32));
  icon.addPixmap(windowIconPixmap(16));
  setWindowIcon(icon);

  // A window manager that makes every window fill the screen ignores the fixed size: the game
  // then sits in the middle of a black surround instead of in a corner of a grey one.
  auto* surround = new QWidget(this);
  surround->setAutoFillBackground(true);
  QPalette black = surround->palette();
  black.setColor(QPalette::Window, Qt::black);
  surround->setPalette(black);
  auto* centring = new QGridLayout(surround);
  centring->setContentsMargins(0, 0, 0, 0);
  gameView_ = new GameView(*this, surround);
  gameView_->setFixedSize(drawing_.width(), drawing_.height());
  centring->addWidget(gameView_, 0, 0, Qt::AlignCenter);
  setCentralWidget(surround);
  // The tool cursors stay on Wayland too, where Qt's own title bar would put the arrow back.
  platform::keepCursor(gameView_);

  QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
  playAction = file->addAction(QStringLiteral("&Play"), this, [this] { startCommand(0); });
  abortAction = file->addAction(QStringLiteral("&Abort"), this, [this] { abortCommand(); });
  file->addSeparator();
  exitAction = file->addAction(QStringLiteral("E&xit"), this, [this] { close(); });
  QMenu* options = menuBar()->addMenu(QStringLiteral("&Options"));
  soundAction = options->addAction(QStringLiteral("&Sound"), this, [this] { soundCommand(); });
  soundAction->setCheckable(true);
  pauseAction = options->addAction(QStringLiteral("&Pause"), this, [this] { pauseCommand(); });
  pauseAction->setCheckable(true);
  QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
  rulesAction = help->addAction(QStringLiteral("&Rules..."), this, [this] { showHelpAt(0); });
  moreGamesAction = help->addAction(QStringLiteral("&More games..."), this, [this] { showHelpAt(267); });
  help->addSeparator();
  aboutAction = help->addAction(QStringLiteral("&About..."), this, [this] { showAbout(); });
  // The game stands still while a menu is open, as it did while the system tracked the menu.
  for (QMenu* m : {file, options, help}) {
    connect(m, &QMenu::aboutToShow, this, [this] {
      ++blocked_;
      frameTimer_.stop();
    });
    connect(m, &QMenu::aboutToHide, this, [this] {
      blocked_ = std::max(0, blocked_ - 1);
      schedule();
    });
  }
  // No sizing border: the window is exactly the client area and the menu bar, and a window
  // manager is told so (equal minimum and maximum sizes), so it neither offers to maximise it nor
  // leaves the game in a corner of a larger grey area.
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  // A check mark toggled by the menu itself would run ahead of the game's own state.
  for (QAction* a : {soundAction, pauseAction}) connect(a, &QAction::triggered, this, [this] { updateMenus(); });

  const std::filesystem::path filesDir = platform::filesDir();
  helpFile =
      filesDir.empty() ? QStringLiteral("scurry.html") : QString::fromStdString((filesDir / "scurry.html").string());

  frameTimer_.setSingleShot(true);
  frameTimer_.setTimerType(Qt::PreciseTimer);
  connect(&frameTimer_, &QTimer::timeout, this, &MainWindow::onFrameTimer);
  clock_.start();

  blocking([&] { startedUp_ = startUp(*g_, seed, files); });
  if (startedUp_) {
    if (!drawing_.hasPalette())
      platform::messageBox(nullptr, QStringLiteral("Couldn't create palette..."), qs(kWindowTitle),
                           platform::MsgIcon::Warning, platform::MsgButtons::Ok);
    drawing_.repaintWindow(*g_, false);
    updateMenus();
  }
  QApplication::restoreOverrideCursor();
  gameView_->setFocus();
}

MainWindow::~MainWindow() = default;

bool MainWindow::finish() { return shutDown(*g_); }

void MainWindow::updateMenus() {
  const bool inGame = !g_->titleShowing;
  playAction->setEnabled(!inGame);
  abortAction->setEnabled(inGame);
  pauseAction->setEnabled(inGame);
  pauseAction->setChecked(inGame && g_->halted);
  soundAction->setChecked(g_->soundOn());
}

template <typename F>
void MainWindow::blocking(F&& f) {
  ++blocked_;
  frameTimer_.stop();
  f();
  --blocked_;
  if (blocked_ == 0 && closeRequested_) {
    QTimer::singleShot(0, this, &QWidget::close);
    return;
  }
  schedule();
}

bool MainWindow::running() const {
  return !g_->titleShowing && !g_->halted && !autoPaused_ && blocked_ == 0 && startedUp_;
}

void MainWindow::schedule() {
  if (!running()) {
    frameTimer_.stop();
    return;
  }
  // Due once more than 40 ms have passed since the last frame began.
  const qint64 due = frameStart_ + 41 - clock_.elapsed();
  frameTimer_.start(static_cast<int>(std::clamp<qint64>(due, 0, 41)));
}

void MainWindow::onFrameTimer() {
  if (!running()) return;
  const qint64 now = clock_.elapsed();
  if (now - frameStart_ <= 40) {
    schedule();
    return;
  }
  frameStart_ = now;
  runFrame();
  schedule();
}

void MainWindow::runFrame() {
  GameState& g = *g_;
  if (g.titleShowing) return;
  if (scrollDir_ && !g.view.scroll(*scrollDir_)) scrollDir_.reset();
  drawing_.beginFrame(g);
  tick(g);
  drawing_.finishFrame(g);
  flush();
  blocking([&] { afterTick(g); });
}

void MainWindow::flush() {
  const QRegion r = drawing_.takeDirty();
  if (!r.isEmpty()) gameView_->update(r);
}

// ---- commands

void MainWindow::startCommand(int button) {
  GameState& g = *g_;
  if (!g.titleShowing || button < 0 || button > 3) return;
  drawing_.startButton(button, true);
  flush();
  startGame(g, button);
  drawing_.forgetPanelBoxes();
  scrollDir_.reset();
  pressedButton_.reset();
  autoPaused_ = false;
  frameStart_ = clock_.elapsed() - 1000;  // the first frame is due at once
  updateMenus();
  schedule();
}

void MainWindow::abortCommand() {
  if (g_->titleShowing) return;
  blocking([&] { abortGame(*g_); });
  updateMenus();
}

void MainWindow::pauseCommand() {
  GameState& g = *g_;
  if (g.titleShowing) return;
  if (scurry::pauseCommand(g)) {
    drawing_.messagePanel();
    drawing_.messageLine(1, QStringLiteral("Paused"));
    flush();
  }
  updateMenus();
  schedule();
}

void MainWindow::soundCommand() {
  scurry::soundCommand(*g_);
  updateMenus();
}

void MainWindow::showAbout() {
  blocking([&] {
    AboutDialog about(art_, this);
    about.onRules = [this] { showHelpAt(0); };
    const QRect f = frameGeometry();
    platform::placeDialog(&about, this,
                          QPoint(f.left() + f.width() / 2 - AboutDialog::kWidth / 2, f.top() + f.height() / 2 - 162));
    about.exec();
  });
}

void MainWindow::showHelpAt(int topic) {
  if (!platform::showHelp(helpFile, topic, QStringLiteral("Scurry! Help")))
    blocking([&] { platform::sayHelpCannotOpen(this, helpFile, qs(kWindowTitle)); });
}

// ---- input

void MainWindow::leftButtonDown(int x, int y) {
  GameState& g = *g_;
  if (blocked_ > 0) return;
  const WindowLayout& layout = drawing_.layout();
  if (g.titleShowing) {
    for (int i = 0; i < 4; ++i)
      if (layout.startButton(i).contains(x, y)) {
        startCommand(i);
        return;
      }
    return;
  }
  if (g.halted) pauseCommand();  // a click resumes, then acts
  MazeView& v = g.view;
  for (Scroll dir : {Scroll::West, Scroll::North, Scroll::East, Scroll::South})
    if (v.canScroll(dir) && layout.inScrollZone(dir, x, y)) {
      scrollDir_ = dir;
      pressedButton_ = dir;
      drawing_.arrowButton(dir, true);
      flush();
      return;
    }
  if (layout.inToolRows(x, y)) {
    pickTool(g, WindowLayout::toolRowAt(y));
    return;
  }
  if (layout.inMapZone(x)) {
    const QPoint cell = layout.mapCellAt(x, y);
    if (0 <= cell.x() && cell.x() <= kMazeSize && 0 <= cell.y() && cell.y() <= kMazeSize)
      v.centreOn(cell.x(), cell.y());
    return;
  }
  const QPoint cell = layout.viewCellAt(x, y);
  if (g.held != kNoTool && 0 <= cell.x() && cell.x() < v.columns && 0 <= cell.y() && cell.y() < v.rows)
    placeTool(g, v.firstColumn + cell.x(), v.firstRow + cell.y());
}

bool MainWindow::gameKeyPress(QKeyEvent* e) {
  switch (e->key()) {
    case Qt::Key_Escape: abortCommand(); return true;
    case Qt::Key_Left: arrowKey(Scroll::West, true); return true;
    case Qt::Key_Down: arrowKey(Scroll::South, true); return true;
    case Qt::Key_Right: arrowKey(Scroll::East, true); return true;
    case Qt::Key_Up: arrowKey(Scroll::North, true); return true;
    default: break;
  }
  if (e->key() >= Qt::Key_1 && e->key() <= Qt::Key_8) {
    toolKey(e->key() - Qt::Key_1);
    return true;
  }
  const QString text = e->text();
  if (text == "p" || text == "P")
    pauseCommand();
  else if (text == "q" || text == "Q")
    soundCommand();
  else
    return false;
  return true;
}

bool MainWindow::gameKeyRelease(QKeyEvent* e) {
  // A held key repeats as press and release pairs; only the real release stops the scrolling.
  if (e->isAutoRepeat()) return false;
  switch (e->key()) {
    case Qt::Key_Left: arrowKey(Scroll::West, false); return true;
    case Qt::Key_Down: arrowKey(Scroll::South, false); return true;
    case Qt::Key_Right: arrowKey(Scroll::East, false); return true;
    case Qt::Key_Up: arrowKey(Scroll::North, false); return true;
    default: return false;
  }
}

void MainWindow::keyPressEvent(QKeyEvent* e) {
  // A menu closed with Escape leaves the menu bar highlighted and holding the keyboard. The keys
  // it has no use for come here: they are the game's, and so is the keyboard from now on.
  if (QApplication::focusWidget() != gameView_) {
    gameView_->setFocus(Qt::OtherFocusReason);
    if (gameKeyPress(e)) return;
  }
  QMainWindow::keyPressEvent(e);
}

void MainWindow::toolKey(int row) {
  // Exactly what a click on the row does: it resumes a paused game, then picks.
  GameState& g = *g_;
  if (blocked_ > 0 || g.titleShowing) return;
  if (g.halted) pauseCommand();
  pickTool(g, row);
}

void MainWindow::leftButtonUp() {
  if (g_->halted) return;
  scrollDir_.reset();
  if (pressedButton_) {
    drawing_.arrowButton(*pressedButton_, false);
    pressedButton_.reset();
    flush();
  }
}

void MainWindow::arrowKey(Scroll dir, bool pressed) {
  if (!pressed) {
    scrollDir_.reset();
    return;
  }
  if (g_->view.canScroll(dir)) scrollDir_ = dir;
}

void MainWindow::viewFromClient(QSize client, bool minimised) {
  // A minimised window has no client area worth measuring; the view keeps its size.
  if (minimised || client.isEmpty()) return;
  const WindowLayout layout(client.width(), client.height());
  g_->view.setSize(layout.viewColumns(), layout.viewRows());
}

void MainWindow::changeEvent(QEvent* e) {
  QMainWindow::changeEvent(e);
  if (e->type() != QEvent::ActivationChange || blocked_ > 0 || !startedUp_) return;
  GameState& g = *g_;
  if (isActiveWindow()) {
    if (autoPaused_) {
      autoPaused_ = false;
      pauseCommand();
    }
  } else if (!g.titleShowing && !g.halted) {
    pauseCommand();
    autoPaused_ = true;
  }
}

void MainWindow::closeEvent(QCloseEvent* e) {
  if (blocked_ > 0) {
    // Closed in the middle of the level-cleared display: close once it is over.
    closeRequested_ = true;
    e->ignore();
    return;
  }
  frameTimer_.stop();
  platform::closeHelp();
  e->accept();
}

// ---- GameEvents

void MainWindow::playSound(std::string_view file) {
  platform::sound::playFile(std::filesystem::path(std::string(file)));
}

void MainWindow::drawExplosion(int c, int r) { drawing_.explosion(c, r); }

void MainWindow::drawRadiation(int cx, int cy, int radius) { drawing_.radiation(cx, cy, radius); }

void MainWindow::setToolCursor(int tool) {
  if (tool < 0 || tool >= 8) {
    gameView_->setCursor(Qt::ArrowCursor);
    return;
  }
  std::optional<QCursor>& cursor = cursors_[static_cast<std::size_t>(tool)];
  if (!cursor) cursor = toolCursor(toolCursorPixmap(tool), devicePixelRatioF(), QGuiApplication::platformName());
  gameView_->setCursor(*cursor);
}

void MainWindow::blankToolIcon(int tool, int place) {
  drawing_.blankToolIcon(tool, place);
  flush();
}

MsgAnswer MainWindow::messageDialog(std::string_view text, std::string_view caption, MsgIcon icon, MsgButtons buttons) {
  const auto answer =
      platform::messageBox(isVisible() ? this : nullptr, qs(text), qs(caption), toPlatform(icon),
                           buttons == MsgButtons::YesNo ? platform::MsgButtons::YesNo : platform::MsgButtons::Ok);
  activateWindow();
  return answer == platform::MsgAnswer::Yes  ? MsgAnswer::Yes
         : answer == platform::MsgAnswer::No ? MsgAnswer::No
                                             : MsgAnswer::Ok;
}

std::string MainWindow::askName() {
  NameDialog dialog(this);
  platform::centreOver(&dialog, this);
  dialog.exec();
  activateWindow();
  return dialog.name().toLatin1().toStdString();
}

void MainWindow::showLoseDialog() {
  gameView_->setCursor(Qt::ArrowCursor);
  LoseDialog dialog(art_.weWin, this);
  platform::centreOver(&dialog, this);
  dialog.exec();
  activateWindow();
}

void MainWindow::showMessagePanel() {
  drawing_.messagePanel();
  flush();
}

void MainWindow::showMessageLine(int line, std::string_view text) {
  drawing_.messageLine(line, qs(text));
  flush();
}

void MainWindow::showScore(std::int32_t score) {
  drawing_.scoreBox(score);
  flush();
}

void MainWindow::wait(int ms) {
  if (waitHook) {
    waitHook(ms);
    return;
  }
  // Paints and timers go on so the count-up is seen; clicks and keys wait until it is over.
  QEventLoop loop;
  QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
  loop.exec(QEventLoop::ExcludeUserInputEvents);
}

void MainWindow::levelBegun(int levelIndex) {
  scrollDir_.reset();
  drawing_.buildBackground(g_->maze, levelIndex, g_->random);
  drawing_.blankAllToolIcons();
  flush();
}

void MainWindow::gameOver() {
  scrollDir_.reset();
  pressedButton_.reset();
  autoPaused_ = false;
  frameTimer_.stop();
  gameView_->setCursor(Qt::ArrowCursor);
  drawing_.repaintWindow(*g_, false);
  flush();
  updateMenus();
}

}  // namespace scurry::ui
