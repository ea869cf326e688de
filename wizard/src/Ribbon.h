#pragma once

#include <QString>

// The text of the built-in ribbon template `name` (letter case ignored), decoded from Latin-1
// with CR LF after every line; empty when there is no such template or it cannot be read.
QString LoadResourceText(const QString& name);
