// What the Qt window tests share: answering modal dialogs as they come up, and telling a picture
// drawn anew at twice its size from one only scaled up. qt_test_main.cpp is their main.
#pragma once

#include <QImage>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

class QAbstractButton;
class QWidget;

namespace test_support {

// Runs `act` on the next modal dialog or message box once it is up and active. The poll ends
// there; delete the timer returned to stop waiting for a dialog that may not come.
QPointer<QTimer> onNextModal(const std::function<void(QWidget*)>& act);

// The button in `dialog` whose text, without its & mark, is `text`; null when there is none.
QAbstractButton* findButton(QWidget* dialog, const QString& text);

// Clicks that button; a test failure when there is none.
void clickButton(QWidget* dialog, const QString& text);

// Mean difference per channel between a picture and its twin of twice the size averaged over
// 2 x 2 blocks: small when the twin is the same picture, drawn in the same place. Alpha counts as
// a channel where either picture has one.
double meanBlockDifference(const QImage& normal, const QImage& twin);

// Whether a picture is only its half-size self with every pixel doubled (no finer drawing).
bool isPixelDoubled(const QImage& picture);

// Every pixel of `logical` shows as a 2 x 2 block of its colour in `shown` (alpha aside): the
// picture at a scale of 2 without blending.
::testing::AssertionResult crispDouble(const QImage& logical, const QImage& shown);

}  // namespace test_support
