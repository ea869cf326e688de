#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "mdlZielkatalog.h"

// Rows whose reference has no parent row: found by the check run in the source and by the
// proof in the target (and again in the source, for the one row it asks about), named alike.

using TQuoteName = std::string (*)(std::string_view name);

// The columns that an orphan query reads: the table's primary key, then the reference's columns.
TStringList OrphanColumns(const TZieltabelle& table, const TFremdschluessel& key);

// The statement that reads OrphanColumns of every row of Table whose reference by Key (not NULL)
// has no parent, names quoted by Quote. With ForOneRow it counts the orphans whose
// OrphanColumns equal the parameters :v0, :v1, ... instead.
std::string OrphanRowsSql(const TZieltabelle& table, const TFremdschluessel& key, TQuoteName quote,
                          bool forOneRow);

// "TABLE; ID=2; FK_NAME: K_ID=99 ohne Datensatz in PARENT" from the stored forms of
// OrphanColumns; nothing when a reference is NULL (blank text becomes NULL on the way and then
// refers to nothing).
std::optional<std::string> OrphanText(const TZieltabelle& table, const TFremdschluessel& key,
                                      const std::vector<std::optional<std::string>>& forms);
