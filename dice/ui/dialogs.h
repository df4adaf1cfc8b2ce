// The eight dialogs of the craps game. Each is made the first time it is wanted and keeps its
// controls between showings; the main window shows them modally, loading them from the game first.
#pragma once

#include "core/game.h"
#include "core/hall_of_fame.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <array>

namespace dice {

class ClampSpinBox;

class AboutDialog : public QDialog {
  Q_OBJECT
 public:
  explicit AboutDialog(QWidget* parent);
  QPushButton* okButton;
};

class CharmsDialog : public QDialog {
  Q_OBJECT
 public:
  explicit CharmsDialog(QWidget* parent);
  // Selected positions of colour, object, garment, saying and nickname (-1: none selected).
  std::array<int, 5> positions() const { return selected_; }
  QComboBox *colourList, *objectList, *garmentList, *sayingList, *nicknameList;
  QSpinBox* numberField;
  QPushButton *okButton, *cancelButton;

 private:
  void track(QComboBox* box, int slot);
  std::array<int, 5> selected_{-1, -1, 0, -1, -1};
};

class StatisticsDialog : public QDialog {
  Q_OBJECT
 public:
  explicit StatisticsDialog(QWidget* parent);
  void load(const GameState& s);
  QLineEdit *passWinsField, *passLossesField, *pointsMadeField, *crappedOutField, *totalRollsField;
  std::array<QLineEdit*, 13> rolledFields{};  // the totals 2..12 at their own index
  QPushButton* okButton;
};

// The manual: sized to its text and as tall as the screen comfortably allows.
class RulesDialog : public QDialog {
  Q_OBJECT
 public:
  explicit RulesDialog(QWidget* parent);
  QPlainTextEdit* textArea;
  QPushButton* okButton;

 private:
  static constexpr int kDesignHeight = 543;
};

class NameDialog : public QDialog {
  Q_OBJECT
 public:
  explicit NameDialog(QWidget* parent);
  QLineEdit* nameField;
  QPushButton *okButton, *cancelButton;
};

class HallOfFameDialog : public QDialog {
  Q_OBJECT
 public:
  explicit HallOfFameDialog(QWidget* parent);
  // Reads the file and fills the list; false with the I/O error when it cannot be read, and the
  // list is then left as it was. Records that are damaged are left out of the list, and `error`
  // then says so (false).
  bool load(const std::filesystem::path& file, std::string& error);
  QPlainTextEdit* textArea;
  QPushButton* closeButton;
};

class BetPolicyDialog : public QDialog {
  Q_OBJECT
 public:
  explicit BetPolicyDialog(QWidget* parent);
  void load(const GameState& s);
  std::array<PolicyChoice, kPolicySlots> choice() const;
  std::array<ClampSpinBox*, kPolicySlots> spins{};  // times the minimum bet, in PolicySlot order
  std::array<QCheckBox*, kPolicySlots> checks{};    // "Bet Pass Line", in PolicySlot order
  QPushButton *okButton, *cancelButton;
};

class SettingsDialog : public QDialog {
  Q_OBJECT
 public:
  explicit SettingsDialog(QWidget* parent);
  void load(const GameState& s);
  SettingsChoice choice() const;
  ClampSpinBox* minBetField;
  QCheckBox *autoBetBox, *extraShakeBox, *soundBox;
  QPushButton* setPolicyButton;
  QRadioButton *length15, *length30, *length50, *length99;
  QPushButton *okButton, *cancelButton;
};

// The rules text of RulesDialog.
QString rulesText();

}  // namespace dice
