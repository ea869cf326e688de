#!/usr/bin/env bash
# Checks the default rows that the creation tool leaves in a new database and runs every
# query of the template placeholders (PROTOKOLL_TAGS) and of the HTML print templates.
#
# Usage: default_data_test.sh HOST PORT USER PASSWORD DATABASE
#
# DATABASE must have been created by Erstanlage (tables, triggers and default rows).
# The placeholder queries run inside a transaction on a sample incident that is rolled
# back, so the database keeps its content (only AUTO_INCREMENT counters may move on).
# Exit code 0 when everything matches, 1 on any mismatch or SQL error, 2 on bad usage.

set -u

MARIADB_OPTIONS=(--raw)
. "$(dirname "${BASH_SOURCE[0]}")/mariadb_client.sh" "$@"

# Hex text of the server back to bytes (values may hold CR LF, quotes and backslashes).
unhex() { perl -ne 'chomp; print pack("H*", $_)'; }

run_sql -e "SELECT 1" >/dev/null || {
  echo "FAIL: cannot connect to $HOST:$PORT database $DBNAME" >&2
  exit 1
}

FAILS=0
PASSES=0
fail() {
  echo "FAIL: $*"
  FAILS=$((FAILS + 1))
}
pass() { PASSES=$((PASSES + 1)); }

# ---------------------------------------------------------------------------------------
# 1. Table of cases: "case:" name, "sql:" one query giving one value, "want:" that value.
# ---------------------------------------------------------------------------------------
read -r -d '' CASES <<'END_OF_CASES'
case: rows in BENUTZER
sql: SELECT COUNT(*) FROM BENUTZER
want: 1
case: rows in EINSATZMITTEL
sql: SELECT COUNT(*) FROM EINSATZMITTEL
want: 2
case: rows in EINSATZ_GRID
sql: SELECT COUNT(*) FROM EINSATZ_GRID
want: 13
case: rows in ETB_TYPEN
sql: SELECT COUNT(*) FROM ETB_TYPEN
want: 5
case: rows in FEIERTAGE
sql: SELECT COUNT(*) FROM FEIERTAGE
want: 9
case: rows in LF_FUNKTIONEN
sql: SELECT COUNT(*) FROM LF_FUNKTIONEN
want: 10
case: rows in MAP_SRC_MAPS
sql: SELECT COUNT(*) FROM MAP_SRC_MAPS
want: 6
case: rows in MAP_SRC_OVERLAYS
sql: SELECT COUNT(*) FROM MAP_SRC_OVERLAYS
want: 7
case: rows in MAP_TZ
sql: SELECT COUNT(*) FROM MAP_TZ
want: 231
case: rows in MASKEN
sql: SELECT COUNT(*) FROM MASKEN
want: 5
case: rows in OPTIONEN
sql: SELECT COUNT(*) FROM OPTIONEN
want: 131
case: rows in PATIENTEN_GRID
sql: SELECT COUNT(*) FROM PATIENTEN_GRID
want: 3
case: rows in PROTOKOLLE
sql: SELECT COUNT(*) FROM PROTOKOLLE
want: 4
case: rows in PROTOKOLL_TAGS
sql: SELECT COUNT(*) FROM PROTOKOLL_TAGS
want: 57
case: rows in PZC
sql: SELECT COUNT(*) FROM PZC
want: 195
case: rows in STANDARD_ABSCHNITTE
sql: SELECT COUNT(*) FROM STANDARD_ABSCHNITTE
want: 4
case: rows in STANDARD_MASSNAHMEN
sql: SELECT COUNT(*) FROM STANDARD_MASSNAHMEN
want: 1
case: rows in STANDARD_RUECKMELDUNGEN
sql: SELECT COUNT(*) FROM STANDARD_RUECKMELDUNGEN
want: 1
case: rows in STICHWORTE
sql: SELECT COUNT(*) FROM STICHWORTE
want: 2
case: rows in STRASSEN
sql: SELECT COUNT(*) FROM STRASSEN
want: 1
case: administrator account
sql: SELECT CONCAT_WS('|', ID, BENUTZERNAME, PASSWORT, ADMINRECHTE, DIZORU) FROM BENUTZER
want: 1|admin|9e1b7a40d2c86f35b04e1d97a2c3f680|5|0
case: identification rows exist once with their values
sql: SELECT GROUP_CONCAT(CONCAT(NAME, '=', WERT, '/', TYP, '/', VISIBLE) ORDER BY NAME) FROM OPTIONEN WHERE NAME IN ('DBNAME', 'DBVERSION')
want: DBNAME=VYN4MDB/0/0,DBVERSION=2022.00.00/0/0
case: ENSFILEDIR holds Z:\VYN with one backslash
sql: SELECT HEX(WERT) FROM OPTIONEN WHERE NAME = 'ENSFILEDIR'
want: 5A3A5C56594E
case: PFLICHTFELDER holds three lines separated by CR LF
sql: SELECT HEX(WERT) FROM OPTIONEN WHERE NAME = 'PFLICHTFELDER'
want: 4F52545F454449540D0A5354494348574F52545F454449540D0A454152545F45444954
case: meldewegrm starts with an empty line, CR LF between the lines
sql: SELECT HEX(WERT) FROM OPTIONEN WHERE NAME = 'meldewegrm'
want: 0D0A346D0D0A326D0D0A44726168740D0A5465747261
case: the key SUCHE_TEXTLÄNGE keeps its umlaut
sql: SELECT CONCAT(HEX(NAME), '|', WERT) FROM OPTIONEN WHERE NAME = 'SUCHE_TEXTLÄNGE'
want: 53554348455F544558544CC3844E4745|2
case: keys with lower-case letters are stored as written
sql: SELECT GROUP_CONCAT(NAME ORDER BY CAST(NAME AS BINARY)) FROM OPTIONEN WHERE CAST(NAME AS BINARY) <> CAST(UPPER(NAME) AS BINARY)
want: FUNK_SubRICa,FUNK_SubRICb,FUNK_SubRICc,FUNK_SubRICd,GPSHistorie,GPSHistorieTime,aktives_feld_farbe,exit_feld_farbe,faktorbig,fontface,fontsize,meldewegrm,suchfelder_farbe
case: settings per editor type
sql: SELECT GROUP_CONCAT(CONCAT(TYP, ':', n) ORDER BY TYP) FROM (SELECT TYP, COUNT(*) AS n FROM OPTIONEN GROUP BY TYP) t
want: 0:58,1:22,2:46,3:5
case: check-box settings: 17 set, only SDSTOALL hidden
sql: SELECT CONCAT_WS('|', SUM(WERT = '1'), SUM(WERT = '0'), GROUP_CONCAT(IF(VISIBLE = 0, NAME, NULL))) FROM OPTIONEN WHERE TYP = 2
want: 17|29|SDSTOALL
case: RUMINETB leaves the journal triggers inactive
sql: SELECT WERT FROM OPTIONEN WHERE NAME = 'RUMINETB'
want: 0
case: S6QUERY ends with LIKE and a blank
sql: SELECT HEX(RIGHT(WERT, 5)) FROM OPTIONEN WHERE NAME = 'S6QUERY'
want: 4C494B4520
case: every setting but the identification has a caption and a help text
sql: SELECT COUNT(*) FROM OPTIONEN WHERE NAME NOT IN ('DBNAME', 'DBVERSION') AND (COALESCE(TITEL, '') = '' OR COALESCE(BESCHREIBUNG, '') = '')
want: 0
case: colour settings are decimal or $ and 8 hex digits
sql: SELECT COUNT(*) FROM OPTIONEN WHERE TYP = 1 AND NOT (WERT REGEXP '^[0-9]+$' OR WERT REGEXP '^[$][0-9A-F]{8}$')
want: 0
case: example resources take their defaults
sql: SELECT GROUP_CONCAT(CONCAT_WS(':', RUFNAME, STATUS, TKI, MANUELL, DISPOSITION) ORDER BY RUFNAME) FROM EINSATZMITTEL
want: 1-11-1:2:1:0:1,1-44-1:2:1:0:1
case: incident list columns
sql: SELECT GROUP_CONCAT(CONCAT_WS(':', SORTIERFOLGE, COALESCE(FIELD, 'NULL'), COALESCE(TITEL, 'NULL'), BREITE, COALESCE(BOLD, 'NULL'), COALESCE(ONLY_IN, 'NULL')) ORDER BY SORTIERFOLGE) FROM EINSATZ_GRID
want: 0:PRIORITAET:NULL:12:1:NULL,1:EINSATZNUMMER:NR:75:1:,2:EINSATZART:NULL:30:1:NULL,3:STICHWORT:NULL:50:1:NULL,4:NULL:Einsatzort:300:NULL:NULL,5:NULL:=>:30:NULL:,6:NULL:Zielort:300:NULL:NULL,7:TERMIN_DATUM:Datum:65:NULL:termin_grid,8:TERMIN_ZEIT:Uhrzeit:55:NULL:termin_grid,14:NULL:Einsatzmittel:120:NULL:laufendgrid,15:NULL:Einsatzmittel:120:NULL:unerlgrid,16::Einsatzmittel:120:NULL:endegrid,17:NULL:Einsatzmittel:120:NULL:ensgrid
case: patient list columns
sql: SELECT GROUP_CONCAT(CONCAT_WS(':', SORTIERFOLGE, FIELD, TITEL, BREITE, COALESCE(BOLD, 'NULL')) ORDER BY SORTIERFOLGE) FROM PATIENTEN_GRID
want: 0:NAME:Name:130:1,1:Vorname:Vorname:130:NULL,2:GEBDATUM:Geb. Datum:70:NULL
case: journal entry types
sql: SELECT GROUP_CONCAT(TYP ORDER BY TYP) FROM ETB_TYPEN WHERE AUFTRAG IS NULL AND DEFAULT_TEXT IS NULL
want: Anforderung,Auftrag,Dokumentation,Funkspruch,Lagemeldung
case: holidays relative to Easter
sql: SELECT GROUP_CONCAT(CONCAT(FEIERTAG, ':', DAYSFROMEASTER) ORDER BY DAYSFROMEASTER) FROM FEIERTAGE WHERE IDAY IS NULL AND IMONTH IS NULL
want: Karfreitag:-2,Ostermontag:1,Christi-)Himmelfahrt:39,Pfingstmontag:50
case: holidays on a fixed date
sql: SELECT GROUP_CONCAT(CONCAT(FEIERTAG, ':', IDAY, '.', IMONTH) ORDER BY IMONTH, IDAY) FROM FEIERTAGE WHERE DAYSFROMEASTER IS NULL
want: Neujahr:1.1,Tag der Arbeit:1.5,Tag der Deutschen Einheit:3.10,1. Weihnachtsfeiertag:25.12,2. Weihnachtsfeiertag:26.12
case: sign-in functions numbered by the server in script order
sql: SELECT GROUP_CONCAT(CONCAT(ID, ':', FUNKTION) ORDER BY ID) FROM LF_FUNKTIONEN
want: 1:Fernmelder,2:EL,3:S1,4:S2,5:S3,6:S5,7:S4,8:S6,9:Lagekarte,10:ETB
case: sign-in function S1 is the default copy recipient
sql: SELECT CONCAT_WS('|', COALESCE(DEFAULT_AN, 'NULL'), COALESCE(DEFAULT_CC, 'NULL'), COALESCE(SHOW_KOMM, 'NULL')) FROM LF_FUNKTIONEN WHERE FUNKTION = 'S1'
want: 0|1|NULL
case: map sets share their fixed settings
sql: SELECT COUNT(*) FROM MAP_SRC_MAPS WHERE SORTPOS = ID AND TYPE = 'OSM' AND OFFLINE_OSM = 0 AND OFFLINE_CACHE_LOKAL = 0 AND OFFLINE_CACHE_SERVER = 0 AND CACHE_SERVER IS NULL AND CACHE_FILE IS NULL AND ZOOMMIN = 1 AND ZOOMMAX = 18
want: 6
case: map sets
sql: SELECT GROUP_CONCAT(CONCAT_WS(':', ID, NAME, ENABLED_MAP, ENABLED_WEB, CACHE_LOKAL) ORDER BY ID) FROM MAP_SRC_MAPS
want: 1:Openstreetmap:1:1:cache,2:Top Plus Open:1:1:cache_topmap,3:OpenTopoMap:1:1:cache_topomap,4:Openstreetmap VYNmap-Style:1:1:cache_vynmap,5:Satellitenbilder:1:0:cache_sat,6:Satellitenbilder Hybrid:1:0:cache_sathybrid
case: TopPlus Open tiles with the argument-index file pattern
sql: SELECT CONCAT_WS('|', OSMSERVER LIKE 'http%/wmts_topplus_open/tile/1.0.0/web/default/WEBMERCATOR/', OSMSERVER_FILE, LIZENZ_URL LIKE 'http%/web_public/Datenquellen_TopPlus_Open.pdf') FROM MAP_SRC_MAPS WHERE ID = 2
want: 1|%d/%2:d/%1:d.png|1
case: overlay configurations are JSON members
sql: SELECT CONCAT_WS('|', SUM(JSON_VALID(CONCAT('{', KONFIG, '}'))), GROUP_CONCAT(JSON_VALUE(CONCAT('{', KONFIG, '}'), '$.layers') ORDER BY ID)) FROM MAP_SRC_OVERLAYS WHERE KONFIG IS NOT NULL
want: 4|dwd:RX-Produkt,dwd:SF-Produkt,dwd:Warnungen_Gemeinden_vereinigt,KWF-Rettungspunkte
case: overlays
sql: SELECT GROUP_CONCAT(CONCAT_WS(':', ID, NAME, TYP, OPACITY, RELOAD, COALESCE(CACHE_LOKAL, 'NULL')) ORDER BY ID) FROM MAP_SRC_OVERLAYS WHERE ENABLED_MAP = 1 AND ENABLED_WEB = 1 AND OFFLINE_CACHE_LOKAL = 0 AND OFFLINE_CACHE_SERVER = 0
want: 1:OpenSeaMap:OSM:255:-1:cache_seamap,2:OpenFireMap:OSM:255:-1:cache_openfiremap,3:Wanderrouten:OSM:255:-1:cache_wanderrouten,4:DWD Regenradar:WMS:100:300:NULL,5:DWD Radarsumme:WMS:100:300:NULL,6:DWD Warnungen:WMS:100:300:NULL,7:Forstrettungspunkte KWF:WMS:255:-1:NULL
case: overlay sources end in their fixed paths
sql: SELECT SUM(SOURCE LIKE CONCAT('http%', ELT(ID, '/seamark/', '/hytiles/', '/hiking/', '/geoserver/dwd/wms', '/geoserver/dwd/wms', '/geoserver/dwd/wms', '/kwf/wms'))) FROM MAP_SRC_OVERLAYS
want: 7
case: tactical signs per shape
sql: SELECT GROUP_CONCAT(CONCAT(s, ':', n) ORDER BY CAST(s AS BINARY)) FROM (SELECT SUBSTRING_INDEX(SUBSTRING(XML, 2), ' ', 1) AS s, COUNT(*) AS n FROM MAP_TZ WHERE XML LIKE '<%' GROUP BY 1) t
want: befehlsstelle:13,cleared:10,container:5,einheit:55,ellipse:1,fahrzeug:70,gebäude:7,gefahr:19,hubschrauber:1,iconBrand:6,iconKreis:7,iconRettung:4,iconRettungKreis:1,kreis:9,massnahme:4,null:3,person:8,persontransport:2,stelledach:2,wasserfz:4
case: tactical signs per category
sql: SELECT GROUP_CONCAT(CONCAT(KATEGORIE, ':', n) ORDER BY CAST(KATEGORIE AS BINARY)) FROM (SELECT KATEGORIE, COUNT(*) AS n FROM MAP_TZ GROUP BY KATEGORIE) t
want: Feuerwehr:96,Führung:23,Gefahren:39,Hilfsorganisationen:45,Massnahmen:4,Objekticons:19,THW:5
case: tactical sign elements: self-closing, open, at most 147 characters
sql: SELECT CONCAT_WS('|', SUM(XML LIKE '%/>'), SUM(XML NOT LIKE '%/>' AND XML LIKE '%>'), MAX(CHAR_LENGTH(XML)) <= 147) FROM MAP_TZ
want: 124|107|1
case: quoted tactical sign kept as written
sql: SELECT XML FROM MAP_TZ WHERE NAME = 'ABC Erkundungsgruppe'
want: <einheit bgcolor="red" einheitstyp="zug"  iconbig="messen" />
case: the default section sign is the encoded catalogue sign of a section command
sql: SELECT GROUP_CONCAT(T.NAME ORDER BY T.NAME) FROM MAP_TZ T WHERE CONCAT('VYNTZ_', TO_BASE64(T.XML)) = (SELECT DISTINCT TZ FROM STANDARD_ABSCHNITTE)
want: Einsatzabschnittsleitung im Einsatz
case: input masks
sql: SELECT GROUP_CONCAT(CONCAT_WS(':', ID, NAME, FORM, STANDARD) ORDER BY ID) FROM MASKEN
want: 1:Einsatzmaske:Einsätze:1,2:Patienten:Patienten:1,5:UHS:UHS:1,6:Schichtbericht:Schichtbericht:1,8:MANV 4.9:MANV:1
case: masks and templates break lines with CR LF only
sql: SELECT (SELECT COUNT(*) FROM MASKEN WHERE LOCATE(CHAR(10), REPLACE(CONTENT, CONCAT(CHAR(13), CHAR(10)), '')) > 0) + (SELECT COUNT(*) FROM PROTOKOLLE WHERE LOCATE(CHAR(10), REPLACE(PROTOKOLL, CONCAT(CHAR(13), CHAR(10)), '')) > 0)
want: 0
case: print templates
sql: SELECT GROUP_CONCAT(CONCAT_WS(':', NAME, TYP, DRUCKVORLAGE) ORDER BY NAME) FROM PROTOKOLLE
want: DEPESCHE:HTML:1,DEPESCHE_ALT:TXT:1,STANDARD:HTML:1,STANDARD_ALT:TXT:1
case: the HTML dispatch sheet is headed by the organisation
sql: SELECT LOCATE('<h1>Musterorganisation</h1>', PROTOKOLL) > 0 FROM PROTOKOLLE WHERE NAME = 'DEPESCHE'
want: 1
case: allocation codes per field
sql: SELECT GROUP_CONCAT(CONCAT(f, ':', n) ORDER BY f) FROM (SELECT LEFT(PZC, 1) AS f, COUNT(*) AS n FROM PZC GROUP BY f) t
want: 0:1,1:8,2:47,3:61,4:18,5:23,6:12,7:25
case: allocation codes are three digits with a text
sql: SELECT COUNT(*) FROM PZC WHERE PZC NOT REGEXP '^[0-9]{3}$' OR COALESCE(KLARTEXT, '') = ''
want: 0
case: quoted allocation codes
sql: SELECT GROUP_CONCAT(CONCAT(PZC, '=', KLARTEXT) ORDER BY PZC SEPARATOR ';') FROM PZC WHERE PZC IN ('000', '120', '201', '393', '503', '601', '770')
want: 000=kein Patient vorhanden;120=Reanimation;201=Zuverlegung Intensiv mit Arzt;393=Hypoglykämie;503=Zuverlegung - Inkubator;601=Transport zu definierter Leistung (KT);770=sonstige Notfallsituation
case: group entries ending in 0 of fields 2 to 7 start with sonstige
sql: SELECT COUNT(*) FROM PZC WHERE PZC REGEXP '^[2-7][1-9]0$' AND KLARTEXT NOT LIKE 'sonstige%'
want: 0
case: placeholder with trailing blank in its query
sql: SELECT HEX(RIGHT(`TABLE`, 3)) FROM PROTOKOLL_TAGS WHERE TAG = '<%LARDISONE%>'
want: 253E20
case: placeholder pattern with modifiers
sql: SELECT FELDER FROM PROTOKOLL_TAGS WHERE TAG = '<%EMDISPO%>'
want: <%RUFNAME|LENGTH=15%>  <%DISPONIERT|FORMATDATE=HH:NN:SS|DEFAULT=--:--:--%>
case: placeholders per category
sql: SELECT GROUP_CONCAT(CONCAT(KATEGORIE, ':', n) ORDER BY CAST(KATEGORIE AS BINARY)) FROM (SELECT KATEGORIE, COUNT(*) AS n FROM PROTOKOLL_TAGS GROUP BY KATEGORIE) t
want: Einsatz:4,Einsatzmittel:9,Einsatzort:11,Grunddaten:12,Maßnahmen:2,Meldung:4,Objekt:3,Patienten:2,Sonstiges:2,Zielort:8
case: section template GABC
sql: SELECT GROUP_CONCAT(CONCAT_WS(':', ID, BEZEICHNUNG, VORLAGE) ORDER BY ID) FROM STANDARD_ABSCHNITTE WHERE EAL IS NULL AND KANAL IS NULL AND RUFNAME IS NULL
want: 1:EA GABC:GABC,2:EA Dekon:GABC,3:Messleitung:GABC,4:Bereitstellungsraum:GABC
case: standard measure and feedback
sql: SELECT CONCAT_WS('|', (SELECT CONCAT_WS(':', ID, BEZEICHNUNG, TYP, POS) FROM STANDARD_MASSNAHMEN), (SELECT CONCAT_WS(':', ID, MELDUNG, TYP, POS) FROM STANDARD_RUECKMELDUNGEN))
want: 1:Polizei informiert:0:1|1:Weitergeleitet an Leitstelle:1:1
case: example keywords
sql: SELECT GROUP_CONCAT(CONCAT_WS(':', ID, EINSATZART, EINSATZART_KLARTEXT, STICHWORT, STICHWORT_KURZ, STICHWORT_KLARTEXT, SONDERSIGNAL, PRIORITAET, COALESCE(TRANSPORTANF, 'NULL')) ORDER BY ID) FROM STICHWORTE
want: 1:F:Feuer:1:F1:Kleinbrand:1:1:NULL,2:H:Hilfe:1:H1:TH Klein:0:2:NULL
case: example street
sql: SELECT CONCAT_WS('|', ID, STRASSE, SYNONYM, ORT, ORTSTEIL, INFO_PFAD, COALESCE(PLZ, 'NULL')) FROM STRASSEN
want: 1|Musterweg||Musterhausen|Musterberg||NULL
END_OF_CASES

NAME=""
SQL=""
while IFS= read -r line; do
  case "$line" in
    "case: "*) NAME=${line#case: } ;;
    "sql: "*) SQL=${line#sql: } ;;
    "want: "*)
      WANT=${line#want: }
      if GOT=$(run_sql -e "$SQL" 2>&1); then
        if [ "$GOT" == "$WANT" ]; then
          pass
        else
          fail "$NAME"$'\n'"  want: $WANT"$'\n'"  got:  $GOT"
        fi
      else
        fail "$NAME: $GOT"
      fi
      ;;
  esac
done <<<"$CASES"

# ---------------------------------------------------------------------------------------
# 2. Control names that settings refer to, and mask fields that must be table columns.
# ---------------------------------------------------------------------------------------
MASK1=$(run_sql -e "SELECT HEX(CONTENT) FROM MASKEN WHERE ID = 1" | unhex)
for ctl in $(run_sql -e "SELECT HEX(WERT) FROM OPTIONEN WHERE NAME = 'PFLICHTFELDER'" | unhex | tr -d '\r') \
  $(run_sql -e "SELECT WERT FROM OPTIONEN WHERE NAME = 'MASKELEERFELD'"); do
  if grep -qi "name=\"$ctl\"" <<<"$MASK1"; then pass; else fail "incident mask has no control $ctl"; fi
done
for entry in 'field="STATUS"' 'default="Erfasst"' 'newitem1="Erfasst"' 'newitem7="Geschlossen"' \
  'field="PRIORITAET"' 'default="0"' 'newitem4="3"'; do
  if grep -qF "$entry" <<<"$MASK1"; then pass; else fail "incident mask lacks $entry"; fi
done

while IFS=$'\t' read -r id table; do
  cols=$(run_sql -e "SELECT COLUMN_NAME FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() AND UPPER(TABLE_NAME) = '$table'")
  fields=$(run_sql -e "SELECT HEX(CONTENT) FROM MASKEN WHERE ID = $id" | unhex | grep -o 'field="[^"]*"' | sed 's/field="//; s/"$//' | sort -u)
  [ -n "$fields" ] || fail "mask $id names no field"
  for f in $fields; do
    if grep -qix "$f" <<<"$cols"; then pass; else fail "mask $id: field $f is no column of $table"; fi
  done
done <<'END_OF_MASKS'
1	EINSAETZE
2	PATIENTEN
5	PATIENTEN
6	SCHICHTEN
8	PATIENTEN
END_OF_MASKS

# Every mask tag is the height tag or a control of a known kind with known attributes.
while IFS=$'\t' read -r id texthex; do
  bad=$(unhex <<<"$texthex" | perl -0777 -ne '
    s/\{[^}]*\}//g;
    my %attr = map { $_ => 1 } qw(name left top width height field hint caption text bold params onclick
      parent fontcolor default readonly raised dropdownlist dbreadonly placeholder maxlength uppercase
      glyph visible tabstop popup);
    while (/<([^>]*)>/g) {
      my $tag = $1;
      next if $tag =~ /^maskenheight="\d+"$/;
      if ($tag !~ /^(edit|label|combobox|button|bevel|checkbox|panel|memo)((?: [a-z0-9]+="[^"]*")*)$/) { print "<$tag>\n"; next; }
      my $attrs = $2;
      while ($attrs =~ / ([a-z0-9]+)="/g) { print "$1 in <$tag>\n" unless $attr{$1} || $1 =~ /^newitem\d+$/; }
    }')
  if [ -z "$bad" ]; then pass; else fail "mask $id has tags outside the mask language:"$'\n'"$bad"; fi
done < <(run_sql -e "SELECT ID, HEX(CONTENT) FROM MASKEN")

# Every tactical sign is one start element (open or self-closing) with catalogue attributes only.
bad=$(run_sql -e "SELECT HEX(XML) FROM MAP_TZ" | while read -r h; do unhex <<<"$h"; echo; done | perl -ne '
  chomp;
  my %attr = map { $_ => 1 } qw(bgcolor fgcolor textcolor iconbig fontsize fztyp einheitstyp schaden width text
    text_rufname text_fzg text_dekon text_gefahr text_gefahr_typ text_traeger text_huge text_high text_person
    text_funktion text_funktion_fzg text_container text_wasserfz text_tesi);
  if (!/^<[\w\x80-\xff]+((?: +[a-z_]+="[^"<>]*")*) *\/?>$/) { print "$_\n"; next; }
  my $a = $1;
  while ($a =~ /([a-z_]+)="/g) { print "$1 in $_\n" unless $attr{$1}; }')
if [ -z "$bad" ]; then pass; else fail "tactical signs outside the catalogue format:"$'\n'"$bad"; fi

# ---------------------------------------------------------------------------------------
# 3. Placeholders: every query runs on a sample incident, its pattern names its columns,
#    and the templates and settings use only defined placeholders.
# ---------------------------------------------------------------------------------------
ENR=1999000417
declare -A INC=(
  [EINSATZNUMMER]=$ENR [STATUS]=Disponiert [PRIORITAET]=1 [EROEFF]='2024-03-02 14:05:09'
  [EROEFF_BENUTZER]=admin [MELDUNG]='Rauch aus Kellerfenster' [MELDENDER]='Erika Muster'
  [MELDEWEG]=Telefon [MELDEWEG_TELEFON]='0123 456789' [EINSATZART]=F [STICHWORT]=2
  [STICHWORT_KLARTEXT]='Kellerbrand' [ORT]=Musterhausen [ORTSTEIL]=Musterberg [PLZ]=12345
  [STRASSE]=Musterweg [HAUSNUMMER]='12 a' [OBJEKTNAME]='Rathaus Musterhausen' [STATION]=Keller
  [BEMERKUNG]='Zufahrt über Hof' [SONDERSIGNAL]=1 [ZORT]=Musterstadt [ZORTSTEIL]=Mitte
  [ZPLZ]=12346 [ZSTRASSE]='Klinikweg' [ZHAUSNUMMER]=1 [ZOBJEKTNAME]='Klinikum Musterstadt'
  [ZSTATION]=Notaufnahme [INTERNE_NUMMER]=F-0417 [KOORDX]=8.6842 [KOORDY]=49.4093
  [LASTCHANGE_USER]=admin
)
incident_cols=""
incident_vals=""
for k in "${!INC[@]}"; do
  incident_cols+="${incident_cols:+, }$k"
  incident_vals+="${incident_vals:+, }'${INC[$k]}'"
done

read -r -d '' SAMPLE <<END_OF_SAMPLE
START TRANSACTION;
INSERT INTO EINSAETZE ($incident_cols) VALUES ($incident_vals);
INSERT INTO EM_TYPEN (TYP, ORGANISATION) VALUES ('PRUEF-HLF', 'Feuerwehr');
INSERT INTO EINSATZMITTEL (RUFNAME, TYP) VALUES ('PRUEF-1-46-1', 'PRUEF-HLF');
INSERT INTO EM_EINSAETZE (RUFNAME, EINSATZNUMMER, DISPONIERT, ALARMIERT, STATUS1, STATUS2, BESATZUNG_GES, BESATZUNG_PA, PERSONAL)
  VALUES ('PRUEF-1-46-1', $ENR, '2024-03-02 14:06:00', '2024-03-02 14:06:30', '2024-03-02 14:08:10', '2024-03-02 14:15:45', 9, 4, 'Muster, Beispiel');
INSERT INTO EM_EINSAETZE (RUFNAME, EINSATZNUMMER, DISPONIERT, BESATZUNG_GES, BESATZUNG_PA) VALUES ('1-11-1', $ENR, '2024-03-02 14:07:00', 3, 0);
INSERT INTO MASSNAHMEN (EINSATZNUMMER, ADD_USER, EINTRAG) VALUES ($ENR, 'admin', 'Polizei informiert');
INSERT INTO RUECKMELDUNGEN (EINSATZNUMMER, MELDENDER, MELDEWEG, MELDUNG, ADD_USER) VALUES ($ENR, 'PRUEF-1-46-1', '4m', 'Feuer aus', 'admin');
INSERT INTO SYSLOG_EINSAETZE (BENUTZER, EINSATZNUMMER, EINTRAG) VALUES ('admin', $ENR, 'Einsatz angelegt');
INSERT INTO EINSATZVERLAUF (EINSATZNUMMER, ADD_USER, TYP, VON, AN, EINTRAG) VALUES ($ENR, 'admin', 'Lagemeldung', 'PRUEF-1-46-1', 'Leitstelle', 'Ein Trupp unter PA vor');
INSERT INTO HYDRANTEN (ORT, STRASSE, BEREICH, TYP, ROHR) VALUES ('Musterhausen', 'Musterweg', 'vor Nr. 10', 1, 100);
INSERT INTO OBJEKTE (OBJEKT, ORT, NUMMER, HINWEIS, OBJEKTINFORMATIONEN, TELEFON) VALUES ('Rathaus Musterhausen', 'Musterhausen', 'BMA-17', 'FSD am Haupteingang', 'Archiv im Keller', '0123 1000');
INSERT INTO OBJEKTE (OBJEKT, ORT, HINWEIS) VALUES ('Klinikum Musterstadt', 'Musterstadt', 'Liegendanfahrt Nordseite');
INSERT INTO STRASSEN (STRASSE, ORT, ORTSTEIL, ANFAHRT) VALUES ('Musterweg', 'Musterhausen', 'Musterberg', 'Über die Hauptstraße, zweite Einfahrt rechts');
INSERT INTO STRASSEN (STRASSE, ORT, ANFAHRT) VALUES ('Klinikweg', 'Musterstadt', 'Ausgeschildert ab B 3');
INSERT INTO HELFER (NAME, VORNAME, ORGANISATION, FUNKTION, EM, EINSATZNUMMER) VALUES ('Muster', 'Max', 'FF Musterhausen', 'AGT', 'PRUEF-1-46-1', $ENR);
INSERT INTO CHECKLISTEN (EINSATZNUMMER, BEZEICHNUNG) VALUES ($ENR, 'Kellerbrand');
INSERT INTO CHECKLISTEN_INHALT (CHECKLISTEN_ID, BEZEICHNUNG, STATUS) VALUES (LAST_INSERT_ID(), 'Strom abschalten', 1);
INSERT INTO PATIENTEN (EINSATZNUMMER, NAME, VORNAME, GEBDATUM, STRASSE, HAUSNUMMER, PLZ, ORT, SICHTUNGSKATEGORIE, RMI, EM, ZIELOBJEKT)
  VALUES ($ENR, 'Beispiel', 'Berta', '01.02.1950', 'Musterweg', '12 a', '12345', 'Musterhausen', 'SK II', '354', 'PRUEF-1-46-1', 'Klinikum Musterstadt');
INSERT INTO EINSATZABSCHNITTE (EINSATZNUMMER, BEZEICHNUNG, EAL, RUFNAME, KANAL) VALUES ($ENR, 'EA Brandbekämpfung', 'Muster', 'PRUEF-1-46-1', 'TMO 1');
INSERT INTO AUFGABEN (EINSATZNUMMER, RUFNAME, TEXT) VALUES ($ENR, 'PRUEF-1-46-1', 'Alarmierung');
INSERT INTO STATISTIK (BEZEICHNUNG, ANZAHL, EINSATZNUMMER) VALUES ('Verletzte', 1, $ENR);
INSERT INTO STATISTIK_BERICHTE (EINSATZNUMMER, TITEL, INHALT) VALUES ($ENR, 'Lage', 'Kellerbrand gelöscht');
END_OF_SAMPLE

INCIDENT_COLUMNS=$(run_sql -e "SELECT UPPER(COLUMN_NAME) FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() AND UPPER(TABLE_NAME) = 'EINSAETZE'")
TAGS=$(run_sql -e "SELECT TAG FROM PROTOKOLL_TAGS")

# Replaces every <%NAME%> of a query by the sample incident's value of that column
# (empty for a column the sample leaves NULL). Fails on a name that is no incident column.
substitute() {
  local q=$1 name
  for name in $(grep -o '<%[^%<>]*%>' <<<"$q" | sed 's/^<%//; s/%>$//' | sort -u); do
    if ! grep -qx "$name" <<<"$INCIDENT_COLUMNS"; then
      echo "unknown placeholder <%$name%>"
      return 1
    fi
    q=${q//"<%$name%>"/${INC[$name]:-}}
  done
  printf '%s' "$q"
}

# Runs a query on the sample incident; prints the row count, then the result's column names.
run_on_sample() {
  run_sql <<END_OF_RUN
$SAMPLE
CREATE TEMPORARY TABLE pruef_ergebnis AS $1;
SELECT COUNT(*) FROM pruef_ergebnis;
SHOW COLUMNS FROM pruef_ergebnis;
ROLLBACK;
END_OF_RUN
}

# The column names of a pattern: <%NAME%> or <%NAME|modifier|...%>.
pattern_columns() { grep -o '<%[^%<>]*%>' <<<"$1" | sed 's/^<%//; s/%>$//; s/|.*//' | sort -u; }

while IFS=$'\t' read -r taghex queryhex patternhex; do
  tag=$(unhex <<<"$taghex")
  pattern=$(unhex <<<"$patternhex")
  if [ "$queryhex" == "-" ]; then
    for col in $(pattern_columns "$pattern"); do
      if grep -qix "$col" <<<"$INCIDENT_COLUMNS"; then pass; else fail "$tag: $col is no incident column"; fi
    done
    continue
  fi
  query=$(unhex <<<"$queryhex")
  if ! sql=$(substitute "$query"); then
    fail "$tag: $sql"
    continue
  fi
  if ! out=$(run_on_sample "$sql" 2>&1); then
    fail "$tag: query fails: $sql"$'\n'"  $out"
    continue
  fi
  rows=$(head -n 1 <<<"$out")
  resultcols=$(tail -n +2 <<<"$out" | cut -f 1)
  if [ "$rows" -ge 1 ] 2>/dev/null; then pass; else fail "$tag: no row for the sample incident"; fi
  for col in $(pattern_columns "$pattern"); do
    if grep -qix "$col" <<<"$resultcols"; then pass; else fail "$tag: pattern column $col not in the result"; fi
  done
done < <(run_sql -e "SELECT HEX(TAG), COALESCE(HEX(\`TABLE\`), '-'), HEX(FELDER) FROM PROTOKOLL_TAGS ORDER BY TAG")

# Placeholders used by the print templates and the status request setting are defined.
while IFS=$'\t' read -r name texthex; do
  text=$(unhex <<<"$texthex")
  for t in $(grep -o '<%[^%<>]*%>' <<<"$text" | sort -u); do
    if grep -qxF "$t" <<<"$TAGS"; then pass; else fail "$name uses undefined placeholder $t"; fi
  done
done < <(run_sql -e "SELECT NAME, HEX(PROTOKOLL) FROM PROTOKOLLE UNION ALL SELECT NAME, HEX(WERT) FROM OPTIONEN WHERE NAME = 'REPORT_REQEINSATZ'")

# Query blocks of the HTML templates: {sql}query|row text{/sql} or {sql}query{/sql}.
while IFS=$'\t' read -r name texthex; do
  blocks=0
  while IFS= read -r -d '' block; do
    blocks=$((blocks + 1))
    query=${block%%|*}
    rowtext=""
    [ "$query" != "$block" ] && rowtext=${block#*|}
    if ! sql=$(substitute "$query"); then
      fail "$name: $sql"
      continue
    fi
    if ! out=$(run_on_sample "$sql" 2>&1); then
      fail "$name: template query fails: $sql"$'\n'"  $out"
      continue
    fi
    resultcols=$(tail -n +2 <<<"$out" | cut -f 1)
    [ "$(head -n 1 <<<"$out")" -ge 1 ] 2>/dev/null && pass || fail "$name: no row for $sql"
    for col in $(grep -o '%[A-Za-z0-9_]*%' <<<"$rowtext" | tr -d '%' | sort -u); do
      if grep -qix "$col" <<<"$resultcols"; then pass; else fail "$name: row text column $col not in the result"; fi
    done
  done < <(unhex <<<"$texthex" | perl -0777 -ne 'print "$1\0" while /\{sql\}(.*?)\{\/sql\}/gs')
  [ "$blocks" -ge 1 ] && pass || fail "$name has no query block"
done < <(run_sql -e "SELECT NAME, HEX(PROTOKOLL) FROM PROTOKOLLE WHERE TYP = 'HTML'")

# The sample incident must be gone again.
LEFT=$(run_sql -e "SELECT COUNT(*) FROM EINSAETZE WHERE EINSATZNUMMER = $ENR")
[ "$LEFT" == "0" ] && pass || fail "sample incident $ENR was not rolled back"

echo "default data: $PASSES checks passed, $FAILS failed"
[ "$FAILS" -eq 0 ] || exit 1
exit 0
