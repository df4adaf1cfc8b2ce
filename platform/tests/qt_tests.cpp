// Message boxes and the help window, driven offscreen.
#include "platform/dialogs.h"
#include "platform/help.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

using namespace platform;

namespace {

// Clicks the button with the given role text in the next modal box and records what it showed.
struct BoxDriver {
  QString text, caption;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QStringList buttons;
  void clickNext(const QString& buttonText) {
    QTimer::singleShot(0, [this, buttonText] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      text = box->text();
      caption = box->windowTitle();
      icon = box->icon();
      for (auto* b : box->buttons()) buttons << b->text().remove('&');
      for (auto* b : box->buttons())
        if (b->text().remove('&') == buttonText) QTest::mouseClick(b, Qt::LeftButton);
    });
  }
};

TEST(Dialogs, ButtonSetsCaptionsIconsAndAnswers) {
  struct Case {
    MsgButtons buttons;
    MsgIcon icon;
    QMessageBox::Icon qtIcon;
    const char* click;
    MsgAnswer expected;
    int buttonCount;
  } cases[] = {
      {MsgButtons::Ok, MsgIcon::Error, QMessageBox::Critical, "OK", MsgAnswer::Ok, 1},
      {MsgButtons::YesNo, MsgIcon::Question, QMessageBox::Question, "No", MsgAnswer::No, 2},
      {MsgButtons::YesNo, MsgIcon::Question, QMessageBox::Question, "Yes", MsgAnswer::Yes, 2},
      {MsgButtons::YesNoCancel, MsgIcon::Warning, QMessageBox::Warning, "Cancel", MsgAnswer::Cancel, 3},
      {MsgButtons::RetryCancel, MsgIcon::Information, QMessageBox::Information, "Retry", MsgAnswer::Retry, 2},
  };
  for (const auto& c : cases) {
    BoxDriver d;
    d.clickNext(c.click);
    MsgAnswer a = messageBox(nullptr, "Leave current game?", "Confirm", c.icon, c.buttons);
    EXPECT_EQ(a, c.expected) << c.click;
    EXPECT_EQ(d.text, "Leave current game?");
    EXPECT_EQ(d.caption, "Confirm");
    EXPECT_EQ(d.icon, c.qtIcon);
    EXPECT_EQ(d.buttons.size(), c.buttonCount);
  }
}

TEST(Help, OpensContentsOrTopicAndRefusesMissingFile) {
  QTemporaryDir dir;
  const QString file = dir.filePath("help.html");
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("<html><body><h1>Contents</h1><p>Intro</p>"
          "<h2><a name=\"topic-3\"></a>Levels</h2><p>Level text</p></body></html>");
  f.close();

  EXPECT_FALSE(showHelp(dir.filePath("missing.html")));
  ASSERT_TRUE(showHelp(file, 0, "Game Help"));
  ASSERT_NE(helpBrowser(), nullptr);
  EXPECT_TRUE(helpBrowser()->toPlainText().contains("Level text"));
  EXPECT_EQ(helpBrowser()->window()->windowTitle(), "Game Help");
  EXPECT_TRUE(helpBrowser()->source().fragment().isEmpty());
  ASSERT_TRUE(showHelp(file, 3));
  EXPECT_EQ(helpBrowser()->source().fragment(), "topic-3");
  closeHelp();
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
