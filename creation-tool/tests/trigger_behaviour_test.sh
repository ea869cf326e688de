#!/usr/bin/env bash
# Behaviour test of the triggers that the creation tool installs.
#
# Usage: trigger_behaviour_test.sh HOST PORT USER PASSWORD DATABASE
#
# DATABASE must already hold the created schema and triggers. Every case runs in one
# session inside a transaction that is rolled back at the end, so the database keeps
# its content (only AUTO_INCREMENT counters may move on).
#
# A case is a block of the table below:
#   === name
#   @setup   statements that prepare the rows
#   @action  the statements whose trigger effects are checked
#   @query   one SELECT whose result is compared
#   @expect  the expected rows, columns separated by " | ", NULL written as NULL
# In @expect, {Y} stands for the server's current year, {Y-1} and {Y+1} for its neighbours.
# Exit code 0 when every case matches, 1 on any mismatch or SQL error, 2 on bad usage.

set -u

. "$(dirname "${BASH_SOURCE[0]}")/mariadb_client.sh" "$@"

YEAR=$(run_sql -e "SELECT YEAR(CURDATE())") || {
  echo "FAIL: cannot connect to $HOST:$PORT database $DBNAME" >&2
  exit 1
}

read -r -d '' CASES <<'END_OF_CASES'
=== all twelve triggers exist with their timing, event, table and a complete body
@query
SELECT TRIGGER_NAME, ACTION_TIMING, EVENT_MANIPULATION, UPPER(EVENT_OBJECT_TABLE),
       ACTION_STATEMENT LIKE 'BEGIN%' AND ACTION_STATEMENT LIKE '%END'
FROM information_schema.TRIGGERS WHERE TRIGGER_SCHEMA = DATABASE() ORDER BY TRIGGER_NAME;
@expect
EINSAETZE_BI | BEFORE | INSERT | EINSAETZE | 1
EINSAETZE_SYSLOG_CHANGES | AFTER | UPDATE | EINSAETZE | 1
EINSATZABSCHNITTE_EANR | BEFORE | INSERT | EINSATZABSCHNITTE | 1
EINSATZVERLAUF_AI0 | BEFORE | INSERT | EINSATZVERLAUF | 1
LF_NACHRICHTEN_BINUMMER | BEFORE | INSERT | LF_NACHRICHTEN | 1
MASSNAHMEN_ETB | AFTER | INSERT | MASSNAHMEN | 1
ON_FREE_FIX_INSERT | BEFORE | INSERT | AUFGABEN | 1
ON_FREE_FIX_UPDATE | BEFORE | UPDATE | AUFGABEN | 1
PAT_RUFNAME_TO_EMID_INSERT | BEFORE | INSERT | PATIENTEN | 1
PAT_RUFNAME_TO_EMID_UPDATE | BEFORE | UPDATE | PATIENTEN | 1
RUECKMELDUNGEN_ETB | AFTER | INSERT | RUECKMELDUNGEN | 1
TR_P_VERLAUF | AFTER | UPDATE | PATIENTEN | 1
=== incident numbers: NULL, 0 and an omitted number are generated, a number of last year stays
@setup
DELETE FROM EINSAETZE;
@action
INSERT INTO EINSAETZE (EINSATZNUMMER, MELDUNG) VALUES (NULL, 'a');
INSERT INTO EINSAETZE (EINSATZNUMMER, MELDUNG) VALUES (0, 'b');
INSERT INTO EINSAETZE (EINSATZNUMMER, MELDUNG) VALUES ((YEAR(CURDATE()) - 1) * 1000000 + 17, 'c');
INSERT INTO EINSAETZE (MELDUNG) VALUES ('d');
@query
SELECT EINSATZNUMMER, MELDUNG FROM EINSAETZE ORDER BY EINSATZNUMMER;
@expect
{Y-1}000017 | c
{Y}000001 | a
{Y}000002 | b
{Y}000003 | d
=== incident numbers continue after the highest number, gaps stay, a later year's numbers count
@setup
DELETE FROM EINSAETZE;
INSERT INTO EINSAETZE (EINSATZNUMMER, MELDUNG) VALUES (YEAR(CURDATE()) * 1000000 + 10, 'given');
INSERT INTO EINSAETZE (EINSATZNUMMER, MELDUNG) VALUES (YEAR(CURDATE()) * 1000000 + 4, 'low');
@action
INSERT INTO EINSAETZE (MELDUNG) VALUES ('next');
INSERT INTO EINSAETZE (EINSATZNUMMER, MELDUNG) VALUES ((YEAR(CURDATE()) + 1) * 1000000 + 3, 'later year');
INSERT INTO EINSAETZE (MELDUNG) VALUES ('after later');
@query
SELECT EINSATZNUMMER, MELDUNG FROM EINSAETZE ORDER BY EINSATZNUMMER;
@expect
{Y}000004 | low
{Y}000010 | given
{Y}000011 | next
{Y+1}000003 | later year
{Y+1}000004 | after later
=== a given incident number is stored even when the highest stored number is the largest INT
@setup
DELETE FROM EINSAETZE;
INSERT INTO EINSAETZE (EINSATZNUMMER, MELDUNG) VALUES (2147483647, 'max');
@action
INSERT INTO EINSAETZE (EINSATZNUMMER, MELDUNG) VALUES (YEAR(CURDATE()) * 1000000 + 5, 'given');
@query
SELECT EINSATZNUMMER, MELDUNG FROM EINSAETZE ORDER BY EINSATZNUMMER;
@expect
{Y}000005 | given
2147483647 | max
=== patient insert takes EM_ID/EM2_ID only from an active assignment of the same incident
@setup
DELETE FROM PATIENTEN;
DELETE FROM EM_EINSAETZE;
INSERT INTO EM_EINSAETZE (ID, RUFNAME, EINSATZNUMMER, AKTIV) VALUES
  (9001, '1-11-1', 4711, 1), (9002, '1-11-2', 4711, 0), (9003, '1-11-1', 4712, 1), (9004, '1-11-3', 4711, 1);
@action
INSERT INTO PATIENTEN (ID, EINSATZNUMMER, EM) VALUES (8001, 4711, '1-11-1');
INSERT INTO PATIENTEN (ID, EINSATZNUMMER, EM) VALUES (8002, 4711, '1-11-2');
INSERT INTO PATIENTEN (ID, EINSATZNUMMER, EM, EM_ID) VALUES (8003, 4711, '1-11-2', 555);
INSERT INTO PATIENTEN (ID, EINSATZNUMMER, EM, EM_ID) VALUES (8004, 4711, '1-11-1', 555);
INSERT INTO PATIENTEN (ID, EINSATZNUMMER, EM, EM_ID) VALUES (8005, 4711, NULL, 555);
INSERT INTO PATIENTEN (ID, EINSATZNUMMER, EM, EM2) VALUES (8006, 4711, '1-11-1', '1-11-3');
INSERT INTO PATIENTEN (ID, EINSATZNUMMER, EM, EM2, EM2_ID) VALUES (8007, 4711, '1-11-9', '1-11-2', 666);
INSERT INTO PATIENTEN (ID, EINSATZNUMMER, EM) VALUES (8008, 4713, '1-11-1');
INSERT INTO PATIENTEN (ID, EINSATZNUMMER, EM2) VALUES (8009, 4712, '1-11-1');
@query
SELECT ID, EM_ID, EM2_ID FROM PATIENTEN ORDER BY ID;
@expect
8001 | 9001 | NULL
8002 | NULL | NULL
8003 | 555 | NULL
8004 | 9001 | NULL
8005 | 555 | NULL
8006 | 9001 | 9004
8007 | NULL | 666
8008 | NULL | NULL
8009 | NULL | 9003
=== patient update links EM/EM2 to the active assignment like an insert does
@setup
DELETE FROM PATIENTEN;
DELETE FROM EM_EINSAETZE;
INSERT INTO EM_EINSAETZE (ID, RUFNAME, EINSATZNUMMER, AKTIV) VALUES
  (9001, '1-11-1', 4711, 1), (9002, '1-11-2', 4711, 0), (9004, '1-11-3', 4711, 1);
INSERT INTO PATIENTEN (ID, EINSATZNUMMER, EM) VALUES
  (8101, 4711, NULL), (8102, 4711, '1-11-1'), (8103, 4711, '1-11-1'), (8104, 4711, '1-11-1'), (8105, 4711, '1-11-2');
@action
UPDATE PATIENTEN SET EM = '1-11-3' WHERE ID = 8101;
UPDATE PATIENTEN SET EM = '1-11-2' WHERE ID = 8102;
UPDATE PATIENTEN SET EM2 = '1-11-3' WHERE ID = 8103;
UPDATE PATIENTEN SET EM_ID = 777 WHERE ID = 8104;
UPDATE EM_EINSAETZE SET AKTIV = 1 WHERE ID = 9002;
UPDATE PATIENTEN SET NAME = 'Muster' WHERE ID = 8105;
@query
SELECT ID, EM, EM_ID, EM2, EM2_ID FROM PATIENTEN ORDER BY ID;
@expect
8101 | 1-11-3 | 9004 | NULL | NULL
8102 | 1-11-2 | 9001 | NULL | NULL
8103 | 1-11-1 | 9001 | 1-11-3 | 9004
8104 | 1-11-1 | 9001 | NULL | NULL
8105 | 1-11-2 | 9002 | NULL | NULL
=== section change of a patient is documented; clearing or keeping the section writes nothing
@setup
DELETE FROM PATIENTENVERLAUF;
DELETE FROM PATIENTEN;
DELETE FROM EINSATZABSCHNITTE;
INSERT INTO EINSATZABSCHNITTE (ID, EINSATZNUMMER, BEZEICHNUNG) VALUES
  (7001, 4711, 'EA Nord'), (7002, 4711, 'EA Süd'), (7003, 4711, NULL);
INSERT INTO PATIENTEN (ID, EINSATZNUMMER, ABSCHNITT_ID) VALUES
  (8201, 4711, NULL), (8202, 4711, 7001), (8203, 4711, 7001), (8204, 4711, NULL),
  (8205, 4711, 7001), (8206, 4711, NULL), (8207, 4711, NULL);
@action
UPDATE PATIENTEN SET ABSCHNITT_ID = 7001 WHERE ID = 8201;
UPDATE PATIENTEN SET ABSCHNITT_ID = 7002 WHERE ID = 8202;
UPDATE PATIENTEN SET ABSCHNITT_ID = NULL WHERE ID = 8203;
UPDATE PATIENTEN SET ABSCHNITT_ID = 9999 WHERE ID = 8204;
UPDATE PATIENTEN SET NAME = 'Muster' WHERE ID IN (8205, 8206);
UPDATE PATIENTEN SET ABSCHNITT_ID = 7003 WHERE ID = 8207;
@query
SELECT PATID, ADD_USER, EINTRAG, TYP IS NULL AND WERT_1 IS NULL AND WERT_2 IS NULL,
       ADD_TIME BETWEEN NOW() - INTERVAL 10 MINUTE AND NOW() + INTERVAL 1 MINUTE
FROM PATIENTENVERLAUF ORDER BY ID;
@expect
8201 | System | Patient wurde dem Abschnitt 'EA Nord' zugeordnet. | 1 | 1
8202 | System | Patient wurde dem Abschnitt 'EA Süd' zugeordnet. | 1 | 1
8204 | System | Patient wurde dem Abschnitt 'Kein Abschnitt' zugeordnet. | 1 | 1
8207 | System | Patient wurde dem Abschnitt '' zugeordnet. | 1 | 1
=== incident audit: NULL to a value writes nothing, two changed fields write two rows in field order
@setup
DELETE FROM SYSLOG_EINSAETZE;
DELETE FROM EINSAETZE;
INSERT INTO EINSAETZE (EINSATZNUMMER, STATUS, STICHWORT, ORT) VALUES (4711, NULL, 'B1', 'Musterhausen');
@action
UPDATE EINSAETZE SET STATUS = 'Disponiert', LASTCHANGE_USER = 'meier' WHERE EINSATZNUMMER = 4711;
UPDATE EINSAETZE SET ORT = 'Musterberg', STICHWORT = 'B2', LASTCHANGE_USER = 'schulz' WHERE EINSATZNUMMER = 4711;
UPDATE EINSAETZE SET ORT = NULL, LASTCHANGE_USER = 'meier' WHERE EINSATZNUMMER = 4711;
@query
SELECT BENUTZER, EINSATZNUMMER, TYP, EINTRAG,
       ADD_TIME BETWEEN NOW() - INTERVAL 10 MINUTE AND NOW() + INTERVAL 1 MINUTE
FROM SYSLOG_EINSAETZE ORDER BY ID;
@expect
schulz | 4711 | 0 | Feld <Stichwort> geändert von 'B1' zu 'B2' | 1
schulz | 4711 | 0 | Feld <Ort> geändert von 'Musterhausen' zu 'Musterberg' | 1
=== incident audit: all fifteen watched fields, labels, order and the old incident number
@setup
DELETE FROM SYSLOG_EINSAETZE;
DELETE FROM EINSAETZE;
INSERT INTO EINSAETZE (EINSATZNUMMER, STATUS, MELDUNG, MELDENDER, MELDEWEG_TELEFON, EINSATZART, STICHWORT,
  STICHWORT_KLARTEXT, ORT, ORTSTEIL, STRASSE, HAUSNUMMER, OBJEKTNAME, BEMERKUNG, SONDERSIGNAL, SCHLAGWORT,
  PRIORITAET, PLZ)
VALUES (4711, 'Offen', 'm1', 'Anrufer', '0123', 'B', 'B1', 'Kleinbrand', 'Musterhausen', 'Nord', 'Hauptstraße',
  '1a', 'Schule', 'b1', 0, 'Rauch', '1', '12345');
@action
UPDATE EINSAETZE SET EINSATZNUMMER = 4799, STATUS = 'Disponiert', MELDUNG = 'm2', MELDENDER = 'Zeuge',
  MELDEWEG_TELEFON = '0456', EINSATZART = 'T', STICHWORT = 'B2', STICHWORT_KLARTEXT = 'Mittelbrand',
  ORT = 'Musterberg', ORTSTEIL = 'Süd', STRASSE = 'Ringstraße', HAUSNUMMER = '2', OBJEKTNAME = 'Halle',
  BEMERKUNG = 'b2', SONDERSIGNAL = 1, SCHLAGWORT = 'Feuer', PRIORITAET = '2', PLZ = '54321',
  LASTCHANGE_USER = 'meier'
WHERE EINSATZNUMMER = 4711;
@query
SELECT BENUTZER, EINSATZNUMMER, EINTRAG FROM SYSLOG_EINSAETZE ORDER BY ID;
@expect
meier | 4711 | Feld <Status> geändert von 'Offen' zu 'Disponiert'
meier | 4711 | Feld <Meldung> geändert von 'm1' zu 'm2'
meier | 4711 | Feld <Meldender> geändert von 'Anrufer' zu 'Zeuge'
meier | 4711 | Feld <Telefonnummer> geändert von '0123' zu '0456'
meier | 4711 | Feld <Einsatzart> geändert von 'B' zu 'T'
meier | 4711 | Feld <Stichwort> geändert von 'B1' zu 'B2'
meier | 4711 | Feld <Stichwort Klartext> geändert von 'Kleinbrand' zu 'Mittelbrand'
meier | 4711 | Feld <Ort> geändert von 'Musterhausen' zu 'Musterberg'
meier | 4711 | Feld <Ortsteil> geändert von 'Nord' zu 'Süd'
meier | 4711 | Feld <Straße> geändert von 'Hauptstraße' zu 'Ringstraße'
meier | 4711 | Feld <Hausnummer> geändert von '1a' zu '2'
meier | 4711 | Feld <Objektname> geändert von 'Schule' zu 'Halle'
meier | 4711 | Feld <Bemerkung> geändert von 'b1' zu 'b2'
meier | 4711 | Feld <Sondersignal> geändert von '0' zu '1'
meier | 4711 | Feld <Meldebild> geändert von 'Rauch' zu 'Feuer'
=== measure with RUMINETB 0 writes no journal entry
@setup
DELETE FROM EINSATZVERLAUF;
DELETE FROM MASSNAHMEN;
INSERT INTO OPTIONEN (NAME, WERT) VALUES ('RUMINETB', '0') ON DUPLICATE KEY UPDATE WERT = '0';
@action
INSERT INTO MASSNAHMEN (EINSATZNUMMER, ADD_USER, EINTRAG) VALUES (4711, 'meier', 'Wasser marsch');
@query
SELECT (SELECT COUNT(*) FROM MASSNAHMEN), (SELECT COUNT(*) FROM EINSATZVERLAUF);
@expect
1 | 0
=== measure with RUMINETB 1 becomes the next journal entry of its incident
@setup
DELETE FROM EINSATZVERLAUF;
DELETE FROM MASSNAHMEN;
INSERT INTO OPTIONEN (NAME, WERT) VALUES ('RUMINETB', '1') ON DUPLICATE KEY UPDATE WERT = '1';
INSERT INTO EINSATZVERLAUF (EINSATZNUMMER, EINTRAG, ADD_TIMESTAMP) VALUES
  (4711, 'e1', '2024-03-01 08:00:00'), (4711, 'e2', '2024-03-01 08:01:00'), (4712, 'x1', '2024-03-01 08:02:00');
@action
INSERT INTO MASSNAHMEN (EINSATZNUMMER, ADD_TIME, ADD_USER, EINTRAG, CHECKSUM, TYP, STATUS)
  VALUES (4711, '2024-03-01 10:00:00', 'meier', 'Wasser marsch', 'abc123', 5, 6);
@query
SELECT EINSATZNUMMER, VERLAUFID, ADD_TIMESTAMP, ADD_USER, TYP, VON, EINTRAG, CHECKSUM
FROM EINSATZVERLAUF ORDER BY ID;
@expect
4711 | 1 | 2024-03-01 08:00:00 | NULL | NULL | NULL | e1 | NULL
4711 | 2 | 2024-03-01 08:01:00 | NULL | NULL | NULL | e2 | NULL
4712 | 1 | 2024-03-01 08:02:00 | NULL | NULL | NULL | x1 | NULL
4711 | 3 | 2024-03-01 10:00:00 | meier | Maßnahme | NULL | Wasser marsch | abc123
=== measure without a RUMINETB row or with an overlong value is stored without journal entry
@setup
DELETE FROM EINSATZVERLAUF;
DELETE FROM MASSNAHMEN;
DELETE FROM OPTIONEN WHERE NAME = 'RUMINETB';
@action
INSERT INTO MASSNAHMEN (EINSATZNUMMER, ADD_USER, EINTRAG) VALUES (4711, 'meier', 'ohne Option');
INSERT INTO OPTIONEN (NAME, WERT) VALUES ('RUMINETB', REPEAT('1', 60));
INSERT INTO MASSNAHMEN (EINSATZNUMMER, ADD_USER, EINTRAG) VALUES (4711, 'meier', 'lange Option');
@query
SELECT (SELECT COUNT(*) FROM MASSNAHMEN), (SELECT COUNT(*) FROM EINSATZVERLAUF);
@expect
2 | 0
=== feedback with RUMINETB 1 becomes a journal entry with sender, with RUMINETB 0 it does not
@setup
DELETE FROM EINSATZVERLAUF;
DELETE FROM RUECKMELDUNGEN;
INSERT INTO OPTIONEN (NAME, WERT) VALUES ('RUMINETB', '0') ON DUPLICATE KEY UPDATE WERT = '0';
INSERT INTO EINSATZVERLAUF (EINSATZNUMMER, EINTRAG, VERLAUFID) VALUES (4711, 'e1', 40);
@action
INSERT INTO RUECKMELDUNGEN (EINSATZNUMMER, MELDENDER, MELDEWEG, MELDUNG, ADD_TIME, ADD_USER, CHECKSUM)
  VALUES (4711, 'Florian 1', 'Funk', 'nicht ins ETB', '2024-03-01 09:00:00', 'meier', 'c0');
UPDATE OPTIONEN SET WERT = '1' WHERE NAME = 'RUMINETB';
INSERT INTO RUECKMELDUNGEN (EINSATZNUMMER, MELDENDER, MELDEWEG, MELDUNG, ADD_TIME, ADD_USER, CHECKSUM)
  VALUES (4711, 'Florian 2', 'Funk', 'Feuer aus', '2024-03-01 11:00:00', 'schulz', 'c1');
@query
SELECT EINSATZNUMMER, VERLAUFID, ADD_TIMESTAMP, ADD_USER, TYP, VON, EINTRAG, CHECKSUM
FROM EINSATZVERLAUF WHERE TYP IS NOT NULL ORDER BY ID;
@expect
4711 | 2 | 2024-03-01 11:00:00 | schulz | Rückmeldung | Florian 2 | Feuer aus | c1
=== section numbers count per incident and always replace a given number
@setup
DELETE FROM EINSATZABSCHNITTE;
@action
INSERT INTO EINSATZABSCHNITTE (EINSATZNUMMER, BEZEICHNUNG, NUMMER) VALUES (4711, 'A', 5);
INSERT INTO EINSATZABSCHNITTE (EINSATZNUMMER, BEZEICHNUNG) VALUES (4711, 'B');
INSERT INTO EINSATZABSCHNITTE (EINSATZNUMMER, BEZEICHNUNG) VALUES (4712, 'C');
INSERT INTO EINSATZABSCHNITTE (EINSATZNUMMER, BEZEICHNUNG, NUMMER) VALUES (4711, 'D', 99);
INSERT INTO EINSATZABSCHNITTE (EINSATZNUMMER, BEZEICHNUNG) VALUES (NULL, 'E');
INSERT INTO EINSATZABSCHNITTE (EINSATZNUMMER, BEZEICHNUNG) VALUES (NULL, 'F');
@query
SELECT BEZEICHNUNG, EINSATZNUMMER, NUMMER FROM EINSATZABSCHNITTE ORDER BY ID;
@expect
A | 4711 | 1
B | 4711 | 2
C | 4712 | 1
D | 4711 | 3
E | NULL | 1
F | NULL | 1
=== message numbers count per situation, a given number stays
@setup
DELETE FROM LF_NACHRICHTEN;
@action
INSERT INTO LF_NACHRICHTEN (LAGE, NUMMER, BETREFF) VALUES (1, 7, 'a');
INSERT INTO LF_NACHRICHTEN (LAGE, BETREFF) VALUES (1, 'b');
INSERT INTO LF_NACHRICHTEN (LAGE, BETREFF) VALUES (2, 'c');
INSERT INTO LF_NACHRICHTEN (LAGE, NUMMER, BETREFF) VALUES (1, 3, 'd');
INSERT INTO LF_NACHRICHTEN (LAGE, BETREFF) VALUES (1, 'e');
INSERT INTO LF_NACHRICHTEN (LAGE, BETREFF) VALUES (NULL, 'f');
@query
SELECT BETREFF, LAGE, NUMMER FROM LF_NACHRICHTEN ORDER BY ID;
@expect
a | 1 | 7
b | 1 | 8
c | 2 | 1
d | 1 | 3
e | 1 | 9
f | NULL | 1
=== journal entry numbers count per incident and always replace a given number
@setup
DELETE FROM EINSATZVERLAUF;
@action
INSERT INTO EINSATZVERLAUF (EINSATZNUMMER, VERLAUFID, EINTRAG) VALUES (4711, 99, 'a');
INSERT INTO EINSATZVERLAUF (EINSATZNUMMER, VERLAUFID, EINTRAG) VALUES (4711, 1, 'b');
INSERT INTO EINSATZVERLAUF (EINSATZNUMMER, EINTRAG) VALUES (4712, 'c');
INSERT INTO EINSATZVERLAUF (EINSATZNUMMER, EINTRAG) VALUES (4711, 'd');
@query
SELECT EINTRAG, EINSATZNUMMER, VERLAUFID FROM EINSATZVERLAUF ORDER BY ID;
@expect
a | 4711 | 1
b | 4711 | 2
c | 4712 | 1
d | 4711 | 3
=== task release time is stamped on first release and never replaced
@setup
DELETE FROM AUFGABEN;
@action
INSERT INTO AUFGABEN (ID, EINSATZNUMMER, FREE) VALUES (6001, 4711, 1);
INSERT INTO AUFGABEN (ID, EINSATZNUMMER, FREE) VALUES (6002, 4711, 0);
INSERT INTO AUFGABEN (ID, EINSATZNUMMER, FREE, FREE_TIME) VALUES (6003, 4711, 1, '2020-01-01 10:00:00');
INSERT INTO AUFGABEN (ID, EINSATZNUMMER, FREE) VALUES (6004, 4711, NULL);
INSERT INTO AUFGABEN (ID, EINSATZNUMMER, FREE) VALUES (6005, 4711, 0);
UPDATE AUFGABEN SET FREE = 1 WHERE ID = 6002;
UPDATE AUFGABEN SET TEXT = 'geändert', FREE = 1 WHERE ID = 6003;
UPDATE AUFGABEN SET TEXT = 'geändert' WHERE ID = 6005;
@query
SELECT ID, FREE, CASE WHEN FREE_TIME IS NULL THEN 'none'
  WHEN FREE_TIME BETWEEN NOW() - INTERVAL 10 MINUTE AND NOW() + INTERVAL 1 MINUTE THEN 'now'
  ELSE FREE_TIME END
FROM AUFGABEN ORDER BY ID;
@expect
6001 | 1 | now
6002 | 1 | now
6003 | 1 | 2020-01-01 10:00:00
6004 | NULL | none
6005 | 0 | none
=== a released task keeps the time of its first release on later updates
@setup
DELETE FROM AUFGABEN;
INSERT INTO AUFGABEN (ID, EINSATZNUMMER, FREE, FREE_TIME) VALUES (6101, 4711, 0, NULL);
@action
UPDATE AUFGABEN SET FREE = 1 WHERE ID = 6101;
UPDATE AUFGABEN SET FREE_TIME = '2021-05-05 05:05:05' WHERE ID = 6101;
UPDATE AUFGABEN SET FREE = 1, TEXT = 'nochmal' WHERE ID = 6101;
@query
SELECT ID, FREE, FREE_TIME FROM AUFGABEN ORDER BY ID;
@expect
6101 | 1 | 2021-05-05 05:05:05
END_OF_CASES

# Replaces the year placeholders of an expected result.
expand_expected() {
  sed -e "s/{Y}/$YEAR/g" -e "s/{Y-1}/$((YEAR - 1))/g" -e "s/{Y+1}/$((YEAR + 1))/g"
}

FAILED=0
TOTAL=0

# Runs one case and compares its query result with the expected rows.
run_case() {
  local name=$1 setup=$2 action=$3 query=$4 expected=$5
  local actual err
  TOTAL=$((TOTAL + 1))
  err=$(mktemp)
  actual=$(run_sql 2>"$err" <<EOF
SET NAMES utf8mb4;
SET FOREIGN_KEY_CHECKS = 0;
START TRANSACTION;
$setup
$action
$query
ROLLBACK;
EOF
  )
  local rc=$?
  actual=$(printf '%s\n' "$actual" | sed -e 's/\t/ | /g' -e 's/[[:space:]]*$//')
  expected=$(printf '%s\n' "$expected" | expand_expected | sed -e 's/[[:space:]]*$//')
  if [ $rc -ne 0 ]; then
    FAILED=$((FAILED + 1))
    echo "FAIL: $name"
    echo "  SQL error:"
    sed 's/^/    /' "$err"
  elif [ "$actual" != "$expected" ]; then
    FAILED=$((FAILED + 1))
    echo "FAIL: $name"
    echo "  expected:"
    printf '%s\n' "$expected" | sed 's/^/    /'
    echo "  actual:"
    printf '%s\n' "$actual" | sed 's/^/    /'
  else
    echo "ok:   $name"
  fi
  rm -f "$err"
}

# Splits the case table into its blocks and runs each one.
name="" section="" setup="" action="" query="" expected=""
flush_case() {
  if [ -n "$name" ]; then
    run_case "$name" "$setup" "$action" "$query" "$expected"
  fi
  setup="" action="" query="" expected="" section=""
}
while IFS= read -r line; do
  case "$line" in
    "=== "*) flush_case; name=${line#=== } ;;
    "@setup") section=setup ;;
    "@action") section=action ;;
    "@query") section=query ;;
    "@expect") section=expected ;;
    *)
      case "$section" in
        setup) setup+="$line"$'\n' ;;
        action) action+="$line"$'\n' ;;
        query) query+="$line"$'\n' ;;
        expected) expected+="$line"$'\n' ;;
      esac
      ;;
  esac
done <<<"$CASES"
flush_case

if [ $FAILED -ne 0 ]; then
  echo "$FAILED of $TOTAL trigger cases failed"
  exit 1
fi
echo "all $TOTAL trigger cases passed"
exit 0
