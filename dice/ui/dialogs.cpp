// The dialogs: About, charms, statistics, rules, name, hall of fame, settings and policy.
#include "ui/dialogs.h"

#include "assets/assets.h"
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

void fixedClient(QDialog* d, const QString& title, int w, int h) {
  d->setWindowTitle(title);
  d->setFixedSize(w, h);
  d->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
}

QLabel* label(QWidget* parent, const QString& text, int x, int y, const QFont& font = sansFont(12)) {
  auto* l = new QLabel(text, parent);
  l->setFont(font);
  l->move(x, y);
  l->adjustSize();
  return l;
}

QPushButton* button(QWidget* parent, const QString& text, int x, int y, int w = 75, int h = 25) {
  auto* b = new QPushButton(text, parent);
  b->setGeometry(x, y, w, h);
  return b;
}

QLineEdit* readOnlyField(QWidget* parent, int x, int y, int w = 49) {
  auto* e = new QLineEdit(parent);
  e->setReadOnly(true);
  e->setGeometry(x, y, w, 20);
  e->setAlignment(Qt::AlignRight);
  e->setFocusPolicy(Qt::NoFocus);
  return e;
}

}  // namespace

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent) {
  fixedClient(this, "About", 298, 303);
  auto* panel = new QFrame(this);
  panel->setFrameShape(QFrame::Panel);
  panel->setFrameShadow(QFrame::Sunken);
  panel->setGeometry(8, 8, 282, 248);
  auto* iconLabel = new QLabel(panel);
  iconLabel->setPixmap(platform::sharpPixmap(assets::icon(), assets::icon2x()));
  iconLabel->setGeometry(12, 12, 49, 49);
  label(panel, "Tumblewick!", 76, 14, sansFont(15));
  label(panel, "Version 1.0", 76, 38);
  auto* notice = new QLabel(
      "Copyright \u00A9 2026 Tumblewick! authors.\n\n"
      "This game is freeware: you may use it, copy it and pass it on to your friends, "
      "but you may not sell it or alter it. It comes with no warranty of any kind.\n\n"
      "Comments are welcome by e-mail.",
      panel);
  notice->setFont(sansFont(12));
  notice->setWordWrap(true);
  notice->setGeometry(12, 72, 258, 120);
  notice->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label(panel, "E-mail: tumblewick@example.org", 12, 200);
  label(panel, "Home page: https://tumblewick.example.org", 12, 222);
  OKBtn = button(this, "OK", 111, 268);
  OKBtn->setDefault(true);
  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
}

namespace {

// The application's own colours with every role marked as set, so that a control inside the
// black charms dialog takes none of the dialog's white-on-black (the spin arrows are drawn in
// the window-text colour and would vanish).
QPalette applicationColours() {
  QPalette p = QApplication::palette();
  p.setResolveMask(~QPalette::ResolveMask(0));
  return p;
}

}  // namespace

TCharmsDlg::TCharmsDlg(QWidget* parent) : QDialog(parent) {
  fixedClient(this, "Set your good-luck charms:", 261, 374);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::black);
  pal.setColor(QPalette::WindowText, Qt::white);
  setPalette(pal);
  setAutoFillBackground(true);
  auto makeBox = [this](const QStringList& entries, int y) {
    auto* box = new QComboBox(this);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->addItems(entries);
    box->setGeometry(24, y, 213, 22);
    box->setPalette(applicationColours());
    return box;
  };
  const int step = 52;
  int y = 12;
  label(this, "Color", 24, y, sansFont(13, true));
  cbColor = makeBox({"Money green", "Blue", "Red", "Yellow", "Orange", "Purple", "Hot Pink", ""}, y + 18);
  y += step;
  label(this, "Object", 24, y, sansFont(13, true));
  cbObject = makeBox({"Velmo Pressgrove sweat towel", "Rabbit's foot", "Rabbit's other foot", "Gold watch fob",
                      "Emerald pinky ring", "Bull's eye marble", "Shrunken head", "Silver toothpick",
                      "Diamond nose stud", "Lone Star belt buckle", "Rosary", "Good Conduct Medal",
                      "Bad Conduct Discharge", "Petosky stone", "Paper clip", "Ruby-encrusted snuffbox", "", "", ""},
                     y + 18);
  y += step;
  label(this, "Number", 24, y, sansFont(13, true));
  seNumber = new QSpinBox(this);
  seNumber->setRange(0, 100);
  seNumber->setValue(7);
  seNumber->setGeometry(24, y + 18, 60, 22);
  seNumber->setPalette(applicationColours());
  y += step;
  label(this, "Garment", 24, y, sansFont(13, true));
  cbGarment = makeBox({"\"Mr. Lucky\" T-shirt",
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
  label(this, "Saying", 24, y, sansFont(13, true));
  cbSaying = makeBox({"Daddy needs a new pair of shoes!", "Mama needs a new pair of shoes!", "Baby needs a bottle!",
                      "Daddy needs a bottle!", "I'm hot tonight!", "Help me, Velmo, help me!", "Roll'em and weep!",
                      "Hot-cha-cha-cha-cha!", "Come to papa!", "Come to mama!", "Tumblewick!", "", "", ""},
                     y + 18);
  y += step;
  label(this, "Nickname", 24, y, sansFont(13, true));
  cbNickName =
      makeBox({"Mr. Lucky", "Ms. Lucky", "Dr. Lucky", "Captain Lucky", "The Luck Meister", "El Lucko", "", ""}, y + 18);
  // At first the lists show their first entry, and only the garment has it selected.
  for (QComboBox* box : {cbColor, cbObject, cbSaying, cbNickName}) {
    const QString first = box->itemText(0);
    box->setCurrentIndex(-1);
    box->setEditText(first);
  }
  cbGarment->setCurrentIndex(0);
  track(cbColor, 0);
  track(cbObject, 1);
  track(cbGarment, 2);
  track(cbSaying, 3);
  track(cbNickName, 4);
  OKBtn = button(this, "OK", 42, 336);
  OKBtn->setDefault(true);
  CancelBtn = button(this, "Cancel", 144, 336);
  OKBtn->setPalette(applicationColours());
  CancelBtn->setPalette(applicationColours());
  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TCharmsDlg::track(QComboBox* box, int slot) {
  connect(box, &QComboBox::activated, this, [this, slot](int index) { selected_[slot] = index; });
  connect(box->lineEdit(), &QLineEdit::textEdited, this, [this, slot] { selected_[slot] = -1; });
}

TStatsBox::TStatsBox(QWidget* parent) : QDialog(parent) {
  fixedClient(this, "Statistics", 400, 299);
  QFont heading = sansFont(13, true);
  heading.setUnderline(true);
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
  ebPassWins = row("Rolled 7 or 11: ", 16, 32, false);
  ebPassLosses = row("Rolled craps: ", 16, 56, false);
  label(this, "Rolling for Point", 210, 10, heading);
  ebMadePt = row("Made the point: ", 210, 32, false);
  ebCrappedOut = row("Crapped out:  ", 210, 56, false);
  label(this, "Frequencies", 16, 94, heading);
  ebTotalRolls = row("Total rolls: ", 16, 116, false);
  const char* names[13] = {
      "",           "",           "2 rolled: ", "3 rolled: ",  "4 rolled: ",  "5 rolled: ", "6 rolled: ",
      "7 rolled: ", "8 rolled: ", "9 rolled:",  "10 rolled: ", "11 rolled: ", "12 rolled:"};
  for (int total = 2; total <= 12; ++total) {
    const bool red = total == 2 || total == 3 || total == 7 || total == 11 || total == 12;
    const bool left = total <= 6;
    const int y = left ? 116 + (total - 1) * 24 : 116 + (total - 7) * 24;
    ebRolled[total] = row(names[total], left ? 16 : 210, y, red);
    ebRolled[total]->setObjectName(QString("eb%1rolled").arg(total));
  }
  OKBtn = button(this, "OK", 162, 266);
  OKBtn->setDefault(true);
  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
}

void TStatsBox::FormActivate(const GameState& s) {
  ebPassWins->setText(QString::number(s.comeOutNaturals));
  ebPassLosses->setText(QString::number(s.comeOutCraps));
  ebMadePt->setText(QString::number(s.pointsMade));
  ebCrappedOut->setText(QString::number(s.sevenOuts));
  ebTotalRolls->setText(QString::number(s.totalRolls));
  for (int total = 2; total <= 12; ++total) ebRolled[total]->setText(QString::number(s.rollCounts[total]));
}

TDirectionsDlg::TDirectionsDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle("Rules and Directions for \"Tumblewick!\"");
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                 Qt::WindowMaximizeButtonHint);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  memo = new QPlainTextEdit(this);
  memo->setReadOnly(true);
  memo->setFont(serifFont(15));
  memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  memo->setPlainText(rulesText());
  // The manual is set in lines of its own: the text area is as wide as its longest line, and a
  // window made wider (maximised, or by a tiling window manager) keeps it in the middle.
  const QFontMetrics metrics(memo->font());
  int widest = 0;
  for (const QString& line : memo->toPlainText().split('\n'))
    widest = std::max(widest, metrics.horizontalAdvance(line));
  const int column = widest + 2 * static_cast<int>(std::ceil(memo->document()->documentMargin())) +
                     2 * memo->frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, memo) +
                     metrics.averageCharWidth();
  memo->setMaximumWidth(column);
  auto* row = new QHBoxLayout;
  row->setContentsMargins(0, 0, 0, 0);
  row->addStretch();
  row->addWidget(memo, 1);
  row->addStretch();
  layout->addLayout(row, 1);
  auto* strip = new QFrame(this);
  strip->setFixedHeight(41);
  OKBtn = button(strip, "OK", 0, 8);
  OKBtn->setFont(sansFont(12, true));
  OKBtn->setDefault(true);
  auto* stripLayout = new QHBoxLayout(strip);
  stripLayout->addStretch();
  stripLayout->addWidget(OKBtn);
  stripLayout->addStretch();
  layout->addWidget(strip);
  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  auto* closeKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_W), this);
  connect(closeKey, &QShortcut::activated, this, &QDialog::reject);

  // As tall as the screen comfortably allows: the manual is long, and a reader scrolls less.
  QSize size(column, kDesignHeight);
  if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen()) {
    const QRect available = screen->availableGeometry();
    size = QSize(column, std::max(kDesignHeight, available.height() * 4 / 5)).boundedTo(available.size());
  }
  resize(size);
}

TGetNameDlg::TGetNameDlg(QWidget* parent) : QDialog(parent) {
  fixedClient(this, "A Top 10 Score!", 384, 179);
  label(this, "Name: ", 24, 22, sansFont(16));
  ebName = new QLineEdit(this);
  ebName->setMaxLength(15);
  ebName->setFont(sansFont(16));
  ebName->setGeometry(90, 18, 200, 26);
  auto* text = new QLabel(
      "Congratulations!  You have earned a top ten score in the High Roller Shoot Out. To record your score "
      "in the Hall of Fame, type your name in the box above and then click the OK.",
      this);
  text->setWordWrap(true);
  text->setFont(sansFont(12));
  text->setGeometry(24, 56, 336, 70);
  OKBtn = button(this, "OK", 108, 140);
  OKBtn->setDefault(true);
  CancelBtn = button(this, "Cancel", 200, 140);
  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  setFocusProxy(ebName);
}

TShowHallDlg::TShowHallDlg(QWidget* parent) : QDialog(parent) {
  fixedClient(this, "The High Rollers HALL of FAME", 452, 338);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(128, 128, 128));
  setPalette(pal);
  setAutoFillBackground(true);
  memo = new QPlainTextEdit(this);
  memo->setReadOnly(true);
  memo->setFont(monoFont(16, true));
  memo->setGeometry(12, 12, 428, 272);
  memo->setLineWrapMode(QPlainTextEdit::NoWrap);
  CloseBtn = button(this, "Close", 188, 300);
  CloseBtn->setDefault(true);
  connect(CloseBtn, &QPushButton::clicked, this, &QDialog::accept);
}

bool TShowHallDlg::FormActivate(const std::filesystem::path& file, std::string& error) {
  HallOfFame hall;
  if (!readHall(file, hall, error)) return false;
  QStringList lines;
  for (const auto& line : hallLines(hall)) lines << QString::fromStdString(line);
  memo->setPlainText(lines.join('\n'));
  if (hallIsWhole(hall)) return true;
  error = damagedRecordsText(file.filename().string());
  return false;
}

TBetPolicyDlg::TBetPolicyDlg(QWidget* parent) : QDialog(parent) {
  fixedClient(this, "Set Betting Policy", 467, 507);
  auto* intro = new QLabel(
      "When \"Auto-bet\"  is checked on the Game Settings menu,  the program will automatically adjust your "
      "bets as directed below.",
      this);
  intro->setWordWrap(true);
  intro->setFont(sansFont(13, true));
  intro->setGeometry(16, 12, 435, 40);
  auto situation = [this](QWidget* parent, int slot, const QString& heading, int x, int y) {
    if (!heading.isEmpty()) label(parent, heading, x, y, sansFont(13, true));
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
    situation(points, kPointOf4 + i, headings[i], left ? 16 : 232, 24 + (i % 3) * 84);
  }
  OKBtn = button(this, "OK", 146, 472);  // its handler belongs to the main window, which owns the game
  OKBtn->setDefault(true);
  CancelBtn = button(this, "Cancel", 246, 472);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TBetPolicyDlg::FormActivate(const GameState& s) {
  for (int i = 0; i < kPolicySlots; ++i) {
    const int v = s.betPolicy[i];
    spins[i]->setClamped(v < 10 ? v : v / 10);
    checks[i]->setChecked(v < 10);
  }
}

std::array<PolicyChoice, kPolicySlots> TBetPolicyDlg::choice() const {
  std::array<PolicyChoice, kPolicySlots> c{};
  for (int i = 0; i < kPolicySlots; ++i) c[i] = {spins[i]->clampedValue(), checks[i]->isChecked()};
  return c;
}

TSettingsDlg::TSettingsDlg(QWidget* parent) : QDialog(parent) {
  fixedClient(this, "Game Settings", 299, 234);
  label(this, "Minimum bet: ", 16, 19);
  spinMinBet = new ClampSpinBox(10, 100, 10, this);
  spinMinBet->setGeometry(100, 16, 56, 22);
  spinMinBet->setToolTip("Also sets the betting increment");
  cbAutoBet = new QCheckBox("Auto-betting", this);
  cbAutoBet->setGeometry(16, 50, 120, 20);
  cbAutoBet->setToolTip("Bets made according to your betting policy.");
  btnSetPolicy = button(this, "Set Policy", 32, 74, 85, 25);
  cbExtraShake = new QCheckBox("Extra shake", this);
  cbExtraShake->setGeometry(16, 112, 120, 20);
  cbExtraShake->setToolTip("Give the dice an extra shake for luck");
  cbSound = new QCheckBox("Sound", this);
  cbSound->setGeometry(16, 140, 120, 20);
  auto* frame = new QGroupBox("Length of Shoot Out", this);
  frame->setGeometry(160, 50, 123, 118);
  auto* group = new QButtonGroup(this);
  rb15 = new QRadioButton("15 rounds", frame);
  rb30 = new QRadioButton("30 rounds", frame);
  rb50 = new QRadioButton("50 rounds", frame);
  rb99 = new QRadioButton("99 rounds", frame);
  int y = 22;
  for (QRadioButton* rb : {rb15, rb30, rb50, rb99}) {
    rb->setGeometry(12, y, 100, 20);
    group->addButton(rb);
    y += 22;
  }
  OKBtn = button(this, "OK", 60, 196);
  OKBtn->setDefault(true);
  CancelBtn = button(this, "Cancel", 164, 196);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TSettingsDlg::FormActivate(const GameState& s) {
  cbExtraShake->setChecked(s.shakes == kExtraShakes);
  cbAutoBet->setChecked(s.autoBet);
  cbSound->setChecked(s.soundOn);
  spinMinBet->setClamped(s.minBet);
  switch (s.shootOutLength) {
    case 15: rb15->setChecked(true); break;
    case 30: rb30->setChecked(true); break;
    case 50: rb50->setChecked(true); break;
    case 99: rb99->setChecked(true); break;
    default: break;  // any other length leaves the buttons as they were
  }
}

SettingsChoice TSettingsDlg::choice() const {
  SettingsChoice c;
  c.autoBet = cbAutoBet->isChecked();
  c.minBet = spinMinBet->clampedValue();
  c.sound = cbSound->isChecked();
  c.extraShake = cbExtraShake->isChecked();
  c.lengthChecked = rb15->isChecked()   ? 15
                    : rb30->isChecked() ? 30
                    : rb50->isChecked() ? 50
                    : rb99->isChecked() ? 99
                                        : 0;
  return c;
}

}  // namespace dice
