// The dialogs: About, charms, statistics, rules, name, hall of fame, settings and policy.
#include "ui/dialogs.h"

#include "assets/assets.h"
#include "platform/fonts.h"
#include "platform/pictures.h"
#include "ui/widgets.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QStyle>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace dice {
namespace {

// Gives the dialog a title and a fixed size of w by h, so it cannot be resized, and replaces its
// window flags with a set that lists only the title, system menu and close button hints.
void fixedClient(QDialog* d, const QString& title, int w, int h) {
  d->setWindowTitle(title);
  d->setFixedSize(w, h);
  d->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
}

// Makes a label at (x, y) and sizes it to its text with adjustSize, so callers give only a
// position. The parent owns the label, and the font is sans 12 unless one is passed.
QLabel* label(QWidget* parent, const QString& text, int x, int y, const QFont& font = platform::sansFont(12)) {
  auto* l = new QLabel(text, parent);
  l->setFont(font);
  l->move(x, y);
  l->adjustSize();
  return l;
}

// Places a button by absolute geometry; unless a size is given it is 75 by 25.
QPushButton* button(QWidget* parent, const QString& text, int x, int y, int w = 75, int h = 25) {
  auto* b = new QPushButton(text, parent);
  b->setGeometry(x, y, w, h);
  return b;
}

// Makes a right-aligned, read-only field 20 pixels high for showing a number. With no focus
// policy, Tab passes over it and it never takes keys.
QLineEdit* readOnlyField(QWidget* parent, int x, int y, int w = 49) {
  auto* e = new QLineEdit(parent);
  e->setReadOnly(true);
  e->setGeometry(x, y, w, 20);
  e->setAlignment(Qt::AlignRight);
  e->setFocusPolicy(Qt::NoFocus);
  return e;
}

}  // namespace

// Puts the icon, the title and version, and the wrapped notice on a sunken panel, with OK beneath
// it; OK accepts the dialog.
AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent) {
  fixedClient(this, "About", 298, 303);
  auto* panel = new QFrame(this);
  panel->setFrameShape(QFrame::Panel);
  panel->setFrameShadow(QFrame::Sunken);
  panel->setGeometry(8, 8, 282, 248);
  auto* iconLabel = new QLabel(panel);
  // Passes both the normal and the double-resolution icon to platform::sharpPixmap.
  iconLabel->setPixmap(platform::sharpPixmap(assets::icon(), assets::icon2x()));
  iconLabel->setGeometry(12, 12, 49, 49);
  label(panel, "Tumblewick!", 76, 14, platform::sansFont(15));
  label(panel, "Version 1.0", 76, 38);
  auto* notice = new QLabel(
      "Copyright \u00A9 2026 Tumblewick! authors.\n\n"
      "This game is freeware: you may use it, copy it and pass it on to your friends, "
      "but you may not sell it or alter it. It comes with no warranty of any kind.\n\n"
      "Comments are welcome by e-mail.",
      panel);
  notice->setFont(platform::sansFont(12));
  // Word wrap inside the fixed 258 by 120 box keeps the notice within the panel; top alignment
  // keeps short text at the top rather than centred.
  notice->setWordWrap(true);
  notice->setGeometry(12, 72, 258, 120);
  notice->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label(panel, "E-mail: tumblewick@example.org", 12, 200);
  label(panel, "Home page: https://tumblewick.example.org", 12, 222);
  okButton = button(this, "OK", 111, 268);
  // As the default button, OK is pressed by Enter.
  okButton->setDefault(true);
  connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
}

namespace {

// The application's own colours with every role marked as set, so that a control inside the
// black charms dialog takes none of the dialog's white-on-black (the spin arrows are drawn in
// the window-text colour and would vanish).
QPalette applicationColours() {
  QPalette p = QApplication::palette();
  // Setting every bit of the resolve mask marks each role as set explicitly, so nothing is filled
  // in from a parent's palette when the control is given this palette.
  p.setResolveMask(~QPalette::ResolveMask(0));
  return p;
}

}  // namespace

// Paints the window black with white text, then lays out one row per charm: a bold label at y and
// its control at y + 18, with rows 52 pixels apart.
CharmsDialog::CharmsDialog(QWidget* parent) : QDialog(parent) {
  fixedClient(this, "Set your good-luck charms:", 261, 374);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::black);
  pal.setColor(QPalette::WindowText, Qt::white);
  setPalette(pal);
  // Has the window's background filled with the palette's black Window colour.
  setAutoFillBackground(true);
  // Each box is editable so a player can type a charm of their own. NoInsert keeps typed text out
  // of the list, so positions keep meaning the built-in entries. Application colours keep the box
  // from turning white on black.
  auto makeBox = [this](const QStringList& entries, int y) {
    auto* box = new QComboBox(this);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->addItems(entries);
    box->setGeometry(24, y, 213, 22);
    box->setPalette(applicationColours());
    return box;
  };
  // The labels fall at y = 12, 64, 116, 168, 220 and 272. The last control is at 290 and ends at
  // 312, above the buttons at 336.
  const int step = 52;
  int y = 12;
  label(this, "Color", 24, y, platform::sansFont(13, true));
  colourList = makeBox({"Money green", "Blue", "Red", "Yellow", "Orange", "Purple", "Hot Pink", ""}, y + 18);
  y += step;
  label(this, "Object", 24, y, platform::sansFont(13, true));
  objectList = makeBox({"Velmo Pressgrove sweat towel", "Rabbit's foot", "Rabbit's other foot", "Gold watch fob",
                        "Emerald pinky ring", "Bull's eye marble", "Shrunken head", "Silver toothpick",
                        "Diamond nose stud", "Lone Star belt buckle", "Rosary", "Good Conduct Medal",
                        "Bad Conduct Discharge", "Petosky stone", "Paper clip", "Ruby-encrusted snuffbox", "", "", ""},
                       y + 18);
  y += step;
  label(this, "Number", 24, y, platform::sansFont(13, true));
  numberField = new QSpinBox(this);
  // The number ranges from 0 to 100 and starts at 7; it is not one of the tracked positions.
  numberField->setRange(0, 100);
  numberField->setValue(7);
  numberField->setGeometry(24, y + 18, 60, 22);
  numberField->setPalette(applicationColours());
  y += step;
  label(this, "Garment", 24, y, platform::sansFont(13, true));
  garmentList = makeBox({"\"Mr. Lucky\" T-shirt",
                         "Cub's baseball cap",
                         "Leather jacket",
                         "Leather mini-skirt",
                         "Silk pajamas",
                         "Silk underwear",
                         "Silk sheet",
                         "Thong",
                         "Sweat socks",
                         "Knee socks",
                         "Wool socks",
                         "Argyle socks",
                         "Tennis shoes",
                         "Running shoes",
                         "Penny loafers",
                         "Flip-flops",
                         "Velvet jacket",
                         "Tweed jacket",
                         "Parka",
                         "Beaded vest",
                         "Moo-moo",
                         "Cowboy hat",
                         "Caftan"},
                        y + 18);
  y += step;
  label(this, "Saying", 24, y, platform::sansFont(13, true));
  sayingList = makeBox({"Daddy needs a new pair of shoes!", "Mama needs a new pair of shoes!", "Baby needs a bottle!",
                        "Daddy needs a bottle!", "I'm hot tonight!", "Help me, Velmo, help me!", "Roll'em and weep!",
                        "Hot-cha-cha-cha-cha!", "Come to papa!", "Come to mama!", "Tumblewick!", "", "", ""},
                       y + 18);
  y += step;
  label(this, "Nickname", 24, y, platform::sansFont(13, true));
  nicknameList =
      makeBox({"Mr. Lucky", "Ms. Lucky", "Dr. Lucky", "Captain Lucky", "The Luck Meister", "El Lucko", "", ""}, y + 18);
  // At first the lists show their first entry, and only the garment has it selected.
  for (QComboBox* box : {colourList, objectList, sayingList, nicknameList}) {
    const QString first = box->itemText(0);
    // The order matters: setCurrentIndex(-1) blanks the edit text, so the first entry's text is
    // written back afterwards as plain text, with no entry selected.
    box->setCurrentIndex(-1);
    box->setEditText(first);
  }
  // The garment is the only list shown with a real selection, which matches the 0 in slot 2 of
  // selected_'s initial value.
  garmentList->setCurrentIndex(0);
  // Slots 0 to 4 give the order that positions() reports: colour, object, garment, saying,
  // nickname.
  track(colourList, 0);
  track(objectList, 1);
  track(garmentList, 2);
  track(sayingList, 3);
  track(nicknameList, 4);
  okButton = button(this, "OK", 42, 336);
  okButton->setDefault(true);
  cancelButton = button(this, "Cancel", 144, 336);
  // The buttons get the application's colours too, or their text would be drawn white on the
  // normal button face.
  okButton->setPalette(applicationColours());
  cancelButton->setPalette(applicationColours());
  connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

// Picking an entry from the list stores its index in the slot, even when the same entry is picked
// again. textEdited fires only for the user's own typing, not for setEditText, so typing sets the
// slot to -1 and the constructor's initial text leaves selected_ unchanged. Picking from the list
// after typing sets the index again.
void CharmsDialog::track(QComboBox* box, int slot) {
  connect(box, &QComboBox::activated, this, [this, slot](int index) { selected_[slot] = index; });
  connect(box->lineEdit(), &QLineEdit::textEdited, this, [this, slot] { selected_[slot] = -1; });
}

StatisticsDialog::StatisticsDialog(QWidget* parent) : QDialog(parent) {
  fixedClient(this, "Statistics", 400, 299);
  QFont heading = platform::sansFont(13, true);
  heading.setUnderline(true);
  // Puts a label at (x, y + 2), which lines its text up with the field at (x + 112, y). The label
  // turns red when asked, and the field is returned.
  auto row = [this](const QString& text, int x, int y, bool red) {
    QLabel* l = label(this, text, x, y + 2);
    if (red) {
      QPalette p = l->palette();
      p.setColor(QPalette::WindowText, Qt::red);
      l->setPalette(p);
    }
    return readOnlyField(this, x + 112, y);
  };
  label(this, "Come Out Roll", 16, 10, heading);
  passWinsField = row("Rolled 7 or 11: ", 16, 32, false);
  passLossesField = row("Rolled craps: ", 16, 56, false);
  label(this, "Rolling for Point", 210, 10, heading);
  pointsMadeField = row("Made the point: ", 210, 32, false);
  crappedOutField = row("Crapped out:  ", 210, 56, false);
  label(this, "Frequencies", 16, 94, heading);
  totalRollsField = row("Total rolls: ", 16, 116, false);
  // Indexed by the total itself, so entries 0 and 1 are never read.
  const char* names[13] = {
      "",           "",           "2 rolled: ", "3 rolled: ",  "4 rolled: ",  "5 rolled: ", "6 rolled: ",
      "7 rolled: ", "8 rolled: ", "9 rolled:",  "10 rolled: ", "11 rolled: ", "12 rolled:"};
  for (int total = 2; total <= 12; ++total) {
    // The red totals are 2, 3, 7, 11 and 12.
    const bool red = total == 2 || total == 3 || total == 7 || total == 11 || total == 12;
    const bool left = total <= 6;
    // Totals 2 to 6 go in the left column under "Total rolls": 2 lands at 140 and 6 at 236. Totals
    // 7 to 12 go in the right column: 7 lands at 116 and 12 at 236. Both columns end on the same
    // line.
    const int y = left ? 116 + (total - 1) * 24 : 116 + (total - 7) * 24;
    rolledFields[total] = row(names[total], left ? 16 : 210, y, red);
    // Each field is named by its total, for example "rolled7", so findChild can find it.
    rolledFields[total]->setObjectName(QString("rolled%1").arg(total));
  }
  okButton = button(this, "OK", 162, 266);
  okButton->setDefault(true);
  connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
}

// Copies the game's counters as decimal text. rollCounts is indexed by total, as rolledFields is,
// so only 2 to 12 are read.
void StatisticsDialog::load(const GameState& s) {
  passWinsField->setText(QString::number(s.comeOutNaturals));
  passLossesField->setText(QString::number(s.comeOutCraps));
  pointsMadeField->setText(QString::number(s.pointsMade));
  crappedOutField->setText(QString::number(s.sevenOuts));
  totalRollsField->setText(QString::number(s.totalRolls));
  for (int total = 2; total <= 12; ++total) rolledFields[total]->setText(QString::number(s.rollCounts[total]));
}

// Unlike the other dialogs, this one can be resized and maximised, and its layout has no margins
// or spacing, so the text runs to the window's edges.
RulesDialog::RulesDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle("Rules and Directions for \"Tumblewick!\"");
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                 Qt::WindowMaximizeButtonHint);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  textArea = new QPlainTextEdit(this);
  textArea->setReadOnly(true);
  textArea->setFont(platform::serifFont(15));
  // With the scroll bar always shown, the width computed below, which counts one scroll bar,
  // matches what is on screen, and the text never rewraps when a bar appears.
  textArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Wrapping to the widget's width matters only when the window is narrower than the computed
  // column.
  textArea->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  textArea->setPlainText(rulesText());
  // The manual is set in lines of its own: the text area is as wide as its longest line, and a
  // window made wider (maximised, or by a tiling window manager) keeps it in the middle.
  const QFontMetrics metrics(textArea->font());
  int widest = 0;
  for (const QString& line : textArea->toPlainText().split('\n'))
    widest = std::max(widest, metrics.horizontalAdvance(line));
  // The column is the widest line in pixels, plus both document margins rounded up, both frame
  // widths, the scroll bar and one average character as slack. For example, a widest line of 600
  // with a margin of 4, a frame of 1, a bar of 15 and a character of 8 gives 600 + 8 + 2 + 15 + 8
  // = 633.
  const int column = widest + 2 * static_cast<int>(std::ceil(textArea->document()->documentMargin())) +
                     2 * textArea->frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, textArea) +
                     metrics.averageCharWidth();
  // Capping the width lets the equal stretches on either side of the row take any extra width,
  // which keeps the text area centred.
  textArea->setMaximumWidth(column);
  auto* row = new QHBoxLayout;
  row->setContentsMargins(0, 0, 0, 0);
  row->addStretch();
  row->addWidget(textArea, 1);
  row->addStretch();
  layout->addLayout(row, 1);
  auto* strip = new QFrame(this);
  strip->setFixedHeight(41);
  // The strip's layout positions OK, centring it between two stretches.
  okButton = button(strip, "OK", 0, 8);
  okButton->setFont(platform::sansFont(12, true));
  okButton->setDefault(true);
  auto* stripLayout = new QHBoxLayout(strip);
  stripLayout->addStretch();
  stripLayout->addWidget(okButton);
  stripLayout->addStretch();
  layout->addWidget(strip);
  connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
  // Ctrl+W closes the manual as a rejection, as the close button does.
  auto* closeKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_W), this);
  connect(closeKey, &QShortcut::activated, this, &QDialog::reject);

  // As tall as the screen comfortably allows: the manual is long, and a reader scrolls less.
  QSize size(column, kDesignHeight);
  // Uses the parent's screen, or the primary screen when there is no parent. With no screen at
  // all, the design size is kept.
  if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen()) {
    const QRect available = screen->availableGeometry();
    // The height is the larger of kDesignHeight and four fifths of the available height, then both
    // sides are bounded to the available area. An area 1000 high gives 800. An area 600 high gives
    // 543, since 480 is smaller than the design height. An area 500 high gives 500.
    size = QSize(column, std::max(kDesignHeight, available.height() * 4 / 5)).boundedTo(available.size());
  }
  resize(size);
}

NameDialog::NameDialog(QWidget* parent) : QDialog(parent) {
  fixedClient(this, "A Top 10 Score!", 384, 179);
  label(this, "Name: ", 24, 22, platform::sansFont(16));
  nameField = new QLineEdit(this);
  // Names are cut off at 15 characters.
  nameField->setMaxLength(15);
  nameField->setFont(platform::sansFont(16));
  nameField->setGeometry(90, 18, 200, 26);
  auto* text = new QLabel(
      "Congratulations!  You have earned a top ten score in the High Roller Shoot Out. To record your score "
      "in the Hall of Fame, type your name in the box above and then click the OK.",
      this);
  text->setWordWrap(true);
  text->setFont(platform::sansFont(12));
  text->setGeometry(24, 56, 336, 70);
  okButton = button(this, "OK", 108, 140);
  okButton->setDefault(true);
  cancelButton = button(this, "Cancel", 200, 140);
  connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
  // Focusing the dialog focuses the name field, so the player can type at once.
  setFocusProxy(nameField);
}

HallOfFameDialog::HallOfFameDialog(QWidget* parent) : QDialog(parent) {
  fixedClient(this, "The High Rollers HALL of FAME", 452, 338);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(128, 128, 128));
  setPalette(pal);
  setAutoFillBackground(true);
  // A monospaced font with no wrapping keeps the text's columns aligned; a long line scrolls
  // sideways instead of breaking.
  textArea = new QPlainTextEdit(this);
  textArea->setReadOnly(true);
  textArea->setFont(platform::monoFont(16, true));
  textArea->setGeometry(12, 12, 428, 272);
  textArea->setLineWrapMode(QPlainTextEdit::NoWrap);
  closeButton = button(this, "Close", 188, 300);
  closeButton->setDefault(true);
  connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);
}

// When readHall fails, the text area is left unchanged. Otherwise the lines are joined with
// newlines and shown even when the hall is not whole, and in that case the error names only the
// file's base name, not its full path.
bool HallOfFameDialog::load(const std::filesystem::path& file, std::string& error) {
  HallOfFame hall;
  if (!readHall(file, hall, error)) return false;
  QStringList lines;
  for (const auto& line : hallLines(hall)) lines << QString::fromStdString(line);
  textArea->setPlainText(lines.join('\n'));
  if (hallIsWhole(hall)) return true;
  error = damagedRecordsText(file.filename().string());
  return false;
}

BetPolicyDialog::BetPolicyDialog(QWidget* parent) : QDialog(parent) {
  fixedClient(this, "Set Betting Policy", 467, 507);
  auto* intro = new QLabel(
      "When \"Auto-bet\"  is checked on the Game Settings menu,  the program will automatically adjust your "
      "bets as directed below.",
      this);
  intro->setWordWrap(true);
  intro->setFont(platform::sansFont(13, true));
  intro->setGeometry(16, 12, 435, 40);
  // Adds the optional heading, a 1 to 9 multiplier spin box with its caption beside it, and a "Bet
  // Pass Line" check box beneath, all inside the given parent. The controls are stored under the
  // slot number, so load and choice can walk them in slot order.
  auto situation = [this](QWidget* parent, int slot, const QString& heading, int x, int y) {
    if (!heading.isEmpty()) label(parent, heading, x, y, platform::sansFont(13, true));
    auto* spin = new ClampSpinBox(1, 9, 1, parent);
    spin->setGeometry(x, y + 22, 44, 22);
    label(parent, "X the minimum bet", x + 52, y + 25);
    auto* check = new QCheckBox(" Bet \"Pass Line\"", parent);
    check->move(x, y + 52);
    check->adjustSize();
    spins[slot] = spin;
    checks[slot] = check;
  };
  auto* comeOut = new QGroupBox("Come Out Rolls Betting", this);
  comeOut->setGeometry(16, 60, 435, 110);
  // No heading here, since the group box's own title names the situation.
  situation(comeOut, kComeOut, "", 16, 10);
  auto* explain = new QLabel(
      "For a given situation, you can set the program to wager 1 - 9 times the current minimum bet.  Also, you "
      "can choose to bet the Pass Line or not in each situation.",
      comeOut);
  explain->setWordWrap(true);
  explain->setGeometry(200, 20, 220, 80);
  explain->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  auto* points = new QGroupBox("Point Rolls Betting", this);
  points->setGeometry(16, 182, 435, 280);
  const char* headings[] = {"Point of 4", "Point of 5", "Point of 6", "Point of 8", "Point of 9", "Point of 10"};
  for (int i = 0; i < 6; ++i) {
    const bool left = i < 3;
    // The first three points go in the left column at x 16 and the rest in the right column at
    // 232. Each column has rows at y 24, 108 and 192. This relies on the six point slots following
    // kPointOf4 consecutively, in the headings' order.
    situation(points, kPointOf4 + i, headings[i], left ? 16 : 232, 24 + (i % 3) * 84);
  }
  okButton = button(this, "OK", 146, 472);  // its handler belongs to the main window, which owns the game
  okButton->setDefault(true);
  cancelButton = button(this, "Cancel", 246, 472);
  connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

// A stored value below 10 is taken as the multiplier with Pass Line checked; a value of 10 or more
// shows v / 10 with the box unchecked. For example, 3 shows 3 and checked, while 30 shows 3 and
// unchecked.
void BetPolicyDialog::load(const GameState& s) {
  for (int i = 0; i < kPolicySlots; ++i) {
    const int v = s.betPolicy[i];
    spins[i]->setClamped(v < 10 ? v : v / 10);
    checks[i]->setChecked(v < 10);
  }
}

std::array<PolicyChoice, kPolicySlots> BetPolicyDialog::choice() const {
  std::array<PolicyChoice, kPolicySlots> c{};
  // Reads each slot's multiplier and check box back as they stand; turning them into stored values
  // is left to the game.
  for (int i = 0; i < kPolicySlots; ++i) c[i] = {spins[i]->clampedValue(), checks[i]->isChecked()};
  return c;
}

SettingsDialog::SettingsDialog(QWidget* parent) : QDialog(parent) {
  fixedClient(this, "Game Settings", 299, 234);
  label(this, "Minimum bet: ", 16, 19);
  // The tooltip notes that the minimum bet is also the betting increment.
  minBetField = new ClampSpinBox(10, 100, 10, this);
  minBetField->setGeometry(100, 16, 56, 22);
  minBetField->setToolTip("Also sets the betting increment");
  autoBetBox = new QCheckBox("Auto-betting", this);
  autoBetBox->setGeometry(16, 50, 120, 20);
  autoBetBox->setToolTip("Bets made according to your betting policy.");
  // This button is connected by the main window, which opens the policy dialog over this one.
  setPolicyButton = button(this, "Set Policy", 32, 74, 85, 25);
  extraShakeBox = new QCheckBox("Extra shake", this);
  extraShakeBox->setGeometry(16, 112, 120, 20);
  extraShakeBox->setToolTip("Give the dice an extra shake for luck");
  soundBox = new QCheckBox("Sound", this);
  soundBox->setGeometry(16, 140, 120, 20);
  auto* frame = new QGroupBox("Length of Shoot Out", this);
  frame->setGeometry(160, 50, 123, 118);
  // The group makes the four length buttons exclusive. None is checked until load sets one.
  auto* group = new QButtonGroup(this);
  length15 = new QRadioButton("15 rounds", frame);
  length30 = new QRadioButton("30 rounds", frame);
  length50 = new QRadioButton("50 rounds", frame);
  length99 = new QRadioButton("99 rounds", frame);
  // The buttons fall at y = 22, 44, 66 and 88 inside the frame.
  int y = 22;
  for (QRadioButton* rb : {length15, length30, length50, length99}) {
    rb->setGeometry(12, y, 100, 20);
    group->addButton(rb);
    y += 22;
  }
  okButton = button(this, "OK", 60, 196);
  okButton->setDefault(true);
  cancelButton = button(this, "Cancel", 164, 196);
  connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void SettingsDialog::load(const GameState& s) {
  // Extra shake shows as checked only when the game's shake count equals kExtraShakes.
  extraShakeBox->setChecked(s.shakes == kExtraShakes);
  autoBetBox->setChecked(s.autoBet);
  soundBox->setChecked(s.soundOn);
  minBetField->setClamped(s.minBet);
  switch (s.shootOutLength) {
    case 15: length15->setChecked(true); break;
    case 30: length30->setChecked(true); break;
    case 50: length50->setChecked(true); break;
    case 99: length99->setChecked(true); break;
    default: break;  // any other length leaves the buttons as they were
  }
}

SettingsChoice SettingsDialog::choice() const {
  SettingsChoice c;
  c.autoBet = autoBetBox->isChecked();
  c.minBet = minBetField->clampedValue();
  c.sound = soundBox->isChecked();
  c.extraShake = extraShakeBox->isChecked();
  // Gives 0 when no length button is checked, as happens after loading a length other than the
  // four offered.
  c.lengthChecked = length15->isChecked()   ? 15
                    : length30->isChecked() ? 30
                    : length50->isChecked() ? 50
                    : length99->isChecked() ? 99
                                            : 0;
  return c;
}

}  // namespace dice
