// A program's menu icon, drawn at any of the hicolor sizes (16 to 256 pixels) by code in the
// program's install/icon.cpp, so each size is drawn for itself rather than scaled.
#pragma once

#include <QImage>

// A size x size ARGB picture with a transparent background where the icon does not cover it.
QImage drawIcon(int size);
