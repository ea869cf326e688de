/*
 * Builders that create, name and place controls at fixed coordinates. They return the new widget
 * so the caller can keep or further adjust it. Colours are set through each label's own palette.
 * The "heading" and "warning" dynamic properties let the application's style sheet pick these
 * labels out.
 */
#include "Controls.h"

#include <QStyle>

namespace {

// Only WindowText changes, in a copy of the label's palette. The label is returned so that
// builders can chain the call.
QLabel* Coloured(QLabel* label, const QColor& colour) {
  QPalette p = label->palette();
  p.setColor(QPalette::WindowText, colour);
  label->setPalette(p);
  return label;
}

}  // namespace

QLabel* Text(QWidget* parent, const char* name, int l, int t, int w, int h, const QString& text) {
  auto* label = PlaceText(new QLabel(text, parent), name, l, t, w, h);
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return label;
}

QLabel* Heading(QWidget* parent, const char* name, int l, int t, int w, int h, const QString& text,
                int pixels) {
  auto* label = Text(parent, name, l, t, w, h, text);
  // Text turns wrapping on; it is switched off again so the heading stays on one line.
  label->setWordWrap(false);
  label->setFont(HeadingFont(pixels));
  // A dynamic property that style-sheet rules can select on.
  label->setProperty("heading", true);
  return Coloured(label, QColor(0x2A, 0x2A, 0x2A));
}

QLabel* Warning(QWidget* parent, const char* name, int l, int t, int w, int h) {
  // It starts empty: the caller sets the text once there is something to warn about.
  auto* label = Text(parent, name, l, t, w, h, QString());
  MarkWarning(label, true);
  return label;
}

void MarkWarning(QLabel* label, bool warning) {
  label->setProperty("warning", warning);
  // The normal colour is the same one headings use, so clearing a warning restores it.
  Coloured(label, warning ? QColor(0xA4, 0x26, 0x2C) : QColor(0x2A, 0x2A, 0x2A));
  // The style sheet's rule for warnings follows the property only when polished again.
  label->style()->unpolish(label);
  label->style()->polish(label);
}

QPushButton* Button(QWidget* parent, const char* name, int l, int t, int w, int h,
                    const QString& text) {
  return PlaceText(new QPushButton(text, parent), name, l, t, w, h);
}

QLineEdit* Password(QWidget* parent, const char* name, int l, int t, int w, int h,
                    const QString& placeholder) {
  auto* e = PlaceText(new QLineEdit(parent), name, l, t, w, h);
  // Echo mode Password masks every typed character.
  e->setEchoMode(QLineEdit::Password);
  e->setPlaceholderText(placeholder);
  return e;
}

QLineEdit* Edit(QWidget* parent, const char* name, int l, int t, int w, int h,
                const QString& text) {
  auto* e = PlaceText(new QLineEdit(parent), name, l, t, w, h);
  e->setText(text);
  return e;
}
