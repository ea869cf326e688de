#pragma once

#include <QFont>
#include <QString>

class QApplication;

// The face of the window's texts: its family and its horizontal stretch in percent.
struct WindowFace {
  QString family;
  int stretch;
};

// Applies the built-in theme "VYN Style"; false (after reporting why) when it cannot be applied.
bool ApplyVynStyle(QApplication& app);

// The face chosen for this machine (loads the built-in one when needed); chosen once.
const WindowFace& ChosenFace();

// The chosen face for body texts (12 px) and for headings (semibold).
QFont TextFont();
QFont HeadingFont(int pixels);
