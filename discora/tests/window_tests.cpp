// The windows, driven offscreen: options, whole games, New, markers, clicks during a move,
// folding, closing, the ticker and the share arrows.
#include "ui/form1.h"
#include "ui/form2.h"
#include "ui/led_display.h"
#include "ui/pictures.h"
#include "ui/side_windows.h"
#include "ui/system_info.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

using namespace discora;

namespace {

// Watches for modal windows and answers them: message boxes by button text, result windows by
// a click. Records what it saw.
struct Answerer {
  QStringList seen;      // texts of the message boxes, "winBlue"/"winRed" for result windows
  QStringList answers;   // button texts to press, in order; "No" when none is left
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
      for (QAbstractButton* b : box->buttons())
        if (b->text().remove('&') == want) {
          QTest::mouseClick(b, Qt::LeftButton);
          return;
        }
      box->reject();
    } else if (qobject_cast<winBlue*>(w) || qobject_cast<winRed*>(w)) {
      seen << (qobject_cast<winBlue*>(w) ? QStringLiteral("winBlue") : QStringLiteral("winRed"));
      QTest::mouseClick(w, Qt::LeftButton);
    } else if (auto* f2 = qobject_cast<Form2*>(w)) {
      if (onOptions) {
        auto call = std::move(onOptions);
        onOptions = nullptr;
        call();
      } else {
        QTest::mouseClick(f2->Command1, Qt::LeftButton);
      }
    }
  }
};

std::unique_ptr<Form1> loadedForm(int tick = 1, int pause = 0) {
  auto f = std::make_unique<Form1>();
  f->setTimings(tick, pause);
  f->Form_Load();
  return f;
}

int discs(Form1& f) { return f.game().ContD + f.game().ContL; }

// Option buttons take clicks on their indicator and caption only.
void pick(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2)); }

void clickCell(Form1& f, int cell) { QTest::mouseClick(f.cellWidget(cell), Qt::LeftButton); }

TEST(Options, ChoicesAreHandedToTheMainWindow) {
  struct Case {
    const char* what;
    std::function<void(Form2&)> choose;
    std::string modal;
    float level;
    bool shMov, turno;
    int discsAfter;  // 5 when the computer has already made its first move
  };
  const Case cases[] = {
      {"defaults: computer begins at level 4", [](Form2&) {}, "PC", 4, true, true, 5},
      {"two people, computer begins still selected",
       [](Form2& o) { pick(o.Option2); }, "PP", 4, true, true, 4},
      {"medium, human begins, no markers",
       [](Form2& o) {
         pick(o.Option6);
         pick(o.Option8);
         pick(o.Check1);
       },
       "PC", 3, false, true, 4},
      {"novice", [](Form2& o) { pick(o.Option4); }, "PC", 1, true, true, 5},
  };
  for (const Case& c : cases) {
    auto f = loadedForm();
    Form2& o = *f->options();
    ASSERT_TRUE(o.isVisible()) << c.what;
    c.choose(o);
    QTest::mouseClick(o.Command1, Qt::LeftButton);
    EXPECT_EQ(f->game().Modal, c.modal) << c.what;
    EXPECT_EQ(f->game().Level, c.level) << c.what;
    EXPECT_EQ(f->game().ShMov, c.shMov) << c.what;
    EXPECT_EQ(f->game().Turno, c.turno) << c.what;
    EXPECT_EQ(discs(*f), c.discsAfter) << c.what;
    EXPECT_TRUE(f->isVisible());
    EXPECT_FALSE(o.isVisible());
    EXPECT_EQ(f->turnPicture(), f->game().Turno ? 1 : 2) << c.what;
    // Markers of the side to move are shown in the chosen look.
    for (const Entry& e : f->game().moveList())
      EXPECT_EQ(f->shownPicture(e.target), c.shMov ? 3 : 4) << c.what;
  }
}

TEST(Options, PlayersChoiceEnablesAndDisablesTheRest) {
  auto f = loadedForm();
  Form2& o = *f->options();
  const std::vector<QWidget*> dependent{o.Option4, o.Option5, o.Option6, o.Option7, o.Option8, o.Option9};
  pick(o.Option2);
  for (QWidget* w : dependent) EXPECT_FALSE(w->isEnabled());
  EXPECT_TRUE(o.Check1->isEnabled());
  EXPECT_TRUE(o.Option7->isChecked());  // disabled options keep their selection
  pick(o.Option1);
  for (QWidget* w : dependent) EXPECT_TRUE(w->isEnabled());
  EXPECT_TRUE(o.Check1->isEnabled());
  // A choice made without the mouse (arrow keys move the check) follows the same rules.
  o.Option2->setChecked(true);
  for (QWidget* w : dependent) EXPECT_FALSE(w->isEnabled());
}

TEST(Options, CannotBeClosedExceptByBeginning) {
  auto f = loadedForm();
  Form2& o = *f->options();
  o.close();
  QTest::keyClick(&o, Qt::Key_Escape);
  EXPECT_TRUE(o.isVisible());
  EXPECT_FALSE(o.windowFlags() & Qt::WindowCloseButtonHint);
}

TEST(Game, AWholeGameAgainstTheComputerEndsWithTheResultWindow) {
  for (int level : {1, 4}) {
    auto f = loadedForm();
    Answerer answer;
    Form2& o = *f->options();
    pick(level == 1 ? o.Option4 : o.Option7);
    QTest::mouseClick(o.Command1, Qt::LeftButton);
    int clicks = 0;
    while (!f->game().Finished && clicks < 120) {
      ASSERT_TRUE(f->game().Turno);
      clickCell(*f, f->game().moveList()[0].target);
      ++clicks;
    }
    ASSERT_TRUE(f->game().Finished) << "level " << level;
    const bool blueWon = f->game().ContL < f->game().ContD;
    EXPECT_EQ(answer.seen, QStringList{blueWon ? "winBlue" : "winRed"}) << "level " << level;
    EXPECT_EQ(f->ticker()->caption(), "   GAME OVER!");
    EXPECT_EQ(f->ticker()->activecolor(), 255);
    EXPECT_EQ(f->ticker()->inactivecolor(), 128);
    EXPECT_EQ(f->blueCount()->text(), QString::number(f->game().ContD));
    EXPECT_EQ(f->redCount()->text(), QString::number(f->game().ContL));
    for (int i = 0; i < kCells; ++i) EXPECT_NE(f->shownPicture(i), 3);
  }
}

TEST(Game, NewAsksDuringPlayAndKeepsTheOptions) {
  auto f = loadedForm();
  Form2& o = *f->options();
  pick(o.Option8);  // human begins
  pick(o.Option5);  // easy
  QTest::mouseClick(o.Command1, Qt::LeftButton);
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
    optionsKept = o.Option8->isChecked() && o.Option5->isChecked() && o.Option1->isChecked();
    QTest::mouseClick(o.Command1, Qt::LeftButton);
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
  QTest::mouseClick(f->options()->Command1, Qt::LeftButton);
  f->game().Finished = true;
  Answerer answer;
  QTest::mouseClick(f->newButton(), Qt::LeftButton);
  EXPECT_TRUE(answer.seen.isEmpty());
  EXPECT_FALSE(f->game().Finished);
}

TEST(Game, HiddenMarkersLookEmptyButStillPlay) {
  auto f = loadedForm();
  Form2& o = *f->options();
  pick(o.Option8);
  pick(o.Check1);  // markers off
  QTest::mouseClick(o.Command1, Qt::LeftButton);
  for (int c : {35, 46, 53, 64}) EXPECT_EQ(f->shownPicture(c), 4) << c;
  // The hidden look is a picture of its own that looks exactly like the empty square.
  EXPECT_EQ(artPixmap("hidden_marker").toImage(), artPixmap("empty").toImage());
  EXPECT_NE(artPixmap("marker").toImage(), artPixmap("empty").toImage());
  EXPECT_EQ(f->shownPicture(0), 0);
  clickCell(*f, 53);
  EXPECT_EQ(f->game().cell(53), Cell::Blue);
  EXPECT_EQ(discs(*f), 6);  // and the computer answered
  for (const Entry& e : f->game().moveList()) EXPECT_EQ(f->shownPicture(e.target), 4);
}

TEST(Game, ClicksDuringAMoveAreIgnoredAndNewWaitsForItsEnd) {
  auto f = loadedForm(50, 300);  // the real timings
  Form2& o = *f->options();
  pick(o.Option8);
  QTest::mouseClick(o.Command1, Qt::LeftButton);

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
      if (f->game().cell(i) == Cell::Marker || f->shownPicture(i) >= 3) clickCell(*f, i);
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
  EXPECT_TRUE(f->game().Turno);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !answer.seen.isEmpty(); }, 2000));
  EXPECT_EQ(answer.seen, QStringList{"Leave current game?"});
  EXPECT_EQ(discsWhenAsked, 6);  // asked only after the move and the answer had ended
  EXPECT_EQ(discs(*f), 6);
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

TEST(Window, HideUnderAWindowManagerThatKeepsTheWindowLarge) {
  auto f = loadedForm();
  // What a maximising window manager does: the window stays larger than the size asked for.
  f->setMinimumSize(0, 0);
  f->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  f->resize(900, 800);
  ASSERT_FALSE(f->foldStrip()->isHidden());
  QTest::mouseClick(f->foldButton(), Qt::LeftButton);
  EXPECT_EQ(f->height(), 800);
  EXPECT_EQ(f->foldButton()->y(), 464);
  EXPECT_TRUE(f->foldStrip()->isHidden());
  // Below the fold only the window's own background is painted: no strip, no old button.
  const QImage below = f->grab(QRect(0, 482, 513, 318)).toImage();
  const QColor background(0x40, 0x40, 0x40);
  int other = 0;
  for (int y = 0; y < below.height(); ++y)
    for (int x = 0; x < below.width(); ++x) other += below.pixelColor(x, y) != background;
  EXPECT_EQ(other, 0);
  QTest::mouseClick(f->foldButton(), Qt::LeftButton);
  EXPECT_EQ(f->foldButton()->y(), 496);
  EXPECT_FALSE(f->foldStrip()->isHidden());
}

TEST(Window, NoToAreYouSureKeepsTheGameButStopsTheTimers) {
  auto f = loadedForm();
  QTest::mouseClick(f->options()->Command1, Qt::LeftButton);
  ASSERT_TRUE(f->tmrLed().isActive());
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
  LedD led;
  led.setCaption(Form1::tickerText());
  EXPECT_EQ(led.visibleText(), Form1::tickerOpening());
  const int steps = static_cast<int>(Form1::tickerText().size()) * 2;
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
    if (now == Form1::tickerOpening() && now != previous) ++openings;
    previous = now;
  }
  EXPECT_EQ(led.visibleText(), Form1::tickerOpening());
  EXPECT_EQ(openings, 2);  // the name comes round once in the middle of the text, and at its start
  led.step();
  led.stopScroll();
  EXPECT_EQ(led.visibleText(), Form1::tickerOpening());
}

TEST(Ticker, ShortCaptionsArePaddedToSixteen) {
  LedD led;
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
  frmSplash splash([&] { ++finished; });
  splash.Form_Load();
  QTest::mouseClick(&splash, Qt::LeftButton);
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(splash.isVisible());
}

TEST(SideWindows, SplashEndsByItselfAfterASecond) {
  int finished = 0;
  frmSplash splash([&] { ++finished; });
  splash.Form_Load();
  EXPECT_TRUE(QTest::qWaitFor([&] { return finished == 1; }, 5000));
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
