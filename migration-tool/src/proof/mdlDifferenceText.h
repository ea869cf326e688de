#pragma once

#include <optional>
#include <string>

#include "mdlStoredForm.h"

// A difference of two stored values for a report line: both values as ReportValue shows them,
// or, where a value is longer than a line shows (and for binary values), the first differing
// byte, both lengths and the bytes around that position.
std::string DifferenceText(const TZielspalte& column, const std::optional<std::string>& expected,
                           const std::optional<std::string>& actual);
