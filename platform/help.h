// A program's HTML help in a window of its own.
#pragma once

#include <QString>

class QWidget;
class QTextBrowser;

namespace platform {

// Opens (or raises) the help window for an HTML file: at its contents page for topic 0, otherwise
// at the anchor "topic-N" of that page. False when the file cannot be read; the caller then says so.
bool showHelp(const QString& htmlFile, int topic = 0, const QString& title = QString());

// Says in a warning box over `parent`, captioned `caption`, that the help file cannot be opened:
// what a program shows when showHelp() returns false.
void sayHelpCannotOpen(QWidget* parent, const QString& htmlFile, const QString& caption);

// The browser of the open help window, or null (tests).
QTextBrowser* helpBrowser();

// Closes the help window if open.
void closeHelp();

}  // namespace platform
