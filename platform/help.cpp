// Help window: a QTextBrowser on the program's HTML help file.
#include "help.h"

#include "dialogs.h"

#include <QApplication>
#include <QFileInfo>
#include <QKeySequence>
#include <QPointer>
#include <QShortcut>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

namespace platform {
namespace {

QPointer<QWidget> gWindow;
QPointer<QTextBrowser> gBrowser;

}  // namespace

bool showHelp(const QString& htmlFile, int topic, const QString& title) {
  QFileInfo info(htmlFile);
  if (!info.isFile() || !info.isReadable()) return false;
  if (!gWindow) {
    gWindow = new QWidget(nullptr, Qt::Window);
    gWindow->setAttribute(Qt::WA_DeleteOnClose);
    gWindow->resize(560, 480);
    auto* layout = new QVBoxLayout(gWindow);
    layout->setContentsMargins(0, 0, 0, 0);
    gBrowser = new QTextBrowser(gWindow);
    gBrowser->setOpenExternalLinks(false);
    gBrowser->setOpenLinks(true);
    layout->addWidget(gBrowser);
    // Without a window manager there is no title bar to close it with.
    for (const QKeySequence& key : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)})
      QObject::connect(new QShortcut(key, gWindow), &QShortcut::activated, gWindow, &QWidget::close);
  }
  gWindow->setWindowTitle(title.isEmpty() ? QStringLiteral("Help") : title);
  QUrl url = QUrl::fromLocalFile(info.absoluteFilePath());
  if (topic > 0) url.setFragment(QStringLiteral("topic-%1").arg(topic));
  gBrowser->setSource(url);
  if (topic > 0) gBrowser->scrollToAnchor(QStringLiteral("topic-%1").arg(topic));
  // Asked for from a modal dialog (an About box's "Rules"), the help must take clicks and the
  // wheel while that dialog stays open: a modal window blocks every window but its own, so the
  // help window becomes the dialog's own for as long as the dialog lives. Asked for from anywhere
  // else, it stands on its own.
  QWidget* modal = QApplication::activeModalWidget();
  QWindow* owner = modal && modal != gWindow ? modal->windowHandle() : nullptr;
  gWindow->winId();
  gWindow->windowHandle()->setTransientParent(owner);
  gWindow->show();
  gWindow->raise();
  gWindow->activateWindow();
  return true;
}

void sayHelpCannotOpen(QWidget* parent, const QString& htmlFile, const QString& caption) {
  messageBox(parent, QStringLiteral("The help file %1 cannot be opened.").arg(htmlFile), caption, MsgIcon::Warning,
             MsgButtons::Ok);
}

QTextBrowser* helpBrowser() { return gBrowser; }

void closeHelp() {
  if (gWindow) gWindow->close();
}

}  // namespace platform
