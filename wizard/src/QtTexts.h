#pragma once

class QCoreApplication;

// Gives Qt's own dialogs and buttons ("Yes", "No", "Cancel", the context menus of the fields)
// their German texts from Qt's translations (Debian's qt6-translations-l10n), whatever the
// system's language: everything else in the window is German too. False when the translations
// cannot be found; the English texts stay then.
bool InstallGermanQtTexts(QCoreApplication& app);
