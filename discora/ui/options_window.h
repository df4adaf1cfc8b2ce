// The options window. Created once and only hidden between games, so its choices carry over; it
// cannot be closed except by "LET'S BEGIN!".
#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

namespace discora {

class MainWindow;

class OptionsWindow : public QDialog {
  Q_OBJECT
 public:
  explicit OptionsWindow(MainWindow& main);

  void centreOnMain();
  void showModal();  // shows the window modally until play begins
  void unload();     // closes it for good (the program is ending)

  QRadioButton* vsComputer = nullptr;
  QRadioButton* vsHuman = nullptr;
  QRadioButton* novice = nullptr;
  QRadioButton* easy = nullptr;
  QRadioButton* medium = nullptr;
  QRadioButton* hardest = nullptr;
  QRadioButton* master = nullptr;
  QRadioButton* humanBegins = nullptr;
  QRadioButton* computerBegins = nullptr;
  QCheckBox* showMovesBox = nullptr;  // "Show possible moves"
  QPushButton* beginButton = nullptr;

 public slots:
  void reject() override {}  // Escape does not close the options

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void computerChosen();
  void humanChosen();
  void beginClicked();

  MainWindow& main_;
  bool unloading_ = false;
};

}  // namespace discora
