// MainWindow, the craps table: the dice, the Roll 'em button, the bet and bank roll, the command
// buttons and the letter keys. It owns the game and the eight dialogs and shows what the game asks.
#pragma once

#include "core/game.h"
#include "platform/centred_page.h"
#include "ui/dialogs.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

#include <array>
#include <filesystem>
#include <functional>
#include <memory>

namespace dice {

class HyperButton;
class SpinButton;

// A dialog made the first time it is wanted, then kept for the rest of the run, so that its
// controls keep what was chosen in them; used as a pointer to it. Making all eight at start took
// a tenth of the start-up, for dialogs most games never open.
template <class Dialog>
class OnFirstUse {
 public:
  explicit OnFirstUse(std::function<Dialog*()> make) : make_(std::move(make)) {}
  Dialog* get() const {
    if (!dialog_) dialog_ = make_();
    return dialog_;
  }
  Dialog* operator->() const { return get(); }
  operator Dialog*() const { return get(); }
  bool made() const { return dialog_ != nullptr; }

 private:
  std::function<Dialog*()> make_;
  mutable Dialog* dialog_ = nullptr;
};

class MainWindow : public QWidget, public GameView {
  Q_OBJECT
 public:
  // settingsFile: twksetup.ini beside the executable; hallFile: scores.dat in the working folder.
  MainWindow(std::filesystem::path settingsFile, std::filesystem::path hallFile, QWidget* parent = nullptr);
  ~MainWindow() override;

  Game& game() { return game_; }

  // Controls, by their names, on the page of the table's fixed layout.
  platform::CentredPage* page;
  QLabel* statusLabel;
  QFrame *leftDiePanel, *rightDiePanel, *pitPanel;
  QLabel *leftDie, *rightDie;
  QPushButton* rollButton;
  QLabel* betCaption;
  QRadioButton *passLineButton, *dontPassButton;
  QLineEdit* betField;
  SpinButton* betSpinner;
  QFrame* betSpinnerFrame;
  QLineEdit* bankRollField;
  HyperButton *aboutButton, *charmsButton, *directionsButton, *settingsButton, *shootOutButton, *statsButton;
  QLabel *shootOutLabel, *toGoLabel;

  // The dialogs, each made once, when first wanted.
  OnFirstUse<AboutDialog> aboutDialog;
  OnFirstUse<CharmsDialog> charmsDialog;
  OnFirstUse<StatisticsDialog> statisticsDialog;
  OnFirstUse<RulesDialog> rulesDialog;
  OnFirstUse<NameDialog> nameDialog;
  OnFirstUse<HallOfFameDialog> hallOfFameDialog;
  OnFirstUse<SettingsDialog> settingsDialog;
  OnFirstUse<BetPolicyDialog> betPolicyDialog;

  // Handlers. The window became active: the dice show new faces.
  void activated();
  void letterKey(QChar key);
  void rollClicked();
  void aboutClicked();
  void charmsClicked();
  void directionsClicked();
  void settingsClicked();
  void shootOutClicked();
  void statsClicked();
  void showHallOfFame();

  // GameView
  void showStatus(const std::string& text) override;
  void repaintStatus() override;
  void soundAlert(Alert alert) override;
  void playDiceSound() override;
  void showDice(int left, int right) override;
  void pause(int milliseconds) override;
  void showBetAmount(std::int32_t amount) override;
  void showBankRoll(std::int32_t amount) override;
  void showSide(bool passLine) override;
  void showBetCaption(const std::string& caption) override;
  void setTitle(const std::string& title) override;
  void setRollEnabled(bool enabled) override;
  void focusRoll() override;
  void showShootOutLabels(bool visible) override;
  void showToGo(const std::string& text) override;
  void setShootOutCaption(const std::string& caption) override;
  void message(const std::string& text) override;
  Answer confirm(const std::string& text) override;
  std::optional<std::string> askName() override;
  void showHall() override;
  void repaintWindow() override;
  void closeWindow() override;
  std::string todayText() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  // Runs a handler; a close asked for inside it happens once the outermost handler has returned.
  template <typename F>
  void handler(F&& f);
  int runModal(QDialog* dialog);
  void afterModal();
  void settingsOk();
  void setPolicyClick();

  // The steps of making the window, in the order they run: later controls lie above earlier
  // ones. startUp then seeds the game, loads the dice faces and starts the game up.
  void setUpWindow();
  void makePit();
  void makeBankRoll();
  void makeCommandButtons();
  void connectControls();
  void startUp();
  SettingsDialog* makeSettingsDialog();
  BetPolicyDialog* makeBetPolicyDialog();

  Game game_;
  std::array<QPixmap, 7> faces_;  // 1..6
  const QEvent* lastKey_ = nullptr;
  int depth_ = 0;
  bool closeRequested_ = false;
  bool closing_ = false;
  bool shownOnce_ = false;
};

// The date separator of the system locale, or "/".
QString localeDateSeparator();

}  // namespace dice
