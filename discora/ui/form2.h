// Form2: the options window. Created once and only hidden between games, so its choices carry
// over; it cannot be closed except by "LET'S BEGIN!".
#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

namespace discora {

class Form1;

class Form2 : public QDialog {
  Q_OBJECT
 public:
  explicit Form2(Form1& main);

  void Form_Load();   // centres itself on the main window
  void showModal();   // shows the window modally until play begins
  void unload();      // closes it for good (the program is ending)

  QRadioButton* Option1 = nullptr;  // Human VS Computer
  QRadioButton* Option2 = nullptr;  // Human VS Human
  QRadioButton* Option4 = nullptr;  // 1 - Novice
  QRadioButton* Option5 = nullptr;  // 2 - Easy
  QRadioButton* Option6 = nullptr;  // 3 - Medium
  QRadioButton* Option7 = nullptr;  // 4 - Hardest
  QRadioButton* Option8 = nullptr;  // Human begins
  QRadioButton* Option9 = nullptr;  // Computer begins
  QCheckBox* Check1 = nullptr;
  QPushButton* Command1 = nullptr;

 public slots:
  void reject() override {}  // Escape does not close the options

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void Option1_Click();
  void Option2_Click();
  void Command1_Click();

  Form1& main_;
  bool unloading_ = false;
};

}  // namespace discora
