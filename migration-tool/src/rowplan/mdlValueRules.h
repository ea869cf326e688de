#pragma once

#include <optional>
#include <string>

#include "mdlTargetColumn.h"
#include "vyndb/FieldType.h"
#include "vyndb/Value.h"

// The copy's value rule and what the target makes of a value: the value bound for a source
// value, what the target would refuse, and how it would change a value it takes.

// The value the copy binds for a source value of this category into the target column: text-
// like values are NULL when they hold only characters with codes up to 32, otherwise unchanged;
// a binary object is NULL only when it has no bytes, and goes into a text column in the
// reversible form of BinaryAsText; a column that refuses NULL receives blank text and empty
// content as they stand; every other value keeps its own type.
vyndb::Value CopiedValue(vyndb::FieldType sourceType, const vyndb::Value& source,
                         const TZielspalte& target);
// The same value, made in Into: text there keeps its room, so that row after row reuses it.
void CopyValueInto(vyndb::FieldType sourceType, const vyndb::Value& source,
                   const TZielspalte& target, vyndb::Value& into);

// Why the target would refuse the copied value in that column, or nothing.
std::optional<std::string> RefusalReason(const TZielspalte& column, const vyndb::Value& value);

// How the target would change an accepted value on the way in, or nothing.
std::optional<std::string> ChangeNote(const TZielspalte& column, const vyndb::Value& value);

// What becomes of one source value in a target column under the copy's value rule, on a target
// session in strict SQL mode. The copy, the check run and the proof decide by this alone (see
// TRowPlan).
enum class TWertAusgang {
  Exakt,       // arrives as it is
  Null,        // blank text or empty content, stored as NULL by the copy's rule
  Geaendert,   // arrives, but the target type changes it; Grund says how
  Abgewiesen,  // the target refuses it and with it the row; Grund says why
};
struct TWertBefund {
  TWertAusgang Ausgang = TWertAusgang::Exakt;
  vyndb::Value Wert;                                   // the value the copy binds
  vyndb::FieldType Typ = vyndb::FieldType::ftUnknown;  // the source's category, bound with it
  std::string Grund;  // how the type changes it, or why the target refuses it; else empty
};
// How far a value is judged: the copy leaves refusals to the server, whose own text names them;
// the check run finds them, except a NULL in a column that a trigger of the target fills.
enum class TJudging { ChangesOnly, Refusals, RefusalsButNullFilled };
// Judges the value into Befund, whose text keeps its room from value to value.
void JudgeValue(vyndb::FieldType sourceType, const vyndb::Value& source, const TZielspalte& target,
                TJudging judging, TWertBefund& befund);
