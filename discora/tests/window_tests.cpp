// The windows, driven offscreen: options, whole games, New, markers, clicks during a move,
// keyboard play, folding, closing, the ticker, the share arrows, the Master's thinking, undo and
// redo, the hint and the board's menu.
#include "tools/testing/qt_test_support.h"
#include "ui/led_display.h"
#include "ui/led_font.h"
#include "ui/main_window.h"
#include "ui/options_window.h"
#include "ui/pictures.h"
#include "ui/side_windows.h"
#include "ui/system_info.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace discora;
using CellPicture = MainWindow::CellPicture;

namespace {

// Watches for modal windows and answers them: message boxes by button text, result windows by
// a click. Records what it saw.
struct Answerer {
  QStringList seen;                 // texts of the message boxes, "winBlue"/"winRed" for result windows
  QStringList answers;              // button texts to press, in order; "No" when none is left
  std::function<void()> onOptions;  // called when the options window is shown modally
  std::function<void()> onBox;      // called when a message box is seen, before answering
  QTimer timer;
  Answerer() {
    timer.setInterval(5);
    QObject::connect(&timer, &QTimer::timeout, [this] { poll(); });
    timer.start();
  }
  void poll() {
    QWidget* w = QApplication::activeModalWidget();
    if (!w || !w->isVisible()) return;
    if (auto* box = qobject_cast<QMessageBox*>(w)) {
      if (onBox) onBox();
      seen << box->text();
      const QString want = answers.isEmpty() ? QStringLiteral("No") : answers.takeFirst();
      if (QAbstractButton* b = test_support::findButton(box, want))
        QTest::mouseClick(b, Qt::LeftButton);
      else
        box->reject();
    } else if (qobject_cast<BlueWinsWindow*>(w) || qobject_cast<RedWinsWindow*>(w)) {
      seen << (qobject_cast<BlueWinsWindow*>(w) ? QStringLiteral("winBlue") : QStringLiteral("winRed"));
      QTest::mouseClick(w, Qt::LeftButton);
    } else if (auto* f2 = qobject_cast<OptionsWindow*>(w)) {
      if (onOptions) {
        auto call = std::move(onOptions);
        onOptions = nullptr;
        call();
      } else {
        QTest::mouseClick(f2->beginButton, Qt::LeftButton);
      }
    }
  }
};

std::unique_ptr<MainWindow> loadedForm(int tick = 1, int pause = 0) {
  auto f = std::make_unique<MainWindow>();
  f->setTimings(tick, pause);
  f->load();
  return f;
}

int discs(MainWindow& f) { return f.game().blueCount + f.game().redCount; }

// Option buttons take clicks on their indicator and caption only.
void pick(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2)); }

void clickCell(MainWindow& f, int cell) { QTest::mouseClick(f.cellWidget(cell), Qt::LeftButton); }

TEST(Options, ChoicesAreHandedToTheMainWindow) {
  struct Case {
    const char* what;
    std::function<void(OptionsWindow&)> choose;
    Mode mode;
    int level;
    bool markersVisible, blueToMove;
    int discsAfter;  // 5 when the computer has already made its first move
  };
  const Case cases[] = {
      {"defaults: computer begins at level 4", [](OptionsWindow&) {}, Mode::AgainstComputer, 4, true, true, 5},
      {"two people, computer begins still selected", [](OptionsWindow& o) { pick(o.vsHuman); }, Mode::TwoPlayers, 4,
       true, true, 4},
      {"medium, human begins, no markers",
       [](OptionsWindow& o) {
         pick(o.medium);
         pick(o.humanBegins);
         pick(o.showMovesBox);
       },
       Mode::AgainstComputer, 3, false, true, 4},
      {"novice", [](OptionsWindow& o) { pick(o.novice); }, Mode::AgainstComputer, 1, true, true, 5},
  };
  for (const Case& c : cases) {
    auto f = loadedForm();
    OptionsWindow& o = *f->options();
    ASSERT_TRUE(o.isVisible()) << c.what;
    c.choose(o);
    QTest::mouseClick(o.beginButton, Qt::LeftButton);
    EXPECT_EQ(f->game().mode, c.mode) << c.what;
    EXPECT_EQ(f->game().level, c.level) << c.what;
    EXPECT_EQ(f->game().markersVisible, c.markersVisible) << c.what;
    EXPECT_EQ(f->game().blueToMove, c.blueToMove) << c.what;
    EXPECT_EQ(discs(*f), c.discsAfter) << c.what;
    EXPECT_TRUE(f->isVisible());
    EXPECT_FALSE(o.isVisible());
    EXPECT_EQ(f->turnPicture(), f->game().blueToMove ? CellPicture::Blue : CellPicture::Red) << c.what;
    // Markers of the side to move are shown in the chosen look.
    for (const Entry& e : f->game().moveList())
      EXPECT_EQ(f->shownPicture(e.target), c.markersVisible ? CellPicture::Marker : CellPicture::HiddenMarker)
          << c.what;
  }
}

TEST(Options, PlayersChoiceEnablesAndDisablesTheRest) {
  auto f = loadedForm();
  OptionsWindow& o = *f->options();
  const std::vector<QWidget*> dependent{o.novice, o.easy, o.medium, o.hardest, o.humanBegins, o.computerBegins};
  pick(o.vsHuman);
  for (QWidget* w : dependent) EXPECT_FALSE(w->isEnabled());
  EXPECT_TRUE(o.showMovesBox->isEnabled());
  EXPECT_TRUE(o.hardest->isChecked());  // disabled options keep their selection
  pick(o.vsComputer);
  for (QWidget* w : dependent) EXPECT_TRUE(w->isEnabled());
  EXPECT_TRUE(o.showMovesBox->isEnabled());
  // A choice made without the mouse (arrow keys move the check) follows the same rules.
  o.vsHuman->setChecked(true);
  for (QWidget* w : dependent) EXPECT_FALSE(w->isEnabled());
}

TEST(Options, CannotBeClosedExceptByBeginning) {
  auto f = loadedForm();
  OptionsWindow& o = *f->options();
  o.close();
  QTest::keyClick(&o, Qt::Key_Escape);
  EXPECT_TRUE(o.isVisible());
  EXPECT_FALSE(o.windowFlags() & Qt::WindowCloseButtonHint);
}

TEST(Game, AWholeGameAgainstTheComputerEndsWithTheResultWindow) {
  for (int level : {1, 4}) {
    auto f = loadedForm();
    Answerer answer;
    OptionsWindow& o = *f->options();
    pick(level == 1 ? o.novice : o.hardest);
    QTest::mouseClick(o.beginButton, Qt::LeftButton);
    int clicks = 0;
    while (!f->game().finished && clicks < 120) {
      ASSERT_TRUE(f->game().blueToMove);
      clickCell(*f, f->game().moveList()[0].target);
      ++clicks;
    }
    ASSERT_TRUE(f->game().finished) << "level " << level;
    const bool blueWon = f->game().redCount < f->game().blueCount;
    EXPECT_EQ(answer.seen, QStringList{blueWon ? "winBlue" : "winRed"}) << "level " << level;
    EXPECT_EQ(f->ticker()->caption(), "   GAME OVER!");
    EXPECT_EQ(f->ticker()->activecolor(), 255);
    EXPECT_EQ(f->ticker()->inactivecolor(), 128);
    EXPECT_EQ(f->blueCount()->text(), QString::number(f->game().blueCount));
    EXPECT_EQ(f->redCount()->text(), QString::number(f->game().redCount));
    for (int i = 0; i < kCells; ++i) EXPECT_NE(f->shownPicture(i), CellPicture::Marker);
  }
}

TEST(Game, NewAsksDuringPlayAndKeepsTheOptions) {
  auto f = loadedForm();
  OptionsWindow& o = *f->options();
  pick(o.humanBegins);  // human begins
  pick(o.easy);         // easy
  QTest::mouseClick(o.beginButton, Qt::LeftButton);
  clickCell(*f, 46);
  ASSERT_EQ(discs(*f), 6);
  const Board played = f->game().board();

  Answerer answer;
  answer.answers = {"No"};
  QTest::mouseClick(f->newButton(), Qt::LeftButton);
  EXPECT_EQ(answer.seen, QStringList{"Leave current game?"});
  EXPECT_EQ(f->game().board(), played);

  bool optionsKept = false;
  answer.answers = {"Yes"};
  answer.onOptions = [&] {
    optionsKept = o.humanBegins->isChecked() && o.easy->isChecked() && o.vsComputer->isChecked();
    QTest::mouseClick(o.beginButton, Qt::LeftButton);
  };
  QTest::mouseClick(f->newButton(), Qt::LeftButton);
  EXPECT_TRUE(optionsKept);
  EXPECT_EQ(discs(*f), 4);
  EXPECT_EQ(f->blueCount()->text(), "2");
  EXPECT_EQ(f->game().moveList().text(), "4611 5321 6431 3541 ");
  EXPECT_FALSE(o.isVisible());
}

TEST(Game, NewOnAFinishedGameAsksNothing) {
  auto f = loadedForm();
  QTest::mouseClick(f->options()->beginButton, Qt::LeftButton);
  f->game().finished = true;
  Answerer answer;
  QTest::mouseClick(f->newButton(), Qt::LeftButton);
  EXPECT_TRUE(answer.seen.isEmpty());
  EXPECT_FALSE(f->game().finished);
}

TEST(Game, HiddenMarkersLookEmptyButStillPlay) {
  auto f = loadedForm();
  OptionsWindow& o = *f->options();
  pick(o.humanBegins);
  pick(o.showMovesBox);  // markers off
  QTest::mouseClick(o.beginButton, Qt::LeftButton);
  for (int c : {35, 46, 53, 64}) EXPECT_EQ(f->shownPicture(c), CellPicture::HiddenMarker) << c;
  // The hidden look is a picture of its own that looks exactly like the empty square.
  EXPECT_EQ(artPixmap("hidden_marker").toImage(), artPixmap("empty").toImage());
  EXPECT_NE(artPixmap("marker").toImage(), artPixmap("empty").toImage());
  EXPECT_EQ(f->shownPicture(0), CellPicture::Empty);
  clickCell(*f, 53);
  EXPECT_EQ(f->game().cell(53), Cell::Blue);
  EXPECT_EQ(discs(*f), 6);  // and the computer answered
  for (const Entry& e : f->game().moveList()) EXPECT_EQ(f->shownPicture(e.target), CellPicture::HiddenMarker);
}

TEST(Game, ClicksDuringAMoveAreIgnoredAndNewWaitsForItsEnd) {
  auto f = loadedForm(50, 300);  // the real timings
  OptionsWindow& o = *f->options();
  pick(o.humanBegins);
  QTest::mouseClick(o.beginButton, Qt::LeftButton);

  Answerer answer;
  answer.answers = {"No"};
  int discsWhenAsked = -1;
  QTimer poker;
  int pokes = 0;
  // While the move runs: click every marked cell (red's markers during the computer's pause),
  // the flashing disc, and New.
  QObject::connect(&poker, &QTimer::timeout, [&] {
    if (!f->busy()) return;
    ++pokes;
    for (int i = 0; i < kCells; ++i)
      if (f->game().cell(i) == Cell::Marker || f->shownPicture(i) == CellPicture::Marker ||
          f->shownPicture(i) == CellPicture::HiddenMarker)
        clickCell(*f, i);
    if (pokes == 3) QTest::mouseClick(f->newButton(), Qt::LeftButton);
  });
  poker.start(20);
  answer.onBox = [&] {
    if (discsWhenAsked < 0) discsWhenAsked = discs(*f);
  };
  clickCell(*f, 46);
  poker.stop();
  EXPECT_GT(pokes, 5);
  EXPECT_EQ(discs(*f), 6);  // one blue move and one red answer, nothing more
  EXPECT_TRUE(f->game().blueToMove);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !answer.seen.isEmpty(); }, 2000));
  EXPECT_EQ(answer.seen, QStringList{"Leave current game?"});
  EXPECT_EQ(discsWhenAsked, 6);  // asked only after the move and the answer had ended
  EXPECT_EQ(discs(*f), 6);
}

// The cells that show the keyboard's frame.
std::vector<int> framedCells(MainWindow& f) {
  std::vector<int> framed;
  for (int i = 0; i < kCells; ++i)
    if (f.cellWidget(i)->framed()) framed.push_back(i);
  return framed;
}

std::unique_ptr<MainWindow> activeGame(bool humanBegins) {
  auto f = loadedForm();
  OptionsWindow& o = *f->options();
  if (humanBegins) pick(o.humanBegins);
  QTest::mouseClick(o.beginButton, Qt::LeftButton);
  f->activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowActive(f.get()));
  return f;
}

TEST(Keyboard, TabReachesTheBoardAndTheFrameMovesWithinIt) {
  auto f = activeGame(true);
  BoardKeys* board = f->boardKeys();
  EXPECT_TRUE(framedCells(*f).empty());  // no frame until the board has the keyboard
  // Tab goes round the buttons and the board; backwards from New is the board.
  f->newButton()->setFocus(Qt::TabFocusReason);
  QTest::keyClick(f->newButton(), Qt::Key_Backtab);
  ASSERT_TRUE(board->hasFocus());
  EXPECT_EQ(framedCells(*f), std::vector<int>{BoardKeys::kStartCell});

  struct Step {
    Qt::Key key;
    int framed;
  };
  const Step steps[] = {
      {Qt::Key_Up, 34},   {Qt::Key_Up, 24},    {Qt::Key_Up, 14},
      {Qt::Key_Up, 4},    {Qt::Key_Up, 4},     // stops at the top edge
      {Qt::Key_End, 9},   {Qt::Key_Right, 9},  // the row's end, and no further
      {Qt::Key_Down, 19}, {Qt::Key_Home, 10},  {Qt::Key_Left, 10},
      {Qt::Key_Down, 20}, {Qt::Key_Right, 21},
  };
  for (const Step& s : steps) {
    QTest::keyClick(board, s.key);
    EXPECT_EQ(framedCells(*f), std::vector<int>{s.framed}) << "after key " << s.key;
    EXPECT_EQ(board->framedCell(), s.framed);
  }
  for (int i = 0; i < 8; ++i) QTest::keyClick(board, Qt::Key_Down);
  EXPECT_EQ(board->framedCell(), 91);  // the bottom edge holds it too

  // The frame is drawn over the cell: what the cell shows stays the same.
  EXPECT_EQ(f->shownPicture(91), CellPicture::Empty);
  QTest::keyClick(board, Qt::Key_Tab);
  EXPECT_FALSE(board->hasFocus());
  EXPECT_TRUE(framedCells(*f).empty());
  EXPECT_EQ(f->shownPicture(91), CellPicture::Empty);
}

TEST(Keyboard, EnterOrSpacePlaysTheFramedMarkerAndNothingElse) {
  auto f = activeGame(true);
  BoardKeys* board = f->boardKeys();
  board->setFocus(Qt::TabFocusReason);
  ASSERT_EQ(f->game().moveList().text(), "4611 5321 6431 3541 ");
  const Board before = f->game().board();
  // 44 holds a disc and 45 is empty without a marker: Enter and Space there do nothing.
  QTest::keyClick(board, Qt::Key_Return);
  QTest::keyClick(board, Qt::Key_Right);
  QTest::keyClick(board, Qt::Key_Space);
  EXPECT_EQ(f->game().board(), before);
  EXPECT_TRUE(f->game().blueToMove);
  // 46 is a marker: Enter plays it as a click would, and the computer answers.
  QTest::keyClick(board, Qt::Key_Right);
  ASSERT_EQ(board->framedCell(), 46);
  QTest::keyClick(board, Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(f->game().cell(46), Cell::Blue);
  EXPECT_EQ(discs(*f), 6);
  EXPECT_TRUE(f->game().blueToMove);
  EXPECT_EQ(framedCells(*f), std::vector<int>{46});
}

TEST(Keyboard, AClickGivesTheBoardTheKeyboardWithTheFrameOnTheCell) {
  auto f = activeGame(true);
  f->newButton()->setFocus(Qt::TabFocusReason);
  clickCell(*f, 77);  // an empty cell: nothing is played
  EXPECT_TRUE(f->boardKeys()->hasFocus());
  EXPECT_EQ(framedCells(*f), std::vector<int>{77});
  EXPECT_EQ(discs(*f), 4);
}

TEST(Keyboard, EnterDuringAMoveIsIgnoredLikeAClick) {
  auto f = loadedForm(50, 300);  // the real timings
  OptionsWindow& o = *f->options();
  pick(o.humanBegins);
  QTest::mouseClick(o.beginButton, Qt::LeftButton);
  f->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
  BoardKeys* board = f->boardKeys();
  board->setFocus(Qt::TabFocusReason);
  board->frameCell(46);

  // While the move runs (the turning, then the computer's pause), frame each marked cell in turn
  // and press Enter on it.
  QTimer poker;
  int pokes = 0;
  QObject::connect(&poker, &QTimer::timeout, [&] {
    if (!f->busy()) return;
    ++pokes;
    for (int i = 0; i < kCells; ++i)
      if (f->game().cell(i) == Cell::Marker) {
        board->frameCell(i);
        QTest::keyClick(board, Qt::Key_Return);
      }
  });
  poker.start(20);
  QTest::keyClick(board, Qt::Key_Return);
  poker.stop();
  EXPECT_GT(pokes, 5);
  EXPECT_EQ(discs(*f), 6);  // one blue move and one red answer, nothing more
  EXPECT_TRUE(f->game().blueToMove);
}

TEST(Keyboard, AWholeGameWithoutTheMouse) {
  auto f = activeGame(false);  // the computer begins
  BoardKeys* board = f->boardKeys();
  QTest::keyClick(f->newButton(), Qt::Key_Backtab);
  ASSERT_TRUE(board->hasFocus());
  // The result window is closed with Enter too.
  QTimer closer;
  bool resultSeen = false;
  QObject::connect(&closer, &QTimer::timeout, [&] {
    if (auto* w = qobject_cast<ResultWindow*>(QApplication::activeModalWidget())) {
      resultSeen = true;
      QTest::keyClick(w, Qt::Key_Return);
    }
  });
  closer.start(5);
  int moves = 0;
  while (!f->game().finished && moves < 120) {
    ASSERT_TRUE(f->game().blueToMove);
    const int target = f->game().moveList()[0].target;
    for (int at = board->framedCell(); at / 10 != target / 10; at = board->framedCell())
      QTest::keyClick(board, at / 10 < target / 10 ? Qt::Key_Down : Qt::Key_Up);
    for (int at = board->framedCell(); at != target; at = board->framedCell())
      QTest::keyClick(board, at < target ? Qt::Key_Right : Qt::Key_Left);
    QTest::keyClick(board, moves % 2 ? Qt::Key_Space : Qt::Key_Return);
    ++moves;
  }
  EXPECT_TRUE(f->game().finished);
  EXPECT_TRUE(QTest::qWaitFor([&] { return resultSeen; }, 2000));
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST(Keyboard, TheResultWindowClosesFromTheKeyboard) {
  for (Qt::Key key : {Qt::Key_Return, Qt::Key_Space, Qt::Key_Escape}) {
    MainWindow main;
    BlueWinsWindow result(&main);
    QTimer::singleShot(0, &result, [&] { QTest::keyClick(&result, key); });
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &result, [&] { result.done(0); });
    guard.start(3000);
    result.exec();
    EXPECT_TRUE(guard.isActive()) << "key " << key << " did not close it";
  }
}

TEST(Window, HideAndMoreFoldTheStrip) {
  auto f = loadedForm();
  EXPECT_EQ(f->foldButton()->text(), "Hide");
  const int open = f->height();
  QTest::mouseClick(f->foldButton(), Qt::LeftButton);
  EXPECT_EQ(f->foldButton()->text(), "More");
  EXPECT_EQ(f->height(), open - 40);
  EXPECT_EQ(f->foldButton()->y(), 464);
  QTest::mouseClick(f->foldButton(), Qt::LeftButton);
  EXPECT_EQ(f->foldButton()->text(), "Hide");
  EXPECT_EQ(f->height(), open);
  EXPECT_EQ(f->foldButton()->y(), 496);
}

// Under a window manager that fills the screen with every window the game used to sit in the top
// left corner of a screen-sized window of empty grey.
TEST(Window, UnderAWindowManagerThatKeepsTheWindowLargeTheGameStaysInTheMiddle) {
  auto f = loadedForm();
  // What a maximising window manager does: the window stays larger than the size asked for.
  f->setMinimumSize(0, 0);
  f->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  f->show();
  f->resize(900, 800);
  const auto pageAt = [&] { return f->page()->geometry(); };
  EXPECT_EQ(pageAt(), QRect((900 - 513) / 2, (800 - 520) / 2, 513, 520));
  ASSERT_FALSE(f->foldStrip()->isHidden());
  QTest::mouseClick(f->foldButton(), Qt::LeftButton);
  EXPECT_EQ(f->height(), 800);
  EXPECT_EQ(pageAt(), QRect((900 - 513) / 2, (800 - 480) / 2, 513, 480)) << "folded, and still in the middle";
  EXPECT_EQ(f->foldButton()->y(), 464);
  EXPECT_TRUE(f->foldStrip()->isHidden());
  // Around the page only the black surround is painted; the page keeps its own grey.
  const QImage shot = f->grab().toImage();
  int other = 0;
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x)
      if (!pageAt().contains(x, y)) other += shot.pixelColor(x, y) != QColor(Qt::black);
  EXPECT_EQ(other, 0);
  EXPECT_EQ(shot.pixelColor(pageAt().left() + 2, pageAt().bottom() - 2), QColor(0x70, 0x70, 0x70));
  QTest::mouseClick(f->foldButton(), Qt::LeftButton);
  EXPECT_EQ(f->foldButton()->y(), 496);
  EXPECT_FALSE(f->foldStrip()->isHidden());
  EXPECT_EQ(pageAt(), QRect((900 - 513) / 2, (800 - 520) / 2, 513, 520));
}

TEST(Window, NoToAreYouSureKeepsTheGameButStopsTheTimers) {
  auto f = loadedForm();
  QTest::mouseClick(f->options()->beginButton, Qt::LeftButton);
  ASSERT_TRUE(f->tickerTimer().isActive());
  f->ticker()->startScroll(180);
  Answerer answer;
  answer.answers = {"No"};
  f->close();
  EXPECT_EQ(answer.seen, QStringList{"Are you sure?"});
  EXPECT_TRUE(f->isVisible());
  EXPECT_FALSE(f->timersRunning());
  EXPECT_FALSE(f->ticker()->scrolling());
}

TEST(Window, ShareArrowsFollowRedsShare) {
  auto f = loadedForm();
  struct Case {
    int blue, red, top;  // top in pixels: (288 - a) points
  };
  // 1 red of 32 gives a = 4.5, rounded to the even 4: top (288 - 4) points = 379 pixels.
  const Case cases[] = {{2, 2, 288}, {0, 10, 192}, {10, 0, 384}, {3, 1, 336}, {1, 3, 240}, {31, 1, 379}};
  for (const Case& c : cases) {
    f->showCounts(c.blue, c.red);
    EXPECT_EQ(f->arrow(0)->y(), c.top) << c.blue << ":" << c.red;
    EXPECT_EQ(f->arrow(1)->y(), c.top);
  }
}

TEST(Ticker, EveryWindowOfSixteenStaysForTwoStepsAndTheTextComesRound) {
  LedDisplay led;
  led.setCaption(MainWindow::tickerText());
  EXPECT_EQ(led.visibleText(), MainWindow::tickerOpening());
  const int steps = static_cast<int>(MainWindow::tickerText().size()) * 2;
  QString previous = led.visibleText();
  int held = 1, openings = 0;
  for (int i = 0; i < steps; ++i) {
    led.step();
    const QString now = led.visibleText();
    if (now == previous) {
      ++held;
    } else {
      EXPECT_EQ(held, 2) << "window " << previous.toStdString();
      held = 1;
    }
    if (now == MainWindow::tickerOpening() && now != previous) ++openings;
    previous = now;
  }
  EXPECT_EQ(led.visibleText(), MainWindow::tickerOpening());
  EXPECT_EQ(openings, 2);  // the name comes round once in the middle of the text, and at its start
  led.step();
  led.stopScroll();
  EXPECT_EQ(led.visibleText(), MainWindow::tickerOpening());
}

// The ticker drawn whole, as it has always been drawn: the reference for what it shows.
QImage referenceTicker(QString text, int column, int activeBgr, int inactiveBgr, QSize size) {
  if (text.size() < 16) text += QString(16 - text.size(), QLatin1Char(' '));
  auto fromBgr = [](int bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); };
  QImage img(size, QImage::Format_RGB32);
  QPainter p(&img);
  p.fillRect(img.rect(), QColor(8, 8, 10));
  const int n = static_cast<int>(text.size());
  const double pitchX = size.width() / 96.0;
  const double pitchY = std::min(pitchX * 1.15, (size.height() - 4) / 7.0);
  const double top = (size.height() - pitchY * 7) / 2.0;
  const double dotOn = std::min(pitchX, pitchY) * 0.96;
  const double dotOff = std::min(pitchX, pitchY) * 0.7;
  const QColor lit = fromBgr(activeBgr);
  const QColor on(std::min(255, lit.red() + (255 - lit.red()) * 2 / 5 + 30),
                  std::min(255, lit.green() + (255 - lit.green()) * 2 / 5 + 30),
                  std::min(255, lit.blue() + (255 - lit.blue()) * 2 / 5 + 30));
  const QColor off = fromBgr(inactiveBgr).darker(170);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  for (int c = 0; c < 96; ++c) {
    const int textColumn = column + c;
    const int ch = (textColumn / 6) % n;
    const int within = textColumn % 6;
    std::uint8_t bits = 0;
    if (within < 5) {
      const ushort code = text[ch].unicode();
      if (code >= 32 && code < 127) bits = kLedFont[code - 32][within];
    }
    for (int r = 0; r < 7; ++r) {
      const bool glowing = (bits >> r) & 1;
      const double dot = glowing ? dotOn : dotOff;
      p.setBrush(glowing ? on : off);
      p.drawEllipse(QRectF(c * pitchX + (pitchX - dot) / 2, top + r * pitchY + (pitchY - dot) / 2, dot, dot));
    }
  }
  return img;
}

TEST(Ticker, ShowsOnScreenWhatAWholePaintDraws) {
  // The window repaints only what changed; what it shows must be what painting it whole draws,
  // at every step of a scroll round the text, after stopping and after a change of colours.
  QWidget window;
  window.resize(300, 40);
  LedDisplay led(&window);
  led.setGeometry(10, 6, 262, 28);  // its size in the main window
  led.setCaption(MainWindow::tickerText());
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QScreen* screen = window.screen();
  int column = 0;
  const int total = static_cast<int>(MainWindow::tickerText().size()) * 6;
  auto matches = [&]() -> ::testing::AssertionResult {
    QCoreApplication::processEvents();
    const QImage expected = referenceTicker(led.caption(), column, led.activecolor(), led.inactivecolor(), led.size());
    const QImage whole = led.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage shown =
        screen->grabWindow(window.winId(), 10, 6, 262, 28).toImage().convertToFormat(QImage::Format_RGB32);
    if (whole != expected) return ::testing::AssertionFailure() << "drawn into a picture, it differs";
    if (shown != expected) return ::testing::AssertionFailure() << "on screen it differs";
    return ::testing::AssertionSuccess();
  };
  ASSERT_TRUE(matches()) << "at the start";
  for (int i = 1; i <= total / 3 + 5; ++i) {
    led.step();
    column = (column + 3) % total;
    ASSERT_TRUE(matches()) << "step " << i;
  }
  led.stopScroll();
  column -= column % 6;
  ASSERT_TRUE(matches()) << "stopped";
  led.setActivecolor(255);
  led.setInactivecolor(128);
  ASSERT_TRUE(matches()) << "new colours";
  led.setCaption(QStringLiteral("   GAME OVER!"));
  column = 0;
  ASSERT_TRUE(matches()) << "new caption";
  for (int i = 1; i <= 40; ++i) {
    led.step();
    column = (column + 3) % (16 * 6);
    ASSERT_TRUE(matches()) << "game over, step " << i;
  }
}

TEST(Ticker, ShortCaptionsArePaddedToSixteen) {
  LedDisplay led;
  led.setCaption(QStringLiteral("   GAME OVER!"));
  EXPECT_EQ(led.visibleText(), QStringLiteral("   GAME OVER!   "));
}

TEST(SystemInfo, FactsComeFromTheSystemFiles) {
  QTemporaryDir dir;
  auto write = [&](const QString& name, const QByteArray& text) {
    QFile f(dir.filePath(name));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
    return dir.filePath(name);
  };
  SystemSources s;
  s.osRelease = write("os-release", "NAME=x\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n");
  s.cpuInfo = write("cpuinfo", "processor\t: 0\nmodel name\t: Test CPU 3000\nprocessor\t: 1\n");
  s.memInfo = write("meminfo", "MemTotal:        2048000 kB\nMemFree: 1 kB\n");
  s.kernel = false;
  const QStringList facts = systemFacts(s);
  EXPECT_TRUE(facts.contains("Distribution: Debian GNU/Linux 12 (bookworm)"));
  EXPECT_TRUE(facts.contains("Processor: Test CPU 3000 x 2"));
  EXPECT_TRUE(facts.contains("Memory: 2000 MB"));
  EXPECT_TRUE(facts.filter("SDL: ").size() == 1);

  // The files under /proc report a size of 0 and must still be read to their end.
  EXPECT_EQ(systemFacts().filter("Memory: ").size(), 1);
  EXPECT_EQ(systemFacts().filter("Processor: ").size(), 1);

  SystemSources none;
  none.osRelease = none.cpuInfo = none.memInfo = dir.filePath("missing");
  none.kernel = false;
  EXPECT_TRUE(systemFacts(none).isEmpty());
}

TEST(SideWindows, SplashEndsOnAClick) {
  int finished = 0;
  SplashWindow splash([&] { ++finished; });
  splash.start();
  QTest::mouseClick(&splash, Qt::LeftButton);
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(splash.isVisible());
}

TEST(SideWindows, SplashEndsByItselfAfterASecond) {
  int finished = 0;
  SplashWindow splash([&] { ++finished; });
  splash.start();
  EXPECT_TRUE(QTest::qWaitFor([&] { return finished == 1; }, 5000));
}

// ---- the Master, undo, redo and the hint ----

TEST(Options, ShowFiveLevelsTheMasterLast) {
  auto f = loadedForm();
  OptionsWindow& o = *f->options();
  QWidget* group = o.hardest->parentWidget();
  const QList<QRadioButton*> levels = group->findChildren<QRadioButton*>();
  const QStringList expected{"1 - Novice", "2 - Easy", "3 - Medium", "4 - Hardest", "5 - Master"};
  QStringList shown;
  int below = 0;
  for (QRadioButton* r : levels) {
    shown << r->text();
    EXPECT_GE(r->y(), below) << r->text().toStdString() << " overlaps the level above it";
    EXPECT_LE(r->geometry().bottom(), group->height()) << r->text().toStdString() << " is cut off";
    below = r->geometry().bottom() + 1;
  }
  EXPECT_EQ(shown, expected);
  EXPECT_EQ(levels.value(4), o.master);
  // Below the levels the markers' box, then the button, all inside the window.
  EXPECT_GT(o.showMovesBox->y(), group->geometry().bottom());
  EXPECT_GT(o.beginButton->y(), o.showMovesBox->geometry().bottom());
  EXPECT_LE(o.beginButton->geometry().bottom(), o.height());
  pick(o.vsHuman);
  EXPECT_FALSE(o.master->isEnabled());
  pick(o.vsComputer);
  EXPECT_TRUE(o.master->isEnabled());

  for (int level = 1; level <= 5; ++level) {
    auto g = loadedForm();
    OptionsWindow& go = *g->options();
    pick(std::vector<QRadioButton*>{go.novice, go.easy, go.medium, go.hardest, go.master}[level - 1]);
    pick(go.humanBegins);
    QTest::mouseClick(go.beginButton, Qt::LeftButton);
    EXPECT_EQ(g->game().level, level);
  }
}

// What the window shows of a game: every cell's picture, the counters, the share arrows, the turn
// indicator and the ticker's text and colours, as text for a readable difference.
std::string windowShows(MainWindow& f) {
  std::string s;
  for (int i = 0; i < kCells; ++i) {
    s += "?.BRmh"[static_cast<int>(f.shownPicture(i)) + 1];
    if (i % 10 == 9) s += '\n';
  }
  s += "counts " + f.blueCount()->text().toStdString() + ":" + f.redCount()->text().toStdString();
  s += " arrows " + std::to_string(f.arrow(0)->y()) + "," + std::to_string(f.arrow(1)->y());
  s += f.turnPicture() == CellPicture::Blue ? " blue to move" : " red to move";
  s += " ticker '" + f.ticker()->caption().left(16).toStdString() + "' " + std::to_string(f.ticker()->activecolor()) +
       "/" + std::to_string(f.ticker()->inactivecolor());
  return s;
}

// A game begun from the options window and the window active, with searches of a fixed number of
// positions so that it plays alike on a busy machine.
std::unique_ptr<MainWindow> begunGame(const std::function<void(OptionsWindow&)>& choose, int tick = 1, int pause = 0) {
  auto f = loadedForm(tick, pause);
  f->setSearchNodes(4000);
  choose(*f->options());
  QTest::mouseClick(f->options()->beginButton, Qt::LeftButton);
  f->activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowActive(f.get()));
  return f;
}

void againstTheMaster(OptionsWindow& o) {
  pick(o.master);
  pick(o.humanBegins);
}

void undoKey(MainWindow& f) { QTest::keyClick(&f, Qt::Key_Z, Qt::ControlModifier); }

QPushButton* buttonNamed(MainWindow& f, const QString& text) {
  for (QPushButton* b : f.findChildren<QPushButton*>())
    if (b->text() == text) return b;
  ADD_FAILURE() << "no button " << text.toStdString();
  return nullptr;
}

TEST(UndoRedo, RestoreTheWholeWindowThroughPlayedGames) {
  struct Case {
    const char* what;
    std::function<void(OptionsWindow&)> choose;
    unsigned seed;  // of the person's moves
  };
  const Case cases[] = {
      {"the Master, the person begins", againstTheMaster, 1},
      {"the Master begins, markers hidden",
       [](OptionsWindow& o) {
         pick(o.master);
         pick(o.computerBegins);
         if (o.showMovesBox->isChecked()) pick(o.showMovesBox);
       },
       2},
      {"Easy, the person begins",
       [](OptionsWindow& o) {
         pick(o.easy);
         pick(o.humanBegins);
       },
       3},
      {"two people", [](OptionsWindow& o) { pick(o.vsHuman); }, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Answerer answer;
    auto f = begunGame(c.choose);
    std::mt19937 rng(c.seed);
    // What the window showed at each turn of a person, and at the end.
    std::vector<std::string> turns{windowShows(*f)};
    while (!f->game().finished) {
      ASSERT_TRUE(f->game().personToMove());
      const MoveList& list = f->game().moveList();
      clickCell(*f, list[static_cast<int>(rng() % static_cast<unsigned>(list.size()))].target);
      turns.push_back(windowShows(*f));
    }
    ASSERT_EQ(answer.seen.size(), 1) << "the result window";
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    ASSERT_NE(turns.back().find("GAME OVER"), std::string::npos);

    for (std::size_t k = turns.size() - 1; k-- > 0;) {
      undoKey(*f);
      EXPECT_EQ(windowShows(*f), turns[k]) << "back at turn " << k;
      EXPECT_TRUE(f->game().personToMove()) << "the computer moved after an undo, at turn " << k;
    }
    undoKey(*f);  // nothing more to take back
    EXPECT_EQ(windowShows(*f), turns[0]);
    for (std::size_t k = 1; k < turns.size(); ++k) {
      if (k % 2)
        QTest::keyClick(f.get(), Qt::Key_Y, Qt::ControlModifier);
      else
        QTest::keyClick(f.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
      EXPECT_EQ(windowShows(*f), turns[k]) << "on at turn " << k;
    }
    EXPECT_TRUE(f->game().finished);
    EXPECT_EQ(answer.seen.size(), 1) << "coming back to the end showed the result again";
    // A new game forgets the old one.
    QTest::mouseClick(f->newButton(), Qt::LeftButton);
    EXPECT_FALSE(f->game().canUndo());
    EXPECT_FALSE(f->game().canRedo());
  }
}

// While the Master thinks on its worker the window goes on: a timer of the test, the ticker's
// scroll and the Hide button.
TEST(Master, TheWindowAnswersWhileItThinks) {
  auto f = begunGame(againstTheMaster);
  f->setSearchNodes(0);  // the real budget of a second
  f->ticker()->startScroll(20);
  int ticksWhileSearching = 0, tickerSteps = 0;
  bool folded = false;
  QString lastText = f->ticker()->visibleText();
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (!f->thinking() || !f->thinker().searching()) return;
    ++ticksWhileSearching;
    if (f->ticker()->visibleText() != lastText) ++tickerSteps;
    lastText = f->ticker()->visibleText();
    if (ticksWhileSearching == 2) {
      QTest::mouseClick(f->foldButton(), Qt::LeftButton);
      folded = f->folded();
    }
  });
  poll.start(10);
  clickCell(*f, 46);
  poll.stop();
  EXPECT_GE(ticksWhileSearching, 3);
  EXPECT_GE(tickerSteps, 1) << "the ticker stood still";
  EXPECT_TRUE(folded) << "Hide did nothing";
  EXPECT_EQ(discs(*f), 6);  // and then the Master answered
  EXPECT_TRUE(f->game().personToMove());
  EXPECT_FALSE(f->thinker().searching());
}

// New, Exit, closing and undo during the Master's thinking end it at once: any question comes
// while the computer has not moved and no search runs. A No lets the computer think again and
// move; an undo takes the person's move back and the computer waits.
TEST(Master, ThinkingEndsAtOnceForNewExitClosingAndUndo) {
  struct Case {
    const char* what;
    std::function<void(MainWindow&)> act;
    QStringList answers;
    QStringList asked;
    int discsAfter;  // 6: the computer moved after all; 4: the start
  };
  const Case cases[] = {
      {"Exit, No",
       [](MainWindow& f) { QTest::mouseClick(buttonNamed(f, "Exit"), Qt::LeftButton); },
       {"No"},
       {"Are you sure?"},
       6},
      {"closing, No", [](MainWindow& f) { f.close(); }, {"No"}, {"Are you sure?"}, 6},
      {"New, No",
       [](MainWindow& f) { QTest::mouseClick(f.newButton(), Qt::LeftButton); },
       {"No"},
       {"Leave current game?"},
       6},
      {"New, Yes",
       [](MainWindow& f) { QTest::mouseClick(f.newButton(), Qt::LeftButton); },
       {"Yes"},
       {"Leave current game?"},
       4},
      {"Ctrl+Z", undoKey, {}, {}, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto f = begunGame(againstTheMaster);
    f->setSearchNodes(0);  // the real budget of a second
    Answerer answer;
    answer.answers = c.answers;
    int discsWhenAsked = -1;
    bool searchingWhenAsked = true;
    answer.onBox = [&] {
      discsWhenAsked = discs(*f);
      searchingWhenAsked = f->thinker().searching();
    };
    bool acted = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      if (acted || !f->thinking()) return;
      acted = true;
      c.act(*f);
    });
    poll.start(5);
    clickCell(*f, 46);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return acted && !f->busy() && answer.seen.size() == c.asked.size() && f->game().personToMove(); },
        10000));
    poll.stop();
    EXPECT_EQ(answer.seen, c.asked);
    if (!c.asked.isEmpty()) {
      EXPECT_EQ(discsWhenAsked, 5) << "asked after the computer had moved";
      EXPECT_FALSE(searchingWhenAsked) << "asked while the search went on";
    }
    EXPECT_EQ(discs(*f), c.discsAfter);
    EXPECT_FALSE(f->thinker().searching());
  }
}

// Undo during the turning animation lets it end, then takes the move back.
TEST(UndoRedo, DuringTheTurningItWaitsForTheMoveToEnd) {
  auto f = begunGame([](OptionsWindow& o) { pick(o.vsHuman); }, 50);
  const std::string start = windowShows(*f);
  bool pressed = false;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (pressed || !f->busy()) return;
    pressed = true;
    undoKey(*f);
    EXPECT_TRUE(f->busy());
    EXPECT_EQ(f->game().cell(46), Cell::Blue) << "taken back before the move had ended";
  });
  poll.start(5);
  clickCell(*f, 46);
  poll.stop();
  ASSERT_TRUE(pressed);
  ASSERT_TRUE(QTest::qWaitFor([&] { return windowShows(*f) == start; }, 2000));
  EXPECT_FALSE(f->game().canUndo());
  QTest::keyClick(f.get(), Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(f->game().cell(46), Cell::Blue);
  EXPECT_EQ(f->game().cell(45), Cell::Blue);
}

// The cells that show a hint's picture in place of their own.
std::vector<int> highlightedCells(MainWindow& f) {
  std::vector<int> cells;
  for (int i = 0; i < kCells; ++i)
    if (f.cellWidget(i)->highlighted()) cells.push_back(i);
  return cells;
}

// H: the Master's move for the side to move (the same as a Master of its own finds with as many
// positions) blinks four times and gets the keyboard's frame; Enter then plays it.
TEST(Hint, BlinksTheMastersMoveAndPutsTheFrameOnIt) {
  struct Case {
    const char* what;
    std::function<void(OptionsWindow&)> choose;
    std::vector<int> movesFirst;
  };
  const Case cases[] = {
      {"against the Master, the person to move", againstTheMaster, {}},
      {"two people, blue to move", [](OptionsWindow& o) { pick(o.vsHuman); }, {}},
      {"two people, red to move", [](OptionsWindow& o) { pick(o.vsHuman); }, {53}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto f = begunGame(c.choose);
    f->setHintBlink(5);
    for (int cell : c.movesFirst) clickCell(*f, cell);
    f->newButton()->setFocus(Qt::TabFocusReason);  // the frame is not on the board
    const bool blue = f->game().blueToMove;
    SearchLimits limits;
    limits.time = std::chrono::milliseconds(0);
    limits.nodes = 4000;
    const int expected = Master().search(Position::fromBoard(f->game().board(), blue), limits).move;

    QTest::keyClick(f.get(), Qt::Key_H);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f->hintCell() >= 0; }, 5000));
    const int hint = f->hintCell();
    EXPECT_EQ(hint, expected);
    EXPECT_TRUE(f->boardKeys()->hasFocus());
    EXPECT_EQ(framedCells(*f), std::vector<int>{hint});
    int blinks = 0;
    bool on = false;
    while (f->hintCell() >= 0) {
      const std::vector<int> lit = highlightedCells(*f);
      EXPECT_TRUE(lit.empty() || lit == std::vector<int>{hint});
      if (!lit.empty() && !on) ++blinks;
      on = !lit.empty();
      // The picture shown while lit is the mover's disc; the cell keeps its own.
      EXPECT_EQ(f->shownPicture(hint), CellPicture::Marker);
      QTest::qWait(1);
    }
    EXPECT_EQ(blinks, 4);
    EXPECT_TRUE(highlightedCells(*f).empty());
    QTest::keyClick(f->boardKeys(), Qt::Key_Return);
    EXPECT_EQ(f->game().cell(hint), blue ? Cell::Blue : Cell::Red);
  }
}

TEST(Hint, NothingWithoutAMoveToMakeOrUnderAModalWindow) {
  auto f = begunGame([](OptionsWindow& o) { pick(o.vsHuman); });
  // The About window has the keyboard: H does not reach the board.
  test_support::onNextModal([&](QWidget* about) {
    QTest::keyClick(about, Qt::Key_H);
    QTest::keyClick(f.get(), Qt::Key_H);
    EXPECT_FALSE(f->lookingForHint());
    static_cast<QDialog*>(about)->accept();
  });
  QTest::mouseClick(buttonNamed(*f, "About"), Qt::LeftButton);
  EXPECT_FALSE(f->lookingForHint());
  EXPECT_EQ(f->hintCell(), -1);
  // A finished game has no move to hint.
  f->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
  f->game().finished = true;
  QTest::keyClick(f.get(), Qt::Key_H);
  EXPECT_FALSE(f->lookingForHint());
  EXPECT_EQ(f->hintCell(), -1);
}

TEST(Hint, AMoveEndsTheBlink) {
  auto f = begunGame([](OptionsWindow& o) { pick(o.vsHuman); });
  QTest::keyClick(f.get(), Qt::Key_H);
  ASSERT_TRUE(QTest::qWaitFor([&] { return f->hintCell() >= 0; }, 5000));
  int other = -1;
  for (const Entry& e : f->game().moveList())
    if (e.target != f->hintCell()) other = e.target;
  clickCell(*f, other);
  EXPECT_EQ(f->hintCell(), -1);
  EXPECT_TRUE(highlightedCells(*f).empty());
}

// The board's menu, opened by a right click or the keyboard's menu key: what it offers, enabled as
// it applies, and what choosing it does.
TEST(BoardMenu, OffersUndoRedoAndHintWithTheirKeys) {
  struct Case {
    const char* what;
    std::vector<int> moves;  // played first
    int undos;               // then taken back
    bool finished;
    bool keyboard;  // opened with the menu key
    std::vector<bool> enabled;
    QString choose;  // empty: the menu is closed
    int discsAfter;
    bool hintAfter;
  };
  const Case cases[] = {
      {"at the start", {}, 0, false, false, {false, false, true}, "Hint\tH", 4, true},
      {"after a move", {46}, 0, false, false, {true, false, true}, "Undo\tCtrl+Z", 4, false},
      {"after an undo", {46}, 1, false, true, {false, true, true}, "Redo\tCtrl+Y", 6, false},
      {"finished", {46}, 0, true, false, {true, false, false}, "", 6, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto f = begunGame(againstTheMaster);
    for (int cell : c.moves) clickCell(*f, cell);
    for (int i = 0; i < c.undos; ++i) undoKey(*f);
    f->game().finished = c.finished;
    QStringList texts;
    std::vector<bool> enabled;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (!menu || !menu->isVisible()) return;
      poll.stop();
      QAction* chosen = nullptr;
      for (QAction* a : menu->actions()) {
        texts << a->text();
        enabled.push_back(a->isEnabled());
        if (a->text() == c.choose) chosen = a;
      }
      if (chosen) {
        menu->setActiveAction(chosen);
        QTest::keyClick(menu, Qt::Key_Return);
      } else {
        menu->close();
      }
    });
    poll.start(5);
    if (c.keyboard) {
      f->boardKeys()->setFocus(Qt::TabFocusReason);
      QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(0, 0), f->boardKeys()->mapToGlobal(QPoint(0, 0)));
      QApplication::sendEvent(f->boardKeys(), &event);
    } else {
      // Through the window, as the window system delivers it: the press makes the menu event.
      const QPoint at = f->cellWidget(77)->mapTo(f.get(), QPoint(20, 20));
      QTest::mouseClick(f->windowHandle(), Qt::RightButton, {}, at);
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return !poll.isActive(); }, 2000)) << "no menu";
    EXPECT_EQ(texts, (QStringList{"Undo\tCtrl+Z", "Redo\tCtrl+Y", "Hint\tH"}));
    EXPECT_EQ(enabled, c.enabled);
    EXPECT_EQ(discs(*f), c.discsAfter);
    EXPECT_EQ(QTest::qWaitFor([&] { return f->hintCell() >= 0; }, c.hintAfter ? 5000 : 50), c.hintAfter);
  }
}

}  // namespace
