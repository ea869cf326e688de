/*
 * Converts between proleptic Gregorian dates and day counts from 1970-01-01 in 400-year eras of
 * 146097 days, taking each year to start in March so that the leap day falls last. Stamp splits
 * seconds into such a day and a time of day.
 */
#include "Calendar.h"

namespace sourcegen {

std::int64_t DaysFromCivil(int y, int m, int d) {
  // January and February count to the previous year; 719468 is the day count from 0000-03-01 to
  // 1970-01-01.
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int yoe = static_cast<int>(y - era * 400);
  const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

vyndb::Date CivilFromDays(std::int64_t z) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int doe = static_cast<int>(z - era * 146097);
  const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int mp = (5 * doy + 2) / 153;
  const int d = doy - (153 * mp + 2) / 5 + 1;
  const int m = mp + (mp < 10 ? 3 : -9);
  return vyndb::Date{static_cast<int>(yoe + era * 400 + (m <= 2)), m, d};
}

vyndb::DateTime Stamp(std::int64_t seconds) {
  std::int64_t days = seconds / 86400, rest = seconds % 86400;
  return vyndb::DateTime{CivilFromDays(days), vyndb::Time{static_cast<int>(rest / 3600),
                                                          static_cast<int>(rest / 60 % 60),
                                                          static_cast<int>(rest % 60)}};
}

}  // namespace sourcegen
