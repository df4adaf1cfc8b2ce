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
#include <QDialog>
#include <QTextCursor>
#include <QWindow>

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

// A help page whose first line is a link to its topic 3.
QString writeLinkedHelp(const QTemporaryDir& dir) {
  const QString file = dir.filePath("help.html");
  QFile f(file);
  if (!f.open(QIODevice::WriteOnly)) return {};
  f.write("<html><body><p><a href=\"#topic-3\">Levels</a></p><p>Intro</p>"
          "<h2><a name=\"topic-3\"></a>Levels</h2><p>Level text</p></body></html>");
  return file;
}

// Clicks the help page's first link the way a real click arrives, through the window system,
// where a window blocked by a modal dialog drops it. Returns the page's fragment afterwards.
QString clickFirstLink() {
  QTextBrowser* b = helpBrowser();
  if (!b) return QStringLiteral("no help window");
  QWidget* w = b->window();
  if (!QTest::qWaitForWindowExposed(w)) return QStringLiteral("help window not shown");
  b->setSource(QUrl::fromLocalFile(b->source().toLocalFile()));  // back at the top
  QTextCursor c(b->document());
  c.setPosition(2);
  const QPoint at = b->viewport()->mapTo(w, b->cursorRect(c).center());
  QTest::mouseClick(w->windowHandle(), Qt::LeftButton, {}, at);
  return b->source().fragment();
}

TEST(Help, OpenedFromAModalDialogTakesInputAtOnce) {
  QTemporaryDir dir;
  const QString file = writeLinkedHelp(dir);
  ASSERT_FALSE(file.isEmpty());
  struct Case {
    const char* what;
    bool openBefore;  // the help window is already open when the dialog comes up
  };
  for (const Case c : {Case{"opened from the dialog", false}, Case{"already open, raised from the dialog", true}}) {
    SCOPED_TRACE(c.what);
    if (c.openBefore) {
      ASSERT_TRUE(showHelp(file));
    }
    QDialog dialog;
    dialog.setModal(true);
    QString fromDialog;
    QTimer::singleShot(0, &dialog, [&] {
      (void)QTest::qWaitForWindowActive(&dialog);
      if (showHelp(file)) fromDialog = clickFirstLink();
      dialog.accept();
    });
    dialog.exec();
    EXPECT_EQ(fromDialog, "topic-3") << "a click in the help window while the dialog is open";
    // The dialog gone, the help window stays and goes on taking input.
    ASSERT_NE(helpBrowser(), nullptr);
    EXPECT_TRUE(helpBrowser()->window()->isVisible());
    EXPECT_EQ(clickFirstLink(), "topic-3") << "after the dialog closed";
    closeHelp();
    QCoreApplication::processEvents();
  }
}

TEST(Help, OpenedFromAWindowStandsOnItsOwn) {
  QTemporaryDir dir;
  const QString file = writeLinkedHelp(dir);
  QWidget main;
  main.show();
  ASSERT_TRUE(showHelp(file));
  QWindow* help = helpBrowser()->window()->windowHandle();
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(help->transientParent(), nullptr) << "not tied to the window it was opened from";
  EXPECT_EQ(clickFirstLink(), "topic-3");
  // A modal dialog that opens later blocks it like every other window.
  QDialog dialog;
  dialog.setModal(true);
  QString whileBlocked;
  QTimer::singleShot(0, &dialog, [&] {
    (void)QTest::qWaitForWindowActive(&dialog);
    whileBlocked = clickFirstLink();
    dialog.accept();
  });
  dialog.exec();
  EXPECT_TRUE(whileBlocked.isEmpty()) << "blocked by a dialog it was not opened from";
  closeHelp();
  QCoreApplication::processEvents();
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
