// The craps table window.
#include "ui/main_window.h"

#include "assets/assets.h"
#include "platform/dialogs.h"
#include "platform/fonts.h"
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
// The window's fixed client size; the rules drawn across the felt use the same 494-pixel width.
constexpr int kClientWidth = 494;
constexpr int kClientHeight = 286;

QColor felt() { return QColor(0, 128, 0); }

// Sets both WindowText and ButtonText to white, so labels and radio buttons can be read on the
// green felt.
void whiteText(QWidget* w) {
  QPalette p = w->palette();
  p.setColor(QPalette::WindowText, Qt::white);
  p.setColor(QPalette::ButtonText, Qt::white);
  w->setPalette(p);
}

// Works as the dialogs' label helper does, but draws the text in white.
QLabel* textAt(QWidget* parent, const QString& text, int x, int y, const QFont& font) {
  auto* l = new QLabel(text, parent);
  l->setFont(font);
  whiteText(l);
  l->move(x, y);
  l->adjustSize();
  return l;
}

// A sunken horizontal line across the full width of the window at height y.
QFrame* rule(QWidget* parent, int y) {
  auto* r = new QFrame(parent);
  r->setFrameShape(QFrame::HLine);
  r->setFrameShadow(QFrame::Sunken);
  r->setGeometry(0, y, 494, 2);
  return r;
}

// Combines the process id, the milliseconds since UTC midnight and a monotonic millisecond count,
// each cut to 32 bits, through SeedRandom. Two copies started in the same millisecond still differ
// by process id. The tick count is computed in 64 bits before it is truncated.
std::uint32_t startSeed() {
  const auto pid = static_cast<std::uint32_t>(::getpid());
  const auto timeOfDay = static_cast<std::uint32_t>(QDateTime::currentDateTimeUtc().time().msecsSinceStartOfDay());
  timespec ts{};
  ::clock_gettime(CLOCK_MONOTONIC, &ts);
  const auto ticks = static_cast<std::uint32_t>(static_cast<std::uint64_t>(ts.tv_sec) * 1000u + ts.tv_nsec / 1000000);
  return SeedRandom(pid, timeOfDay, ticks);
}

}  // namespace

// Finds the first run of non-letter characters that follows a letter in the locale's short date
// format, skipping quote marks. "dd.MM.yyyy" gives ".", and "yyyy-MM-dd" gives "-". "d MMM yyyy"
// collects only a space, which trims to empty, so "/" is returned.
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

// Each dialog member gets a lambda that builds that dialog with this window as parent. The game is
// given this window as its view, along with the two file paths.
MainWindow::MainWindow(std::filesystem::path settingsFile, std::filesystem::path hallFile, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      aboutDialog([this] { return new AboutDialog(this); }),
      charmsDialog([this] { return new CharmsDialog(this); }),
      statisticsDialog([this] { return new StatisticsDialog(this); }),
      rulesDialog([this] { return new RulesDialog(this); }),
      nameDialog([this] { return new NameDialog(this); }),
      hallOfFameDialog([this] { return new HallOfFameDialog(this); }),
      settingsDialog([this] { return makeSettingsDialog(); }),
      betPolicyDialog([this] { return makeBetPolicyDialog(); }),
      game_(*this, std::move(settingsFile), std::move(hallFile)) {
  setUpWindow();
  makePit();
  makeBankRoll();
  makeCommandButtons();
  connectControls();
  // Start-up runs inside handler, so a close asked for while it runs waits until it has finished.
  handler([this] { startUp(); });
  // An application-wide filter lets eventFilter see key presses aimed at any child widget; the
  // destructor removes it.
  qApp->installEventFilter(this);
}

SettingsDialog* MainWindow::makeSettingsDialog() {
  auto* d = new SettingsDialog(this);
  // The settings dialog does not connect its own OK button, so without this connection OK would do
  // nothing. settingsOk applies the choice and then accepts.
  connect(d->okButton, &QPushButton::clicked, this, &MainWindow::settingsOk);
  connect(d->setPolicyButton, &QPushButton::clicked, this, &MainWindow::setPolicyClick);
  return d;
}

BetPolicyDialog* MainWindow::makeBetPolicyDialog() {
  auto* d = new BetPolicyDialog(this);
  // Applies the policy to the game before closing the dialog, so the settings dialog behind it
  // sees the new values.
  connect(d->okButton, &QPushButton::clicked, this, [this, d] {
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

  // The status line starts out showing the program's title. Its minimum width keeps longer status
  // texts from being clipped at the width adjustSize gave the title.
  statusLabel = textAt(page, kProgramTitle, 8, 16, platform::sansFont(27, true));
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
  textAt(pitPanel, "The Pit", 64, 8, platform::sansFont(16));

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
  // Each die is a white, sunken panel holding a 46 by 46 label that shows the face picture.
  std::tie(leftDiePanel, leftDie) = diePanel(24);
  std::tie(rightDiePanel, rightDie) = diePanel(104);

  rollButton = new QPushButton("Roll 'em", pitPanel);
  rollButton->setGeometry(48, 96, 75, 25);

  betSpinnerFrame = new QFrame(pitPanel);  // made before the bet controls so it lies beneath them
  betSpinnerFrame->setFrameShape(QFrame::Box);
  betSpinnerFrame->setFrameShadow(QFrame::Sunken);
  betSpinnerFrame->setGeometry(200, 88, 81, 33);
  // The frame is shown only while the pointer is over the spinner; see connectControls.
  betSpinnerFrame->hide();

  betCaption = textAt(pitPanel, "Your Bet", 200, 8, platform::sansFont(16));
  betCaption->setMinimumWidth(140);
  passLineButton = new QRadioButton("Pass Line", pitPanel);
  dontPassButton = new QRadioButton("Don't Pass Line", pitPanel);
  for (auto [rb, y] : {std::pair{passLineButton, 32}, std::pair{dontPassButton, 56}}) {
    rb->setFont(platform::sansFont(13));
    whiteText(rb);
    rb->setGeometry(216, y, 125, 20);
  }
  // The pass line side is checked at the start.
  passLineButton->setChecked(true);
  betField = new QLineEdit(pitPanel);
  betField->setReadOnly(true);
  betField->setFocusPolicy(Qt::NoFocus);
  betField->setGeometry(216, 92, 41, 21);
  betSpinner = new SpinButton(pitPanel);
  betSpinner->setGeometry(256, 88, 20, 28);
}

void MainWindow::makeBankRoll() {
  bankRollField = new QLineEdit(page);
  bankRollField->setReadOnly(true);
  bankRollField->setFocusPolicy(Qt::NoFocus);
  bankRollField->setGeometry(216, 232, 41, 24);
  auto* bankLabel = textAt(page, "Your bank roll: $", 0, 236, platform::sansFont(13, true));
  // Right-aligns the caption so it ends at x 214, just left of the field at 216.
  bankLabel->move(214 - bankLabel->width(), 236);
}

// The column of commands on the right, and the shoot-out's labels beneath it.
void MainWindow::makeCommandButtons() {
  int y = 72;
  // Stacks each command button 24 pixels below the last, starting at y 72.
  auto hyper = [this, &y](const char* text) {
    auto* b = new HyperButton(text, page);
    b->setGeometry(392, y, 73, 25);
    y += 24;
    return b;
  };
  // The letter after each & is the same letter that letterKey handles for that command.
  aboutButton = hyper("&About");
  charmsButton = hyper("&Charms");
  directionsButton = hyper("&Directions");
  settingsButton = hyper("S&ettings");
  shootOutButton = hyper("Shoot &Out");
  statsButton = hyper("&Stats");

  QFont shootOutFont = platform::sansFont(15, true);
  shootOutFont.setUnderline(true);
  shootOutLabel = textAt(page, "Shoot Out", 392, 224, shootOutFont);
  shootOutLabel->hide();
  // The minimum width leaves room for the counts that showToGo writes later.
  toGoLabel = textAt(page, "To go: ", 400, 248, platform::sansFont(13));
  toGoLabel->setMinimumWidth(80);
  toGoLabel->hide();
}

void MainWindow::connectControls() {
  setTabOrder(rollButton, passLineButton);
  setTabOrder(passLineButton, dontPassButton);
  setTabOrder(dontPassButton, betSpinner);

  connect(rollButton, &QPushButton::clicked, this, &MainWindow::rollClicked);
  connect(aboutButton, &QAbstractButton::clicked, this, &MainWindow::aboutClicked);
  connect(charmsButton, &QAbstractButton::clicked, this, &MainWindow::charmsClicked);
  connect(directionsButton, &QAbstractButton::clicked, this, &MainWindow::directionsClicked);
  connect(settingsButton, &QAbstractButton::clicked, this, &MainWindow::settingsClicked);
  connect(shootOutButton, &QAbstractButton::clicked, this, &MainWindow::shootOutClicked);
  connect(statsButton, &QAbstractButton::clicked, this, &MainWindow::statsClicked);
  // Choosing a side goes straight to the game; the bet spinner, by contrast, goes through handler.
  connect(passLineButton, &QRadioButton::clicked, this, [this] { game_.setPassLine(true); });
  connect(dontPassButton, &QRadioButton::clicked, this, [this] { game_.setPassLine(false); });
  connect(betSpinner, &SpinButton::upClick, this, [this] { handler([this] { game_.raiseBet(); }); });
  connect(betSpinner, &SpinButton::downClick, this, [this] { handler([this] { game_.lowerBet(); }); });
  connect(betSpinner, &SpinButton::entered, betSpinnerFrame, &QWidget::show);
  connect(betSpinner, &SpinButton::exited, betSpinnerFrame, &QWidget::hide);
}

void MainWindow::startUp() {
  const std::uint32_t seed = startSeed();
  // Faces are stored by pip count 1 to 6, which showDice relies on.
  for (int n = 1; n <= 6; ++n) faces_[n] = platform::sharpPixmap(assets::dieFace(n), assets::dieFace2x(n));
  game_.startUp(seed);
}

MainWindow::~MainWindow() { qApp->removeEventFilter(this); }

// depth_ counts handlers in progress. A modal dialog runs its own event loop inside a handler, so
// another handler can start inside it. Only the outermost return carries out a close that was put
// off. closing_ is set before close() so that closeEvent accepts it.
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
  // While a handler is running or the dice are being thrown, the close is put off; closeRequested_
  // lets handler carry it out later.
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
  // The first showing starts the idle faces, in the same way a return to the window does after a
  // dialog.
  if (!shownOnce_) {
    shownOnce_ = true;
    // Roll 'em takes the keys from the start, so it shows its focus frame from the start too,
    // not only once Tab has been pressed.
    setAttribute(Qt::WA_KeyboardFocusChange);
    activated();
  }
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
  auto* widget = static_cast<QWidget*>(watched);
  // Takes keys only for widgets in this window, and only while no modal dialog is open, so typing
  // in a dialog is never read as a command.
  if (widget->window() != this || QApplication::activeModalWidget() != nullptr) return false;
  // A key event passes the filter once for each widget it propagates to, all within one
  // dispatch; take it at the first and forget it once the dispatch is over.
  if (event == lastKey_) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  // Keys with no text, such as arrows and modifiers, and Tab and Backtab, pass through untouched,
  // so focus movement keeps working.
  if (key->text().isEmpty() || key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) return false;
  lastKey_ = event;
  letterKey(key->text().at(0));
  // A zero-delay timer fires after the current dispatch ends, and clears lastKey_ then.
  QTimer::singleShot(0, this, [this] { lastKey_ = nullptr; });
  // The focused control sees the key too. A focused push button takes Enter as a press, as
  // it does a space; Qt buttons outside a dialog would ignore it.
  const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
  // The pending-close check stops Enter from starting a throw once the window is due to close.
  if (enter && QApplication::focusWidget() == rollButton && rollButton->isEnabled() && !closeRequested_) {
    rollButton->click();
    return true;
  }
  return false;
}

// Every dialog shown through here calls afterModal when it closes, so the idle faces restart.
int MainWindow::runModal(QDialog* dialog) {
  const int result = dialog->exec();
  afterModal();
  return result;
}

void MainWindow::afterModal() {
  // The main window is active again once no other dialog of ours is open.
  if (QApplication::activeModalWidget() == nullptr && !closing_) activated();
}

void MainWindow::activated() { game_.newIdleFaces(); }

void MainWindow::letterKey(QChar key) {
  handler([this, key] {
    // Letters are matched without regard to case. H opens the hall of fame, which has no button.
    // Whatever the key, even one that matches nothing, the bet mode is refreshed and Roll 'em
    // takes the focus afterwards.
    switch (key.toUpper().unicode()) {
      case 'A': runModal(aboutDialog); break;
      case 'C':
        // The charm is cleared before the dialog opens, so cancelling leaves no charm set.
        game_.state().charmValue = 0;
        if (runModal(charmsDialog) == QDialog::Accepted)
          game_.state().charmValue = charmValueFor(charmsDialog->positions());
        break;
      case 'D': directionsClicked(); break;
      case 'E':
        settingsDialog->load(game_.state());
        runModal(settingsDialog);
        break;
      case 'H': showHallOfFame(); break;
      case 'O': game_.shootOutCommand(); break;
      case 'Q':
        if (confirm("Are you sure you want to quit?") == Answer::Yes) closeWindow();
        break;
      case 'S': statsClicked(); break;
      default: break;
    }
    game_.RefreshBetMode();
    focusRoll();
  });
}

void MainWindow::rollClicked() {
  handler([this] { game_.throwDice(); });
}

void MainWindow::aboutClicked() {
  handler([this] {
    runModal(aboutDialog);
    focusRoll();
  });
}

// The charm is cleared first, recomputed from the list positions only when the player accepts, and
// then applied to the game either way.
void MainWindow::charmsClicked() {
  handler([this] {
    game_.state().charmValue = 0;
    if (runModal(charmsDialog) == QDialog::Accepted)
      game_.state().charmValue = charmValueFor(charmsDialog->positions());
    game_.applyCharm();
    focusRoll();
  });
}

void MainWindow::directionsClicked() {
  handler([this] {
    runModal(rulesDialog);
    focusRoll();
  });
}

void MainWindow::settingsClicked() {
  handler([this] {
    // The dialog is loaded from the game on every showing, because it keeps its controls between
    // showings.
    settingsDialog->load(game_.state());
    runModal(settingsDialog);
    focusRoll();
    game_.RefreshBetMode();
  });
}

void MainWindow::settingsOk() {
  game_.applySettings(settingsDialog->choice());
  settingsDialog->accept();
}

// This calls exec directly instead of runModal: it runs inside the settings dialog's handler while
// that dialog is still open, so the main window is not yet active again. Focus goes back to the
// settings OK button.
void MainWindow::setPolicyClick() {
  betPolicyDialog->load(game_.state());
  betPolicyDialog->exec();
  settingsDialog->okButton->setFocus();
}

void MainWindow::shootOutClicked() {
  handler([this] { game_.shootOutCommand(); });
}

void MainWindow::statsClicked() {
  handler([this] {
    statisticsDialog->load(game_.state());
    runModal(statisticsDialog);
    focusRoll();
  });
}

void MainWindow::showHallOfFame() {
  std::string error;
  // On a read failure or damaged records, the message is shown first. The dialog is still opened,
  // with the text it was left holding.
  if (!hallOfFameDialog->load(game_.hallFile(), error)) message(error);
  runModal(hallOfFameDialog);
}

// ---- GameView

void MainWindow::showStatus(const std::string& text) { statusLabel->setText(QString::fromStdString(text)); }

// repaint paints at once rather than on a later pass, so status changes show during a throw.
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
  // left and right must be pip counts from 1 to 6, the range faces_ is filled with.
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
  betField->setText(QString::number(amount));
  betField->repaint();
}

void MainWindow::showBankRoll(std::int32_t amount) { bankRollField->setText(QString::number(amount)); }

void MainWindow::showSide(bool passLine) { (passLine ? passLineButton : dontPassButton)->setChecked(true); }

void MainWindow::showBetCaption(const std::string& caption) { betCaption->setText(QString::fromStdString(caption)); }

void MainWindow::setTitle(const std::string& title) { setWindowTitle(QString::fromStdString(title)); }

void MainWindow::setRollEnabled(bool enabled) { rollButton->setEnabled(enabled); }

void MainWindow::focusRoll() { rollButton->setFocus(Qt::OtherFocusReason); }

void MainWindow::showShootOutLabels(bool visible) {
  shootOutLabel->setVisible(visible);
  toGoLabel->setVisible(visible);
  // The tooltip is set only while the labels are shown.
  toGoLabel->setToolTip(visible ? "Rolls are updated after a bet is won or lost." : QString());
}

void MainWindow::showToGo(const std::string& text) {
  toGoLabel->setText(QString::fromStdString(text));
  toGoLabel->repaint();
}

void MainWindow::setShootOutCaption(const std::string& caption) {
  shootOutButton->setText(QString::fromStdString(caption));
}

void MainWindow::message(const std::string& text) {
  // Parenting the box to the open modal dialog, if there is one, keeps it above that dialog rather
  // than behind it.
  QWidget* parent = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : this;
  platform::messageBox(parent, QString::fromStdString(text), kProgramTitle, platform::MsgIcon::None,
                       platform::MsgButtons::Ok);
  afterModal();
}

Answer MainWindow::confirm(const std::string& text) {
  const auto answer = platform::messageBox(this, QString::fromStdString(text), "Confirm", platform::MsgIcon::Question,
                                           platform::MsgButtons::YesNoCancel);
  afterModal();
  // Yes and No map across directly; any other answer, including a box closed without a choice,
  // counts as Cancel.
  return answer == platform::MsgAnswer::Yes  ? Answer::Yes
         : answer == platform::MsgAnswer::No ? Answer::No
                                             : Answer::Cancel;
}

std::optional<std::string> MainWindow::askName() {
  // Focusing and selecting the field before the dialog opens means the previous name is selected,
  // so typing replaces it.
  nameDialog->nameField->setFocus();
  nameDialog->nameField->selectAll();
  if (runModal(nameDialog) != QDialog::Accepted) return std::nullopt;
  return nameDialog->nameField->text().toStdString();
}

void MainWindow::showHall() { showHallOfFame(); }

void MainWindow::repaintWindow() { repaint(); }

void MainWindow::closeWindow() {
  closeRequested_ = true;
  // When no handler is running, a zero-delay timer posts an empty handler so that handler's ending
  // performs the close. Otherwise the outermost running handler closes the window when it returns;
  // Q in letterKey takes that second path.
  if (depth_ == 0) QTimer::singleShot(0, this, [this] { handler([] {}); });
}

std::string MainWindow::todayText() {
  const QDate today = QDate::currentDate();
  // The date's separator follows the system locale's short date format.
  return formatHallDate(today.year(), today.month(), today.day(), localeDateSeparator().toStdString());
}

}  // namespace dice
