#pragma once

#include <optional>
#include <string>

#include "mdlTargetColumn.h"
#include "vyndb/Value.h"

// The form in which the target stores a value, in which the proof compares the two databases,
// and how reports show it.

// The value as the column stores it, as text that compares equal exactly when the stored
// values are equal; nothing for NULL. Both a copied source value and a value read back from
// the target give this form.
std::optional<std::string> StoredForm(const TZielspalte& column, const vyndb::Value& value);

// Order of two stored forms of the column as both databases sort its values: NULL first,
// numbers by value (negative zero as zero), other values by their bytes (text in code point
// order); negative, zero or positive.
int CompareStoredForms(const TZielspalte& column, const std::optional<std::string>& a,
                       const std::optional<std::string>& b);

// A stored form for a report line: NULL, or the form in single quotes, cut after 60 bytes.
// Control characters stay: every report and log shows them as escapes (VisibleText).
std::string ReportValue(const std::optional<std::string>& stored);

// A changed value for a report: the source value and the value the column stores, as
// "'source' → 'stored'".
std::string ChangeExample(const vyndb::Value& source, const TZielspalte& target,
                          const vyndb::Value& copied);
