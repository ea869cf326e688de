// Dates of the proleptic Gregorian calendar counted in days and seconds since 1970-01-01.
#pragma once

#include <cstdint>

#include "vyndb/Value.h"

namespace sourcegen {

std::int64_t DaysFromCivil(int year, int month, int day);
vyndb::Date CivilFromDays(std::int64_t days);
// Seconds since 1970-01-01 00:00:00 as a timestamp value.
vyndb::DateTime Stamp(std::int64_t seconds);

}  // namespace sourcegen
