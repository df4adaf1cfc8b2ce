// The eight dialogs of the craps game. Each is created once at start and keeps its controls
// between showings; the main window shows them modally.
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

class TAboutBox : public QDialog {
  Q_OBJECT
 public:
  explicit TAboutBox(QWidget* parent);
  QPushButton* OKBtn;
};

class TCharmsDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TCharmsDlg(QWidget* parent);
  // Selected positions of colour, object, garment, saying and nickname (-1: none selected).
  std::array<int, 5> positions() const { return selected_; }
  QComboBox *cbColor, *cbObject, *cbGarment, *cbSaying, *cbNickName;
  QSpinBox* seNumber;
  QPushButton *OKBtn, *CancelBtn;

 private:
  void track(QComboBox* box, int slot);
  std::array<int, 5> selected_{-1, -1, 0, -1, -1};
};

class TStatsBox : public QDialog {
  Q_OBJECT
 public:
  explicit TStatsBox(QWidget* parent);
  void FormActivate(const GameState& s);
  QLineEdit *ebPassWins, *ebPassLosses, *ebMadePt, *ebCrappedOut, *ebTotalRolls;
  std::array<QLineEdit*, 13> ebRolled{};  // eb2rolled .. eb12rolled at 2..12
  QPushButton* OKBtn;
};

// The manual: sized to its text and as tall as the screen comfortably allows.
class TDirectionsDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TDirectionsDlg(QWidget* parent);
  QPlainTextEdit* memo;
  QPushButton* OKBtn;

 private:
  static constexpr int kDesignHeight = 543;
};

class TGetNameDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TGetNameDlg(QWidget* parent);
  QLineEdit* ebName;
  QPushButton *OKBtn, *CancelBtn;
};

class TShowHallDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TShowHallDlg(QWidget* parent);
  // Reads the file and fills the list; false with the I/O error when it cannot be read, and the
  // list is then left as it was. Records that are damaged are left out of the list, and `error`
  // then says so (false).
  bool FormActivate(const std::filesystem::path& file, std::string& error);
  QPlainTextEdit* memo;
  QPushButton* CloseBtn;
};

class TBetPolicyDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TBetPolicyDlg(QWidget* parent);
  void FormActivate(const GameState& s);
  std::array<PolicyChoice, kPolicySlots> choice() const;
  std::array<ClampSpinBox*, kPolicySlots> spins{};  // spComeOut, spPt4 .. spPt10
  std::array<QCheckBox*, kPolicySlots> checks{};    // cbComeOut, cbPt4 .. cbPt10
  QPushButton *OKBtn, *CancelBtn;
};

class TSettingsDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TSettingsDlg(QWidget* parent);
  void FormActivate(const GameState& s);
  SettingsChoice choice() const;
  ClampSpinBox* spinMinBet;
  QCheckBox *cbAutoBet, *cbExtraShake, *cbSound;
  QPushButton* btnSetPolicy;
  QRadioButton *rb15, *rb30, *rb50, *rb99;
  QPushButton *OKBtn, *CancelBtn;
};

// The rules text of TDirectionsDlg.
QString rulesText();

}  // namespace dice
