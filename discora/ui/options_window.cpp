// The options window: players, level, who begins and the move markers.
#include "ui/options_window.h"

#include "platform/fonts.h"
#include "platform/placement.h"
#include "ui/main_window.h"

#include <QApplication>
#include <QCloseEvent>

namespace discora {

// No parent is passed, so this is a top-level window of its own; centreOnMain places it over the
// main window. Every child is placed in fixed pixels inside the 345 x 155 area.
OptionsWindow::OptionsWindow(MainWindow& main) : QDialog(nullptr), main_(main) {
  setWindowTitle(QStringLiteral("Discora Game Options"));
  // CustomizeWindowHint clears the default title-bar buttons, and only the title is added back, so
  // there is no close or minimise button.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
  setWindowIcon(main.windowIcon());
  setFixedSize(345, 155);
  setFont(platform::sansFontInPoints(8));

  auto* players = new QGroupBox(QStringLiteral("Players"), this);
  players->setGeometry(8, 0, 161, 57);
  players->setToolTip(QStringLiteral("Select the type of game"));
  vsComputer = new QRadioButton(QStringLiteral("Human VS Computer"), players);
  vsComputer->setGeometry(8, 20, 150, 16);
  vsHuman = new QRadioButton(QStringLiteral("Human VS Human"), players);
  vsHuman->setGeometry(8, 36, 150, 16);

  auto* level = new QGroupBox(QStringLiteral("Difficulty Level"), this);
  level->setGeometry(176, 0, 161, 105);
  level->setToolTip(QStringLiteral("Select the difficulty level"));
  novice = new QRadioButton(QStringLiteral("1 - Novice"), level);
  easy = new QRadioButton(QStringLiteral("2 - Easy"), level);
  medium = new QRadioButton(QStringLiteral("3 - Medium"), level);
  hardest = new QRadioButton(QStringLiteral("4 - Hardest"), level);
  master = new QRadioButton(QStringLiteral("5 - Master"), level);
  int y = 20;
  // Each button sits 16 pixels below the last: novice at 20, easy 36, medium 52, hardest 68,
  // master 84. The last ends at 100, inside the 105-high box.
  for (QRadioButton* r : {novice, easy, medium, hardest, master}) {
    r->setGeometry(8, y, 150, 16);
    y += 16;
  }

  // Radio buttons are exclusive only among siblings, so each group box forms its own set. Choosing
  // who begins never unchecks a player or level choice.
  auto* begins = new QGroupBox(this);
  begins->setGeometry(8, 64, 161, 49);
  computerBegins = new QRadioButton(QStringLiteral("Computer begins"), begins);
  computerBegins->setGeometry(8, 8, 150, 16);
  humanBegins = new QRadioButton(QStringLiteral("Human begins"), begins);
  humanBegins->setGeometry(8, 26, 150, 16);

  showMovesBox = new QCheckBox(QStringLiteral("Show possible moves"), this);
  showMovesBox->setGeometry(184, 110, 150, 16);
  showMovesBox->setToolTip(QStringLiteral("Show possible moves (DEFAULT:ON)"));

  beginButton = new QPushButton(QStringLiteral("LET'S BEGIN!"), this);
  beginButton->setGeometry(104, 130, 121, 19);
  beginButton->setToolTip(QStringLiteral("Begin Game!"));
  beginButton->setDefault(true);
  beginButton->setAutoDefault(true);
  beginButton->setFont(platform::sansFontInPoints(8, true));

  // These checks come before the connections below, so they trigger no handler. All widgets start
  // enabled, which matches what computerChosen would leave.
  vsComputer->setChecked(true);
  hardest->setChecked(true);
  computerBegins->setChecked(true);
  showMovesBox->setChecked(true);

  // Toggled covers the mouse, the keyboard's arrow keys and the mnemonic alike.
  connect(vsComputer, &QRadioButton::toggled, this, [this](bool on) {
    // Switching also fires toggled(false) on the button that was unchecked. Acting only on true
    // makes each switch run exactly one handler.
    if (on) computerChosen();
  });
  connect(vsHuman, &QRadioButton::toggled, this, [this](bool on) {
    if (on) humanChosen();
  });
  connect(beginButton, &QPushButton::clicked, this, &OptionsWindow::beginClicked);
}

void OptionsWindow::centreOnMain() { platform::centreOver(this, &main_); }

void OptionsWindow::showModal() {
  centreOnMain();
  // exec runs a nested event loop until the dialog is closed or hidden. reject does nothing and
  // closeEvent refuses, so in this file only unload ends it.
  exec();
}

void OptionsWindow::unload() {
  // The flag must be set before close(), because closeEvent reads it to decide whether to accept.
  unloading_ = true;
  close();
}

void OptionsWindow::closeEvent(QCloseEvent* event) {
  // Only "LET'S BEGIN!" leads on; closing it any other way would leave no window to play in.
  if (unloading_)
    event->accept();
  else
    event->ignore();
}

void OptionsWindow::showEvent(QShowEvent* event) {
  // The base class runs first so the window is actually shown before it is raised and activated.
  QDialog::showEvent(event);
  // Shown again after a game, it must come up above the main window, which was raised since.
  raise();
  activateWindow();
}

void OptionsWindow::computerChosen() {
  for (QWidget* w : std::initializer_list<QWidget*>{showMovesBox, novice, easy, medium, hardest, master, humanBegins,
                                                    computerBegins})
    w->setEnabled(true);
}

// Level and who begins mean nothing between two humans, so they are greyed out; the markers still
// apply.
void OptionsWindow::humanChosen() {
  showMovesBox->setEnabled(true);
  for (QWidget* w : std::initializer_list<QWidget*>{novice, easy, medium, hardest, master, humanBegins, computerBegins})
    w->setEnabled(false);
}

void OptionsWindow::beginClicked() {
  Game& g = main_.game();
  // A greyed button keeps its checked state, so the level is read even in a two-player game. For
  // example, medium checked gives 3, and master gives kMasterLevel.
  g.mode = vsComputer->isChecked() ? Mode::AgainstComputer : Mode::TwoPlayers;
  g.level = novice->isChecked()    ? 1
            : easy->isChecked()    ? 2
            : medium->isChecked()  ? 3
            : hardest->isChecked() ? 4
                                   : kMasterLevel;
  g.markersVisible = showMovesBox->isChecked();
  // In a two-player game, blue always moves first, whatever the greyed "who begins" buttons still
  // show.
  g.blueToMove = humanBegins->isChecked() || g.mode == Mode::TwoPlayers;
  // The main window is shown only if it is hidden, as it can be before the first game.
  if (!main_.isVisible()) main_.show();
  main_.beginPlay();
  // Handles pending events, such as the main window's show and paint, before returning.
  QApplication::processEvents();
}

}  // namespace discora
