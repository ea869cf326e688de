/*
 * Produces the deterministic rows for each source table. RowGenerator::next builds a row by
 * calling generic once per column and then lets specialise overwrite named columns with
 * table-specific content. Both draw from one splitmix64 state seeded from the table name, so the
 * values depend on the order of calls and on the row index r_. Rows 0 to 3 carry type edge cases;
 * later rows carry plausible data chosen by column name. Small helpers cut and repeat UTF-8 text
 * by characters and build hex and Base64 strings.
 */
#include <algorithm>
#include <cstring>
#include <limits>

#include "Calendar.h"
#include "FixedContent.h"
#include "Generator.h"

namespace sourcegen {

namespace {

using vyndb::Binary;
using vyndb::Date;
using vyndb::DateTime;
using vyndb::Time;
using Val = vyndb::Value;

// UTF-8 continuation bytes have the form 10xxxxxx; every other byte begins a character.
bool StartsCharacter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }

// Byte position after the first `chars` characters of UTF-8 text (its size when it is shorter).
size_t CharEnd(const std::string& s, size_t chars) {
  size_t i = 0;
  for (; i < s.size(); ++i) {
    // The counter drops at each character start, and the loop stops at the start of character
    // number chars + 1. For "Größe" with chars 3, it stops at the ß, at byte 4, because ö takes
    // two bytes.
    if (StartsCharacter(s[i]) && chars-- == 0) break;
  }
  return i;
}

// The text cut to at most `length` characters.
std::string Fit(const std::string& s, int length) {
  return s.substr(0, CharEnd(s, static_cast<size_t>(length)));
}

// The pattern repeated to exactly `chars` characters.
std::string Repeat(const std::string& pattern, size_t chars) {
  // Whole copies are appended until at least `chars` characters exist, and the result is then cut
  // on a character boundary.
  const auto patternChars =
      static_cast<size_t>(std::count_if(pattern.begin(), pattern.end(), StartsCharacter));
  std::string out;
  for (size_t have = 0; have < chars; have += patternChars) out += pattern;
  return out.substr(0, CharEnd(out, chars));
}

// Emits the lowest hex digit first. When x runs out of set bits, it is reloaded from a xor an
// advanced b with bit 0 set, so it never stays zero and exactly len digits come out. For a = 0x1F,
// the first two digits are "f1".
std::string Hex(std::uint64_t a, std::uint64_t b, size_t len) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  std::uint64_t x = a;
  while (out.size() < len) {
    out += digits[x & 15];
    x >>= 4;
    if (!x) x = (a ^ (b += 0x9E3779B97F4A7C15ULL)) | 1;
  }
  return out;
}

// Standard Base64 with '=' padding: a leftover single byte gives two characters and "==", two
// leftover bytes give three characters and "=".
std::string Base64(const std::string& in) {
  static const char* t = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  size_t i = 0;
  for (; i + 2 < in.size(); i += 3) {
    unsigned v = (static_cast<unsigned char>(in[i]) << 16) |
                 (static_cast<unsigned char>(in[i + 1]) << 8) |
                 static_cast<unsigned char>(in[i + 2]);
    out += t[v >> 18];
    out += t[(v >> 12) & 63];
    out += t[(v >> 6) & 63];
    out += t[v & 63];
  }
  if (i < in.size()) {
    unsigned v = static_cast<unsigned char>(in[i]) << 16;
    if (i + 1 < in.size()) v |= static_cast<unsigned char>(in[i + 1]) << 8;
    out += t[v >> 18];
    out += t[(v >> 12) & 63];
    out += i + 1 < in.size() ? t[(v >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

// FNV-1a-style hash of the table name with its own start value, so each table's sequence is
// reproducible no matter in which order tables are generated.
std::uint64_t NameSeed(const std::string& name) {
  std::uint64_t h = 0x5EED5EED12345678ULL;
  for (unsigned char c : name) {
    h ^= c;
    h *= 1099511628211ULL;
  }
  return h;
}

bool EndsWith(const std::string& s, const char* suffix) {
  size_t n = std::strlen(suffix);
  return s.size() >= n && s.compare(s.size() - n, n, suffix) == 0;
}
bool Contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

}  // namespace

// ---- rows -----------------------------------------------------------------------------------

RowGenerator::RowGenerator(const SourceTable& table, const Scale& scale)
    : src_(table), scale_(scale), state_(NameSeed(table.table.name)) {}

std::uint64_t RowGenerator::rand() {  // splitmix64
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

// Takes the top 53 bits, which gives a double in [0, 1).
double RowGenerator::unit() { return static_cast<double>(rand() >> 11) * 0x1.0p-53; }

// Names that the table lacks are skipped silently, so specialise may set columns that only some
// variants of a table have.
void RowGenerator::set(std::vector<Val>& row, const char* column, Val v) {
  int i = src_.table.columnIndex(column);
  if (i >= 0) row[static_cast<size_t>(i)] = std::move(v);
}

std::vector<Val> RowGenerator::next() {
  std::vector<Val> row;
  row.reserve(src_.table.columns.size());
  for (const Column& c : src_.table.columns) row.push_back(generic(c, r_));
  specialise(row, r_);
  ++r_;
  return row;
}

// Rows 0 to 3 of every table carry the edge cases (NULL in every nullable column; umlauts,
// surrounding blanks and lowest values; empty and blank-only texts and middle values; full
// width, large objects and highest values); later rows carry ordinary data.
Val RowGenerator::generic(const Column& c, std::int64_t r) {
  const Table& t = src_.table;
  // Key columns count as not nullable even without NOT NULL, so they never receive NULL.
  const bool nullable = !c.notNull && !t.isKey(c.name);
  const bool isFirstKey = !t.primaryKey.empty() && t.primaryKey.front() == c.name;

  if (c.identity) return std::int64_t{r + 1};
  if (isFirstKey) {
    switch (c.type) {
      case ColType::Integer:
      case ColType::Smallint:
      case ColType::Bigint:
        return std::int64_t{r + 1};
      case ColType::Date:
        return CivilFromDays(DaysFromCivil(2020, 1, 1) + r);
      case ColType::Varchar:
      case ColType::Char: {
        // Long key columns get numbered text with an umlaut. Shorter ones get r in base 36 over
        // the shown digit string, so row 0 gives "A" and row 36 gives "BA".
        if (c.length >= 20) return std::string("Schlüssel ") + std::to_string(r + 1);
        // Short keys: letters and digits that stay distinct without regard to case.
        const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
        std::string key;
        std::int64_t x = r;
        do {
          key.insert(key.begin(), digits[x % 36]);
          x /= 36;
        } while (x);
        return key;
      }
      default:
        break;
    }
  }

  // Row 0 is NULL in every nullable column. Columns that are not nullable fall through to their
  // type's edge value or to ordinary data.
  if (r == 0 && nullable) return std::monostate{};
  const bool edge = r >= 1 && r <= 3;
  switch (c.type) {
    case ColType::Varchar:
    case ColType::Char: {
      if (edge && r == 1) return c.length >= 4 ? Fit(kUmlauts, c.length) : std::string("ß");
      // The parity of the column name's length chooses between empty and blank-only text; "ORT" (3
      // characters) gets "". Non-nullable columns skip this case and get ordinary data in row 2.
      if (edge && r == 2 && nullable) return Fit(c.name.size() % 2 ? "" : "  \t ", c.length);
      if (edge && r == 3) {
        if (c.type == ColType::Char) return std::string("B");  // padded by the server
        return Repeat(kLongPattern, static_cast<size_t>(c.length));
      }
      break;
    }
    case ColType::Integer:
      if (edge)
        return std::int64_t{r == 1   ? std::numeric_limits<std::int32_t>::min()
                            : r == 2 ? 0
                                     : std::numeric_limits<std::int32_t>::max()};
      break;
    case ColType::Smallint:
      if (edge) return std::int64_t{r == 1 ? -32768 : r == 2 ? 0 : 32767};
      break;
    case ColType::Boolean:
      if (edge) return std::int64_t{r == 1 ? -1 : r == 2 ? 0 : 1};
      break;
    case ColType::Bigint:
      if (edge)
        return std::int64_t{r == 1   ? std::numeric_limits<std::int64_t>::min() + 1
                            : r == 2 ? 0
                                     : std::numeric_limits<std::int64_t>::max()};
      break;
    case ColType::Float:
      if (edge) return r == 1 ? -12345.5 : r == 2 ? 0.0 : 1.0e30;
      break;
    case ColType::Double:
      if (edge) return r == 1 ? -1.0e300 : r == 2 ? 0.0 : 1.0e300;
      break;
    case ColType::Date:
      if (edge) return r == 1 ? Date{1000, 1, 1} : r == 2 ? Date{2000, 2, 29} : Date{9999, 12, 31};
      break;
    case ColType::Time:
      if (edge) return r == 1 ? Time{0, 0, 0} : r == 2 ? Time{12, 0, 0} : Time{23, 59, 59};
      break;
    case ColType::Timestamp:
      if (edge)
        return r == 1   ? DateTime{{1000, 1, 1}, {0, 0, 0}}
               : r == 2 ? DateTime{{2023, 3, 26}, {2, 30, 0}}  // inside the spring clock change
                        : DateTime{{9999, 12, 31}, {23, 59, 59}};
      break;
    case ColType::Text:
    case ColType::LargeText:
      if (edge && r == 1) return kUmlauts + "\r\n" + kSentences[0] + "\r\n ";
      if (edge && r == 2 && nullable) return std::string(c.name.size() % 2 ? "" : " \r\n\t ");
      if (edge && r == 3)  // the target's TEXT holds 64 KiB, MEDIUMTEXT and LONGTEXT more
        return Repeat(kLongPattern, c.type == ColType::LargeText ? 100 * 1024 : 20000);
      break;
    case ColType::Blob:
      if (edge && r == 1) {
        std::string all(256, '\0');
        for (int i = 0; i < 256; ++i) all[static_cast<size_t>(i)] = static_cast<char>(i);
        return Binary{all};
      }
      if (edge && r == 2) return Binary{std::string(1, '\0')};
      if (edge && r == 3) {
        std::string big(100 * 1024, '\0');
        // The 100 KiB of bytes come from rand, so they advance the shared state for all later
        // values of this table.
        for (auto& ch : big) ch = static_cast<char>(rand() & 0xFF);
        return Binary{big};
      }
      break;
  }

  // Ordinary rows: a few NULLs, values by column name and type.
  if (nullable && pick(12) == 0) return std::monostate{};
  const std::string& n = c.name;
  switch (c.type) {
    case ColType::Varchar:
    case ColType::Char: {
      std::string v;
      // The first matching rule wins, so the order matters. BENUTZERNAME is taken by the user rule
      // before NAME, and a column containing PLZ is matched before ORT. Postcodes run from 60000
      // to 99998 and house numbers from 1 to 120. Every result is finally cut to the column
      // length.
      if (n == "RUFNAME" || EndsWith(n, "RUFNAME") || n == "VON" || n == "AN")
        v = kBulkResources[static_cast<size_t>(
            pick(static_cast<std::int64_t>(kBulkResources.size())))];
      else if (EndsWith(n, "USER") || n == "BENUTZER" || n == "BENUTZERNAME")
        v = kUsers[static_cast<size_t>(pick(static_cast<std::int64_t>(kUsers.size())))];
      else if (Contains(n, "CHECKSUM"))
        v = Hex(rand(), rand(), 64);
      else if (n == "TAKTZEICHEN" || n == "TZ")
        v = "VYNTZ_" +
            Base64("<einheit bgcolor=\"red\" text=\"" + std::to_string(pick(99)) + "\"/>");
      else if (Contains(n, "STRASSE"))
        v = kStreets[static_cast<size_t>(pick(9))];
      else if (Contains(n, "PLZ"))
        v = std::to_string(60000 + pick(39999));
      else if (Contains(n, "HAUSNUMMER"))
        v = std::to_string(1 + pick(120)) + (pick(4) == 0 ? "a" : "");
      else if (Contains(n, "ORT"))
        v = kPlaces[static_cast<size_t>(pick(10))];
      else if (n == "VORNAME")
        v = kFirstNames[static_cast<size_t>(pick(10))];
      else if (Contains(n, "NAME"))
        v = kNames[static_cast<size_t>(pick(12))];
      else if (Contains(n, "TELEFON"))
        v = "0" + std::to_string(6000 + pick(999)) + " " + std::to_string(100000 + pick(899999));
      else if (c.type == ColType::Char)
        v = std::string(1, static_cast<char>('1' + pick(9)));
      else
        v = kSentences[static_cast<size_t>(pick(static_cast<std::int64_t>(kSentences.size())))];
      return Fit(v, c.length);
    }
    case ColType::Integer:
      if (n == "EINSATZNUMMER") return IncidentNumber(pick(scale_.incidents), scale_);
      if (EndsWith(n, "ID")) return std::int64_t{1 + pick(8)};  // rows of the referenced table
      // Plain integers fall in 0..4999, and one draw in ten is shifted down by 2500, which reaches
      // negatives down to -2500.
      return std::int64_t{pick(5000) - (pick(10) == 0 ? 2500 : 0)};
    case ColType::Smallint:
    case ColType::Boolean:
      return std::int64_t{pick(2)};
    case ColType::Bigint:
      // rand() >> 1 lies in [0, 2^63), so the result spans -2^61 up to just under 3 * 2^61.
      return static_cast<std::int64_t>(rand() >> 1) - (1LL << 61);
    case ColType::Float:
      // The value is rounded through float, so it is one a single-precision column stores exactly;
      // the range is -50 to 150.
      return static_cast<double>(static_cast<float>(unit() * 200.0 - 50.0));
    case ColType::Double:
      if (n == "KOORDX") return 8.6 + unit() * 0.4;
      if (n == "KOORDY") return 49.8 + unit() * 0.3;
      return unit() * 2000.0 - 500.0;
    case ColType::Date:
      return CivilFromDays(DaysFromCivil(kFirstYear, 1, 1) + pick(kYears * 365));
    case ColType::Time:
      return Time{static_cast<int>(pick(24)), static_cast<int>(pick(60)),
                  static_cast<int>(pick(60))};
    case ColType::Timestamp:
      // Seconds since 1970 within the six years from kFirstYear.
      return Stamp(DaysFromCivil(kFirstYear, 1, 1) * 86400 + pick(kYears * 365LL * 86400));
    case ColType::Text:
    case ColType::LargeText: {
      std::string v;
      for (std::int64_t k = 0, m = 1 + pick(3); k < m; ++k) {
        if (k) v += "\r\n";
        v += kSentences[static_cast<size_t>(pick(static_cast<std::int64_t>(kSentences.size())))];
      }
      return v;
    }
    case ColType::Blob: {
      std::string b(static_cast<size_t>(16 + pick(200)), '\0');
      for (auto& ch : b) ch = static_cast<char>(rand() & 0xFF);
      return Binary{b};
    }
  }
  return std::monostate{};
}

// Table-specific content: settings, incidents, resources and the rows that the target's
// triggers act on. Rows 0 to 3 keep their edge values except for key columns.
void RowGenerator::specialise(std::vector<Val>& row, std::int64_t r) {
  const std::string& name = src_.table.name;
  const Scale& s = scale_;
  const bool ordinary = r >= 4;
  // Maps any index onto an existing incident by taking it modulo the incident count.
  auto incident = [&](std::int64_t i) { return IncidentNumber(i % s.incidents, s); };
  auto res = [&](std::int64_t i) {
    return kBulkResources[static_cast<size_t>(i %
                                              static_cast<std::int64_t>(kBulkResources.size()))];
  };

  // Non-target tables only get incident links from row 4 on. Their remaining values come from
  // generic.
  if (src_.kind != TableKind::Target) {
    if (ordinary) set(row, "EINSATZNUMMER", incident(r));
    // Twelve rows per year over six years: r = 13 gives JAHR 2020 and MONAT 2.
    if (name == "EIGENE_JAHRESSTATISTIK") {
      set(row, "JAHR", std::int64_t{kFirstYear + r / 12 % kYears});
      set(row, "MONAT", std::int64_t{r % 12 + 1});
    }
    return;
  }

  if (name == "OPTIONEN") {
    // Row r reads kSettings[r], so OPTIONEN must not have more rows than kSettings has entries.
    const Setting& st = kSettings[static_cast<size_t>(r)];
    auto text = [](const char* v) -> Val {
      if (!v) return std::monostate{};
      return std::string(v);
    };
    set(row, "NAME", std::string(st.name));
    set(row, "WERT", text(st.wert));
    set(row, "TITEL", text(st.titel));
    set(row, "TYP", std::int64_t{st.typ});
    set(row, "BESCHREIBUNG", text(st.beschreibung));
    set(row, "VISIBLE", std::int64_t{st.visible});
    return;
  }
  if (name == "EINSAETZE") {
    set(row, "EINSATZNUMMER", incident(r));
    if (ordinary) {
      // The last three incidents stay open with a NULL ENDE. The others close between one and
      // three hours after opening.
      std::int64_t t0 = IncidentTime(r, s);
      set(row, "MELDUNGSEINGANG", Stamp(t0));
      set(row, "EROEFF", Stamp(t0 + 40));
      bool open = r >= s.incidents - 3;
      set(row, "STATUS", std::string(open ? "Disponiert" : "Abgeschlossen"));
      set(row, "ENDE", open ? Val{} : Val{Stamp(t0 + 3600 + r % 7200)});
      set(row, "SONDERSIGNAL", std::int64_t{r % 3 == 0});
    }
    return;
  }
  if (name == "EINSATZMITTEL") {
    const auto& bulk = kBulkResources;
    const auto& pat = kPatientResources;
    // Rows take the bulk resources first and the patient resources after them. The table therefore
    // needs no more rows than the two lists hold together.
    auto ur = static_cast<size_t>(r);
    set(row, "RUFNAME", ur < bulk.size() ? bulk[ur] : pat[ur - bulk.size()]);
    set(row, "STATUS", std::string(1, static_cast<char>('1' + r % 9)));
    if (r == 5)  // longer than the target's column: the comparison has to widen it
      set(row, "RUFNAMELANG", Repeat(std::string("Hilfeleistungslöschgruppenfahrzeug "), 75));
    if (ordinary) {
      set(row, "EINSATZNUMMER", std::to_string(incident(r)));
      set(row, "KFZ_KLASSE", std::string(r % 2 ? "C1" : "CE"));
      set(row, "INTERNE_BEMERKUNG", std::string("Fahrzeug der Wache Süd"));
    }
    set(row, "BEREITSCHAFT", std::int64_t{r % 4 == 0 ? 0 : 1});
    return;
  }
  if (name == "EINSATZVERLAUF") {
    if (!ordinary) return;
    // Multiplying by 7919 scatters journal rows over the incidents, and 1 row in 97 has no
    // incident. VERLAUFID is NULL when r % 3 is 0 and 0 when it is 1; otherwise it is 1000 - r %
    // 1000, so r = 5 gives 995.
    std::int64_t k = r * 7919 % s.incidents;
    set(row, "EINSATZNUMMER", r % 97 == 11 ? Val{} : Val{incident(k)});
    // Whatever the source holds here, the target numbers the entries anew per incident.
    set(row, "VERLAUFID", r % 3 == 0 ? Val{} : Val{std::int64_t{r % 3 == 1 ? 0 : 1000 - r % 1000}});
    set(row, "ADD_TIMESTAMP", Stamp(IncidentTime(k, s) + 60 + r % 3000));
    set(row, "TYP", kJournalTypes[static_cast<size_t>(r % 6)]);
    return;
  }
  if (name == "EINSATZABSCHNITTE") {
    if (!ordinary) return;
    // Three rows per incident from row 4: rows 4, 5 and 6 belong to incident 0 with NUMMER 7, 5
    // and 3 and the first three section names.
    std::int64_t k = (r - 4) / 3, j = (r - 4) % 3;
    set(row, "EINSATZNUMMER", incident(k));
    set(row, "NUMMER", std::int64_t{7 - 2 * j});  // renumbered 1, 2, 3 by the target
    set(row, "BEZEICHNUNG", kSections[static_cast<size_t>(j)]);
    set(row, "PARENT", std::int64_t{-1});
    return;
  }
  if (name == "MASSNAHMEN" || name == "RUECKMELDUNGEN") {
    if (!ordinary) return;
    std::int64_t k = r * 31 % s.incidents;
    set(row, "EINSATZNUMMER", incident(k));
    set(row, "ADD_TIME", Stamp(IncidentTime(k, s) + 300 + r));
    if (name == "RUECKMELDUNGEN") set(row, "MELDENDER", res(r));
    return;
  }
  if (name == "EM_EINSAETZE") {
    if (!ordinary) return;
    std::int64_t q = r - 4;
    if (q < 2 * s.patients) {
      // Two assignments per patient, one for EM and one for EM2 (see PATIENTEN).
      std::int64_t p = q / 2;
      bool second = q % 2 == 1;
      const auto& pat = kPatientResources;
      auto np = static_cast<std::int64_t>(pat.size());
      set(row, "RUFNAME", pat[static_cast<size_t>((p + (second ? 1 : 0)) % np)]);
      set(row, "EINSATZNUMMER", incident(p));
      bool active;
      // When p % 4 is 0, only the EM assignment is active; when it is 1, only the EM2 assignment;
      // when it is 2 or 3, both are.
      switch (p % 4) {
        case 0:
          active = !second;
          break;
        case 1:
          active = second;
          break;
        default:
          active = true;
          break;
      }
      set(row, "AKTIV", std::int64_t{active ? 1 : 0});
      return;
    }
    // The remaining rows link a random bulk resource to a random incident, and about three in ten
    // are active.
    std::int64_t k = pick(s.incidents);
    set(row, "RUFNAME", res(pick(static_cast<std::int64_t>(kBulkResources.size()))));
    set(row, "EINSATZNUMMER", incident(k));
    std::int64_t t0 = IncidentTime(k, s);
    set(row, "DISPONIERT", Stamp(t0 + 60));
    set(row, "AKTIV", std::int64_t{pick(10) < 3 ? 1 : 0});
    return;
  }
  if (name == "PATIENTEN") {
    if (!ordinary) return;
    // p = r - 4 lines up with the patient index used in EM_EINSAETZE, so patient p and its two
    // assignments share an incident.
    std::int64_t p = r - 4;
    const auto& pat = kPatientResources;
    auto np = static_cast<std::int64_t>(pat.size());
    set(row, "EINSATZNUMMER", incident(p));
    set(row, "EM", p % 4 == 2 ? Val{} : Val{pat[static_cast<size_t>(p % np)]});
    set(row, "EM2", pat[static_cast<size_t>((p + 1) % np)]);
    // Stale links: the target replaces them only where an active assignment exists.
    set(row, "EM_ID", p % 3 == 0 ? Val{} : Val{std::int64_t{900000 + p}});
    set(row, "EM2_ID", p % 2 == 1 ? Val{} : Val{std::int64_t{800000 + p}});
    return;
  }
  if (name == "GPS_HISTORIE") {
    set(row, "RUFNAME", res(r));
    return;
  }
  // TELEGRAMM always has eight digits, because 10000000 + r % 90000000 stays between 10000000 and
  // 99999999.
  if (name == "HISTORY_FMS") {
    set(row, "TELEGRAMM", std::to_string(10000000 + r % 90000000).substr(0, 8));
    if (ordinary) set(row, "KANAL", std::string("Kanal 441 Süd"));
    return;
  }
}

}  // namespace sourcegen
