#pragma once

#include <QStringList>

class QWidget;

// Checks of the window's layout as drawn with the fonts of this machine.

// Labels, buttons and check boxes below `root` whose text does not fit inside the control, one
// line each: "<name>: needs <w>x<h>, has <w>x<h>".
QStringList ClippedTexts(const QWidget* root);

// Pairs of controls on the same page or panel that cover each other: "<name> / <name>". A panel
// that is meant to cover other controls is not counted.
QStringList OverlappingControls(const QWidget* root);
