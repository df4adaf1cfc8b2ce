// The craps table window.
#include "ui/main_window.h"

#include "assets/assets.h"
#include "platform/dialogs.h"
#include "platform/pictures.h"
#include "platform/sound.h"
#include "ui/widgets.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QDateTime>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLocale>
#include <QTimer>

#include <ctime>
#include <unistd.h>

namespace dice {
namespace {

constexpr const char* kProgramTitle = "Tumblewick!";
constexpr int kClientWidth = 494;
constexpr int kClientHeight = 286;

QColor felt() { return QColor(0, 128, 0); }

void whiteText(QWidget* w) {
  QPalette p = w->palette();
  p.setColor(QPalette::WindowText, Qt::white);
  p.setColor(QPalette::ButtonText, Qt::white);
  w->setPalette(p);
}

QLabel* textAt(QWidget* parent, const QString& text, int x, int y, const QFont& font) {
  auto* l = new QLabel(text, parent);
  l->setFont(font);
  whiteText(l);
  l->move(x, y);
  l->adjustSize();
  return l;
}

QFrame* rule(QWidget* parent, int y) {
  auto* r = new QFrame(parent);
  r->setFrameShape(QFrame::HLine);
  r->setFrameShadow(QFrame::Sunken);
  r->setGeometry(0, y, 494, 2);
  return r;
}

std::uint32_t startSeed() {
  const auto pid = static_cast<std::uint32_t>(::getpid());
  const auto timeOfDay = static_cast<std::uint32_t>(QDateTime::currentDateTimeUtc().time().msecsSinceStartOfDay());
  timespec ts{};
  ::clock_gettime(CLOCK_MONOTONIC, &ts);
  const auto ticks = static_cast<std::uint32_t>(static_cast<std::uint64_t>(ts.tv_sec) * 1000u + ts.tv_nsec / 1000000);
  return SeedRandom(pid, timeOfDay, ticks);
}

}  // namespace

QString localeDateSeparator() {
  const QString format = QLocale::system().dateFormat(QLocale::ShortFormat);
  QString sep;
  bool seenField = false;
  for (QChar c : format) {
    if (c.isLetter()) {
      if (!sep.isEmpty()) break;
      seenField = true;
    } else if (seenField && c != '\'') {
      sep += c;
    }
  }
  return sep.trimmed().isEmpty() ? QStringLiteral("/") : sep.trimmed();
}

MainWindow::MainWindow(std::filesystem::path settingsFile, std::filesystem::path hallFile, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      AboutBox([this] { return new TAboutBox(this); }),
      CharmsDlg([this] { return new TCharmsDlg(this); }),
      StatsBox([this] { return new TStatsBox(this); }),
      DirectionsDlg([this] { return new TDirectionsDlg(this); }),
      GetNameDlg([this] { return new TGetNameDlg(this); }),
      ShowHallDlg([this] { return new TShowHallDlg(this); }),
      SettingsDlg([this] { return makeSettingsDlg(); }),
      BetPolicyDlg([this] { return makeBetPolicyDlg(); }),
      game_(*this, std::move(settingsFile), std::move(hallFile)) {
  setUpWindow();
  makePit();
  makeBankRoll();
  makeCommandButtons();
  connectControls();
  handler([this] { FormCreate(); });
  qApp->installEventFilter(this);
}

TSettingsDlg* MainWindow::makeSettingsDlg() {
  auto* d = new TSettingsDlg(this);
  connect(d->OKBtn, &QPushButton::clicked, this, &MainWindow::settingsOk);
  connect(d->btnSetPolicy, &QPushButton::clicked, this, &MainWindow::setPolicyClick);
  return d;
}

TBetPolicyDlg* MainWindow::makeBetPolicyDlg() {
  auto* d = new TBetPolicyDlg(this);
  connect(d->OKBtn, &QPushButton::clicked, this, [this, d] {
    game_.applyPolicy(d->choice());
    d->accept();
  });
  return d;
}

// The felt, the title line and the two rules across it.
void MainWindow::setUpWindow() {
  setWindowTitle("The Classic Game of Craps");
  page = new platform::CentredPage(this, QSize(kClientWidth, kClientHeight), felt());
  setFixedSize(kClientWidth, kClientHeight);

  statusLabel = textAt(page, kProgramTitle, 8, 16, sansFont(27, true));
  statusLabel->setMinimumWidth(470);
  rule(page, 49);
  rule(page, 264);
}

// The pit: the two dice, Roll 'em and the bet.
void MainWindow::makePit() {
  pitPanel = new QFrame(page);
  pitPanel->setFrameShape(QFrame::Panel);
  pitPanel->setFrameShadow(QFrame::Raised);
  pitPanel->setLineWidth(2);
  pitPanel->setGeometry(16, 72, 345, 145);
  textAt(pitPanel, "The Pit", 64, 8, sansFont(16));

  auto diePanel = [this](int x) {
    auto* panel = new QFrame(pitPanel);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    panel->setGeometry(x, 31, 50, 50);
    QPalette p = panel->palette();
    p.setColor(QPalette::Window, Qt::white);
    panel->setPalette(p);
    panel->setAutoFillBackground(true);
    auto* image = new QLabel(panel);
    image->setGeometry(2, 2, 46, 46);
    return std::pair{panel, image};
  };
  std::tie(leftDiePanel, leftDie) = diePanel(24);
  std::tie(rightDiePanel, rightDie) = diePanel(104);

  btnRollem = new QPushButton("Roll 'em", pitPanel);
  btnRollem->setGeometry(48, 96, 75, 25);

  betSpinnerFrame = new QFrame(pitPanel);  // made before the bet controls so it lies beneath them
  betSpinnerFrame->setFrameShape(QFrame::Box);
  betSpinnerFrame->setFrameShadow(QFrame::Sunken);
  betSpinnerFrame->setGeometry(200, 88, 81, 33);
  betSpinnerFrame->hide();

  lbYourBet = textAt(pitPanel, "Your Bet", 200, 8, sansFont(16));
  lbYourBet->setMinimumWidth(140);
  rbPass = new QRadioButton("Pass Line", pitPanel);
  rbDontPass = new QRadioButton("Don't Pass Line", pitPanel);
  for (auto [rb, y] : {std::pair{rbPass, 32}, std::pair{rbDontPass, 56}}) {
    rb->setFont(sansFont(13));
    whiteText(rb);
    rb->setGeometry(216, y, 125, 20);
  }
  rbPass->setChecked(true);
  ebBet = new QLineEdit(pitPanel);
  ebBet->setReadOnly(true);
  ebBet->setFocusPolicy(Qt::NoFocus);
  ebBet->setGeometry(216, 92, 41, 21);
  betSpinner = new SpinButton(pitPanel);
  betSpinner->setGeometry(256, 88, 20, 28);
}

void MainWindow::makeBankRoll() {
  ebBankRoll = new QLineEdit(page);
  ebBankRoll->setReadOnly(true);
  ebBankRoll->setFocusPolicy(Qt::NoFocus);
  ebBankRoll->setGeometry(216, 232, 41, 24);
  auto* bankLabel = textAt(page, "Your bank roll: $", 0, 236, sansFont(13, true));
  bankLabel->move(214 - bankLabel->width(), 236);
}

// The column of commands on the right, and the shoot-out's labels beneath it.
void MainWindow::makeCommandButtons() {
  int y = 72;
  auto hyper = [this, &y](const char* text) {
    auto* b = new HyperButton(text, page);
    b->setGeometry(392, y, 73, 25);
    y += 24;
    return b;
  };
  btnAbout = hyper("&About");
  btnCharms = hyper("&Charms");
  btnDirections = hyper("&Directions");
  btnSettings = hyper("S&ettings");
  btnShootOut = hyper("Shoot &Out");
  btnStats = hyper("&Stats");

  QFont shootOutFont = sansFont(15, true);
  shootOutFont.setUnderline(true);
  lbShootOut = textAt(page, "Shoot Out", 392, 224, shootOutFont);
  lbShootOut->hide();
  toGoLabel = textAt(page, "To go: ", 400, 248, sansFont(13));
  toGoLabel->setMinimumWidth(80);
  toGoLabel->hide();
}

void MainWindow::connectControls() {
  setTabOrder(btnRollem, rbPass);
  setTabOrder(rbPass, rbDontPass);
  setTabOrder(rbDontPass, betSpinner);

  connect(btnRollem, &QPushButton::clicked, this, &MainWindow::btnRollemClick);
  connect(btnAbout, &QAbstractButton::clicked, this, &MainWindow::btnAboutClick);
  connect(btnCharms, &QAbstractButton::clicked, this, &MainWindow::btnCharmsClick);
  connect(btnDirections, &QAbstractButton::clicked, this, &MainWindow::btnDirectionsClick);
  connect(btnSettings, &QAbstractButton::clicked, this, &MainWindow::btnSettingsClick);
  connect(btnShootOut, &QAbstractButton::clicked, this, &MainWindow::btnShootOutClick);
  connect(btnStats, &QAbstractButton::clicked, this, &MainWindow::btnStatsClick);
  connect(rbPass, &QRadioButton::clicked, this, [this] { game_.setPassLine(true); });
  connect(rbDontPass, &QRadioButton::clicked, this, [this] { game_.setPassLine(false); });
  connect(betSpinner, &SpinButton::upClick, this, [this] { handler([this] { game_.raiseBet(); }); });
  connect(betSpinner, &SpinButton::downClick, this, [this] { handler([this] { game_.lowerBet(); }); });
  connect(betSpinner, &SpinButton::entered, betSpinnerFrame, &QWidget::show);
  connect(betSpinner, &SpinButton::exited, betSpinnerFrame, &QWidget::hide);
}

void MainWindow::FormCreate() {
  const std::uint32_t seed = startSeed();
  for (int n = 1; n <= 6; ++n) faces_[n] = platform::sharpPixmap(assets::dieFace(n), assets::dieFace2x(n));
  game_.startUp(seed);
}

MainWindow::~MainWindow() { qApp->removeEventFilter(this); }

template <typename F>
void MainWindow::handler(F&& f) {
  ++depth_;
  f();
  --depth_;
  if (depth_ == 0 && closeRequested_ && !closing_) {
    closing_ = true;
    close();
  }
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (!closing_ && (depth_ > 0 || game_.throwing())) {
    // Closing from inside a handler waits until the handler has returned.
    closeRequested_ = true;
    event->ignore();
    return;
  }
  closing_ = true;
  event->accept();
}

void MainWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!shownOnce_) {
    shownOnce_ = true;
    // Roll 'em takes the keys from the start, so it shows its focus frame from the start too,
    // not only once Tab has been pressed.
    setAttribute(Qt::WA_KeyboardFocusChange);
    FormActivate();
  }
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
  auto* widget = static_cast<QWidget*>(watched);
  if (widget->window() != this || QApplication::activeModalWidget() != nullptr) return false;
  // A key event passes the filter once for each widget it propagates to, all within one
  // dispatch; take it at the first and forget it once the dispatch is over.
  if (event == lastKey_) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  if (key->text().isEmpty() || key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) return false;
  lastKey_ = event;
  FormKeyPress(key->text().at(0));
  QTimer::singleShot(0, this, [this] { lastKey_ = nullptr; });
  // The focused control sees the key too. A focused push button takes Enter as a press, as
  // it does a space; Qt buttons outside a dialog would ignore it.
  const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
  if (enter && QApplication::focusWidget() == btnRollem && btnRollem->isEnabled() && !closeRequested_) {
    btnRollem->click();
    return true;
  }
  return false;
}

int MainWindow::runModal(QDialog* dialog) {
  const int result = dialog->exec();
  afterModal();
  return result;
}

void MainWindow::afterModal() {
  // The main window is active again once no other dialog of ours is open.
  if (QApplication::activeModalWidget() == nullptr && !closing_) FormActivate();
}

void MainWindow::FormActivate() { game_.newIdleFaces(); }

void MainWindow::FormKeyPress(QChar key) {
  handler([this, key] {
    switch (key.toUpper().unicode()) {
      case 'A': runModal(AboutBox); break;
      case 'C':
        game_.state().charmValue = 0;
        if (runModal(CharmsDlg) == QDialog::Accepted) game_.state().charmValue = charmValueFor(CharmsDlg->positions());
        break;
      case 'D': btnDirectionsClick(); break;
      case 'E':
        SettingsDlg->FormActivate(game_.state());
        runModal(SettingsDlg);
        break;
      case 'H': showHallOfFame(); break;
      case 'O': game_.shootOutCommand(); break;
      case 'Q':
        if (confirm("Are you sure you want to quit?") == Answer::Yes) closeWindow();
        break;
      case 'S': btnStatsClick(); break;
      default: break;
    }
    game_.RefreshBetMode();
    focusRoll();
  });
}

void MainWindow::btnRollemClick() {
  handler([this] { game_.btnRollemClick(); });
}

void MainWindow::btnAboutClick() {
  handler([this] {
    runModal(AboutBox);
    focusRoll();
  });
}

void MainWindow::btnCharmsClick() {
  handler([this] {
    game_.state().charmValue = 0;
    if (runModal(CharmsDlg) == QDialog::Accepted) game_.state().charmValue = charmValueFor(CharmsDlg->positions());
    game_.applyCharm();
    focusRoll();
  });
}

void MainWindow::btnDirectionsClick() {
  handler([this] {
    runModal(DirectionsDlg);
    focusRoll();
  });
}

void MainWindow::btnSettingsClick() {
  handler([this] {
    SettingsDlg->FormActivate(game_.state());
    runModal(SettingsDlg);
    focusRoll();
    game_.RefreshBetMode();
  });
}

void MainWindow::settingsOk() {
  game_.applySettings(SettingsDlg->choice());
  SettingsDlg->accept();
}

void MainWindow::setPolicyClick() {
  BetPolicyDlg->FormActivate(game_.state());
  BetPolicyDlg->exec();
  SettingsDlg->OKBtn->setFocus();
}

void MainWindow::btnShootOutClick() {
  handler([this] { game_.shootOutCommand(); });
}

void MainWindow::btnStatsClick() {
  handler([this] {
    StatsBox->FormActivate(game_.state());
    runModal(StatsBox);
    focusRoll();
  });
}

void MainWindow::showHallOfFame() {
  std::string error;
  if (!ShowHallDlg->FormActivate(game_.hallFile(), error)) message(error);
  runModal(ShowHallDlg);
}

// ---- GameView

void MainWindow::showStatus(const std::string& text) { statusLabel->setText(QString::fromStdString(text)); }

void MainWindow::repaintStatus() { statusLabel->repaint(); }

void MainWindow::soundAlert(Alert alert) {
  switch (alert) {
    case Alert::Error: platform::sound::playMemory(assets::alertError()); break;
    case Alert::Exclamation: platform::sound::playMemory(assets::alertExclamation()); break;
    case Alert::Beep: platform::sound::playMemory(assets::alertDefault()); break;
  }
}

void MainWindow::playDiceSound() { platform::sound::playMemory(assets::diceRoll()); }

void MainWindow::showDice(int left, int right) {
  leftDie->setPixmap(faces_[static_cast<std::size_t>(left)]);
  rightDie->setPixmap(faces_[static_cast<std::size_t>(right)]);
  leftDiePanel->repaint();
  rightDiePanel->repaint();
}

void MainWindow::pause(int milliseconds) {
  // Paint and timer events go on; keys and clicks wait in the queue until the throw is over.
  QEventLoop loop;
  QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
  loop.exec(QEventLoop::ExcludeUserInputEvents);
}

void MainWindow::showBetAmount(std::int32_t amount) {
  ebBet->setText(QString::number(amount));
  ebBet->repaint();
}

void MainWindow::showBankRoll(std::int32_t amount) { ebBankRoll->setText(QString::number(amount)); }

void MainWindow::showSide(bool passLine) { (passLine ? rbPass : rbDontPass)->setChecked(true); }

void MainWindow::showBetCaption(const std::string& caption) { lbYourBet->setText(QString::fromStdString(caption)); }

void MainWindow::setTitle(const std::string& title) { setWindowTitle(QString::fromStdString(title)); }

void MainWindow::setRollEnabled(bool enabled) { btnRollem->setEnabled(enabled); }

void MainWindow::focusRoll() { btnRollem->setFocus(Qt::OtherFocusReason); }

void MainWindow::showShootOutLabels(bool visible) {
  lbShootOut->setVisible(visible);
  toGoLabel->setVisible(visible);
  toGoLabel->setToolTip(visible ? "Rolls are updated after a bet is won or lost." : QString());
}

void MainWindow::showToGo(const std::string& text) {
  toGoLabel->setText(QString::fromStdString(text));
  toGoLabel->repaint();
}

void MainWindow::setShootOutCaption(const std::string& caption) {
  btnShootOut->setText(QString::fromStdString(caption));
}

void MainWindow::message(const std::string& text) {
  QWidget* parent = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : this;
  platform::messageBox(parent, QString::fromStdString(text), kProgramTitle, platform::MsgIcon::None,
                       platform::MsgButtons::Ok);
  afterModal();
}

Answer MainWindow::confirm(const std::string& text) {
  const auto answer = platform::messageBox(this, QString::fromStdString(text), "Confirm", platform::MsgIcon::Question,
                                           platform::MsgButtons::YesNoCancel);
  afterModal();
  return answer == platform::MsgAnswer::Yes  ? Answer::Yes
         : answer == platform::MsgAnswer::No ? Answer::No
                                             : Answer::Cancel;
}

std::optional<std::string> MainWindow::askName() {
  GetNameDlg->ebName->setFocus();
  GetNameDlg->ebName->selectAll();
  if (runModal(GetNameDlg) != QDialog::Accepted) return std::nullopt;
  return GetNameDlg->ebName->text().toStdString();
}

void MainWindow::showHall() { showHallOfFame(); }

void MainWindow::repaintWindow() { repaint(); }

void MainWindow::closeWindow() {
  closeRequested_ = true;
  if (depth_ == 0) QTimer::singleShot(0, this, [this] { handler([] {}); });
}

std::string MainWindow::todayText() {
  const QDate today = QDate::currentDate();
  return formatHallDate(today.year(), today.month(), today.day(), localeDateSeparator().toStdString());
}

}  // namespace dice
