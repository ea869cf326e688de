#pragma once

#include <QString>

class QWidget;

// Shows a text file to the administrator. The desktop's opener (xdg-open) gets it first; where
// there is none, or it reports that it cannot open the file, a read-only window of the wizard
// shows it instead, so that something always appears on screen.
void ShowFile(QWidget* owner, const QString& path);
// Shows a run's `report`, or its `runLog` where the run wrote no report.
void ShowReportOrLog(QWidget* owner, const QString& report, const QString& runLog);

// The read-only window alone ("frmDatei" with its text view "memoDatei"), owned by `owner` and
// closed with it. A file that cannot be read is named with the reason in its place.
QWidget* OpenFileWindow(QWidget* owner, const QString& path);
