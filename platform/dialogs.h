// Message boxes with the captions, icons and button sets the programs use.
#pragma once

#include <QString>

class QWidget;

namespace platform {

enum class MsgIcon { None, Information, Warning, Error, Question };
enum class MsgButtons { Ok, YesNo, YesNoCancel, RetryCancel };
enum class MsgAnswer { Ok, Yes, No, Cancel, Retry };

// Shows a modal message box and returns the button chosen. Closing the box without a button
// gives the answer of its escape button (Cancel, No, or OK).
MsgAnswer messageBox(QWidget* parent, const QString& text, const QString& caption, MsgIcon icon, MsgButtons buttons);

}  // namespace platform
