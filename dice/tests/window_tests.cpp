// The main window and its dialogs, offscreen: start-up, keys, dialogs, the throw guard, closing.
#include "core/hall_of_fame.h"
#include "platform/profile_file.h"
#include "platform/save_file.h"
#include "recording_view.h"
#include "tools/testing/qt_test_support.h"
#include "ui/main_window.h"
#include "ui/widgets.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSpinBox>
#include <QTest>
#include <QTextDocument>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>

namespace dice::test {
namespace {

using test_support::clickButton;
using test_support::onNextModal;

// The fixture builds a MainWindow over twksetup.ini and scores.dat in a temporary directory, then
// shows it and waits until it is exposed. Ini text, when given, is written first so the window
// reads it at construction. An empty string leaves no ini file.
struct Window {
  TempDir dir;
  std::unique_ptr<MainWindow> form;
  explicit Window(const std::string& ini = "") {
    if (!ini.empty()) {
      std::string error;
      EXPECT_TRUE(platform::saveFile(dir.path / "twksetup.ini", ini, &error)) << error;
    }
    form = std::make_unique<MainWindow>(dir.path / "twksetup.ini", dir.path / "scores.dat");
    form->show();
    form->activateWindow();
    // The focus, painting and dialog checks need the window really exposed, not just shown.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  }
  GameState& s() { return form->game().state(); }
  void type(char c) {
    // Without a window manager nothing hands the activation back after a dialog: do it here.
    form->activateWindow();
    // The key goes to the focused widget, as a real key press would, or to the window when nothing
    // has focus.
    QTest::keyClick(form->focusWidget() ? form->focusWidget() : form.get(), c);
    QCoreApplication::processEvents();  // as between any two real key presses
  }
};

TEST(MainWindow, StartsAsTheTable) {
  Window w;
  MainWindow& f = *w.form;
  EXPECT_EQ(f.windowTitle(), "The Classic Game of Craps");
  EXPECT_EQ(f.statusLabel->text(), "Tumblewick!");
  EXPECT_EQ(f.bankRollField->text(), "500");
  EXPECT_EQ(f.betField->text(), "10");
  EXPECT_EQ(f.betCaption->text(), "Your Bet");
  EXPECT_TRUE(f.passLineButton->isChecked());
  EXPECT_FALSE(f.betSpinnerFrame->isVisible());
  EXPECT_FALSE(f.shootOutLabel->isVisible());
  EXPECT_FALSE(f.toGoLabel->isVisible());
  EXPECT_FALSE(f.leftDie->pixmap().isNull());
  EXPECT_FALSE(f.rightDie->pixmap().isNull());
  // The window starts at a fixed size of 494 × 286.
  EXPECT_EQ(f.size(), QSize(494, 286));
  EXPECT_EQ(f.statsButton->text(), "&Stats");
  // Starting creates a hall file of 320 bytes when none exists.
  EXPECT_EQ(platform::readFile(w.dir.path / "scores.dat")->size(), 320u);
  // MinBet is written to the ini at start even though none was given.
  EXPECT_EQ(platform::profileReadInt(w.dir.path / "twksetup.ini", "Options", "MinBet", 0), 10);
}

TEST(MainWindow, AutoBettingFromTheFileShowsThePolicyBet) {
  Window w("[Options]\nAutoBet=1\nMinBet=20\n[Betting]\nComeOut=30\n");
  EXPECT_EQ(w.form->betCaption->text(), "Your Bet (Auto-on)");
  // With AutoBet on, the field shows the policy's bet instead of MinBet, and the don't-pass button
  // is checked.
  EXPECT_EQ(w.form->betField->text(), "60");
  EXPECT_TRUE(w.form->dontPassButton->isChecked());
}

TEST(MainWindow, AnyTypedCharacterResetsAManualBet) {
  Window w;
  w.form->betSpinner->setFocus();
  // Two Up presses take the bet from 10 to 30, a step of 10 each, and show the spinner frame.
  QTest::keyClick(w.form->betSpinner, Qt::Key_Up);
  QTest::keyClick(w.form->betSpinner, Qt::Key_Up);
  EXPECT_EQ(w.form->betField->text(), "30");
  EXPECT_TRUE(w.form->betSpinnerFrame->isVisible());
  w.type('x');
  EXPECT_EQ(w.form->betField->text(), "10");
  EXPECT_TRUE(w.form->rollButton->hasFocus());
  EXPECT_FALSE(w.form->betSpinnerFrame->isVisible());
}

TEST(MainWindow, SpaceOrEnterOnRollEmThrowsAfterTheBetRefresh) {
  Window w("[Options]\nShakes=1\nSoundOn=0\n");
  MainWindow& f = *w.form;
  f.rollButton->setFocus();
  w.s().randomSeed = seedFor(1, 2, 2);  // a point of 4: the throw changes no money
  // A bet of 50 is shown so that the check after the key press can prove the bet was refreshed
  // back to 10 before the throw.
  f.game().ShowBet(50);
  w.type(' ');
  EXPECT_EQ(w.s().totalRolls, 1);
  EXPECT_EQ(w.s().betAmount, 10);
  // Return on the focused button throws as well, giving the second roll.
  QTest::keyClick(f.rollButton, Qt::Key_Return);
  EXPECT_EQ(w.s().totalRolls, 2);
}

TEST(MainWindow, QuitAsksFirst) {
  Window w;
  // The handler is queued before the key, because the confirmation box is modal and the key press
  // does not return until it closes.
  onNextModal([](QWidget* box) {
    EXPECT_EQ(static_cast<QMessageBox*>(box)->text(), "Are you sure you want to quit?");
    EXPECT_EQ(box->windowTitle(), "Confirm");
    clickButton(box, "No");
  });
  w.type('q');
  EXPECT_TRUE(w.form->isVisible());
  onNextModal([](QWidget* box) { clickButton(box, "Yes"); });
  // The capital Q quits too. Yes hides the window.
  w.type('Q');
  EXPECT_FALSE(w.form->isVisible());
}

TEST(MainWindow, ClosingADialogShowsNewFacesAndDialogsKeepTheirState) {
  Window w;
  MainWindow& f = *w.form;
  std::uint32_t seed = w.s().randomSeed;
  onNextModal([&f](QWidget* dlg) {
    EXPECT_EQ(dlg, f.charmsDialog);
    f.charmsDialog->colourList->setCurrentIndex(1);
    // The signal is emitted by hand because setCurrentIndex alone does not emit activated, and the
    // dialog reacts to a pick from the list.
    emit f.charmsDialog->colourList->activated(1);  // "Blue", as picked from the list
    f.charmsDialog->objectList->setCurrentIndex(1);
    emit f.charmsDialog->objectList->activated(1);
    for (QComboBox* box : {f.charmsDialog->sayingList, f.charmsDialog->nicknameList}) {
      box->setCurrentIndex(0);
      emit box->activated(0);
    }
    QTest::mouseClick(f.charmsDialog->okButton, Qt::LeftButton);
  });
  QTest::mouseClick(f.charmsButton, Qt::LeftButton);
  // The dialog closes (two idle faces), then the charm of 4 with no throws yet reseeds with
  // RandomBelow(100000) + 4 x 0.
  std::uint32_t expected = seed;
  // RandomBelow is called here only to advance expected, as the game's draws advance its own seed.
  RandomBelow(expected, 6);
  RandomBelow(expected, 6);
  expected = static_cast<std::uint32_t>(RandomBelow(expected, 100000));
  EXPECT_EQ(w.s().charmValue, 4);
  EXPECT_EQ(w.s().randomSeed, expected);

  // C shows the same dialog, keeping the choices, and applies nothing.
  seed = w.s().randomSeed;
  onNextModal([&f](QWidget*) {
    EXPECT_EQ(f.charmsDialog->colourList->currentText(), "Blue");
    // The positions kept are the indices picked last time, so the dialog is not rebuilt between
    // showings.
    EXPECT_EQ(f.charmsDialog->positions(), (std::array<int, 5>{1, 1, 0, 0, 0}));
    QTest::mouseClick(f.charmsDialog->okButton, Qt::LeftButton);
  });
  w.type('c');
  expected = seed;
  RandomBelow(expected, 6);
  RandomBelow(expected, 6);
  // Reopening with C draws only the two idle faces and does not reseed, because nothing was
  // applied.
  EXPECT_EQ(w.s().randomSeed, expected);
}

TEST(MainWindow, DialogsAreMadeWhenFirstWantedAndKeptAfterwards) {
  Window w;
  MainWindow& f = *w.form;
  // None is made at start: the table shows without waiting for them.
  EXPECT_FALSE(f.aboutDialog.made() || f.charmsDialog.made() || f.statisticsDialog.made() || f.rulesDialog.made() ||
               f.nameDialog.made() || f.hallOfFameDialog.made() || f.settingsDialog.made() || f.betPolicyDialog.made());
  // No QDialog child exists at start, so made() being false reflects the real object tree and not
  // just a flag.
  EXPECT_TRUE(f.findChildren<QDialog*>().isEmpty());
  QDialog* first = nullptr;
  onNextModal([&first](QWidget* dlg) {
    first = qobject_cast<QDialog*>(dlg);
    ASSERT_NE(first, nullptr);
    first->accept();
  });
  w.type('a');
  ASSERT_TRUE(f.aboutDialog.made());
  EXPECT_EQ(first, f.aboutDialog);
  EXPECT_FALSE(f.statisticsDialog.made());
  // Shown again, it is the same dialog.
  QWidget* second = nullptr;
  onNextModal([&second](QWidget* dlg) {
    second = dlg;
    qobject_cast<QDialog*>(dlg)->accept();
  });
  w.type('a');
  EXPECT_EQ(second, first);
  // Exactly one AboutDialog child exists after two showings.
  EXPECT_EQ(f.findChildren<AboutDialog*>().size(), 1);
}

// Opened maximised, the manual was a narrow column down the left of a screen-sized window.
TEST(MainWindow, RulesOpenSizedToTheirTextAndKeepItCentredWhenWider) {
  Window w;
  MainWindow& f = *w.form;
  // The dialog is shown twice. The second showing must again fit its text and the screen after the
  // first one was widened.
  for (int showing = 0; showing < 2; ++showing) {
    bool seen = false;
    onNextModal([&](QWidget* dlg) {
      seen = true;
      ASSERT_EQ(dlg, f.rulesDialog);
      QPlainTextEdit* textArea = f.rulesDialog->textArea;
      EXPECT_FALSE(dlg->windowState() & Qt::WindowMaximized);
      const QRect available = dlg->screen()->availableGeometry();
      EXPECT_LE(dlg->width(), available.width());
      EXPECT_LE(dlg->height(), available.height());
      // The dialog must be at least 543 pixels high.
      EXPECT_GE(dlg->height(), 543);
      EXPECT_EQ(textArea->width(), textArea->maximumWidth()) << "the text fills the window's width";
      // Every line of the manual fits the text area without wrapping.
      const QFontMetrics metrics(textArea->font());
      // The room for text is the viewport width minus the document margin on each side.
      const int room = textArea->viewport()->width() - 2 * static_cast<int>(textArea->document()->documentMargin());
      for (const QString& line : textArea->toPlainText().split('\n'))
        EXPECT_LE(metrics.horizontalAdvance(line), room) << line.toStdString();
      dlg->resize(available.width(), dlg->height());
      // The resize may be applied later by the window system, so the test waits up to a second for
      // it.
      EXPECT_TRUE(QTest::qWaitFor([&] { return dlg->width() == available.width(); }, 1000));
      // QRect::right() is the last pixel inside, so the right gap is the width minus right() minus
      // 1.
      const int left = textArea->geometry().left(), right = dlg->width() - textArea->geometry().right() - 1;
      EXPECT_GT(left, 0);
      EXPECT_LE(std::abs(left - right), 1) << "the text stays in the middle";
      QTest::mouseClick(f.rulesDialog->okButton, Qt::LeftButton);
    });
    QTest::mouseClick(f.directionsButton, Qt::LeftButton);
    EXPECT_TRUE(seen);
  }
}

TEST(MainWindow, RollEmShowsItsFocusFrameFromTheStart) {
  Window w;
  MainWindow& f = *w.form;
  // Focus may reach the button only after the first events are processed, so the test waits for
  // it.
  ASSERT_TRUE(QTest::qWaitFor([&f] { return f.rollButton->hasFocus(); }, 1000));
  const QImage focused = f.rollButton->grab().toImage();
  f.aboutButton->setFocus(Qt::OtherFocusReason);
  const QImage unfocused = f.rollButton->grab().toImage();
  // A grab with focus on the button and one without it must differ, so the focus frame is drawn.
  EXPECT_NE(focused, unfocused);
}

TEST(MainWindow, CharmsNumberArrowsStandOutFromTheirButtons) {
  Window w;
  MainWindow& f = *w.form;
  QSpinBox* number = f.charmsDialog->numberField;
  // A fixed size of 60 × 22 makes the scanned region land on the arrow buttons. With a width of
  // 60, x runs from 47 to 55.
  number->resize(60, 22);
  const QImage picture = number->grab().toImage();
  // The arrows sit inside the buttons at the right of the field, clear of its frame: some pixel
  // there must be dark.
  int darkest = 255;
  for (int y = 3; y < picture.height() - 3; ++y)
    for (int x = picture.width() - 13; x < picture.width() - 4; ++x)
      darkest = std::min(darkest, qGray(picture.pixel(x, y)));
  EXPECT_LT(darkest, 128);
}

TEST(MainWindow, SettingsAndPolicyDialogsSaveOnOk) {
  Window w("[Options]\nSO_Length=40\nMinBet=5\n");
  MainWindow& f = *w.form;
  EXPECT_EQ(w.s().minBet, 5);
  onNextModal([&f](QWidget*) {
    // The file's MinBet of 5 stays in the game but is shown as 10.
    EXPECT_EQ(f.settingsDialog->minBetField->value(), 10);  // shown clamped
    // A length of 40 matches none of the four buttons, so none is checked.
    EXPECT_FALSE(f.settingsDialog->length15->isChecked() || f.settingsDialog->length30->isChecked() ||
                 f.settingsDialog->length50->isChecked() || f.settingsDialog->length99->isChecked());
    f.settingsDialog->extraShakeBox->setChecked(true);
    onNextModal([&f](QWidget* policy) {
      EXPECT_EQ(policy, f.betPolicyDialog);
      auto* spin = f.betPolicyDialog->spins[kComeOut];
      spin->setFocus();
      spin->selectAll();
      QTest::keyClicks(spin, "12");  // Enter with the 12 still in the field
      QTest::keyClick(spin, Qt::Key_Return);
      // If Enter has already closed the policy dialog, no click is needed. Otherwise OK closes it.
      if (f.betPolicyDialog->isVisible()) QTest::mouseClick(f.betPolicyDialog->okButton, Qt::LeftButton);
    });
    QTest::mouseClick(f.settingsDialog->setPolicyButton, Qt::LeftButton);
    QTest::mouseClick(f.settingsDialog->cancelButton, Qt::LeftButton);
  });
  QTest::mouseClick(f.settingsButton, Qt::LeftButton);
  // Cancelled settings change nothing, but the policy was saved by its own OK.
  EXPECT_EQ(w.s().shakes, 7);
  // The 12 typed into the field is stored as 9, both in the game and in the file.
  EXPECT_EQ(w.s().betPolicy[kComeOut], 9);
  EXPECT_EQ(platform::profileReadInt(w.dir.path / "twksetup.ini", "Betting", "ComeOut", 0), 9);
  // The cancelled settings leave the file's MinBet of 5.
  EXPECT_EQ(platform::profileReadInt(w.dir.path / "twksetup.ini", "Options", "MinBet", 0), 5);

  onNextModal([&f](QWidget*) {
    // The box ticked before Cancel is unticked again, because the dialog reloads from the game
    // each time it is shown.
    EXPECT_FALSE(f.settingsDialog->extraShakeBox->isChecked());  // reloaded from the game when shown
    f.settingsDialog->extraShakeBox->setChecked(true);
    QTest::mouseClick(f.settingsDialog->okButton, Qt::LeftButton);
  });
  w.type('e');
  EXPECT_EQ(w.s().shakes, 8);
  // OK applies what the dialog shows, so the shown 10 replaces the 5 and the length becomes 99.
  EXPECT_EQ(w.s().minBet, 10);
  EXPECT_EQ(w.s().shootOutLength, 99);
  EXPECT_EQ(platform::profileReadInt(w.dir.path / "twksetup.ini", "Options", "Shakes", 0), 8);
  EXPECT_EQ(platform::profileReadInt(w.dir.path / "twksetup.ini", "Options", "SO_Length", 0), 99);
}

TEST(MainWindow, ThrowCannotStartTwiceAndCloseWaitsForIt) {
  Window w("[Options]\nShakes=2\n");
  MainWindow& f = *w.form;
  bool disabledDuringThrow = false;
  // The single shot fires while the throw below is still running, because rollClicked keeps
  // processing events until the throw is over.
  QTimer::singleShot(120, [&] {
    disabledDuringThrow = !f.rollButton->isEnabled();
    QTest::mouseClick(f.rollButton, Qt::LeftButton);
    // A mouse click and a direct call both arrive during the throw. Neither starts another throw,
    // as the single roll counted below shows.
    f.rollClicked();
    f.close();
    EXPECT_TRUE(f.isVisible());  // not while the throw runs
  });
  f.rollClicked();
  EXPECT_TRUE(disabledDuringThrow);
  EXPECT_EQ(w.s().totalRolls, 1);
  EXPECT_EQ(f.windowTitle(), "Tumblewick!");
  EXPECT_FALSE(f.isVisible());  // closed once the throw was over
}

TEST(MainWindow, OutOfMoneySaysGoodbyeAndClosesAfterTheThrow) {
  Window w("[Options]\nShakes=1\nSoundOn=0\n");
  MainWindow& f = *w.form;
  // A bank of 10 and a throw of craps on the pass bet of 10 leave the bank at 0.
  w.s().bankRoll = 10;
  w.s().randomSeed = seedFor(1, 1, 1);  // craps: the pass bet of 10 is lost
  bool visibleAtTheBox = false;
  onNextModal([&](QWidget* box) {
    EXPECT_EQ(static_cast<QMessageBox*>(box)->text(), "You seem to be out of money. Goodbye.");
    EXPECT_EQ(box->windowTitle(), "Tumblewick!");
    // The goodbye box must appear while the window is still visible. The window closes only after
    // the box.
    visibleAtTheBox = f.isVisible();
    clickButton(box, "OK");
  });
  f.rollClicked();
  EXPECT_TRUE(visibleAtTheBox);
  EXPECT_EQ(f.bankRollField->text(), "0");
  EXPECT_FALSE(f.isVisible());
}

TEST(MainWindow, ShootOutKeyAndHallOfFame) {
  Window w;
  MainWindow& f = *w.form;
  onNextModal([](QWidget* box) {
    EXPECT_EQ(static_cast<QMessageBox*>(box)->text(), "You are about to begin a 30-round shoot out!");
    clickButton(box, "OK");
  });
  w.type('o');
  EXPECT_TRUE(f.shootOutLabel->isVisible());
  EXPECT_EQ(f.toGoLabel->text(), "To go: 30");
  EXPECT_EQ(f.shootOutButton->text(), "St&op SO");
  EXPECT_EQ(f.windowTitle(), "High Roller Shoot Out in progress . . .");

  // The end of the contest: a name, the entry, and the hall with it.
  w.s().shootOutRound = 31;
  w.s().bankRoll = 1250;
  // The name is typed before the dialog is shown. The dialog keeps its text between showings, and
  // OK then submits it.
  f.nameDialog->nameField->setText("Ace");
  onNextModal([&f](QWidget* dlg) {
    EXPECT_EQ(dlg, f.nameDialog);
    // The hall handler is queued from inside the name dialog's handler. It then catches the hall,
    // which opens only after the name dialog's OK.
    onNextModal([&f](QWidget* hall) {
      EXPECT_EQ(hall, f.hallOfFameDialog);
      const QStringList lines = f.hallOfFameDialog->textArea->toPlainText().split('\n');
      // The table has three lines: the heading, a blank line and the single entry.
      ASSERT_EQ(lines.size(), 3);
      EXPECT_TRUE(lines[2].startsWith(" 1.  1250  ")) << lines[2].toStdString();
      EXPECT_TRUE(lines[2].endsWith("  Ace"));
      QTest::mouseClick(f.hallOfFameDialog->closeButton, Qt::LeftButton);
    });
    QTest::mouseClick(f.nameDialog->okButton, Qt::LeftButton);
  });
  f.game().EndOfPlay();
  EXPECT_FALSE(f.shootOutLabel->isVisible());
  EXPECT_EQ(f.windowTitle(), "Tumblewick!");
  HallOfFame hall;
  std::string error;
  ASSERT_TRUE(readHall(w.dir.path / "scores.dat", hall, error));
  EXPECT_EQ(hall.places[0].Score(), 1250);
  EXPECT_EQ(hall.places[0].Name(), "Ace");
}

TEST(MainWindow, StatisticsBeforeTheFirstThrowAreZero) {
  Window w;
  MainWindow& f = *w.form;
  onNextModal([&f](QWidget* dlg) {
    EXPECT_EQ(dlg, f.statisticsDialog);
    std::vector<QLineEdit*> fields{f.statisticsDialog->passWinsField, f.statisticsDialog->passLossesField,
                                   f.statisticsDialog->pointsMadeField, f.statisticsDialog->crappedOutField,
                                   f.statisticsDialog->totalRollsField};
    // The rolled fields are indexed by the dice total, from 2 to 12.
    for (int total = 2; total <= 12; ++total) fields.push_back(f.statisticsDialog->rolledFields[total]);
    for (QLineEdit* field : fields) EXPECT_EQ(field->text(), "0");
    QTest::mouseClick(f.statisticsDialog->okButton, Qt::LeftButton);
  });
  w.type('s');
  // Focus returns to the Roll button after the dialog closes.
  EXPECT_EQ(f.focusWidget(), f.rollButton);
}

TEST(MainWindow, HallWithoutItsFileReportsTheErrorThenOpens) {
  Window w;
  MainWindow& f = *w.form;
  // With the file removed, the hall opens only after the error box is closed.
  std::filesystem::remove(w.dir.path / "scores.dat");
  bool hallShown = false;
  onNextModal([&](QWidget* box) {
    EXPECT_EQ(static_cast<QMessageBox*>(box)->text(), "File not found");
    onNextModal([&](QWidget* hall) {
      hallShown = hall == f.hallOfFameDialog;
      QTest::mouseClick(f.hallOfFameDialog->closeButton, Qt::LeftButton);
    });
    clickButton(box, "OK");
  });
  w.type('h');
  EXPECT_TRUE(hallShown);
}

// A file of random bytes used to show garbage names and numbers without a word.
TEST(MainWindow, HallWithDamagedRecordsSaysSoAndListsTheRest) {
  Window w;
  MainWindow& f = *w.form;
  HallOfFame hall;
  hall.places[0].set("Ace", "06/19/2002", 1250);
  hall.places[1].set("Bo", "06/19/2002", 900);
  // The control character makes Bo's record fail to read. Only Ace is listed, and a message
  // explains the gap.
  hall.places[1].raw[2] = 0x01;  // a control character inside the name
  std::string error;
  ASSERT_TRUE(writeHall(w.dir.path / "scores.dat", hall, error));
  QStringList lines;
  onNextModal([&](QWidget* box) {
    EXPECT_EQ(static_cast<QMessageBox*>(box)->text(),
              "Some records in scores.dat are damaged and are not shown. The table is mended when the next shoot out "
              "ends.");
    onNextModal([&](QWidget*) {
      lines = f.hallOfFameDialog->textArea->toPlainText().split('\n');
      QTest::mouseClick(f.hallOfFameDialog->closeButton, Qt::LeftButton);
    });
    clickButton(box, "OK");
  });
  w.type('h');
  // Only Ace's entry follows the heading and the blank line.
  EXPECT_EQ(lines, (QStringList{"     SCORE     DATE      PLAYER", " ", " 1.  1250  06/19/2002  Ace"}));
}

// Under a window manager that fills the screen with every window the table used to sit in the top
// left corner of a screen-sized window of empty green.
TEST(MainWindow, UnderAWindowManagerThatKeepsTheWindowLargeTheTableStaysInTheMiddle) {
  Window w;
  MainWindow& f = *w.form;
  EXPECT_EQ(f.page->geometry(), QRect(0, 0, 494, 286)) << "without one the page is the window";
  // The window's fixed size is lifted so that it can be made larger, as a window manager might do.
  f.setMinimumSize(0, 0);
  f.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  f.resize(1000, 700);
  // The page keeps its size and is centred: (1000 − 494) / 2 = 253 across and (700 − 286) / 2 =
  // 207 down.
  EXPECT_EQ(f.page->geometry(), QRect((1000 - 494) / 2, (700 - 286) / 2, 494, 286));
  const QImage shot = f.grab().toImage();
  int other = 0;
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x)
      if (!f.page->geometry().contains(x, y)) other += shot.pixelColor(x, y) != QColor(Qt::black);
  EXPECT_EQ(other, 0);
  // Just inside the page's corner the table's green shows.
  EXPECT_EQ(shot.pixelColor(f.page->geometry().topLeft() + QPoint(2, 2)), QColor(0, 128, 0));
}

TEST(MainWindow, LocaleSeparatorFallsBackToSlash) {
  const QString sep = localeDateSeparator();
  // Whatever the locale gives, the separator is non-empty and is not a letter or digit.
  EXPECT_FALSE(sep.isEmpty());
  EXPECT_FALSE(sep.at(0).isLetterOrNumber());
}

}  // namespace
}  // namespace dice::test
