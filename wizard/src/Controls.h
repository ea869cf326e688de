#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>

#include "Theme.h"

// Builders for the window's controls, each named and placed at fixed coordinates in its parent.

template <typename W>
W* Place(W* w, const char* name, int left, int top, int width, int height) {
  w->setObjectName(QLatin1String(name));
  w->setGeometry(left, top, width, height);
  return w;
}

// A control with the window's text face. Each control gets it itself: under the application's
// style sheet a control does not take the font of its parent but the application's.
template <typename W>
W* PlaceText(W* w, const char* name, int left, int top, int width, int height) {
  w->setFont(TextFont());
  return Place(w, name, left, top, width, height);
}

// A word-wrapped text, aligned top left.
QLabel* Text(QWidget* parent, const char* name, int l, int t, int w, int h, const QString& text);
// A heading on one line in the heading face and colour.
QLabel* Heading(QWidget* parent, const char* name, int l, int t, int w, int h, const QString& text,
                int pixels = 21);
// An empty text in the warning colour.
QLabel* Warning(QWidget* parent, const char* name, int l, int t, int w, int h);
// Gives `label` the warning colour, or the text colour.
void MarkWarning(QLabel* label, bool warning);
QPushButton* Button(QWidget* parent, const char* name, int l, int t, int w, int h,
                    const QString& text);
// A masked field showing `placeholder` while empty.
QLineEdit* Password(QWidget* parent, const char* name, int l, int t, int w, int h,
                    const QString& placeholder);
QLineEdit* Edit(QWidget* parent, const char* name, int l, int t, int w, int h, const QString& text);
