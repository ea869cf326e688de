/*
 * Defines the generator's fixed vocabulary as UTF-8 text that the checksum and the connection
 * handle in ISO 8859-1 form: resource call names, users, places, streets, names, sentences,
 * journal types, section names, two edge-case texts and the OPTIONEN settings. RowGenerator picks
 * from these lists by column name. For several lists it uses a literal count equal to the list's
 * current length, so the lengths and orders here are part of the generated data. kSettings is read
 * by row index, so row r of OPTIONEN is entry r. Its nullptr fields become NULL, and some entries
 * carry blank-only or empty values as edge cases.
 */
#include "FixedContent.h"

namespace sourcegen {

// Resources that the bulk tables use; the first two are the creation tool's example rows.
const std::vector<std::string> kBulkResources = {"1-11-1",
                                                 "1-44-1",
                                                 "1-10-1",
                                                 "1-19-1",
                                                 "1-23-1",
                                                 "1-33-1",
                                                 "1-42-1",
                                                 "1-46-1",
                                                 "1-47-1",
                                                 "1-52-1",
                                                 "1-64-1",
                                                 "1-65-1",
                                                 "1-83-1",
                                                 "2-11-1",
                                                 "2-44-1",
                                                 "2-48-1",
                                                 "2-64-1",
                                                 "3-10-1",
                                                 "3-44-1",
                                                 "3-46-1",
                                                 "4-19-1",
                                                 "ELW Süd",
                                                 "GW-Mess Nord",
                                                 "Kdow Kreisbrandmeister",
                                                 "Löschzug Mühlheim",
                                                 "DLK Groß-Umstadt"};

// Ambulances that only the patients' assignments use, so that bulk rows never create an
// active assignment that the patient trigger would pick up.
const std::vector<std::string> kPatientResources = {"Rotkreuz 71-83-1",   "Rotkreuz 71-83-2",
                                                    "Rotkreuz 71-85-1",   "Malteser 72-83-1",
                                                    "Johanniter 73-83-1", "NEF Übach 76-82-1"};

// Picked for columns whose name ends in USER or is BENUTZER or BENUTZERNAME. The entries mix lower
// and upper case, a name with a blank and umlauts, so that text comparisons meet all of these.
const std::vector<std::string> kUsers = {"admin",  "meier",    "Jürgen Weiß", "leitstelle1",
                                         "SYSTEM", "Schröder", "Öztürk",      "EL-Nord"};

// Picked for columns whose name contains ORT and matches none of the earlier name rules.
// RowGenerator draws with pick(10), so this list must keep exactly ten entries.
const std::vector<std::string> kPlaces = {"Musterstadt", "Mühlheim", "Groß-Umstadt", "Übach",
                                          "Ölberg",      "Dieburg",  "Münster",      "Weißenbach",
                                          "Börnsen",     "Straßdorf"};

// Picked for columns whose name contains STRASSE. The draw is pick(9), which matches these nine
// entries, so adding a street also needs that count changed.
const std::vector<std::string> kStreets = {"Hauptstraße", "Bahnhofstraße", "Äußere Ringstraße",
                                           "Schloßallee", "Am Mühlbach",   "Kirchgäßchen",
                                           "Lindenweg",   "Größenweg",     "Zur Höhe"};

// Picked for any remaining column whose name contains NAME. The draw uses the literal twelve, so
// the list must keep twelve entries.
const std::vector<std::string> kNames = {"Müller", "Schäfer", "Weiß",  "Böhm",  "Günther", "Groß",
                                         "Krämer", "Jäger",   "Meyer", "Öhler", "Süß",     "Lang"};

// Used only for a column named exactly VORNAME. The draw is pick(10), matching the ten entries
// here.
const std::vector<std::string> kFirstNames = {"Jürgen", "Käthe",     "Björn",     "Sören",
                                              "Ursula", "Jörg",      "Hannelore", "Lukas",
                                              "Zoë",    "Maximilian"};

// Default text for VARCHAR columns that match no name rule, and the building block of TEXT values,
// which join one to three entries with CRLF. The first entry also appears in edge row 1 of every
// text column. Sizes are taken from the vector, so entries may be added freely.
const std::vector<std::string> kSentences = {
    "Einsatzstelle erkundet, keine weiteren Maßnahmen erforderlich.",
    "Rauchentwicklung im Erdgeschoss, Menschenrettung über Drehleiter.",
    "Patient an Rettungsdienst übergeben.",
    "Straße gesperrt, Umleitung über Müllerstraße eingerichtet.",
    "Nachforderung: zwei RTW und ein NEF.",
    "Übergabe an Polizei, Brandursache unklar.",
    "Wasserversorgung über Hydrant Größenweg aufgebaut.",
    "Lage unter Kontrolle, Nachlöscharbeiten laufen.",
    "Ölspur auf 200 m abgestreut.",
    "Person aus Aufzug befreit, unverletzt.",
    "Gefahrstoff: Kennzeichnung 33/1203 ÄÖÜ."};

// EINSATZVERLAUF rows take TYP from entry r % 6, so the six entries are cycled in this order.
const std::vector<std::string> kJournalTypes = {"Dokumentation", "Auftrag",    "Anforderung",
                                                "Lagemeldung",   "Funkspruch", "Statusänderung"};

// EINSATZABSCHNITTE rows take BEZEICHNUNG from entry j, where j runs from 0 to 2 within each
// incident.
const std::vector<std::string> kSections = {"EA Nord", "EA Süd", "Bereitstellungsraum Ost",
                                            "Verletztenablage Größe"};

// Has two blanks on each side. Fit cuts it to the column's length in characters, so a column of
// length 4 gets only the two leading blanks and "Gr".
const std::string kUmlauts = "  Größe Übermaß äöü ÄÖÜ ß  ";
// Repeat fills full-width columns with it. The trailing blank keeps consecutive repetitions apart
// as words.
const std::string kLongPattern = "Müßiggang ist aller Laster Anfang. Überprüfung läuft. ";

// The installation's settings: identification, the journal copy switch and common options.
const std::vector<Setting> kSettings = {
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

}  // namespace sourcegen
