// The main window: board, counters, indicators, ticker and buttons at their places (15 twips to
// the pixel), the three timers and the waits that keep the window alive.
#include "ui/form1.h"

#include "platform/dialogs.h"
#include "platform/help.h"
#include "platform/paths.h"
#include "platform/sound.h"
#include "ui/form2.h"
#include "ui/pictures.h"
#include "ui/side_windows.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>

#include <chrono>
#include <cmath>

namespace discora {
namespace {

// Builds the bold font used by the counters (11.25 points) and the buttons (8.25 points); the face
// is the same whatever the function's name.
QFont arial(double points) {
  QFont f(QStringLiteral("Liberation Sans"));
  f.setPointSizeF(points);
  f.setBold(true);
  return f;
}

constexpr int kClientWidth = 513;     // 7695 twips
constexpr int kClientHeight = 520;    // 7800 twips
// Client height with the strip below the buttons folded away; Command4_Click compares the window's
// size against this or kClientHeight to tell whether its own resizing took effect.
constexpr int kFoldedHeight = 480;    // the strip below the buttons folded away
constexpr int kFoldTopOpen = 496;     // 372 points
constexpr int kFoldTopFolded = 464;   // 348 points

// Resolves a sound file inside the "fx" folder under platform::filesDir(), going through
// std::string to reach a QString.
QString soundPath(const char* name) {
  return QString::fromStdString((platform::filesDir() / "fx" / name).string());
}

// An element that exists only to show a picture with a tooltip.
QLabel* pictureLabel(QWidget* parent, const QPixmap& pm, QRect r, const QString& tip = QString()) {
  // The label is created with a parent, so Qt deletes it along with the form; scaled contents
  // stretch the pixmap to fill r.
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
  setAttribute(Qt::WA_OpaquePaintEvent);
}

// Pictures are compared by pointer, not by content: a cell's state is which Pix_ entry it points
// at, and shownPicture and ShowMarkers rely on that. Setting the same pointer again skips the
// repaint.
void PictureCell::setPicture(const QPixmap* pm) {
  if (pic_ == pm) return;
  pic_ = pm;
  update();
}

void PictureCell::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (pic_) p.drawPixmap(rect(), *pic_);
}

// Remembers whether the press was a left press, so that a release without a matching press never
// counts as a click.
void PictureCell::mousePressEvent(QMouseEvent* e) { pressed_ = e->button() == Qt::LeftButton; }

void PictureCell::mouseReleaseEvent(QMouseEvent* e) {
  // A click needs a left press and a left release inside the cell; releasing outside cancels it.
  // pressed_ is cleared in every case.
  const bool click = pressed_ && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
  pressed_ = false;
  if (click) emit clicked(index_);
}

// ---- ClockRandom ----

void ClockRandom::reseed() {
  // Seeds from the steady and system clocks XORed together, so two runs started in the same tick
  // of one clock still differ through the other.
  gen_.seed(static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
            static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
}

// Returns a double in [0, 1) built from 53 random bits of gen_.
double ClockRandom::uniform() { return std::generate_canonical<double, 53>(gen_); }

// ---- Form1 ----

Form1::BusyGuard::~BusyGuard() {
  // When the outermost guard ends, a New, Exit or Close request queued during the move runs from
  // the event loop with a zero-delay timer, not directly, so it starts only after the move's call
  // stack has fully unwound.
  if (--f.busy_ == 0 && f.pending_ != Pending::None)
    QTimer::singleShot(0, &f, [form = &f] { form->runPending(); });
}

Form1::Form1() : QWidget(nullptr), game_(*this, random_) {
  setWindowTitle(QStringLiteral("Discora v2.1 by Quillmoor"));
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  setWindowIcon(QIcon(artPixmap("icon")));
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(0x40, 0x40, 0x40));
  setPalette(pal);
  setFixedSize(kClientWidth, kClientHeight);

  // The order matters: shownPicture returns these indices (0 empty, 1 blue, 2 red, 3 marker, 4
  // hidden marker), and turnPicture relies on 1 and 2.
  Pix_[0] = artPixmap("empty");
  Pix_[1] = artPixmap("blue");
  Pix_[2] = artPixmap("red");
  Pix_[3] = artPixmap("marker");
  Pix_[4] = artPixmap("hidden_marker");
  E = &Pix_[0];
  D = &Pix_[1];
  L = &Pix_[2];
  // Markers start hidden; ShowMarkers switches P between Pix_[3] and Pix_[4].
  P = &Pix_[4];
  // Half-size copies of the disc pictures for the counter icons above the counters.
  smallBlue_ = Pix_[1].scaled(27, 27, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  smallRed_ = Pix_[2].scaled(27, 27, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);

  pictureLabel(this, artPixmap("board"), QRect(4, 4, 419, 421));  // Image2
  for (int i = 0; i < kCells; ++i) {
    auto* c = new PictureCell(i, this);
    // Cells sit on a 10-column grid with a 40 px pitch and 41 px size, so neighbours overlap by
    // one pixel. Cell 23, for example, is at column 3 and row 2, which gives x = 16 + 120 = 136
    // and y = 16 + 80 = 96.
    c->setGeometry(16 + 40 * (i % 10), 16 + 40 * (i / 10), 41, 41);
    c->setPicture(E);
    connect(c, &PictureCell::clicked, this, &Form1::Picture1_Click);
    Picture1_[static_cast<std::size_t>(i)] = c;
  }
  pictureLabel(this, artPixmap("panel"), QRect(420, 5, 91, 422));  // Image4
  Image1_ = pictureLabel(this, *D, QRect(447, 24, 41, 41), QStringLiteral("Turn Indicator"));
  pictureLabel(this, smallBlue_, QRect(435, 88, 27, 27), QStringLiteral("Number of blu balls"));
  pictureLabel(this, smallRed_, QRect(469, 88, 27, 27), QStringLiteral("Number of red balls"));
  auto counter = [this](QRect r, const QString& tip) {
    // Counters start at "2", matching the initial arrow position of 72 set below (an even share).
    auto* l = new QLabel(QStringLiteral("2"), this);
    l->setGeometry(r);
    l->setFont(arial(11.25));
    l->setAlignment(Qt::AlignCenter);
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, QColor(0x40, 0x40, 0x40));
    p.setColor(QPalette::WindowText, QColor(0xE0, 0xE0, 0xE0));
    l->setPalette(p);
    l->setToolTip(tip);
    return l;
  };
  LabelD_ = counter(QRect(432, 120, 33, 25), QStringLiteral("Number of blu balls"));
  LabelL_ = counter(QRect(464, 120, 33, 25), QStringLiteral("Number of red balls"));
  pictureLabel(this, artPixmap("share_bar"), QRect(448, 184, 35, 219), QStringLiteral("Status indicator"));
  sel_[0] = pictureLabel(this, artPixmap("arrow_left"), QRect(440, 0, 16, 13), QStringLiteral("Status indicator"));
  sel_[1] = pictureLabel(this, artPixmap("arrow_right"), QRect(476, 0, 16, 13), QStringLiteral("Status indicator"));
  // 72 is half of the 0–144 range that showCounts produces, so both arrows start at the middle of
  // the bar: top = round(216 × 20 / 15) = 288.
  placeArrows(72);

  auto button = [this](const QString& text, QRect r, const QString& tip) {
    auto* b = new QPushButton(text, this);
    b->setGeometry(r);
    b->setFont(arial(8.25));
    // Buttons take focus only by Tab, not by a mouse click.
    b->setFocusPolicy(Qt::TabFocus);
    if (!tip.isEmpty()) b->setToolTip(tip);
    return b;
  };
  Command1_ = button(QStringLiteral("New"), QRect(16, 432, 49, 25), QStringLiteral("Start a new game"));
  Command2_ = button(QStringLiteral("About"), QRect(64, 432, 57, 25), QStringLiteral("About Discora"));
  Command5_ = button(QStringLiteral("Help"), QRect(120, 432, 49, 25), QString());
  Command3_ = button(QStringLiteral("Exit"), QRect(168, 432, 49, 25), QStringLiteral("Quit Game"));
  Command4_ = button(QStringLiteral("Hide"), QRect(448, kFoldTopOpen, 65, 17), QString());
  connect(Command1_, &QPushButton::clicked, this, &Form1::Command1_Click);
  connect(Command2_, &QPushButton::clicked, this, &Form1::Command2_Click);
  connect(Command3_, &QPushButton::clicked, this, &Form1::Command3_Click);
  connect(Command4_, &QPushButton::clicked, this, &Form1::Command4_Click);
  connect(Command5_, &QPushButton::clicked, this, &Form1::Command5_Click);

  LedD1_ = new LedD(this);
  LedD1_->setGeometry(232, 432, 262, 28);
  LedD1_->setToolTip(QStringLiteral("Discora by Quillmoor"));

  // The strip below the buttons.
  auto bar = [this](QRect r, QColor c) {
    auto* w = new QWidget(this);
    w->setGeometry(r);
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    w->setPalette(p);
  };
  bar(QRect(0, 464, 441, 17), QColor(0x70, 0x70, 0x70));
  bar(QRect(8, 468, 425, 9), QColor(0xA8, 0xA8, 0xA8));
  auto* strip = foldStrip_ = new QLabel(
      QStringLiteral("Like Discora? Please support Quillmoor with a small donation: see the help "
                     "file or visit www.quillmoor.example/discora"),
      this);
  strip->setGeometry(8, 488, 433, 33);
  strip->setWordWrap(true);
  strip->setAlignment(Qt::AlignCenter);
  QFont sf(QStringLiteral("Liberation Sans"));
  sf.setPointSizeF(8);
  strip->setFont(sf);
  QPalette sp = strip->palette();
  sp.setColor(QPalette::WindowText, QColor(0xD0, 0xD0, 0xD0));
  strip->setPalette(sp);
  // Lifts the fold button above the widgets created after it.
  Command4_->raise();

  // Timer1_ drives the disc blink (setTimings can change it), Timer2_ polls the ticker to stop it,
  // and tmrLed_ arms and starts the ticker every 8 seconds.
  Timer1_.setInterval(50);
  Timer2_.setInterval(200);
  tmrLed_.setInterval(8000);
  connect(&Timer1_, &QTimer::timeout, this, &Form1::Timer1_Timer);
  connect(&Timer2_, &QTimer::timeout, this, &Form1::Timer2_Timer);
  connect(&tmrLed_, &QTimer::timeout, this, &Form1::tmrLed_Timer);

  // Centred on the screen.
  if (QScreen* s = QGuiApplication::primaryScreen()) {
    const QRect avail = s->availableGeometry();
    move(avail.center() - QPoint(kClientWidth / 2, kClientHeight / 2));
  }
}

Form1::~Form1() {
  platform::closeHelp();
  delete form2_;
}

// Creates and shows Form2, then resets the picture pointers and the turn indicator. The generator
// is reseeded before NewBoard sets up the board, and the ticker timer is started last.
void Form1::Form_Load() {
  form2_ = new Form2(*this);
  form2_->Form_Load();
  form2_->show();
  helpFile_ = QString::fromStdString((platform::filesDir() / "discora.html").string());
  Activated = false;
  E = &Pix_[0];
  D = &Pix_[1];
  L = &Pix_[2];
  P = &Pix_[4];
  showTurn(true);
  random_.reseed();
  game_.NewBoard();
  tmrLed_.start();
}

// A negative computerPause lets pause() use the duration each caller asks for.
void Form1::setTimings(int animationTick, int computerPause) {
  Timer1_.setInterval(animationTick);
  computerPause_ = computerPause;
}

// These 16 characters, "   DISCORA" plus six spaces, are the first 16 of tickerText. Timer2_Timer
// stops the scroll once the display shows them again, i.e. after the text has come back round to
// its start.
QString Form1::tickerOpening() { return QStringLiteral("   DISCORA      "); }

QString Form1::tickerText() {
  return QStringLiteral("   DISCORA") + QString(16, QLatin1Char(' ')) +
         QStringLiteral("Visit www.quillmoor.example for updates and new releases of this and "
                        "other FREE software!") +
         QString(8, QLatin1Char(' ')) + QStringLiteral("DISCORA") + QString(8, QLatin1Char(' ')) +
         QStringLiteral("Small games, big smiles - Quillmoor Software");
}

void Form1::Comincia() {
  if (!isVisible()) show();
  raise();
  activateWindow();
  // Some window managers never activate a new window: wait (without spinning) until it is on
  // screen, ask for activation, and go on.
  if (!Activated) {
    // This wait happens at most once: Activated is set afterwards whether or not the window was
    // exposed, and changeEvent may have set it already.
    QWindow* w = windowHandle();
    if (w && !w->isExposed()) {
      QEventLoop loop;
      QTimer guard;
      guard.setSingleShot(true);
      connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
      struct ExposeWatch : QObject {
        QEventLoop& loop;
        explicit ExposeWatch(QEventLoop& l) : loop(l) {}
        bool eventFilter(QObject* o, QEvent* e) override {
          // Returns false so the expose event still reaches the window; only the local loop is
          // ended.
          if (e->type() == QEvent::Expose && static_cast<QWindow*>(o)->isExposed()) loop.quit();
          return false;
        }
      } watch(loop);
      w->installEventFilter(&watch);
      // The two-second guard ends the wait even if no expose ever arrives. Exposure is checked
      // again just before exec in case it happened after the earlier check.
      guard.start(2000);
      if (!w->isExposed()) loop.exec();
      w->removeEventFilter(&watch);
    }
    Activated = true;
  }
  form2_->hide();
  update();
  // Begin runs under the guard, so board clicks during the computer's opening are dropped and
  // button requests are queued.
  BusyGuard busy(*this);
  game_.Begin();
}

void Form1::ShowMarkers() {
  const QPixmap* from;
  // Swaps every cell showing one marker picture for the other and updates P, so later
  // pictureOf(Cell::Marker) calls return the new one. Disc cells are untouched.
  if (game_.ShMov) {
    P = &Pix_[3];
    from = &Pix_[4];
  } else {
    P = &Pix_[4];
    from = &Pix_[3];
  }
  for (PictureCell* c : Picture1_)
    if (c->picture() == from) c->setPicture(P);
}

int Form1::shownPicture(int cell) const {
  // Returns the Pix_ index of the cell's picture, or -1 when its pointer is null or outside Pix_.
  const QPixmap* pm = Picture1_[static_cast<std::size_t>(cell)]->picture();
  for (int i = 0; i < 5; ++i)
    if (pm == &Pix_[static_cast<std::size_t>(i)]) return i;
  return -1;
}

int Form1::turnPicture() const { return turnBlue_ ? 1 : 2; }

const QPixmap* Form1::pictureOf(Cell c) const {
  // Empty, and any value outside the listed cases, maps to E.
  switch (c) {
    case Cell::Blue: return D;
    case Cell::Red: return L;
    case Cell::Marker: return P;
    case Cell::Empty: break;
  }
  return E;
}

void Form1::Picture1_Click(int index) {
  // No second move may start inside another: clicks wait for nothing, they are dropped.
  if (busy_ > 0 || quitting_) return;
  BusyGuard busy(*this);
  game_.PlayMove(index);
}

// ---- presentation steps ----

void Form1::cellChanged(int cell) {
  Picture1_[static_cast<std::size_t>(cell)]->setPicture(pictureOf(game_.cell(cell)));
}

void Form1::setCellVisible(int cell, bool on) { Picture1_[static_cast<std::size_t>(cell)]->setVisible(on); }

void Form1::playDrop() { platform::sound::playFile(soundPath("drop.wav").toStdString()); }

void Form1::turnDisc(int cell, Cell mover) {
  // Blink counts the timer ticks. Ticks 0 to 3 each flip the cell between the mover's disc and P,
  // and tick 4 stops the timer and ends the loop: four flips, about 250 ms at 50 ms per tick.
  Blink = 0;
  Casella = cell;
  temp_ = mover == Cell::Blue ? D : L;
  platform::sound::playFile(soundPath(temp_ == D ? "turn1.wav" : "turn2.wav").toStdString());
  if (quitting_) return;
  QEventLoop loop;
  // Points the timer at this stack-local loop only while it runs, and clears it after exec
  // returns.
  animation_ = &loop;
  Timer1_.start();
  loop.exec();
  animation_ = nullptr;
}

void Form1::Timer1_Timer() {
  if (Blink > 3) {
    Timer1_.stop();
    if (animation_) animation_->quit();
  } else {
    PictureCell* c = Picture1_[static_cast<std::size_t>(Casella)];
    c->setPicture(c->picture() == temp_ ? P : temp_);
  }
  ++Blink;
}

void Form1::showTurn(bool blueToMove) {
  // turnBlue_ is what turnPicture reports.
  turnBlue_ = blueToMove;
  Image1_->setPixmap(blueToMove ? *D : *L);
}

void Form1::showCounts(int blue, int red) {
  LabelD_->setText(QString::number(blue));
  LabelL_->setText(QString::number(red));
  // Same order of operations as ever, rounded half to even.
  const double share = static_cast<double>(red) * 100 / (blue + red) * 144 / 100;
  placeArrows(static_cast<int>(std::nearbyint(share)));
}

void Form1::placeArrows(int a) {
  // Maps a 0–144 share to a top of 384 down to 192 px, with lround rounding halves away from zero.
  // Both arrows move only vertically.
  const int top = static_cast<int>(std::lround((288 - a) * 20 / 15.0));  // points to pixels
  for (QLabel* s : sel_) s->move(s->x(), top);
}

void Form1::prepareTicker() {
  LedD1_->setInactivecolor(0x800000);
  LedD1_->setActivecolor(0xFF0000);
  LedD1_->setCaption(tickerText());
  // tmrLed_Timer starts scrolling only while TickerArmed is set.
  TickerArmed = true;
}

void Form1::showGameOver() {
  LedD1_->setInactivecolor(128);
  LedD1_->setActivecolor(255);
  LedD1_->setCaption(QStringLiteral("   GAME OVER!"));
}

void Form1::showResult(bool blueWins) {
  // After quitProgram, no result dialog opens.
  if (quitting_) return;
  if (blueWins) {
    winBlue w(this);
    w.exec();
  } else {
    winRed w(this);
    w.exec();
  }
}

// A computer pause configured with setTimings overrides the duration requested by the caller.
void Form1::pause(int milliseconds) { wait(computerPause_ >= 0 ? computerPause_ : milliseconds); }

void Form1::wait(int milliseconds) {
  // Runs a nested event loop, so the window keeps repainting and handling events while the move
  // waits. During quitting it returns at once.
  if (quitting_) return;
  QEventLoop loop;
  QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
  loop.exec();
}

// ---- ticker ----

void Form1::tmrLed_Timer() {
  // Every 8 seconds an armed tick starts the scroll and, after half a second, the polling timer,
  // then disarms. Timer2_Timer re-arms the ticker when the scroll ends; an unarmed tick only
  // re-arms it, so a scroll still running skips one round.
  if (TickerArmed) {
    LedD1_->startScroll(180);
    wait(500);
    if (tmrLed_.isActive()) Timer2_.start();  // not when closing stopped the timers meanwhile
  }
  TickerArmed = !TickerArmed;
}

void Form1::Timer2_Timer() {
  // Polled every 200 ms: the scroll stops the first time the visible text equals the opening
  // again.
  if (LedD1_->visibleText() == tickerOpening()) {
    LedD1_->stopScroll();
    TickerArmed = true;
    Timer2_.stop();
  }
}

// ---- buttons and closing ----

void Form1::Command1_Click() {
  // During a move the request is remembered and handled by runPending after the move ends; a
  // second request replaces the first.
  if (busy_ > 0) {
    pending_ = Pending::New;  // asked once the move in progress has ended
    return;
  }
  // Confirmation is asked only while a game is in progress.
  if (!game_.Finished &&
      platform::messageBox(this, QStringLiteral("Leave current game?"), QStringLiteral("Confirm"),
                           platform::MsgIcon::Question, platform::MsgButtons::YesNo) != platform::MsgAnswer::Yes)
    return;
  // Stops the blink and the ticker polling before the board is reset; form2_ is then shown modally
  // before the markers are refreshed.
  Timer1_.stop();
  Timer2_.stop();
  game_.NewBoard();
  form2_->showModal();
  ShowMarkers();
}

void Form1::Command2_Click() {
  frmAbout about(this);
  about.exec();
}

void Form1::Command5_Click() {
  // If the help file cannot be shown, a warning names the file's path.
  if (!platform::showHelp(helpFile_, 0, QStringLiteral("Discora Help")))
    platform::messageBox(this, QStringLiteral("The help file %1 cannot be opened.").arg(helpFile_),
                         QStringLiteral("Discora"), platform::MsgIcon::Warning, platform::MsgButtons::Ok);
}

void Form1::Command4_Click() {
  // A window manager that keeps the window maximised ignores our size: then the window keeps its
  // size, and the strip below the fold is hidden instead of cut off.
  const bool sizedByUs = size() == QSize(kClientWidth, folded_ ? kFoldedHeight : kClientHeight);
  folded_ = !folded_;
  if (sizedByUs) setFixedSize(kClientWidth, folded_ ? kFoldedHeight : kClientHeight);
  Command4_->setText(folded_ ? QStringLiteral("More") : QStringLiteral("Hide"));
  Command4_->move(Command4_->x(), folded_ ? kFoldTopFolded : kFoldTopOpen);
  foldStrip_->setVisible(!folded_);
  update();
}

bool Form1::confirmQuit() {
  // The timers stop before the question is shown, and they are not restarted when the answer is
  // No.
  Timer1_.stop();
  Timer2_.stop();
  tmrLed_.stop();
  LedD1_->stopScroll();  // with its timers stopped the ticker stands still for good
  return platform::messageBox(this, QStringLiteral("Are you sure?"), QStringLiteral("Quit Discora"),
                              platform::MsgIcon::Information,
                              platform::MsgButtons::YesNo) == platform::MsgAnswer::Yes;
}

void Form1::quitProgram() {
  // Set first, so that waits, animations and result dialogs return at once, and closeEvent accepts
  // the close that hide and exit cause.
  quitting_ = true;
  if (form2_) form2_->unload();
  platform::closeHelp();
  hide();
  QCoreApplication::exit(0);
}

void Form1::Command3_Click() {
  if (busy_ > 0) {
    pending_ = Pending::Exit;
    return;
  }
  if (confirmQuit()) quitProgram();
}

void Form1::closeEvent(QCloseEvent* event) {
  if (quitting_) {
    event->accept();
    return;
  }
  // The close is refused by default; only quitProgram lets the window close, through quitting_.
  event->ignore();
  if (busy_ > 0) {
    pending_ = Pending::Close;
    return;
  }
  if (confirmQuit()) quitProgram();
}

void Form1::runPending() {
  const Pending p = pending_;
  // pending_ is cleared before dispatching, so the handler it calls can queue a new request. Close
  // goes through close() and therefore through closeEvent again.
  pending_ = Pending::None;
  switch (p) {
    case Pending::New: Command1_Click(); break;
    case Pending::Exit: Command3_Click(); break;
    case Pending::Close: close(); break;
    case Pending::None: break;
  }
}

void Form1::changeEvent(QEvent* event) {
  // Becoming the active window marks the form as activated, so Comincia skips its expose wait.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) Activated = true;
  QWidget::changeEvent(event);
}

void Form1::showEvent(QShowEvent* event) { QWidget::showEvent(event); }

}  // namespace discora
