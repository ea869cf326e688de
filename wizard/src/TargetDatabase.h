#pragma once

#include <QString>

// The MariaDB database that Erstanlage creates and Datenumzug fills; its name is fixed.
inline const QString kTargetDatabase = QStringLiteral("VOVud");
