#include "LayoutCheck.h"

#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionButton>

namespace {

QString Describe(const QWidget* w, const QSize& needed, const QSize& has) {
  return QStringLiteral("%1: needs %2x%3, has %4x%5")
      .arg(w->objectName())
      .arg(needed.width())
      .arg(needed.height())
      .arg(has.width())
      .arg(has.height());
}

// The room a text takes when drawn into `box` with these flags; wider or higher than the box
// when it does not fit (an unbreakable word, more lines than the box holds).
QSize TextSize(const QFont& font, const QRect& box, int flags, const QString& text) {
  const QFontMetrics fm(font);
  return fm.boundingRect(QRect(0, 0, box.width(), 100000), flags, text).size();
}

bool Fits(const QSize& needed, const QRect& box) {
  return needed.width() <= box.width() && needed.height() <= box.height();
}

// A control that is placed on its own; a plain frame holding other controls is a panel.
bool IsControl(const QWidget* w) {
  return w->metaObject() != &QFrame::staticMetaObject &&
         w->metaObject() != &QWidget::staticMetaObject;
}

}  // namespace

QStringList ClippedTexts(const QWidget* root) {
  QStringList clipped;
  for (const QLabel* label : root->findChildren<QLabel*>()) {
    if (label->text().isEmpty()) continue;
    const QRect box = label->contentsRect();
    const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
    const QSize needed = TextSize(label->font(), box, flags, label->text());
    if (!Fits(needed, box)) clipped << Describe(label, needed, box.size());
  }
  for (const QAbstractButton* button : root->findChildren<QAbstractButton*>()) {
    QStyleOptionButton opt;
    opt.initFrom(button);
    opt.text = button->text();
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox*>(button))
      contents = QStyle::SE_CheckBoxContents;
    else if (!qobject_cast<const QPushButton*>(button))
      continue;
    QRect box = button->style()->subElementRect(contents, &opt, button);
    const QSize needed =
        TextSize(button->font(), box, Qt::AlignLeft | Qt::TextShowMnemonic, button->text());
    if (!Fits(needed, box)) clipped << Describe(button, needed, box.size());
  }
  return clipped;
}

QStringList OverlappingControls(const QWidget* root) {
  QStringList overlapping;
  QList<const QWidget*> parents = {root};
  for (const QWidget* w : root->findChildren<QWidget*>()) parents << w;
  for (const QWidget* parent : parents) {
    if (qobject_cast<const QAbstractScrollArea*>(parent)) continue;  // its own inner parts
    if (qobject_cast<const QStackedWidget*>(parent)) continue;       // pages, one shown at a time
    QList<const QWidget*> controls;
    for (const QWidget* w : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      if (IsControl(w) && !w->isWindow()) controls << w;
    for (qsizetype i = 0; i < controls.size(); ++i)
      for (qsizetype j = i + 1; j < controls.size(); ++j)
        if (controls[i]->geometry().intersects(controls[j]->geometry()))
          overlapping << controls[i]->objectName() + QStringLiteral(" / ") +
                             controls[j]->objectName();
  }
  return overlapping;
}
