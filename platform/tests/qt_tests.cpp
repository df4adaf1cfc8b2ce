// Message boxes, the help window, the pictures, dialog placement and kept cursors, driven
// offscreen.
#include "platform/dialogs.h"
#include "platform/help.h"
#include "platform/pictures.h"
#include "platform/wayland.h"
#include "tools/testing/qt_test_support.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QFile>
#include <QImage>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Clicks the button with the given text in the next modal box and records what it showed.
struct BoxDriver {
  QString text, caption;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QStringList buttons;
  void clickNext(const QString& buttonText) {
    test_support::onNextModal([this, buttonText](QWidget* modal) {
      auto* box = qobject_cast<QMessageBox*>(modal);
      ASSERT_NE(box, nullptr) << "not a message box";
      text = box->text();
      caption = box->windowTitle();
      icon = box->icon();
      for (auto* b : box->buttons()) buttons << b->text().remove('&');
      test_support::clickButton(box, buttonText);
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
  f.write(
      "<html><body><h1>Contents</h1><p>Intro</p>"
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
  QString file = dir.filePath("help.html");
  QFile f(file);
  if (!f.open(QIODevice::WriteOnly)) return {};
  f.write(
      "<html><body><p><a href=\"#topic-3\">Levels</a></p><p>Intro</p>"
      "<h2><a name=\"topic-3\"></a>Levels</h2><p>Level text</p></body></html>");
  return file;
}

TEST(Help, EscapeAndControlWCloseIt) {
  QTemporaryDir dir;
  const QString file = writeLinkedHelp(dir);
  for (const QKeySequence& key : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
    SCOPED_TRACE(key.toString().toStdString());
    ASSERT_TRUE(showHelp(file));
    QWidget* w = helpBrowser()->window();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    QTest::keySequence(helpBrowser(), key);
    EXPECT_FALSE(w->isVisible());
    QCoreApplication::processEvents();
  }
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

// A 5 x 3 picture, green with its bottom right pixel red, as PNG and as 24-bit BMP. Written out
// here: Qt's own writers would load the plugins before the test could look.
const std::vector<std::uint8_t> kPng = {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49,
                                        0x48, 0x44, 0x52, 0x00, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00, 0x03, 0x08, 0x02,
                                        0x00, 0x00, 0x00, 0xd4, 0x54, 0x52, 0xaf, 0x00, 0x00, 0x00, 0x14, 0x49, 0x44,
                                        0x41, 0x54, 0x78, 0x9c, 0x63, 0xe0, 0x3a, 0x21, 0x87, 0x8c, 0x18, 0xf0, 0xf1,
                                        0x7f, 0x31, 0x30, 0x00, 0x00, 0x51, 0xb5, 0x0e, 0x1b, 0xa2, 0xe0, 0xa8, 0x38,
                                        0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
const std::vector<std::uint8_t> kBmp = {
    0x42, 0x4d, 0x66, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x36, 0x00, 0x00, 0x00, 0x28, 0x00, 0x00, 0x00, 0x05,
    0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x01, 0x00, 0x18, 0x00, 0x00, 0x00, 0x00, 0x00, 0x30, 0x00, 0x00, 0x00,
    0x13, 0x0b, 0x00, 0x00, 0x13, 0x0b, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    // rows from the bottom up, each padded to four bytes
    0x1e, 0xc8, 0x0a, 0x1e, 0xc8, 0x0a, 0x1e, 0xc8, 0x0a, 0x1e, 0xc8, 0x0a, 0x00, 0x00, 0xfa, 0x00, 0x1e, 0xc8, 0x0a,
    0x1e, 0xc8, 0x0a, 0x1e, 0xc8, 0x0a, 0x1e, 0xc8, 0x0a, 0x1e, 0xc8, 0x0a, 0x00, 0x1e, 0xc8, 0x0a, 0x1e, 0xc8, 0x0a,
    0x1e, 0xc8, 0x0a, 0x1e, 0xc8, 0x0a, 0x1e, 0xc8, 0x0a, 0x00};

// Whether this process has loaded any of Qt's image format plugins.
bool imagePluginLoaded() {
  QFile maps(QStringLiteral("/proc/self/maps"));
  return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/imageformats/");
}

TEST(Pictures, DecodeWithoutLoadingImageFormatPlugins) {
  // Plugins cost start-up time and memory, and the pictures are PNG or BMP, which Qt reads itself.
  ASSERT_FALSE(imagePluginLoaded());
  for (const auto& bytes : {kPng, kBmp}) {
    const QPixmap pm = sharpPixmap(bytes, {});
    ASSERT_EQ(pm.size(), QSize(5, 3));
    EXPECT_EQ(pm.toImage().pixel(4, 2), qRgb(250, 0, 0));
    EXPECT_EQ(pm.toImage().pixel(0, 0), qRgb(10, 200, 30));
  }
  EXPECT_FALSE(imagePluginLoaded());
  // The same from files, as programs read their compiled-in resources.
  QTemporaryDir dir;
  for (const auto& [name, bytes] : {std::pair{"p.png", kPng}, std::pair{"b.bmp", kBmp}}) {
    QFile f(dir.filePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    f.close();
    const QImage img = readPicture(dir.filePath(name));
    ASSERT_EQ(img.size(), QSize(5, 3)) << name;
    EXPECT_EQ(img.pixel(4, 2), qRgb(250, 0, 0));
  }
  EXPECT_TRUE(readPicture(dir.filePath("missing.png")).isNull());
  EXPECT_FALSE(imagePluginLoaded());
  // Anything else is still tried by every reader Qt has, and fails.
  const std::vector<std::uint8_t> garbage(64, 0x42);
  EXPECT_TRUE(sharpPixmap(garbage, {}).isNull());
}

}  // namespace

TEST(Placement, DialogIsMovedWhereTheProgramPlacesWindows) {
  QWidget owner;
  owner.setGeometry(100, 100, 400, 300);
  owner.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
  QDialog dialog;
  dialog.resize(120, 80);
  platform::placeDialog(&dialog, &owner, QPoint(240, 210), false);
  EXPECT_EQ(dialog.pos(), QPoint(240, 210));
  EXPECT_EQ(dialog.windowHandle(), nullptr) << "no window is made early";
}

TEST(Placement, DialogGetsItsOwnersWindowAsParentWhereTheCompositorPlaces) {
  QWidget owner;
  owner.setGeometry(100, 100, 400, 300);
  QDialog dialog;
  dialog.move(7, 9);
  // A hidden owner has no window to be a parent to.
  platform::placeDialog(&dialog, &owner, QPoint(240, 210), true);
  EXPECT_EQ(dialog.pos(), QPoint(7, 9));
  EXPECT_TRUE(dialog.windowHandle() == nullptr || dialog.windowHandle()->transientParent() == nullptr);

  owner.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
  // Asked for a child widget of the owner, the parent is the owner's whole window.
  QWidget* inner = new QWidget(&owner);
  platform::placeDialog(&dialog, inner, QPoint(240, 210), true);
  EXPECT_EQ(dialog.pos(), QPoint(7, 9)) << "the position is left to the compositor";
  ASSERT_NE(dialog.windowHandle(), nullptr);
  EXPECT_EQ(dialog.windowHandle()->transientParent(), owner.windowHandle());
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  EXPECT_EQ(dialog.windowHandle()->transientParent(), owner.windowHandle()) << "kept when shown";

  // Without an owner nothing changes.
  QDialog lone;
  platform::placeDialog(&lone, nullptr, QPoint(1, 2), true);
  EXPECT_EQ(lone.windowHandle(), nullptr);
}

// The dialog's own window is made early; the owner's other children stay drawn into the owner's
// window. Made native alongside it, they would each become a surface of their own, and what the
// program draws in them would reach the compositor in the wrong place.
TEST(Placement, TheOwnersOtherChildrenStayInItsWindow) {
  QWidget owner;
  owner.setGeometry(100, 100, 400, 300);
  QWidget* view = new QWidget(&owner);
  view->setGeometry(0, 20, 400, 280);
  owner.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
  QDialog dialog(&owner);
  platform::placeDialog(&dialog, &owner, QPoint(240, 210), true);
  ASSERT_NE(dialog.windowHandle(), nullptr);
  EXPECT_EQ(view->internalWinId(), 0u);
  EXPECT_FALSE(view->testAttribute(Qt::WA_NativeWindow));
}

TEST(Placement, PlatformDecides) { EXPECT_FALSE(platform::onWayland()) << "offscreen is not Wayland"; }

namespace {

// A window with a widget inside it, whose cursor the window may keep.
struct CursorWindow {
  QWidget window;
  QWidget* inner = new QWidget(&window);
  CursorWindow() {
    window.resize(300, 200);
    inner->setGeometry(10, 10, 100, 100);
    window.show();
  }
};

}  // namespace

TEST(KeptCursor, WidgetCursorBecomesTheWindowsWhileThePointerIsOverIt) {
  CursorWindow w;
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.window));
  QWidget* inner = w.inner;
  QWindow* handle = w.window.windowHandle();
  ASSERT_NE(handle, nullptr);
  const QPixmap picture(32, 32);
  const QCursor tool(picture, 16, 16);

  platform::keepCursor(inner, true);
  inner->setCursor(tool);
  EXPECT_EQ(handle->cursor().shape(), Qt::ArrowCursor) << "not before the pointer comes in";
  QEvent enter(QEvent::Enter);
  QApplication::sendEvent(inner, &enter);
  EXPECT_EQ(handle->cursor().shape(), Qt::BitmapCursor);
  EXPECT_EQ(handle->cursor().hotSpot(), QPoint(16, 16));
  inner->setCursor(Qt::CrossCursor);
  EXPECT_EQ(handle->cursor().shape(), Qt::CrossCursor) << "a change while inside";
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(inner, &leave);
  EXPECT_EQ(handle->cursor().shape(), Qt::ArrowCursor) << "the window's own again outside";
  inner->setCursor(tool);
  EXPECT_EQ(handle->cursor().shape(), Qt::ArrowCursor) << "a change while outside stays with the widget";
}

TEST(KeptCursor, NothingChangesOutsideWayland) {
  CursorWindow w;
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.window));
  platform::keepCursor(w.inner, false);
  w.inner->setCursor(Qt::CrossCursor);
  QEvent enter(QEvent::Enter);
  QApplication::sendEvent(w.inner, &enter);
  EXPECT_EQ(w.window.windowHandle()->cursor().shape(), Qt::ArrowCursor);
}
