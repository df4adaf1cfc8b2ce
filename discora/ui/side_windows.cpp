// Splash, about and result windows.
#include "ui/side_windows.h"

#include "assets/art_names.h"
#include "platform/dialogs.h"
#include "platform/fonts.h"
#include "platform/placement.h"
#include "ui/pictures.h"
#include "ui/system_info.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

namespace discora {

// ---- SplashWindow ----

SplashWindow::SplashWindow(std::function<void()> finish)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint), onFinish_(std::move(finish)) {
  // paintEvent stretches title_ over the whole 399 x 270 area.
  setWindowTitle(QStringLiteral("Discora"));
  setFixedSize(399, 270);
  title_ = artPixmap(art::kSplash);
  // tick ends the splash only once more than 1000 ms have passed. With 500 ms ticks, that usually
  // happens at the third tick, at about 1500 ms.
  timer_.setInterval(500);
  connect(&timer_, &QTimer::timeout, this, &SplashWindow::tick);
}

void SplashWindow::start() {
  // started_ is started after show(), so time spent showing the window does not count toward the
  // wait.
  timer_.start();
  platform::centreOnScreen(this);
  show();
  started_.start();
}

void SplashWindow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawPixmap(rect(), title_);
}

void SplashWindow::mouseReleaseEvent(QMouseEvent*) { finish(); }

void SplashWindow::tick() {
  if (started_.elapsed() > 1000) finish();
}

void SplashWindow::finish() {
  // A click and a tick can both reach finish. This guard runs onFinish_ only once and closes the
  // window once.
  if (done_) return;
  done_ = true;
  timer_.stop();
  if (onFinish_) onFinish_();
  close();
}

// ---- AboutWindow ----

AboutWindow::AboutWindow(QWidget* main) : QDialog(main) {
  setWindowTitle(QStringLiteral("About Discora"));
  // Tool and title-only hints with just a close button give a small fixed-size window.
  setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  setFixedSize(382, 215);
  setFont(platform::sansFontInPoints(8.25));

  auto* logo = new QLabel(this);
  logo->setPixmap(artPixmap(art::kAboutLogo));
  logo->setGeometry(12, 12, 64, 64);

  auto* title = new QLabel(QStringLiteral("Quillmoor Discora"), this);
  title->setFont(platform::sansFontInPoints(9.75, true));
  title->setGeometry(90, 10, 280, 20);

  auto* version = new QLabel(QStringLiteral("Version 2.1"), this);
  version->setGeometry(90, 30, 280, 16);

  auto* terms = new QLabel(QStringLiteral("Discora is freeware. You may copy it and pass it on to anyone, free of "
                                          "charge, as long as it is passed on whole and unchanged."),
                           this);
  terms->setWordWrap(true);
  terms->setGeometry(90, 50, 280, 56);
  terms->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  auto* line = new QFrame(this);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  line->setGeometry(8, 112, 366, 4);

  auto* invite = new QLabel(QStringLiteral("Comments and ideas are welcome at support@quillmoor.example. Visit "
                                           "www.quillmoor.example for updates and new releases."),
                            this);
  invite->setWordWrap(true);
  invite->setGeometry(12, 124, 262, 80);
  invite->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  okButton = new QPushButton(QStringLiteral("OK"), this);
  okButton->setGeometry(286, 130, 84, 25);
  okButton->setDefault(true);
  // The & makes Alt+S a shortcut. Turning off auto-default keeps Enter on OK even after this
  // button has had focus.
  systemInfoButton = new QPushButton(QStringLiteral("&System Info..."), this);
  systemInfoButton->setGeometry(286, 164, 84, 25);
  systemInfoButton->setAutoDefault(false);
  connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
  connect(systemInfoButton, &QPushButton::clicked, this, &AboutWindow::startSystemInfo);
  platform::centreOver(this, main);
}

// The facts are shown one per line. An empty list gets a plain message with no icon instead.
void AboutWindow::startSystemInfo() {
  // No system information program or registry to consult here: the facts are gathered directly,
  // and nothing named by stored data is ever started.
  const QStringList facts = systemFacts();
  if (facts.isEmpty()) {
    platform::messageBox(this, QStringLiteral("Le informazioni sul sistema non sono attualmente disponibili."),
                         QStringLiteral("About Discora"), platform::MsgIcon::None, platform::MsgButtons::Ok);
    return;
  }
  platform::messageBox(this, facts.join('\n'), QStringLiteral("System Information"), platform::MsgIcon::Information,
                       platform::MsgButtons::Ok);
}

// ---- result windows ----

ResultWindow::ResultWindow(QWidget* main, const char* picture)
    : QDialog(main, Qt::Tool | Qt::FramelessWindowHint), picture_(artPixmap(picture)) {
  // A frameless Tool window with no title bar; paintEvent fills all 150 x 80 pixels with the
  // picture.
  setWindowTitle(QStringLiteral("Discora"));
  setFixedSize(150, 80);
  platform::centreOver(this, main);
}

void ResultWindow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawPixmap(rect(), picture_);
}

void ResultWindow::mouseReleaseEvent(QMouseEvent*) { accept(); }

// Return, Enter and Space accept the dialog. Every other key goes to QDialog, whose Escape
// handling calls reject, and that closes the dialog.
void ResultWindow::keyPressEvent(QKeyEvent* event) {
  const int k = event->key();
  if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Space)
    accept();
  else
    QDialog::keyPressEvent(event);  // Escape closes it as well
}

}  // namespace discora
