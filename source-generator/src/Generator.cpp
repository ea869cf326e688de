#include "Generator.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace sourcegen {

namespace {

// ---- fixed content --------------------------------------------------------------------------

const std::vector<std::string>& L1List(std::initializer_list<const char*> utf8,
                                       std::vector<std::string>& store) {
  if (store.empty())
    for (const char* s : utf8) store.push_back(Latin1(s));
  return store;
}

#define LATIN1_LIST(fn, ...)               \
  const std::vector<std::string>& fn() {   \
    static std::vector<std::string> store; \
    return L1List({__VA_ARGS__}, store);   \
  }

// Resources that the bulk tables use; the first two are the creation tool's example rows.
LATIN1_LIST(BulkResources, "1-11-1", "1-44-1", "1-10-1", "1-19-1", "1-23-1", "1-33-1", "1-42-1",
            "1-46-1", "1-47-1", "1-52-1", "1-64-1", "1-65-1", "1-83-1", "2-11-1", "2-44-1",
            "2-48-1", "2-64-1", "3-10-1", "3-44-1", "3-46-1", "4-19-1", "ELW Süd", "GW-Mess Nord",
            "Kdow Kreisbrandmeister", "Löschzug Mühlheim", "DLK Groß-Umstadt")
// Ambulances that only the patients' assignments use, so that bulk rows never create an
// active assignment that the patient trigger would pick up.
LATIN1_LIST(PatientResources, "Rotkreuz 71-83-1", "Rotkreuz 71-83-2", "Rotkreuz 71-85-1",
            "Malteser 72-83-1", "Johanniter 73-83-1", "NEF Übach 76-82-1")
LATIN1_LIST(Users, "admin", "meier", "Jürgen Weiß", "leitstelle1", "SYSTEM", "Schröder", "Öztürk",
            "EL-Nord")
LATIN1_LIST(Places, "Musterstadt", "Mühlheim", "Groß-Umstadt", "Übach", "Ölberg", "Dieburg",
            "Münster", "Weißenbach", "Börnsen", "Straßdorf")
LATIN1_LIST(Streets, "Hauptstraße", "Bahnhofstraße", "Äußere Ringstraße", "Schloßallee",
            "Am Mühlbach", "Kirchgäßchen", "Lindenweg", "Größenweg", "Zur Höhe")
LATIN1_LIST(Names, "Müller", "Schäfer", "Weiß", "Böhm", "Günther", "Groß", "Krämer", "Jäger",
            "Meyer", "Öhler", "Süß", "Lang")
LATIN1_LIST(FirstNames, "Jürgen", "Käthe", "Björn", "Sören", "Ursula", "Jörg", "Hannelore", "Lukas",
            "Zoë", "Maximilian")
LATIN1_LIST(Sentences, "Einsatzstelle erkundet, keine weiteren Maßnahmen erforderlich.",
            "Rauchentwicklung im Erdgeschoss, Menschenrettung über Drehleiter.",
            "Patient an Rettungsdienst übergeben.",
            "Straße gesperrt, Umleitung über Müllerstraße eingerichtet.",
            "Nachforderung: zwei RTW und ein NEF.", "Übergabe an Polizei, Brandursache unklar.",
            "Wasserversorgung über Hydrant Größenweg aufgebaut.",
            "Lage unter Kontrolle, Nachlöscharbeiten laufen.", "Ölspur auf 200 m abgestreut.",
            "Person aus Aufzug befreit, unverletzt.", "Gefahrstoff: Kennzeichnung 33/1203 ÄÖÜ.")
LATIN1_LIST(JournalTypes, "Dokumentation", "Auftrag", "Anforderung", "Lagemeldung", "Funkspruch",
            "Statusänderung")
LATIN1_LIST(Sections, "EA Nord", "EA Süd", "Bereitstellungsraum Ost", "Verletztenablage Größe")

// Edge-case texts: umlauts and ß with blanks around them.
const std::string& Umlauts() {
  static const std::string s = Latin1("  Größe Übermaß äöü ÄÖÜ ß  ");
  return s;
}
const std::string& LongPattern() {
  static const std::string s = Latin1("Müßiggang ist aller Laster Anfang. Überprüfung läuft. ");
  return s;
}

std::string Fit(const std::string& s, int length) {
  return static_cast<int>(s.size()) <= length ? s : s.substr(0, static_cast<size_t>(length));
}

std::string Repeat(const std::string& pattern, size_t size) {
  std::string out;
  out.reserve(size);
  while (out.size() < size) out += pattern;
  out.resize(size);
  return out;
}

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

// Days since 1970-01-01 and back (proleptic Gregorian calendar).
std::int64_t DaysFromCivil(int y, int m, int d) {
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int yoe = static_cast<int>(y - era * 400);
  const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

DateVal CivilFromDays(std::int64_t z) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int doe = static_cast<int>(z - era * 146097);
  const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int mp = (5 * doy + 2) / 153;
  const int d = doy - (153 * mp + 2) / 5 + 1;
  const int m = mp + (mp < 10 ? 3 : -9);
  return DateVal{static_cast<int>(yoe + era * 400 + (m <= 2)), m, d};
}

// Seconds since 1970-01-01 00:00:00 as a timestamp value.
StampVal Stamp(std::int64_t seconds) {
  std::int64_t days = seconds / 86400, rest = seconds % 86400;
  return StampVal{CivilFromDays(days),
                  TimeVal{static_cast<int>(rest / 3600), static_cast<int>(rest / 60 % 60),
                          static_cast<int>(rest % 60)}};
}

constexpr int kFirstYear = 2019;
constexpr int kYears = 6;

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

// ---- Latin-1 --------------------------------------------------------------------------------

std::string Latin1(const std::string& utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size(); ++i) {
    auto c = static_cast<unsigned char>(utf8[i]);
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if ((c & 0xE0) == 0xC0 && i + 1 < utf8.size()) {
      unsigned cp = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu);
      if (cp > 0xFF) throw std::runtime_error("Zeichen nicht in ISO 8859-1: " + utf8);
      out += static_cast<char>(cp);
      ++i;
    } else {
      throw std::runtime_error("Zeichen nicht in ISO 8859-1: " + utf8);
    }
  }
  return out;
}

const char* KindName(TableKind kind) {
  switch (kind) {
    case TableKind::Target:
      return "target";
    case TableKind::Deprecated:
      return "deprecated";
    case TableKind::Ignored:
      return "ignored";
    case TableKind::Custom:
      return "custom";
  }
  return "";
}

// ---- scale ----------------------------------------------------------------------------------

Scale::Scale(std::int64_t n, std::int64_t journalRows) : rows(std::max<std::int64_t>(n, 100)) {
  incidents = std::max<std::int64_t>(40, rows / 50);
  patients = 6 + rows / 5000;
  if (journalRows < 0) {
    gps = rows / 4;
    fms = rows / 4;
    assignments = rows / 5;
  } else {
    // The other three keep their shares of 25:25:20 among themselves.
    const std::int64_t rest = std::max<std::int64_t>(rows - journalRows, 0);
    gps = rest * 5 / 14;
    fms = rest * 5 / 14;
    assignments = rest * 4 / 14;
  }
  journal = rows - gps - fms - assignments;
  measures = std::max<std::int64_t>(10, rows / 100);
  feedback = std::max<std::int64_t>(10, rows / 100);
  sections = 3 * std::min<std::int64_t>(incidents, 10);
}

std::int64_t IncidentNumber(std::int64_t i, const Scale& scale) {
  std::int64_t perYear = (scale.incidents + kYears - 1) / kYears;
  return (kFirstYear + i / perYear) * 1000000 + i % perYear + 1;
}

// Opening time of incident i, in seconds since 1970, spread over its year.
static std::int64_t IncidentTime(std::int64_t i, const Scale& scale) {
  std::int64_t perYear = (scale.incidents + kYears - 1) / kYears;
  std::int64_t year = kFirstYear + i / perYear;
  std::int64_t start = DaysFromCivil(static_cast<int>(year), 1, 1) * 86400;
  std::int64_t span = 364 * 86400;
  return start + (i % perYear) * span / perYear + (i * 7919 % 36000);
}

// ---- table list -----------------------------------------------------------------------------

static Column Col(const char* name, ColType type, int length = 0) {
  Column c;
  c.name = name;
  c.type = type;
  c.length = length;
  return c;
}

std::vector<SourceTable> BuildSourceTables(const std::vector<Table>& target) {
  std::vector<SourceTable> out;
  for (const Table& t : target) out.push_back(SourceTable{t, TableKind::Target});

  auto find = [&](const char* name) -> Table* {
    for (auto& s : out)
      if (s.table.name == name) return &s.table;
    return nullptr;
  };
  // Text columns that the installation has widened over the years.
  const std::array<std::pair<const char*, const char*>, 4> widened = {
      {{"EINSAETZE", "MELDENDER"},
       {"EINSATZMITTEL", "RUFNAMELANG"},
       {"PATIENTEN", "VORNAME"},
       {"HISTORY_FMS", "KANAL"}}};
  for (auto [tname, cname] : widened) {
    if (Table* t = find(tname)) {
      int i = t->columnIndex(cname);
      if (i >= 0 && t->columns[i].type == ColType::Varchar) t->columns[i].length += 20;
    }
  }
  // Columns that only this installation has: one per type code that the column adding rule
  // knows, one NOT NULL column with a default and one BIGINT.
  if (Table* t = find("EINSATZMITTEL")) {
    t->columns.push_back(Col("ZUSATZ_PRIO", ColType::Smallint));           // 7
    t->columns.push_back(Col("KOSTENSTELLE", ColType::Integer));           // 8
    t->columns.push_back(Col("TUEV_DATUM", ColType::Date));                // 12
    t->columns.push_back(Col("DIENSTBEGINN", ColType::Time));              // 13
    t->columns.push_back(Col("KFZ_KLASSE", ColType::Char, 3));             // 14
    t->columns.push_back(Col("LETZTE_WARTUNG", ColType::Timestamp));       // 35
    t->columns.push_back(Col("INTERNE_BEMERKUNG", ColType::Varchar, 80));  // 37
    t->columns.push_back(Col("DIENSTANWEISUNG", ColType::Text));           // 261
    Column ready = Col("BEREITSCHAFT", ColType::Smallint);
    ready.notNull = true;
    ready.defaultClause = "DEFAULT 1";
    t->columns.push_back(ready);
    t->columns.push_back(Col("GERAETENUMMER", ColType::Bigint));  // 16
  }

  auto journalLike = [](const char* name) {
    Table t;
    t.name = name;
    Column id = Col("ID", ColType::Integer);
    id.identity = true;
    t.columns = {id,
                 Col("EINSATZNUMMER", ColType::Integer),
                 Col("ZEIT", ColType::Timestamp),
                 Col("BENUTZER", ColType::Varchar, 20),
                 Col("KENNUNG", ColType::Char, 10),
                 Col("TEXT", ColType::Varchar, 200),
                 Col("BEMERKUNG", ColType::Text)};
    t.primaryKey = {"ID"};
    return t;
  };
  for (const char* name : {"EINSATZTAGEBUCH", "FUNKDOKU", "LAGE", "SPERRUNGEN", "TELEGRAMME",
                           "BELEG", "NUMBERS", "ORTE", "PATEINGABE", "SHARE_TEMP"})
    out.push_back(SourceTable{journalLike(name), TableKind::Deprecated});
  for (const char* name : {"EREIGNISSEHEUTE", "SPERRUNGENHEUTE", "TERMINEINSATZOFFEN"})
    out.push_back(SourceTable{journalLike(name), TableKind::Ignored});

  Table own;
  own.name = "EIGENE_JAHRESSTATISTIK";
  Column id = Col("ID", ColType::Integer);
  id.identity = true;
  own.columns = {id,
                 Col("JAHR", ColType::Smallint),
                 Col("MONAT", ColType::Smallint),
                 Col("ANZAHL", ColType::Integer),
                 Col("QUOTE", ColType::Double),
                 Col("BEMERKUNG", ColType::Varchar, 100)};
  own.primaryKey = {"ID"};
  out.push_back(SourceTable{own, TableKind::Custom});
  return out;
}

// Deprecated tables that keep rows; the other deprecated tables stay empty.
static bool DeprecatedWithRows(const std::string& name) {
  return name == "EINSATZTAGEBUCH" || name == "FUNKDOKU" || name == "LAGE" ||
         name == "SPERRUNGEN" || name == "TELEGRAMME";
}

struct Setting {
  const char* name;
  const char* wert;
  const char* titel;
  int typ;
  const char* beschreibung;
  int visible;
};

// The installation's settings: identification, the journal copy switch and common options.
static const std::vector<Setting>& Settings() {
  static const std::vector<Setting> s = {
      {"DBNAME", "VAZIZO", nullptr, 0, nullptr, 0},
      {"DBVERSION", "4.9.14", nullptr, 0, nullptr, 0},
      {"RUMINETB", "1", "Rückmeldungen/Maßnahmen ins ETB", 2,
       "Rückmeldungen und Maßnahmen werden zusätzlich im Einsatztagebuch dokumentiert", 1},
      {"BEGINN_UNTERBESETZT", "06:30", "Beginn Unterbesetzung", 0, nullptr, 1},
      {"ENDE_UNTERBESETZT", "18:00", "Ende Unterbesetzung", 0, nullptr, 1},
      {"DELETE_BESATZUNG", "1", "Besatzung löschen", 2, nullptr, 1},
      {"ENABLE_ALARMIERUNG", "1", nullptr, 0, nullptr, 0},
      {"SPRECHWUNSCHZEICHEN", " *SW* ", "Kennung Sprechwunsch", 0,
       "Zeichenfolge mit Leerzeichen davor und danach", 1},
      {"STATUS1FARBE", "8454016", "Farbe Status 1", 1, nullptr, 1},
      {"STATUS2FARBE", "49408", "Farbe Status 2", 1, nullptr, 1},
      {"STATUS3FARBE", "$00B3B3FF", "Farbe Status 3", 1, nullptr, 1},
      {"STATUS6FARBE", "16777215", "Farbe Status 6", 1, nullptr, 1},
      {"STATUSREIHENFOLGE", "347812", nullptr, 0, nullptr, 0},
      {"SUCHE_TEXTLÄNGE", "3", "Mindestlänge Suchtext", 0, nullptr, 1},
      {"STATUS3KLARTEXT", "Einsatz übernommen", nullptr, 0, nullptr, 1},
      {"STATUS4KLARTEXT", "Am Einsatzort", nullptr, 0, nullptr, 1},
      {"STATUS7KLARTEXT", "Patient aufgenommen", nullptr, 0, nullptr, 1},
      {"STATUS8KLARTEXT", "Am Transportziel", nullptr, 0, nullptr, 1},
      {"PFLICHTFELDER", "STICHWORT;ORT;STRASSE", "Pflichtfelder", 3, nullptr, 1},
      {"fontface", "Segoe UI", "Schriftart", 0, nullptr, 1},
      {"fontsize", "10", "Schriftgröße", 0, nullptr, 1},
      {"aktives_feld_farbe", "$00C0FFFF", nullptr, 1, nullptr, 1},
      {"PDFTITLE", "Einsatzbericht Kreisfeuerwehrverband Musterstadt", nullptr, 0, nullptr, 1},
      {"VYNURL", "https://vyn.musterstadt.example/", nullptr, 0, nullptr, 1},
      {"GPSHistorie", "1", nullptr, 2, nullptr, 1},
      {"GPSHistorieTime", "30", nullptr, 0, nullptr, 1},
      {"GIS_ZOOM", "15", nullptr, 0, nullptr, 1},
      {"PASSENC", "1", nullptr, 2, nullptr, 0},
      {"ENSFILEDIR", "D:\\VYN\\Einsatzdateien\\", "Ablage Einsatzdateien", 0, nullptr, 1},
      {"TERMINEINSATZ", "0", nullptr, 2, nullptr, 1},
      {"SDSTOALL", "0", nullptr, 2, nullptr, 0},
      {"VYNCSERVER", "   ", "Server DOZavidida", 0, "nur Leerzeichen", 1},
      {"VYNCUSER", "", "Benutzer DOZavidida", 0, "leerer Text", 1},
      {"VYNCPASSWORT", nullptr, nullptr, 0, nullptr, 0},
      {"S9_HAUPTSTATUS", "2", nullptr, 0, nullptr, 1},
      {"STATUS5_AKTIV", "1", nullptr, 2, nullptr, 1},
      {"MAP_EST_CAPTION", "Einsatzstelle", nullptr, 0, nullptr, 1},
      {"KREIS_EIGEN", "Musterkreis Süd", "Installationseigene Einstellung", 0, nullptr, 1},
  };
  return s;
}

std::int64_t RowCount(const SourceTable& st, const Scale& s) {
  const std::string& n = st.table.name;
  switch (st.kind) {
    case TableKind::Deprecated:
      return DeprecatedWithRows(n) ? 6 : 0;
    case TableKind::Ignored:
      return 5;
    case TableKind::Custom:
      return 12;
    case TableKind::Target:
      break;
  }
  if (n == "OPTIONEN") return static_cast<std::int64_t>(Settings().size());
  if (n == "EINSAETZE") return s.incidents;
  if (n == "EINSATZMITTEL")
    return static_cast<std::int64_t>(BulkResources().size() + PatientResources().size());
  if (n == "EINSATZVERLAUF") return s.journal;
  if (n == "GPS_HISTORIE") return s.gps;
  if (n == "HISTORY_FMS") return s.fms;
  if (n == "EM_EINSAETZE") return std::max(s.assignments, 4 + 2 * s.patients);
  if (n == "PATIENTEN") return 4 + s.patients;
  if (n == "MASSNAHMEN") return 4 + s.measures;
  if (n == "RUECKMELDUNGEN") return 4 + s.feedback;
  if (n == "EINSATZABSCHNITTE") return 4 + s.sections;
  return 8;
}

// ---- rows -----------------------------------------------------------------------------------

RowGenerator::RowGenerator(const SourceTable& table, const Scale& scale)
    : src_(table), scale_(scale), state_(NameSeed(table.table.name)) {}

std::uint64_t RowGenerator::rand() {  // splitmix64
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

double RowGenerator::unit() { return static_cast<double>(rand() >> 11) * 0x1.0p-53; }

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
        if (c.length >= 20) return Latin1("Schlüssel ") + std::to_string(r + 1);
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

  if (r == 0 && nullable) return std::monostate{};
  const bool edge = r >= 1 && r <= 3;
  switch (c.type) {
    case ColType::Varchar:
    case ColType::Char: {
      if (edge && r == 1) return c.length >= 4 ? Fit(Umlauts(), c.length) : Latin1("ß");
      if (edge && r == 2 && nullable) return Fit(c.name.size() % 2 ? "" : "  \t ", c.length);
      if (edge && r == 3) {
        if (c.type == ColType::Char) return std::string("B");  // padded by the server
        return Repeat(LongPattern(), static_cast<size_t>(c.length));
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
      if (edge)
        return r == 1 ? DateVal{1000, 1, 1} : r == 2 ? DateVal{2000, 2, 29} : DateVal{9999, 12, 31};
      break;
    case ColType::Time:
      if (edge) return r == 1 ? TimeVal{0, 0, 0} : r == 2 ? TimeVal{12, 0, 0} : TimeVal{23, 59, 59};
      break;
    case ColType::Timestamp:
      if (edge)
        return r == 1   ? StampVal{{1000, 1, 1}, {0, 0, 0}}
               : r == 2 ? StampVal{{2023, 3, 26}, {2, 30, 0}}  // inside the spring clock change
                        : StampVal{{9999, 12, 31}, {23, 59, 59}};
      break;
    case ColType::Text:
    case ColType::LargeText:
      if (edge && r == 1) return Umlauts() + "\r\n" + Sentences()[0] + "\r\n ";
      if (edge && r == 2 && nullable) return std::string(c.name.size() % 2 ? "" : " \r\n\t ");
      if (edge && r == 3)  // the target's TEXT holds 64 KiB, MEDIUMTEXT and LONGTEXT more
        return Repeat(LongPattern(), c.type == ColType::LargeText ? 100 * 1024 : 20000);
      break;
    case ColType::Blob:
      if (edge && r == 1) {
        std::string all(256, '\0');
        for (int i = 0; i < 256; ++i) all[static_cast<size_t>(i)] = static_cast<char>(i);
        return Bytes{all};
      }
      if (edge && r == 2) return Bytes{std::string(1, '\0')};
      if (edge && r == 3) {
        std::string big(100 * 1024, '\0');
        for (auto& ch : big) ch = static_cast<char>(rand() & 0xFF);
        return Bytes{big};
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
      if (n == "RUFNAME" || EndsWith(n, "RUFNAME") || n == "VON" || n == "AN")
        v = BulkResources()[static_cast<size_t>(
            pick(static_cast<std::int64_t>(BulkResources().size())))];
      else if (EndsWith(n, "USER") || n == "BENUTZER" || n == "BENUTZERNAME")
        v = Users()[static_cast<size_t>(pick(static_cast<std::int64_t>(Users().size())))];
      else if (Contains(n, "CHECKSUM"))
        v = Hex(rand(), rand(), 64);
      else if (n == "TAKTZEICHEN" || n == "TZ")
        v = "VYNTZ_" +
            Base64("<einheit bgcolor=\"red\" text=\"" + std::to_string(pick(99)) + "\"/>");
      else if (Contains(n, "STRASSE"))
        v = Streets()[static_cast<size_t>(pick(9))];
      else if (Contains(n, "PLZ"))
        v = std::to_string(60000 + pick(39999));
      else if (Contains(n, "HAUSNUMMER"))
        v = std::to_string(1 + pick(120)) + (pick(4) == 0 ? "a" : "");
      else if (Contains(n, "ORT"))
        v = Places()[static_cast<size_t>(pick(10))];
      else if (n == "VORNAME")
        v = FirstNames()[static_cast<size_t>(pick(10))];
      else if (Contains(n, "NAME"))
        v = Names()[static_cast<size_t>(pick(12))];
      else if (Contains(n, "TELEFON"))
        v = "0" + std::to_string(6000 + pick(999)) + " " + std::to_string(100000 + pick(899999));
      else if (c.type == ColType::Char)
        v = std::string(1, static_cast<char>('1' + pick(9)));
      else
        v = Sentences()[static_cast<size_t>(pick(static_cast<std::int64_t>(Sentences().size())))];
      return Fit(v, c.length);
    }
    case ColType::Integer:
      if (n == "EINSATZNUMMER") return IncidentNumber(pick(scale_.incidents), scale_);
      if (EndsWith(n, "ID")) return std::int64_t{1 + pick(8)};  // rows of the referenced table
      return std::int64_t{pick(5000) - (pick(10) == 0 ? 2500 : 0)};
    case ColType::Smallint:
    case ColType::Boolean:
      return std::int64_t{pick(2)};
    case ColType::Bigint:
      return static_cast<std::int64_t>(rand() >> 1) - (1LL << 61);
    case ColType::Float:
      return static_cast<double>(static_cast<float>(unit() * 200.0 - 50.0));
    case ColType::Double:
      if (n == "KOORDX") return 8.6 + unit() * 0.4;
      if (n == "KOORDY") return 49.8 + unit() * 0.3;
      return unit() * 2000.0 - 500.0;
    case ColType::Date:
      return CivilFromDays(DaysFromCivil(kFirstYear, 1, 1) + pick(kYears * 365));
    case ColType::Time:
      return TimeVal{static_cast<int>(pick(24)), static_cast<int>(pick(60)),
                     static_cast<int>(pick(60))};
    case ColType::Timestamp:
      return Stamp(DaysFromCivil(kFirstYear, 1, 1) * 86400 + pick(kYears * 365LL * 86400));
    case ColType::Text:
    case ColType::LargeText: {
      std::string v;
      for (std::int64_t k = 0, m = 1 + pick(3); k < m; ++k) {
        if (k) v += "\r\n";
        v += Sentences()[static_cast<size_t>(pick(static_cast<std::int64_t>(Sentences().size())))];
      }
      return v;
    }
    case ColType::Blob: {
      std::string b(static_cast<size_t>(16 + pick(200)), '\0');
      for (auto& ch : b) ch = static_cast<char>(rand() & 0xFF);
      return Bytes{b};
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
  auto incident = [&](std::int64_t i) { return IncidentNumber(i % s.incidents, s); };
  auto res = [&](std::int64_t i) {
    return BulkResources()[static_cast<size_t>(i %
                                               static_cast<std::int64_t>(BulkResources().size()))];
  };

  if (src_.kind != TableKind::Target) {
    if (ordinary) set(row, "EINSATZNUMMER", incident(r));
    if (name == "EIGENE_JAHRESSTATISTIK") {
      set(row, "JAHR", std::int64_t{kFirstYear + r / 12 % kYears});
      set(row, "MONAT", std::int64_t{r % 12 + 1});
    }
    return;
  }

  if (name == "OPTIONEN") {
    const Setting& st = Settings()[static_cast<size_t>(r)];
    auto text = [](const char* v) -> Val {
      if (!v) return std::monostate{};
      return Latin1(v);
    };
    set(row, "NAME", Latin1(st.name));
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
      std::int64_t t0 = IncidentTime(r, s);
      set(row, "MELDUNGSEINGANG", Stamp(t0));
      set(row, "EROEFF", Stamp(t0 + 40));
      bool open = r >= s.incidents - 3;
      set(row, "STATUS", Latin1(open ? "Disponiert" : "Abgeschlossen"));
      set(row, "ENDE", open ? Val{} : Val{Stamp(t0 + 3600 + r % 7200)});
      set(row, "SONDERSIGNAL", std::int64_t{r % 3 == 0});
    }
    return;
  }
  if (name == "EINSATZMITTEL") {
    const auto& bulk = BulkResources();
    const auto& pat = PatientResources();
    auto ur = static_cast<size_t>(r);
    set(row, "RUFNAME", ur < bulk.size() ? bulk[ur] : pat[ur - bulk.size()]);
    set(row, "STATUS", std::string(1, static_cast<char>('1' + r % 9)));
    if (r == 5)  // longer than the target's column: the comparison has to widen it
      set(row, "RUFNAMELANG", Repeat(Latin1("Hilfeleistungslöschgruppenfahrzeug "), 75));
    if (ordinary) {
      set(row, "EINSATZNUMMER", std::to_string(incident(r)));
      set(row, "KFZ_KLASSE", std::string(r % 2 ? "C1" : "CE"));
      set(row, "INTERNE_BEMERKUNG", Latin1("Fahrzeug der Wache Süd"));
    }
    set(row, "BEREITSCHAFT", std::int64_t{r % 4 == 0 ? 0 : 1});
    return;
  }
  if (name == "EINSATZVERLAUF") {
    if (!ordinary) return;
    std::int64_t k = r * 7919 % s.incidents;
    set(row, "EINSATZNUMMER", r % 97 == 11 ? Val{} : Val{incident(k)});
    // Whatever the source holds here, the target numbers the entries anew per incident.
    set(row, "VERLAUFID", r % 3 == 0 ? Val{} : Val{std::int64_t{r % 3 == 1 ? 0 : 1000 - r % 1000}});
    set(row, "ADD_TIMESTAMP", Stamp(IncidentTime(k, s) + 60 + r % 3000));
    set(row, "TYP", JournalTypes()[static_cast<size_t>(r % 6)]);
    return;
  }
  if (name == "EINSATZABSCHNITTE") {
    if (!ordinary) return;
    std::int64_t k = (r - 4) / 3, j = (r - 4) % 3;
    set(row, "EINSATZNUMMER", incident(k));
    set(row, "NUMMER", std::int64_t{7 - 2 * j});  // renumbered 1, 2, 3 by the target
    set(row, "BEZEICHNUNG", Sections()[static_cast<size_t>(j)]);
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
      const auto& pat = PatientResources();
      auto np = static_cast<std::int64_t>(pat.size());
      set(row, "RUFNAME", pat[static_cast<size_t>((p + (second ? 1 : 0)) % np)]);
      set(row, "EINSATZNUMMER", incident(p));
      bool active;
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
    std::int64_t k = pick(s.incidents);
    set(row, "RUFNAME", res(pick(static_cast<std::int64_t>(BulkResources().size()))));
    set(row, "EINSATZNUMMER", incident(k));
    std::int64_t t0 = IncidentTime(k, s);
    set(row, "DISPONIERT", Stamp(t0 + 60));
    set(row, "AKTIV", std::int64_t{pick(10) < 3 ? 1 : 0});
    return;
  }
  if (name == "PATIENTEN") {
    if (!ordinary) return;
    std::int64_t p = r - 4;
    const auto& pat = PatientResources();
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
  if (name == "HISTORY_FMS") {
    set(row, "TELEGRAMM", std::to_string(10000000 + r % 90000000).substr(0, 8));
    if (ordinary) set(row, "KANAL", Latin1("Kanal 441 Süd"));
    return;
  }
}

// ---- whole database -------------------------------------------------------------------------

void Generate(FbSession& session, const std::vector<SourceTable>& tables, const Scale& scale,
              const std::function<void(const ManifestEntry&)>& done) {
  for (const SourceTable& st : tables) session.execute(FirebirdCreateTable(st.table));

  for (const SourceTable& st : tables) {
    std::int64_t n = RowCount(st, scale);
    TableInserter ins(session, st.table);
    RowGenerator gen(st, scale);
    for (std::int64_t r = 0; r < n; ++r) ins.add(gen.next());
    ins.finish();
    for (const Column& c : st.table.columns)
      if (c.identity && n > 0)
        session.execute("ALTER TABLE " + st.table.name + " ALTER COLUMN \"" + c.name +
                        "\" RESTART WITH " + std::to_string(n));
    done(ManifestEntry{st.table.name, KindName(st.kind), ins.rows(), ins.checksum()});
  }

  session.execute(
      "CREATE VIEW V_EINSATZMITTEL_IM_DIENST (RUFNAME, STATUS, WACHE) AS "
      "SELECT RUFNAME, STATUS, WACHE FROM EINSATZMITTEL WHERE STATUS <> '6'");
  auto count = session.query("SELECT COUNT(*) FROM V_EINSATZMITTEL_IM_DIENST");
  done(ManifestEntry{"V_EINSATZMITTEL_IM_DIENST", "view", std::stoll(*count.at(0).at(0)), 0});
}

}  // namespace sourcegen
