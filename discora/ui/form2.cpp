// The options window: players, level, who begins and the move markers.
#include "ui/form2.h"

#include "ui/form1.h"

#include <QApplication>
#include <QCloseEvent>

namespace discora {

Form2::Form2(Form1& main) : QDialog(nullptr), main_(main) {
  setWindowTitle(QStringLiteral("Discora Game Options"));
  // CustomizeWindowHint with only the title hint leaves a title bar without the extra buttons the
  // system would add. The fixed size fits the hand-placed controls below.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
  setWindowIcon(main.windowIcon());
  setFixedSize(345, 145);
  QFont f(QStringLiteral("Liberation Sans"));
  f.setPointSizeF(8);
  setFont(f);

  auto* players = new QGroupBox(QStringLiteral("Players"), this);
  players->setGeometry(8, 0, 161, 57);
  players->setToolTip(QStringLiteral("Select the type of game"));
  Option1 = new QRadioButton(QStringLiteral("Human VS Computer"), players);
  Option1->setGeometry(8, 20, 150, 16);
  Option2 = new QRadioButton(QStringLiteral("Human VS Human"), players);
  Option2->setGeometry(8, 36, 150, 16);

  auto* level = new QGroupBox(QStringLiteral("Difficulty Level"), this);
  level->setGeometry(176, 0, 161, 89);
  level->setToolTip(QStringLiteral("Select the difficulty level"));
  Option4 = new QRadioButton(QStringLiteral("1 - Novice"), level);
  Option5 = new QRadioButton(QStringLiteral("2 - Easy"), level);
  Option6 = new QRadioButton(QStringLiteral("3 - Medium"), level);
  Option7 = new QRadioButton(QStringLiteral("4 - Hardest"), level);
  // The four levels stack 16 pixels apart, at 20, 36, 52 and 68, which fits inside the 89-pixel
  // group box.
  int y = 20;
  for (QRadioButton* r : {Option4, Option5, Option6, Option7}) {
    r->setGeometry(8, y, 150, 16);
    y += 16;
  }

  auto* begins = new QGroupBox(this);
  begins->setGeometry(8, 64, 161, 49);
  Option9 = new QRadioButton(QStringLiteral("Computer begins"), begins);
  Option9->setGeometry(8, 8, 150, 16);
  Option8 = new QRadioButton(QStringLiteral("Human begins"), begins);
  Option8->setGeometry(8, 26, 150, 16);

  Check1 = new QCheckBox(QStringLiteral("Show possible moves"), this);
  Check1->setGeometry(184, 96, 150, 16);
  Check1->setToolTip(QStringLiteral("Show possible moves (DEFAULT:ON)"));

  Command1 = new QPushButton(QStringLiteral("LET'S BEGIN!"), this);
  Command1->setGeometry(104, 120, 121, 19);
  Command1->setToolTip(QStringLiteral("Begin Game!"));
  Command1->setDefault(true);
  Command1->setAutoDefault(true);
  QFont bf = f;
  bf.setBold(true);
  Command1->setFont(bf);

  // The defaults are set before the toggled handlers are connected, so neither handler runs here.
  // Every control starts enabled, which is the state Human VS Computer wants.
  Option1->setChecked(true);
  Option7->setChecked(true);
  Option9->setChecked(true);
  Check1->setChecked(true);

  // Toggled covers the mouse, the keyboard's arrow keys and the mnemonic alike.
  connect(Option1, &QRadioButton::toggled, this, [this](bool on) {
    if (on) Option1_Click();
  });
  connect(Option2, &QRadioButton::toggled, this, [this](bool on) {
    if (on) Option2_Click();
  });
  connect(Command1, &QPushButton::clicked, this, &Form2::Command1_Click);
}

void Form2::Form_Load() {
  const QRect m = main_.geometry();
  // Centres on the main window. For example, main at (100, 100) sized 513 by 520, with this window
  // at 345 by 145, gives (100+256-172, 100+260-72) = (184, 288).
  move(m.left() + m.width() / 2 - width() / 2, m.top() + m.height() / 2 - height() / 2);
}

// Centres first, then runs exec's local loop. Because reject and closeEvent refuse the usual ways
// out, that loop ends only when the dialog is hidden or finished.
void Form2::showModal() {
  Form_Load();
  exec();
}

void Form2::unload() {
  // The flag must be set before close() so that closeEvent, which runs inside close(), sees it and
  // accepts.
  unloading_ = true;
  close();
}

void Form2::closeEvent(QCloseEvent* event) {
  // Only "LET'S BEGIN!" leads on; closing it any other way would leave no window to play in.
  if (unloading_) event->accept();
  else event->ignore();
}

void Form2::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Shown again after a game, it must come up above the main window, which was raised since.
  raise();
  // activateWindow as well as raise, so the keyboard comes here and Enter reaches the default
  // LET'S BEGIN! button.
  activateWindow();
}

void Form2::Option1_Click() {
  // Playing against the computer: the level, who begins and the markers all apply again.
  for (QWidget* w : std::initializer_list<QWidget*>{Check1, Option4, Option5, Option6, Option7, Option8, Option9})
    w->setEnabled(true);
}

// Two humans: the level and who-begins choices have no meaning, so only the markers box stays
// usable.
void Form2::Option2_Click() {
  Check1->setEnabled(true);
  for (QWidget* w : std::initializer_list<QWidget*>{Option4, Option5, Option6, Option7, Option8, Option9})
    w->setEnabled(false);
}

void Form2::Command1_Click() {
  Game& g = main_.game();
  // Level is 4 whenever none of the first three levels is checked, for example when Hardest is the
  // choice.
  g.Modal = Option1->isChecked() ? "PC" : "PP";
  g.Level = Option4->isChecked() ? 1 : Option5->isChecked() ? 2 : Option6->isChecked() ? 3 : 4;
  g.ShMov = Check1->isChecked();
  // In a two-player game Turno is always true, whichever begins button was left checked.
  g.Turno = Option8->isChecked() || g.Modal == "PP";
  // The main window must be shown before Comincia, which starts play in it.
  if (!main_.isVisible()) main_.show();
  main_.Comincia();
  // Lets the paints and hides that Comincia queued take effect before the click handler returns.
  QApplication::processEvents();
}

}  // namespace discora
