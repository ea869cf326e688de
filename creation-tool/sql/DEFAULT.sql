-- Administrator anlegen
INSERT INTO BENUTZER (ID, BENUTZERNAME, PASSWORT, ADMINRECHTE, DIZORU) VALUES (1, 'admin', '9e1b7a40d2c86f35b04e1d97a2c3f680', 5, 0);

-- Beispiel-Einsatzmittel anlegen
INSERT INTO EINSATZMITTEL (RUFNAME) VALUES ('1-11-1');
INSERT INTO EINSATZMITTEL (RUFNAME) VALUES ('1-44-1');

-- Spalten der Einsatzlisten anlegen
INSERT INTO EINSATZ_GRID (SORTIERFOLGE, FIELD, TITEL, BREITE, BOLD, ONLY_IN) VALUES (1, 'EINSATZNUMMER', 'NR', 75, 1, '');
INSERT INTO EINSATZ_GRID (SORTIERFOLGE, FIELD, TITEL, BREITE, BOLD, ONLY_IN) VALUES (7, 'TERMIN_DATUM', 'Datum', 65, NULL, 'termin_grid');
INSERT INTO EINSATZ_GRID (SORTIERFOLGE, FIELD, TITEL, BREITE, BOLD, ONLY_IN) VALUES (2, 'EINSATZART', NULL, 30, 1, NULL);
INSERT INTO EINSATZ_GRID (SORTIERFOLGE, FIELD, TITEL, BREITE, BOLD, ONLY_IN) VALUES (3, 'STICHWORT', NULL, 50, 1, NULL);
INSERT INTO EINSATZ_GRID (SORTIERFOLGE, FIELD, TITEL, BREITE, BOLD, ONLY_IN) VALUES (8, 'TERMIN_ZEIT', 'Uhrzeit', 55, NULL, 'termin_grid');
INSERT INTO EINSATZ_GRID (SORTIERFOLGE, FIELD, TITEL, BREITE, BOLD, ONLY_IN) VALUES (0, 'PRIORITAET', NULL, 12, 1, NULL);
INSERT INTO EINSATZ_GRID (SORTIERFOLGE, FIELD, TITEL, BREITE, BOLD, ONLY_IN) VALUES (15, NULL, 'Einsatzmittel', 120, NULL, 'unerlgrid');
INSERT INTO EINSATZ_GRID (SORTIERFOLGE, FIELD, TITEL, BREITE, BOLD, ONLY_IN) VALUES (14, NULL, 'Einsatzmittel', 120, NULL, 'laufendgrid');
INSERT INTO EINSATZ_GRID (SORTIERFOLGE, FIELD, TITEL, BREITE, BOLD, ONLY_IN) VALUES (16, '', 'Einsatzmittel', 120, NULL, 'endegrid');
INSERT INTO EINSATZ_GRID (SORTIERFOLGE, FIELD, TITEL, BREITE, BOLD, ONLY_IN) VALUES (4, NULL, 'Einsatzort', 300, NULL, NULL);
INSERT INTO EINSATZ_GRID (SORTIERFOLGE, FIELD, TITEL, BREITE, BOLD, ONLY_IN) VALUES (5, NULL, '=>', 30, NULL, '');
INSERT INTO EINSATZ_GRID (SORTIERFOLGE, FIELD, TITEL, BREITE, BOLD, ONLY_IN) VALUES (6, NULL, 'Zielort', 300, NULL, NULL);
INSERT INTO EINSATZ_GRID (SORTIERFOLGE, FIELD, TITEL, BREITE, BOLD, ONLY_IN) VALUES (17, NULL, 'Einsatzmittel', 120, NULL, 'ensgrid');

-- Eintragstypen des Einsatztagebuchs anlegen
INSERT INTO ETB_TYPEN (TYP, AUFTRAG, DEFAULT_TEXT) VALUES ('Dokumentation', NULL, NULL);
INSERT INTO ETB_TYPEN (TYP, AUFTRAG, DEFAULT_TEXT) VALUES ('Auftrag', NULL, NULL);
INSERT INTO ETB_TYPEN (TYP, AUFTRAG, DEFAULT_TEXT) VALUES ('Anforderung', NULL, NULL);
INSERT INTO ETB_TYPEN (TYP, AUFTRAG, DEFAULT_TEXT) VALUES ('Lagemeldung', NULL, NULL);
INSERT INTO ETB_TYPEN (TYP, AUFTRAG, DEFAULT_TEXT) VALUES ('Funkspruch', NULL, NULL);

-- Feiertage anlegen
INSERT INTO FEIERTAGE (FEIERTAG, DAYSFROMEASTER, IDAY, IMONTH) VALUES ('1. Weihnachtsfeiertag', NULL, 25, 12);
INSERT INTO FEIERTAGE (FEIERTAG, DAYSFROMEASTER, IDAY, IMONTH) VALUES ('2. Weihnachtsfeiertag', NULL, 26, 12);
INSERT INTO FEIERTAGE (FEIERTAG, DAYSFROMEASTER, IDAY, IMONTH) VALUES ('Neujahr', NULL, 1, 1);
INSERT INTO FEIERTAGE (FEIERTAG, DAYSFROMEASTER, IDAY, IMONTH) VALUES ('Tag der Arbeit', NULL, 1, 5);
INSERT INTO FEIERTAGE (FEIERTAG, DAYSFROMEASTER, IDAY, IMONTH) VALUES ('Tag der Deutschen Einheit', NULL, 3, 10);
INSERT INTO FEIERTAGE (FEIERTAG, DAYSFROMEASTER, IDAY, IMONTH) VALUES ('Karfreitag', -2, NULL, NULL);
INSERT INTO FEIERTAGE (FEIERTAG, DAYSFROMEASTER, IDAY, IMONTH) VALUES ('Ostermontag', 1, NULL, NULL);
INSERT INTO FEIERTAGE (FEIERTAG, DAYSFROMEASTER, IDAY, IMONTH) VALUES ('Christi-)Himmelfahrt', 39, NULL, NULL);
INSERT INTO FEIERTAGE (FEIERTAG, DAYSFROMEASTER, IDAY, IMONTH) VALUES ('Pfingstmontag', 50, NULL, NULL);

-- Funktionen der Lageführung anlegen
INSERT INTO LF_FUNKTIONEN (FUNKTION, LAST_ACTIVE, LAST_USER, ALLGEMEIN, USERACTIVE, USERLEVEL, DEFAULT_AN, DEFAULT_CC, SHOW_KOMM) VALUES ('Fernmelder', NULL, NULL, 1, 0, NULL, NULL, NULL, 0);
INSERT INTO LF_FUNKTIONEN (FUNKTION, LAST_ACTIVE, LAST_USER, ALLGEMEIN, USERACTIVE, USERLEVEL, DEFAULT_AN, DEFAULT_CC, SHOW_KOMM) VALUES ('EL', NULL, NULL, 1, 0, '', NULL, NULL, NULL);
INSERT INTO LF_FUNKTIONEN (FUNKTION, LAST_ACTIVE, LAST_USER, ALLGEMEIN, USERACTIVE, USERLEVEL, DEFAULT_AN, DEFAULT_CC, SHOW_KOMM) VALUES ('S1', NULL, NULL, 1, 0, NULL, 0, 1, NULL);
INSERT INTO LF_FUNKTIONEN (FUNKTION, LAST_ACTIVE, LAST_USER, ALLGEMEIN, USERACTIVE, USERLEVEL, DEFAULT_AN, DEFAULT_CC, SHOW_KOMM) VALUES ('S2', NULL, NULL, 1, 0, NULL, NULL, NULL, NULL);
INSERT INTO LF_FUNKTIONEN (FUNKTION, LAST_ACTIVE, LAST_USER, ALLGEMEIN, USERACTIVE, USERLEVEL, DEFAULT_AN, DEFAULT_CC, SHOW_KOMM) VALUES ('S3', NULL, NULL, 1, 0, NULL, NULL, NULL, NULL);
INSERT INTO LF_FUNKTIONEN (FUNKTION, LAST_ACTIVE, LAST_USER, ALLGEMEIN, USERACTIVE, USERLEVEL, DEFAULT_AN, DEFAULT_CC, SHOW_KOMM) VALUES ('S5', NULL, NULL, 1, 0, NULL, NULL, NULL, NULL);
INSERT INTO LF_FUNKTIONEN (FUNKTION, LAST_ACTIVE, LAST_USER, ALLGEMEIN, USERACTIVE, USERLEVEL, DEFAULT_AN, DEFAULT_CC, SHOW_KOMM) VALUES ('S4', NULL, NULL, 1, 0, NULL, NULL, NULL, NULL);
INSERT INTO LF_FUNKTIONEN (FUNKTION, LAST_ACTIVE, LAST_USER, ALLGEMEIN, USERACTIVE, USERLEVEL, DEFAULT_AN, DEFAULT_CC, SHOW_KOMM) VALUES ('S6', NULL, NULL, 1, 0, NULL, NULL, NULL, NULL);
INSERT INTO LF_FUNKTIONEN (FUNKTION, LAST_ACTIVE, LAST_USER, ALLGEMEIN, USERACTIVE, USERLEVEL, DEFAULT_AN, DEFAULT_CC, SHOW_KOMM) VALUES ('Lagekarte', NULL, NULL, 1, 0, NULL, NULL, NULL, NULL);
INSERT INTO LF_FUNKTIONEN (FUNKTION, LAST_ACTIVE, LAST_USER, ALLGEMEIN, USERACTIVE, USERLEVEL, DEFAULT_AN, DEFAULT_CC, SHOW_KOMM) VALUES ('ETB', NULL, NULL, 1, 0, '', NULL, NULL, NULL);

-- Kartensätze anlegen
INSERT INTO MAP_SRC_MAPS (ID, NAME, SORTPOS, TYPE, ENABLED_MAP, ENABLED_WEB, OFFLINE_OSM, OSMSERVER, OSMSERVER_FILE, LIZENZ, LIZENZ_URL, OFFLINE_CACHE_LOKAL, CACHE_LOKAL, OFFLINE_CACHE_SERVER, CACHE_SERVER, CACHE_FILE, ZOOMMIN, ZOOMMAX)
VALUES (1, 'Openstreetmap', 1, 'OSM', 1, 1, 0, '{VYNMAP0000}', NULL, 'OpenStreetMap contributors', 'https://www.openstreetmap.org/copyright', 0, 'cache', 0, NULL, NULL, 1, 18);
INSERT INTO MAP_SRC_MAPS (ID, NAME, SORTPOS, TYPE, ENABLED_MAP, ENABLED_WEB, OFFLINE_OSM, OSMSERVER, OSMSERVER_FILE, LIZENZ, LIZENZ_URL, OFFLINE_CACHE_LOKAL, CACHE_LOKAL, OFFLINE_CACHE_SERVER, CACHE_SERVER, CACHE_FILE, ZOOMMIN, ZOOMMAX)
VALUES (2, 'Top Plus Open', 2, 'OSM', 1, 1, 0, 'https://sgx.geodatenzentrum.de/wmts_topplus_open/tile/1.0.0/web/default/WEBMERCATOR/', '%d/%2:d/%1:d.png', 'Bundesamt für Kartographie und Geodäsie', 'https://sg.geodatenzentrum.de/web_public/Datenquellen_TopPlus_Open.pdf', 0, 'cache_topmap', 0, NULL, NULL, 1, 18);
INSERT INTO MAP_SRC_MAPS (ID, NAME, SORTPOS, TYPE, ENABLED_MAP, ENABLED_WEB, OFFLINE_OSM, OSMSERVER, OSMSERVER_FILE, LIZENZ, LIZENZ_URL, OFFLINE_CACHE_LOKAL, CACHE_LOKAL, OFFLINE_CACHE_SERVER, CACHE_SERVER, CACHE_FILE, ZOOMMIN, ZOOMMAX)
VALUES (3, 'OpenTopoMap', 3, 'OSM', 1, 1, 0, 'https://tile.opentopomap.org/', NULL, 'OpenStreetMap contributors | Kartendarstellung: © OpenTopoMap (CC-BY-SA)', 'https://www.openstreetmap.org/copyright', 0, 'cache_topomap', 0, NULL, NULL, 1, 18);
INSERT INTO MAP_SRC_MAPS (ID, NAME, SORTPOS, TYPE, ENABLED_MAP, ENABLED_WEB, OFFLINE_OSM, OSMSERVER, OSMSERVER_FILE, LIZENZ, LIZENZ_URL, OFFLINE_CACHE_LOKAL, CACHE_LOKAL, OFFLINE_CACHE_SERVER, CACHE_SERVER, CACHE_FILE, ZOOMMIN, ZOOMMAX)
VALUES (4, 'Openstreetmap VYNmap-Style', 4, 'OSM', 1, 1, 0, 'https://tiles.halden-systems.de/', NULL, 'OpenStreetMap contributors | Darstellung: Halden Systems GmbH', 'https://www.openstreetmap.org/copyright', 0, 'cache_vynmap', 0, NULL, NULL, 1, 18);
INSERT INTO MAP_SRC_MAPS (ID, NAME, SORTPOS, TYPE, ENABLED_MAP, ENABLED_WEB, OFFLINE_OSM, OSMSERVER, OSMSERVER_FILE, LIZENZ, LIZENZ_URL, OFFLINE_CACHE_LOKAL, CACHE_LOKAL, OFFLINE_CACHE_SERVER, CACHE_SERVER, CACHE_FILE, ZOOMMIN, ZOOMMAX)
VALUES (5, 'Satellitenbilder', 5, 'OSM', 1, 0, 0, '{VYNMAP1002}', NULL, 'HERE', '', 0, 'cache_sat', 0, NULL, NULL, 1, 18);
INSERT INTO MAP_SRC_MAPS (ID, NAME, SORTPOS, TYPE, ENABLED_MAP, ENABLED_WEB, OFFLINE_OSM, OSMSERVER, OSMSERVER_FILE, LIZENZ, LIZENZ_URL, OFFLINE_CACHE_LOKAL, CACHE_LOKAL, OFFLINE_CACHE_SERVER, CACHE_SERVER, CACHE_FILE, ZOOMMIN, ZOOMMAX)
VALUES (6, 'Satellitenbilder Hybrid', 6, 'OSM', 1, 0, 0, '{VYNMAP1003}', NULL, 'HERE', '', 0, 'cache_sathybrid', 0, NULL, NULL, 1, 18);

-- Overlays der Karte anlegen
INSERT INTO MAP_SRC_OVERLAYS (ID, NAME, TYP, ENABLED_MAP, ENABLED_WEB, SOURCE, LIZENZ, LIZENZ_URL, OPACITY, RELOAD, KONFIG, OFFLINE_CACHE_LOKAL, CACHE_LOKAL, OFFLINE_CACHE_SERVER, CACHE_SERVER, CACHE_FILE)
VALUES (1, 'OpenSeaMap', 'OSM', 1, 1, 'https://tiles.openseamap.org/seamark/', 'OpenSeaMap', NULL, 255, -1, NULL, 0, 'cache_seamap', 0, NULL, NULL);
INSERT INTO MAP_SRC_OVERLAYS (ID, NAME, TYP, ENABLED_MAP, ENABLED_WEB, SOURCE, LIZENZ, LIZENZ_URL, OPACITY, RELOAD, KONFIG, OFFLINE_CACHE_LOKAL, CACHE_LOKAL, OFFLINE_CACHE_SERVER, CACHE_SERVER, CACHE_FILE)
VALUES (2, 'OpenFireMap', 'OSM', 1, 1, 'http://openfiremap.org/hytiles/', 'OpenFireMap', NULL, 255, -1, NULL, 0, 'cache_openfiremap', 0, NULL, NULL);
INSERT INTO MAP_SRC_OVERLAYS (ID, NAME, TYP, ENABLED_MAP, ENABLED_WEB, SOURCE, LIZENZ, LIZENZ_URL, OPACITY, RELOAD, KONFIG, OFFLINE_CACHE_LOKAL, CACHE_LOKAL, OFFLINE_CACHE_SERVER, CACHE_SERVER, CACHE_FILE)
VALUES (3, 'Wanderrouten', 'OSM', 1, 1, 'https://tile.waymarkedtrails.org/hiking/', 'waymarkedtrails', 'https://hiking.waymarkedtrails.org/', 255, -1, NULL, 0, 'cache_wanderrouten', 0, NULL, NULL);
INSERT INTO MAP_SRC_OVERLAYS (ID, NAME, TYP, ENABLED_MAP, ENABLED_WEB, SOURCE, LIZENZ, LIZENZ_URL, OPACITY, RELOAD, KONFIG, OFFLINE_CACHE_LOKAL, CACHE_LOKAL, OFFLINE_CACHE_SERVER, CACHE_SERVER, CACHE_FILE)
VALUES (4, 'DWD Regenradar', 'WMS', 1, 1, 'https://maps.dwd.de/geoserver/dwd/wms', 'DWD', NULL, 100, 300, '"format": "image/png","version": "1.1.1","interpolations": "bilinear","layers": "dwd:RX-Produkt","exceptions": "application/vnd.ogc.se_inimage"', 0, NULL, 0, NULL, NULL);
INSERT INTO MAP_SRC_OVERLAYS (ID, NAME, TYP, ENABLED_MAP, ENABLED_WEB, SOURCE, LIZENZ, LIZENZ_URL, OPACITY, RELOAD, KONFIG, OFFLINE_CACHE_LOKAL, CACHE_LOKAL, OFFLINE_CACHE_SERVER, CACHE_SERVER, CACHE_FILE)
VALUES (5, 'DWD Radarsumme', 'WMS', 1, 1, 'https://maps.dwd.de/geoserver/dwd/wms', 'DWD', NULL, 100, 300, '"format": "image/png","version": "1.1.1","interpolations": "bilinear","layers": "dwd:SF-Produkt","exceptions": "application/vnd.ogc.se_inimage"', 0, NULL, 0, NULL, NULL);
INSERT INTO MAP_SRC_OVERLAYS (ID, NAME, TYP, ENABLED_MAP, ENABLED_WEB, SOURCE, LIZENZ, LIZENZ_URL, OPACITY, RELOAD, KONFIG, OFFLINE_CACHE_LOKAL, CACHE_LOKAL, OFFLINE_CACHE_SERVER, CACHE_SERVER, CACHE_FILE)
VALUES (6, 'DWD Warnungen', 'WMS', 1, 1, 'https://maps.dwd.de/geoserver/dwd/wms', 'DWD', NULL, 100, 300, '"format": "image/png","version": "1.1.1","layers": "dwd:Warnungen_Gemeinden_vereinigt","exceptions": "application/vnd.ogc.se_inimage"', 0, NULL, 0, NULL, NULL);
INSERT INTO MAP_SRC_OVERLAYS (ID, NAME, TYP, ENABLED_MAP, ENABLED_WEB, SOURCE, LIZENZ, LIZENZ_URL, OPACITY, RELOAD, KONFIG, OFFLINE_CACHE_LOKAL, CACHE_LOKAL, OFFLINE_CACHE_SERVER, CACHE_SERVER, CACHE_FILE)
VALUES (7, 'Forstrettungspunkte KWF', 'WMS', 1, 1, 'https://rettungspunkte.kwf-online.de/kwf/wms', 'KWF-Rettungspunkte V2.7, Datenquellen', NULL, 255, -1, '"format": "image/png","version": "1.1.1","layers": "KWF-Rettungspunkte"', 0, NULL, 0, NULL, NULL);

-- Taktische Zeichen anlegen
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('AB Schlauch 2000', 'Feuerwehr', '<container fztyp="" text_fzg="SW 2000" fgcolor="#000000" bgcolor="#ff0000" fontsize="25">');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('AB-Rüst', 'Feuerwehr', '<container fztyp="" text_container="AB-Rüst" fgcolor="#000000" bgcolor="#ff0000" fontsize="25">');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('AB-Öl', 'Feuerwehr', '<container fztyp="" text_container="AB-Öl" fgcolor="#000000" bgcolor="#ff0000" fontsize="25">');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('ABC Erkundungsgruppe', 'Feuerwehr', '<einheit bgcolor="red" einheitstyp="zug"  iconbig="messen" />');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('ABC-Erkundung', 'Feuerwehr', '<fahrzeug iconbig="messen-fzg" fztyp="land" text_rufname="ABC-Erk" fgcolor="#000000" bgcolor="#ff0000" fontsize="55">');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Analytische Task Force ATF', 'Feuerwehr', '<einheit bgcolor="red" einheitstyp="zug" iconbig="messen" text="ATF"/>');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Berufsfeuerwehr', 'Feuerwehr', '<gebäude text="BF" fgcolor="#000000" bgcolor="#ff0000" fontsize="45">');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Brandschutz Einheit', 'Feuerwehr', '<einheit bgcolor="red" einheitstyp="bereitschaft" text="BS"/>');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Drehleiter Korb 18/12 (DLK)', 'Feuerwehr', '<fahrzeug iconbig="leiter" fztyp="land" text_fzg="DLK 18/12" fgcolor="#000000" bgcolor="#ff0000" fontsize="55">');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Dekontaminationsgruppe Gerät', 'Feuerwehr', '<einheit bgcolor="red" einheitstyp="gruppe" iconbig="dekon" text="G"/>');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Dekontaminationsgruppe Personen', 'Feuerwehr', '<einheit bgcolor="red" einheitstyp="gruppe" iconbig="dekon" text="P"/>');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Drehleiter Korb (DLK)', 'Feuerwehr', '<fahrzeug iconbig="leiter" fztyp="land" text_fzg="DLK" fgcolor="#000000" bgcolor="#ff0000" fontsize="55">');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Drehleiter Korb 23/12 (DLK)', 'Feuerwehr', '<fahrzeug iconbig="leiter" fztyp="land" text_fzg="DLK 23/12" fgcolor="#000000" bgcolor="#ff0000" fontsize="55">');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('ELW 1', 'Feuerwehr', '<fahrzeug iconbig="fuehrung" fztyp="land" text_fzg="ELW 1" fgcolor="#000000" bgcolor="#ff0000" fontsize="55">');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('ELW 1 geländefähig', 'Feuerwehr', '<fahrzeug iconbig="fuehrung" fztyp="gelaende" text_fzg="ELW 1" fgcolor="#000000" bgcolor="#ff0000" fontsize="55">');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('ELW 2', 'Feuerwehr', '<fahrzeug iconbig="fuehrung" fztyp="land" text_fzg="ELW 2" fgcolor="#000000" bgcolor="#ff0000" fontsize="55">');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Einheit der Feuerwehr', 'Feuerwehr', '<einheit bgcolor="red" einheitstyp="einheit"/>');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Fachzug', 'Feuerwehr', '<einheit bgcolor="red" einheitstyp="zug" text="FZ"/>');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Feuerlöschboot', 'Feuerwehr', '<wasserfz text_wasserfz="FLB" fgcolor="#000000" bgcolor="#ff0000" fontsize="55">');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Feuerwehrfahrzeug geländefähig', 'Feuerwehr', '<fahrzeug bgcolor="red" fgcolor="black" fztyp="gelaende"/>');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Freiwillige Feuerwehr', 'Feuerwehr', '<gebäude text="FF" fgcolor="#000000" bgcolor="#ff0000" fontsize="45">');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('GABC-Zug', 'Feuerwehr', '<einheit bgcolor="red" einheitstyp="zug" text="GABC"/>');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('GTLF', 'Feuerwehr', '<fahrzeug iconbig="loeschen" fztyp="land" text_fzg="GTLF" fgcolor="#000000" bgcolor="#ff0000" fontsize="55">');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('GW IuK', 'Feuerwehr', '<fahrzeug iconbig="fernmelde" fztyp="land" text_fzg="GW IuK" fgcolor="#000000" bgcolor="#ff0000" fontsize="55">');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('GW-A', 'Feuerwehr', '<fahrzeug iconbig="atemschutz" fztyp="land" text_fzg="GW-A" fgcolor="#000000" bgcolor="#ff0000" fontsize="55">');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('GW-AS', 'Feuerwehr', '<fahrzeug iconbig="atemschutz" fztyp="land" text_fzg="GW-AS" fgcolor="#000000" bgcolor="#ff0000" fontsize="55">');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('GW-G', 'Feuerwehr', '<fahrzeug iconbig="gefahrgut" fztyp="land" text_fzg="GW-G" fgcolor="#000000" bgcolor="#ff0000" fontsize="55">');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('GW-L/TH', 'Feuerwehr', '<fahrzeug iconbig="logistik" fztyp="land" text_fzg="GW-L/TH" fgcolor="#000000" bgcolor="#ff0000" fontsize="55">');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('GW-L1', 'Feuerwehr', '<fahrzeug iconbig="logistik" fztyp="land" text_fzg="GW-L1" fgcolor="#000000" bgcolor="#ff0000" fontsize="55">');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('GW-L2', 'Feuerwehr', '<fahrzeug iconbig="logistik" fztyp="land" text_fzg="GW-L2" fgcolor="#000000" bgcolor="#ff0000" fontsize="55">');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('GW-Licht', 'Feuerwehr', '<fahrzeug iconbig="beleuchtung" fztyp="land" text_fzg="GW-Licht" fgcolor="#000000" bgcolor="#ff0000" fontsize="55">');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('GW-Logistik', 'Feuerwehr', '<fahrzeug iconbig="logistik" fztyp="land" text_fzg="GW-Log" fgcolor="#000000" bgcolor="#ff0000" fontsize="55">');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('GW-Mess', 'Feuerwehr', '<fahrzeug iconbig="messen-fzg" fztyp="land" text_fzg="GW-Mess" fgcolor="#000000" bgcolor="#ff0000" fontsize="55">');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('GW-Mess geländefähig', 'Feuerwehr', '<fahrzeug iconbig="messen-fzg" fztyp="gelaende" text_fzg="GW-Mess" fgcolor="#000000" bgcolor="#ff0000" fontsize="55">');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('GW-N', 'Feuerwehr', '<fahrzeug iconbig="nachschub" fztyp="land" text_fzg="GW-N" fgcolor="#000000" bgcolor="#ff0000" fontsize="55">');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('GW-StrSp', 'Feuerwehr', '<fahrzeug iconbig="strahlenschutz" fztyp="land" text_fzg="GW-StrSp" fgcolor="#000000" bgcolor="#ff0000" fontsize="55">');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('GW-Öl geländefähig', 'Feuerwehr', '<fahrzeug iconbig="oel" fztyp="gelaende" text_fzg="GW-Öl" fgcolor="#000000" bgcolor="#ff0000" fontsize="55">');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Gebäude der Feuerwehr', 'Feuerwehr', '<gebäude text="FW" fgcolor="#000000" bgcolor="#ff0000" fontsize="45">');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Gelenkmast', 'Feuerwehr', '<fahrzeug iconbig="hubrettung" fztyp="land" text_fzg="GM" fgcolor="#000000" bgcolor="#ff0000" fontsize="55">');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Gruppe einer Feuerwehr', 'Feuerwehr', '<einheit bgcolor="red" einheitstyp="gruppe"/>');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('HLF', 'Feuerwehr', '<fahrzeug iconbig="loeschen" fztyp="land" text_fzg="HLF" fgcolor="#000000" bgcolor="#ff0000" fontsize="55">');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('HLF 20', 'Feuerwehr', '<fahrzeug iconbig="loeschen" fztyp="land" text_fzg="HLF 20" fgcolor="#000000" bgcolor="#ff0000" fontsize="55">');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('HTLF', 'Feuerwehr', '<fahrzeug iconbig="loeschen" fztyp="land" text_fzg="HTLF" fgcolor="#000000" bgcolor="#ff0000" fontsize="55">');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Hubarbeitsbühne (HAB)', 'Feuerwehr', '<fahrzeug iconbig="hubrettung" fztyp="land" text_fzg="HAB" fgcolor="#000000" bgcolor="#ff0000" fontsize="55">');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Höhenrettungsgruppe', 'Feuerwehr', '<einheit bgcolor="red" einheitstyp="gruppe" iconbig="hoehenrettung" text="HöRG"/>');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('KdoW', 'Feuerwehr', '<fahrzeug iconbig="fuehrung" fztyp="land" text_fzg="KdoW" fgcolor="#000000" bgcolor="#ff0000" fontsize="55">');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('KdoW geländefähig', 'Feuerwehr', '<fahrzeug iconbig="fuehrung" fztyp="gelaende" text_fzg="KdoW" fgcolor="#000000" bgcolor="#ff0000" fontsize="55">');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Kettenfahrzeug', 'Feuerwehr', '<fahrzeug bgcolor="red" fgcolor="black" fztyp="kette"/>');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Kraftfahrzeug', 'Feuerwehr', '<fahrzeug bgcolor="red" fgcolor="black" fztyp="land"/>');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Kraftfahrzeug geländefähig', 'Feuerwehr', '<fahrzeug bgcolor="red" fgcolor="black" fztyp="gelaende"/>');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('LF16', 'Feuerwehr', '<fahrzeug iconbig="loeschen" fztyp="land" text_fzg="LF 16" fgcolor="#000000" bgcolor="#ff0000" fontsize="55">');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('LF16 geländefähig', 'Feuerwehr', '<fahrzeug iconbig="loeschen" fztyp="gelaende" text_fzg="LF 16" fgcolor="#000000" bgcolor="#ff0000" fontsize="55">');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Löschgruppe (LG)', 'Feuerwehr', '<einheit bgcolor="red" einheitstyp="gruppe" text="LG"/>');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Löschgruppenfahrzeug (LF)', 'Feuerwehr', '<fahrzeug iconbig="loeschen" fztyp="land" text_fzg="LF" fgcolor="#000000" bgcolor="#ff0000" fontsize="55">');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Löschgruppenfahrzeug 10/6 (LF)', 'Feuerwehr', '<fahrzeug iconbig="loeschen" fztyp="land" text_fzg="LF 10/6" fgcolor="#000000" bgcolor="#ff0000" fontsize="55">');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Löschgruppenfahrzeug 8/6 (LF)', 'Feuerwehr', '<fahrzeug iconbig="loeschen" fztyp="land" text_fzg="LF 8/6" fgcolor="#000000" bgcolor="#ff0000" fontsize="55">');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Löschstaffel', 'Feuerwehr', '<einheit bgcolor="red" einheitstyp="staffel" text="LSt"/>');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Löschtrupp (Tr)', 'Feuerwehr', '<einheit bgcolor="red" einheitstyp="trupp" text="Tr"/>');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Löschzug (LZ)', 'Feuerwehr', '<einheit bgcolor="red" einheitstyp="zug" text="LZ"/>');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('MTF', 'Feuerwehr', '<fahrzeug bgcolor="red" fgcolor="black" fztyp="land" text_fzg="MTF"/>');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('MZF geländegängig', 'Feuerwehr', '<fahrzeug bgcolor="red" fgcolor="black" fztyp="gelaende" text_fzg="MZF"/>');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('NEA', 'Feuerwehr', '<container fztyp="" text_container="NEA" fgcolor="#000000" bgcolor="#ff0000" fontsize="25">');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('RW 1', 'Feuerwehr', '<fahrzeug iconbig="technische_hilfe" fztyp="land" text_fzg="RW 1" fgcolor="#000000" bgcolor="#ff0000" fontsize="55">');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('RW 2', 'Feuerwehr', '<fahrzeug iconbig="technische_hilfe" fztyp="land" text_fzg="RW 2" fgcolor="#000000" bgcolor="#ff0000" fontsize="55">');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('RW Gefahrgut', 'Feuerwehr', '<fahrzeug iconbig="gefahrgut" fztyp="land" text_fzg="RW-G" fgcolor="#000000" bgcolor="#ff0000" fontsize="55">');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('RW 2 geländefähig', 'Feuerwehr', '<fahrzeug iconbig="technische_hilfe" fztyp="gelaende" text_fzg="RW 2" fgcolor="#000000" bgcolor="#ff0000" fontsize="55">');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('RettungsSchnellBoot', 'Feuerwehr', '<wasserfz text_wasserfz="RTB" fgcolor="#000000" bgcolor="#ff0000" fontsize="55">');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('SDAH', 'Feuerwehr', '<container fztyp="" text_container="SDAH" fgcolor="#000000" bgcolor="#ff0000" fontsize="25">');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('SW 1000', 'Feuerwehr', '<fahrzeug iconbig="schlauch" fztyp="land" text_fzg="SW 1000" fgcolor="#000000" bgcolor="#ff0000" fontsize="55">');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('SW 2000', 'Feuerwehr', '<fahrzeug iconbig="schlauch" fztyp="land" text_fzg="SW 2000" fgcolor="#000000" bgcolor="#ff0000" fontsize="55">');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('SW2000 Tr', 'Feuerwehr', '<fahrzeug iconbig="schlauch" fztyp="land" text_fzg="SW 2000-Tr" fgcolor="#000000" bgcolor="#ff0000" fontsize="55">');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Sonderlöschfahrzeug', 'Feuerwehr', '<fahrzeug iconbig="loeschen" fztyp="land" text_fzg="SLF" fgcolor="#000000" bgcolor="#ff0000" fontsize="55">');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Sondertanklöschfahrzeug', 'Feuerwehr', '<fahrzeug iconbig="loeschen" fztyp="land" text_fzg="STLF" fgcolor="#000000" bgcolor="#ff0000" fontsize="55">');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('StTLF', 'Feuerwehr', '<fahrzeug iconbig="loeschen" fztyp="land" text_fzg="StTLF" fgcolor="#000000" bgcolor="#ff0000" fontsize="55">');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Staffel einer Feuerwehr', 'Feuerwehr', '<einheit bgcolor="red" einheitstyp="staffel"/>');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('TLF', 'Feuerwehr', '<fahrzeug iconbig="loeschen" fztyp="land" text_fzg="TLF" fgcolor="#000000" bgcolor="#ff0000" fontsize="55">');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('TLF 16', 'Feuerwehr', '<fahrzeug iconbig="loeschen" fztyp="land" text_fzg="TLF 16" fgcolor="#000000" bgcolor="#ff0000" fontsize="55">');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('TLF 8/18', 'Feuerwehr', '<fahrzeug iconbig="loeschen" fztyp="land" text_fzg="TLF 8/18" fgcolor="#000000" bgcolor="#ff0000" fontsize="55">');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('TLF geländegängig', 'Feuerwehr', '<fahrzeug iconbig="loeschen" fztyp="gelaende" text_fzg="TLF" fgcolor="#000000" bgcolor="#ff0000" fontsize="55">');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('TLF16 TH geländefähig', 'Feuerwehr', '<fahrzeug iconbig="loeschen" fztyp="gelaende" text_fzg="TLF 16 TH" fgcolor="#000000" bgcolor="#ff0000" fontsize="55">');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('TLF24', 'Feuerwehr', '<fahrzeug iconbig="loeschen" fztyp="land" text_fzg="TLF 24" fgcolor="#000000" bgcolor="#ff0000" fontsize="55">');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('TSF', 'Feuerwehr', '<fahrzeug iconbig="loeschen" fztyp="land" text_fzg="TSF" fgcolor="#000000" bgcolor="#ff0000" fontsize="55">');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('TSF-W', 'Feuerwehr', '<fahrzeug iconbig="loeschen" fztyp="land" text_fzg="TSF-W" fgcolor="#000000" bgcolor="#ff0000" fontsize="55">');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Tauchergruppe Feuerwehr', 'Feuerwehr', '<einheit bgcolor="red" einheitstyp="gruppe" iconbig="taucher" text="TG"/>');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Trupp einer Feuerwehr', 'Feuerwehr', '<einheit bgcolor="red" einheitstyp="trupp"/>');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Verband I einer Feuerwehr', 'Feuerwehr', '<einheit bgcolor="red" einheitstyp="verband1"/>');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Verband II einer Feuerwehr', 'Feuerwehr', '<einheit bgcolor="red" einheitstyp="verband2"/>');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Verband III einer Feuerwehr', 'Feuerwehr', '<einheit bgcolor="red" einheitstyp="verband3"/>');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('WLF', 'Feuerwehr', '<fahrzeug iconbig="wechsellader" fztyp="land" text_fzg="WLF" fgcolor="#000000" bgcolor="#ff0000" fontsize="55">');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('WLF 18', 'Feuerwehr', '<fahrzeug iconbig="wechsellader" fztyp="land" text_fzg="WLF 18" fgcolor="#000000" bgcolor="#ff0000" fontsize="55">');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('WLF 26', 'Feuerwehr', '<fahrzeug iconbig="wechsellader" fztyp="land" text_fzg="WLF 26" fgcolor="#000000" bgcolor="#ff0000" fontsize="55">');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('WLF-K', 'Feuerwehr', '<fahrzeug iconbig="kran" fztyp="land" text_fzg="WLF-K" fgcolor="#000000" bgcolor="#ff0000" fontsize="55">');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Wasserfahrzeug', 'Feuerwehr', '<wasserfz bgcolor="red" fgcolor="black"/>');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Werkfeuerwehr', 'Feuerwehr', '<gebäude text="WF" fgcolor="#000000" bgcolor="#ff0000" fontsize="45">');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Zug einer Feuerwehr', 'Feuerwehr', '<einheit bgcolor="red" einheitstyp="zug"/>');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('IuK Einheit Feuerwehr', 'Feuerwehr', '<einheit bgcolor="red" einheitstyp="zug" iconbig="fernmelde" text="IuK"/>');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Bereitstellungsraum (BSR)', 'Führung', '<kreis iconbig="bereitstellung" fgcolor="#000000" bgcolor="#ffff00" fontsize="55">');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('EL im Einsatz', 'Führung', '<befehlsstelle bgcolor="yellow" text="EL"/>');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Einsatzabschnittsleitung im Einsatz', 'Führung', '<befehlsstelle bgcolor="yellow" text="EAL"/>');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Einsatzabschnittsleitung im Einsatz 1', 'Führung', '<befehlsstelle bgcolor="yellow" text="EAL 1"/>');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Einsatzabschnittsleitung im Einsatz 2', 'Führung', '<befehlsstelle bgcolor="yellow" text="EAL 2"/>');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Einsatzabschnittsleitung im Einsatz 3', 'Führung', '<befehlsstelle bgcolor="yellow" text="EAL 3"/>');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Einsatzabschnittsleitung im Einsatz 4', 'Führung', '<befehlsstelle bgcolor="yellow" text="EAL 4"/>');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Einsatzabschnittsleitung im Einsatz 5', 'Führung', '<befehlsstelle bgcolor="yellow" text="EAL 5"/>');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Örtliche Einsatzleitung', 'Führung', '<befehlsstelle bgcolor="yellow" text="ÖEL"/>');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('SanEL', 'Führung', '<befehlsstelle bgcolor="white" text="SanEL"/>');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Führungsgruppe Feuerwehrbereitschaft', 'Führung', '<einheit bgcolor="yellow" einheitstyp="gruppe" iconbig="fuehrung" text="Bereitschaft"/>');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Führungsgruppe TEL', 'Führung', '<einheit bgcolor="yellow" einheitstyp="gruppe" iconbig="fuehrung" text="TEL"/>');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Führungsgruppe Katastrophenschutz', 'Führung', '<einheit bgcolor="yellow" einheitstyp="gruppe" iconbig="fuehrung" text="KatS"/>');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Führungstrupp FW', 'Führung', '<einheit bgcolor="yellow" einheitstyp="trupp" iconbig="fuehrung" text="FW"/>');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Katastrophenschutzleitung', 'Führung', '<befehlsstelle bgcolor="yellow" text="KatS-L"/>');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Leitstelle (Lst)', 'Führung', '<stelledach iconbig="stelledach_oben" text_person="LST" fgcolor="#000000" bgcolor="#ffff00" fontsize="55">');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Logistikstützpunkt', 'Führung', '<kreis iconbig="logistik" text="LogSt" fgcolor="#000000" bgcolor="#ffff00" fontsize="55">');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Meldekopf', 'Führung', '<befehlsstelle bgcolor="yellow" text="MK"/>');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Presse und Medienarbeit', 'Führung', '<stelledach iconbig="stelledach_oben" text_person="PuM" fgcolor="#000000" bgcolor="#ffff00" fontsize="55">');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('TEL im Einsatz', 'Führung', '<befehlsstelle bgcolor="yellow" text="TEL"/>');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Untereinsatzabschnittsleitung im Einsatz', 'Führung', '<befehlsstelle bgcolor="yellow" text="UAL"/>');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Versorgungstelle Materialerhaltung', 'Führung', '<kreis iconbig="instandsetzung" text="Mat" fgcolor="#000000" bgcolor="#ffff00" fontsize="55">');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Versorgungstelle Verpflegung', 'Führung', '<kreis iconbig="verpflegung" text="Vpfl" fgcolor="#000000" bgcolor="#ffff00" fontsize="55">');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Entstehungsbrand', 'Gefahren', '<cleared schaden="entstehungsbrand">');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Fortentwickelter Brand', 'Gefahren', '<cleared schaden="brand_fortentwickelt">');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Gefahr', 'Gefahren', '<gefahr bgcolor="white" fgcolor="red"/>');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Gefahr A', 'Gefahren', '<gefahr bgcolor="white" fgcolor="red" text_gefahr="A"/>');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Gefahr ABC', 'Gefahren', '<gefahr bgcolor="white" fgcolor="red" text_gefahr="ABC"/>');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Gefahr ABC rot', 'Gefahren', '<gefahr bgcolor="red" fgcolor="black" text_gefahr="ABC"/>');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Gefahr B', 'Gefahren', '<gefahr bgcolor="white" fgcolor="red" text_gefahr="B"/>');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Gefahr C', 'Gefahren', '<gefahr bgcolor="white" fgcolor="red" text_gefahr="C"/>');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Gefahr Chlor', 'Gefahren', '<gefahr bgcolor="white" fgcolor="red" text_gefahr="C" text_gefahr_typ="Chlor"/>');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Gefahr Cl', 'Gefahren', '<gefahr bgcolor="white" fgcolor="red" text_gefahr="C" text_gefahr_typ="Cl"/>');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Gefahr Kampfmittel / Explosivstoffe', 'Gefahren', '<gefahr bgcolor="white" fgcolor="red" iconbig="explosion" text_gefahr_typ="Kampfmittel"/>');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Gefahr durch Brand', 'Gefahren', '<gefahr bgcolor="white" fgcolor="red" iconbig="brand"/>');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Gefahr durch Brand rot', 'Gefahren', '<gefahr bgcolor="red" fgcolor="black" iconbig="brand"/>');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Gefahr durch Explosion rot', 'Gefahren', '<gefahr bgcolor="red" fgcolor="black" iconbig="explosion"/>');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Gefahr durch Mineralöl', 'Gefahren', '<gefahr bgcolor="white" fgcolor="red" iconbig="oel" text_gefahr_typ="Öl"/>');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Gefahr durch Wassereinbruch', 'Gefahren', '<gefahr bgcolor="white" fgcolor="blue" iconbig="wasser"/>');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Gefahr durch elektrische Energie', 'Gefahren', '<gefahr bgcolor="white" fgcolor="red" iconbig="strom"/>');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Gefahr durch elektrische Energie rot', 'Gefahren', '<gefahr bgcolor="red" fgcolor="black" iconbig="strom"/>');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Person', 'Gefahren', '<person fgcolor="#000000" bgcolor="#ffffff" fontsize="55">');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Vollbrand', 'Gefahren', '<cleared schaden="vollbrand">');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Angeschlagen / Beschädigt', 'Gefahren', '<cleared schaden="beschaedigt">');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('blockiert', 'Gefahren', '<cleared schaden="blockiert">');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Gefährliche Stoffe', 'Gefahren', '<gefahr bgcolor="white" fgcolor="red" iconbig="gefahrstoff" text_gefahr="GS"/>');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Gefährliche Stoffe rot', 'Gefahren', '<gefahr bgcolor="red" fgcolor="black" iconbig="gefahrstoff" text_gefahr="GS"/>');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Gerettete Person', 'Gefahren', '<person schaden="gerettet" fgcolor="#000000" bgcolor="#ffffff" fontsize="55">');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Teilblockiert', 'Gefahren', '<cleared schaden="teilblockiert">');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Teilzerstört', 'Gefahren', '<cleared schaden="teilzerstoert">');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Totalzerstört', 'Gefahren', '<cleared schaden="totalzerstoert">');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Tote Person', 'Gefahren', '<person schaden="tot" fgcolor="#000000" bgcolor="#ffffff" fontsize="55">');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Totes Tier', 'Gefahren', '<cleared schaden="tier_tot">');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Transportierte Person', 'Gefahren', '<persontransport schaden="ptransportiert" fgcolor="#000000" bgcolor="#ffffff" fontsize="55">');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Verletzte Person', 'Gefahren', '<person schaden="verletzt" fgcolor="#000000" bgcolor="#ffffff" fontsize="55">');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Verletztes Tier', 'Gefahren', '<cleared schaden="tier_verletzt">');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Vermisste Person', 'Gefahren', '<person schaden="vermisst" fgcolor="#000000" bgcolor="#ffffff" fontsize="55">');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Vermutete Gefahr', 'Gefahren', '<gefahr bgcolor="white" fgcolor="#ff8000" text_gefahr="?"/>');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Verschüttete Person', 'Gefahren', '<person schaden="verschuettet" fgcolor="#000000" bgcolor="#ffffff" fontsize="55">');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Verschüttete verletzte Person', 'Gefahren', '<person schaden="verschuettet_verletzt" fgcolor="#000000" bgcolor="#ffffff" fontsize="55">');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('zutransportierende Person', 'Gefahren', '<persontransport schaden="pzutransportieren" fgcolor="#000000" bgcolor="#ffffff" fontsize="55">');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('überschwemmtes Gebiet', 'Gefahren', '<ellipse fgcolor="blue" schaden="gebiet_ueberschwemmt" text_high="W" fontsize="30"/>');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Arzt', 'Hilfsorganisationen', '<person text_funktion="Arzt" fgcolor="#000000" bgcolor="#ffffff" fontsize="55">');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Arztgruppe', 'Hilfsorganisationen', '<einheit bgcolor="white" fgcolor="red" einheitstyp="gruppe" iconbig="arzt"/>');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Behandlungsplatz', 'Hilfsorganisationen', '<kreis iconbig="behandlung" text="BHP" fgcolor="#000000" bgcolor="#ffffff" fontsize="55">');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Hubschrauber / Rettungshubschrauber / RTH', 'Hilfsorganisationen', '<hubschrauber fgcolor="black" bgcolor="white">');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Betreuungsstelle', 'Hilfsorganisationen', '<kreis iconbig="betreuung" text="BtS" fgcolor="#000000" bgcolor="#ffffff" fontsize="55">');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Betreuungszug ASB', 'Hilfsorganisationen', '<einheit bgcolor="white" einheitstyp="zug" iconbig="betreuung" text="ASB"/>');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Betreuungszug DRK', 'Hilfsorganisationen', '<einheit bgcolor="white" einheitstyp="zug" iconbig="betreuung" text="DRK"/>');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Betreuungszug JUH', 'Hilfsorganisationen', '<einheit bgcolor="white" einheitstyp="zug" iconbig="betreuung" text="JUH"/>');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Betreuungszug MHD', 'Hilfsorganisationen', '<einheit bgcolor="white" einheitstyp="zug" iconbig="betreuung" text="MHD"/>');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Einheit Psychosoziale Unterstützung', 'Hilfsorganisationen', '<einheit bgcolor="white" einheitstyp="gruppe" iconbig="psnv" text="PSU"/>');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Einsatzeinheit', 'Hilfsorganisationen', '<einheit bgcolor="white" einheitstyp="zug" text="EE"/>');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('GKTW', 'Hilfsorganisationen', '<fahrzeug bgcolor="white" fgcolor="black" fztyp="land" iconbig="krankentransport" text_fzg="GKTW"/>');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('GRTW', 'Hilfsorganisationen', '<fahrzeug bgcolor="white" fgcolor="black" fztyp="land" iconbig="rettung" text_fzg="GRTW"/>');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('GW-San', 'Hilfsorganisationen', '<fahrzeug bgcolor="white" fgcolor="black" fztyp="land" iconbig="sanitaet" text_fzg="GW-San"/>');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Gebäude Sanitätsdienst', 'Hilfsorganisationen', '<gebäude iconbig="rettung" text="San" fgcolor="#000000" bgcolor="#ffffff" fontsize="45">');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Gruppe Technik / Sicherheit DRK', 'Hilfsorganisationen', '<einheit bgcolor="white" einheitstyp="gruppe" iconbig="technik" text="T/S"/>');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Gruppe für Verpflegung', 'Hilfsorganisationen', '<einheit bgcolor="white" einheitstyp="gruppe" iconbig="verpflegung"/>');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Gruppe für soziale Betreuung', 'Hilfsorganisationen', '<einheit bgcolor="white" einheitstyp="gruppe" iconbig="betreuung"/>');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Gruppe zur Herrichtung von Notunterkünften', 'Hilfsorganisationen', '<einheit bgcolor="white" einheitstyp="gruppe" iconbig="unterkunft"/>');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('KTW', 'Hilfsorganisationen', '<fahrzeug bgcolor="white" fgcolor="black" fztyp="land" iconbig="krankentransport" text_fzg="KTW"/>');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('KTW-B', 'Hilfsorganisationen', '<fahrzeug bgcolor="white" fgcolor="black" fztyp="land" iconbig="krankentransport" text_fzg="KTW-B"/>');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Krankenhaus', 'Hilfsorganisationen', '<gebäude iconbig="krankenhaus" text="KH" fgcolor="#000000" bgcolor="#ffffff" fontsize="45">');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('MedizinischeTaskForce MTF', 'Hilfsorganisationen', '<einheit bgcolor="white" einheitstyp="verband1" text="MTF"/>');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('MedizinischeTaskForce MTF mit Arzt', 'Hilfsorganisationen', '<einheit bgcolor="white" einheitstyp="verband1" iconbig="arzt" text="MTF"/>');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('NEF', 'Hilfsorganisationen', '<fahrzeug bgcolor="white" fgcolor="black" fztyp="land" iconbig="arzt" text_fzg="NEF"/>');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('NAW', 'Hilfsorganisationen', '<fahrzeug bgcolor="white" fgcolor="black" fztyp="land" iconbig="arzt" text_fzg="NAW"/>');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Patientenablage', 'Hilfsorganisationen', '<null bgcolor="white" iconbig="ablage" iconbig="rettung"/>');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Patiententransportgruppe', 'Hilfsorganisationen', '<einheit bgcolor="white" einheitstyp="gruppe" iconbig="krankentransport" text="PT"/>');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Patiententransportzug', 'Hilfsorganisationen', '<einheit bgcolor="white" einheitstyp="zug" iconbig="krankentransport" text="PT-Z"/>');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('RTW', 'Hilfsorganisationen', '<fahrzeug bgcolor="white" fgcolor="black" fztyp="land" iconbig="rettung" text_fzg="RTW"/>');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Rettungsdienst', 'Hilfsorganisationen', '<einheit bgcolor="white" einheitstyp="einheit" iconbig="rettung" text="RD"/>');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Rettungsmittelhalteplatz', 'Hilfsorganisationen', '<kreis iconbig="halteplatz" text="RMHP" fgcolor="#000000" bgcolor="#ffffff" fontsize="55">');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Sammelplatz für Betroffene', 'Hilfsorganisationen', '<kreis iconbig="sammelplatz" text="SfB" fgcolor="#000000" bgcolor="#ffffff" fontsize="55">');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Sammelstelle', 'Hilfsorganisationen', '<kreis iconbig="sammelstelle" text="SSt" fgcolor="#000000" bgcolor="#ffffff" fontsize="55">');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Sanitätseinheit', 'Hilfsorganisationen', '<einheit bgcolor="white" einheitstyp="einheit" iconbig="sanitaet"/>');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Sanitätsgruppe', 'Hilfsorganisationen', '<einheit bgcolor="white" einheitstyp="gruppe" iconbig="sanitaet"/>');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Sanitätszug', 'Hilfsorganisationen', '<einheit bgcolor="white" einheitstyp="zug" iconbig="sanitaet"/>');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Sanitätszug ASB', 'Hilfsorganisationen', '<einheit bgcolor="white" einheitstyp="zug" iconbig="sanitaet" text="ASB"/>');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Sanitätszug MHD', 'Hilfsorganisationen', '<einheit bgcolor="white" einheitstyp="zug" iconbig="sanitaet" text="MHD"/>');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('SchnellEinsatzGruppe Betreuung', 'Hilfsorganisationen', '<einheit bgcolor="white" einheitstyp="gruppe" iconbig="betreuung" text="SEG-B"/>');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('SchnellEinsatzGruppe Sanitätsdienst', 'Hilfsorganisationen', '<einheit bgcolor="white" einheitstyp="gruppe" iconbig="sanitaet" text="SEG-S"/>');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Unterkunft', 'Hilfsorganisationen', '<gebäude iconbig="unterkunft" text="Ukft" fgcolor="#000000" bgcolor="#ffffff" fontsize="45">');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Wasserfahrzeug DLRG', 'Hilfsorganisationen', '<wasserfz text_wasserfz="DLRG" fgcolor="#000000" bgcolor="#ffffff" fontsize="55">');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('arztbesetzte Verletztenablage', 'Hilfsorganisationen', '<null bgcolor="white" iconbig="ablage" text="Arzt"/>');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('IuK Einheit Hiorg', 'Hilfsorganisationen', '<einheit bgcolor="white" einheitstyp="zug" iconbig="fernmelde" text="IuK"/>');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Dekontaminieren', 'Massnahmen', '<massnahme iconbig="dekon" fgcolor="#000000" bgcolor="#ff0000" fontsize="55">');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Entschärfen', 'Massnahmen', '<massnahme iconbig="entschaerfen" fgcolor="#000000" bgcolor="#ff0000" fontsize="55">');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Räumen', 'Massnahmen', '<massnahme iconbig="raeumen" fgcolor="#000000" bgcolor="#ff0000" fontsize="55">');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Suchhunde', 'Massnahmen', '<massnahme iconbig="suchhund" fgcolor="#000000" bgcolor="#ffffff" fontsize="55">');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Bergungsgruppe 1', 'THW', '<einheit bgcolor="blue" fgcolor="white" einheitstyp="gruppe" iconbig="bergung" text="B1"/>');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Bergungsgruppe 2', 'THW', '<einheit bgcolor="blue" fgcolor="white" einheitstyp="gruppe" iconbig="bergung" text="B2"/>');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Einheit des THW', 'THW', '<einheit bgcolor="blue" fgcolor="white" einheitstyp="einheit"/>');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Technischer Zug', 'THW', '<einheit bgcolor="blue" fgcolor="white" einheitstyp="zug" text="TZ"/>');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Zug des THW', 'THW', '<einheit bgcolor="blue" fgcolor="white" einheitstyp="zug"/>');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Brandmeldeanlage', 'Objekticons', '<iconBrand bgcolor="white" fgcolor="red" textcolor="#000001" text="BMA"/>');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Brandmeldezentrale', 'Objekticons', '<iconBrand bgcolor="white" fgcolor="red" textcolor="#000001" text="BMZ"/>');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Feuerwehr-Schlüssel-Depot', 'Objekticons', '<iconBrand bgcolor="white" fgcolor="red" textcolor="#000001" text="FSD"/>');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Rotes R im Kreis', 'Objekticons', '<iconKreis bgcolor="white" fgcolor="red" textcolor="red" text_huge="R" />');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Weißes F im Roten Kreis', 'Objekticons', '<iconKreis bgcolor="red" fgcolor="red" textcolor="white" text_huge="F" />');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Rotes Kreuz im Kreis', 'Objekticons', '<iconRettungKreis fgcolor="red"/>');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Rotes Kreuz im Quadrat', 'Objekticons', '<iconRettung fgcolor="red"/>');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Forstrettungspunkt', 'Objekticons', '<iconRettung fgcolor="green" text="RP"/>');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Objekt Krankenhaus', 'Objekticons', '<iconRettung fgcolor="red" text="KH"/>');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Rettungspunkt', 'Objekticons', '<iconRettung fgcolor="green"/>');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Hubschrauberlandeplatz', 'Objekticons', '<iconKreis bgcolor="white" fgcolor="black" textcolor="black" text_huge="H" />');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Haltestelle', 'Objekticons', '<iconKreis bgcolor="yellow" fgcolor="green" textcolor="green" text_huge="H" />');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Landeplatz (Drohne)', 'Objekticons', '<null bgcolor="white" iconbig="drohne"/>');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Infopoint', 'Objekticons', '<iconKreis bgcolor="white" fgcolor="blue" textcolor="blue" text_huge="i" />');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Sonderobjekt', 'Objekticons', '<iconBrand bgcolor="white" fgcolor="red" textcolor="#000001" text="SO"/>');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Explosionsgefahr', 'Objekticons', '<iconBrand bgcolor="yellow" fgcolor="black" textcolor="#000001" text="EX"/>');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Bahn', 'Objekticons', '<iconKreis bgcolor="white" fgcolor="black" textcolor="black" text_huge="B" />');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Bahn2', 'Objekticons', '<iconBrand bgcolor="white" fgcolor="black" textcolor="red" text="DB"/>');
INSERT INTO MAP_TZ (NAME, KATEGORIE, XML) VALUES ('Autobahn', 'Objekticons', '<iconKreis bgcolor="blue" fgcolor="white" textcolor="white" text_huge="A" />');

-- Eingabemasken anlegen
INSERT INTO MASKEN (ID, NAME, FORM, CONTENT, STANDARD)
VALUES (1, 'Einsatzmaske', 'Einsätze', '{ Einsatzmaske: Erfassung und Bearbeitung eines Einsatzes }
{ Steuerelemente mit params: erster Wert ist die Suchfunktion, danach die Felder, die das Ergebnis aufnehmen }
<maskenheight="610">

{ Kopfbereich: Status, Priorität, Einsatzart und Stichwort }
<panel name="kopf_panel" left="0" top="0" width="760" height="92" raised="0">
<label name="status_label" left="8" top="10" parent="kopf_panel" caption="Status">
<combobox name="status_combo" left="8" top="26" width="120" height="21" parent="kopf_panel" field="STATUS" hint="Bearbeitungsstatus des Einsatzes" default="Erfasst" dropdownlist="1" newitem1="Erfasst" newitem2="Disponiert" newitem3="Alarmiert" newitem4="Unwetter" newitem5="Termin" newitem6="Beendet" newitem7="Geschlossen">
<label name="prio_label" left="136" top="10" parent="kopf_panel" caption="Prio.">
<combobox name="prio_combo" left="136" top="26" width="48" height="21" parent="kopf_panel" field="PRIORITAET" hint="Priorität: 0 = normal, 3 = höchste Priorität" default="0" dropdownlist="1" newitem1="0" newitem2="1" newitem3="2" newitem4="3">
<label name="eart_label" left="192" top="10" parent="kopf_panel" caption="EArt">
<edit name="eart_edit" left="192" top="26" width="48" height="21" parent="kopf_panel" field="EINSATZART" hint="Einsatzart (z.B. F, H, RD)" params="suchen_stichwort;eart_edit;stichwort_edit;stichwortklartext_edit;sosi_check" maxlength="4" uppercase="1" popup="stichworte">
<label name="stichwort_label" left="248" top="10" parent="kopf_panel" caption="Stichwort">
<edit name="stichwort_edit" left="248" top="26" width="72" height="21" parent="kopf_panel" field="STICHWORT" hint="Stichwort zur Einsatzart" params="suchen_stichwort;eart_edit;stichwort_edit;stichwortklartext_edit;sosi_check" maxlength="25" uppercase="1">
<label name="stichwortklartext_label" left="328" top="10" parent="kopf_panel" caption="Klartext">
<edit name="stichwortklartext_edit" left="328" top="26" width="280" height="21" parent="kopf_panel" field="STICHWORT_KLARTEXT" dbreadonly="1" tabstop="0">
<checkbox name="sosi_check" left="616" top="28" width="130" height="17" parent="kopf_panel" field="SONDERSIGNAL" caption="Sondersignal" hint="Anfahrt mit Sondersignal" default="0">
<label name="meldebild_label" left="8" top="50" parent="kopf_panel" caption="Meldebild">
<edit name="meldebild_edit" left="8" top="66" width="600" height="21" parent="kopf_panel" field="SCHLAGWORT" hint="Meldebild / Schlagwort" placeholder="Meldebild suchen ..." params="suchen_meldebild;meldebild_edit;eart_edit;stichwort_edit;stichwortklartext_edit">

{ Einsatzort }
<bevel name="ort_bevel" left="0" top="98" width="760" height="2">
<label name="einsatzort_label" left="8" top="106" caption="Einsatzort" bold="1" fontcolor="clNavy">
<label name="ort_label" left="8" top="126" caption="Ort">
<edit name="ort_edit" left="8" top="142" width="200" height="21" field="ORT" hint="Ort der Einsatzstelle" params="suchen_ort;ort_edit;ortsteil_edit;plz_edit">
<label name="ortsteil_label" left="216" top="126" caption="Ortsteil">
<edit name="ortsteil_edit" left="216" top="142" width="180" height="21" field="ORTSTEIL" params="suchen_ort;ort_edit;ortsteil_edit;plz_edit">
<label name="plz_label" left="404" top="126" caption="PLZ">
<edit name="plz_edit" left="404" top="142" width="56" height="21" field="PLZ" maxlength="5">
<label name="strasse_label" left="8" top="168" caption="Straße">
<edit name="strasse_edit" left="8" top="184" width="300" height="21" field="STRASSE" hint="Straße der Einsatzstelle" placeholder="Straße suchen ..." params="suchen_strasse;strasse_edit;ort_edit;ortsteil_edit">
<label name="hausnummer_label" left="316" top="168" caption="Nr.">
<edit name="hausnummer_edit" left="316" top="184" width="60" height="21" field="HAUSNUMMER" maxlength="40">
<label name="objekt_label" left="8" top="210" caption="Objekt">
<edit name="objekt_edit" left="8" top="226" width="368" height="21" field="OBJEKTNAME" hint="Objekt an der Einsatzstelle" placeholder="Objekt suchen ..." params="suchen_objekt;objekt_edit;strasse_edit;hausnummer_edit;ort_edit;ortsteil_edit">
<label name="station_label" left="384" top="210" caption="Station / Raum">
<edit name="station_edit" left="384" top="226" width="200" height="21" field="STATION">
<button name="karte_button" left="592" top="182" width="150" height="25" caption="Karte" hint="Einsatzstelle in der Karte zeigen" onclick="karte_zeigen" glyph="map">
<button name="objektinfo_button" left="592" top="224" width="150" height="25" caption="Objektinfo" hint="Informationen zum Objekt anzeigen" params="objekt_edit;ort_edit" onclick="objekt_info" glyph="info">

{ Zielort (nur bei Transporten) }
<bevel name="ziel_bevel" left="0" top="256" width="760" height="2">
<label name="zielort_label" left="8" top="264" caption="Zielort" bold="1" fontcolor="clNavy">
<label name="zort_label" left="8" top="284" caption="Ort">
<edit name="zort_edit" left="8" top="300" width="200" height="21" field="ZORT" params="suchen_ort;zort_edit;zortsteil_edit;zplz_edit">
<label name="zortsteil_label" left="216" top="284" caption="Ortsteil">
<edit name="zortsteil_edit" left="216" top="300" width="180" height="21" field="ZORTSTEIL">
<label name="zplz_label" left="404" top="284" caption="PLZ">
<edit name="zplz_edit" left="404" top="300" width="56" height="21" field="ZPLZ" maxlength="5">
<label name="zstrasse_label" left="8" top="326" caption="Straße">
<edit name="zstrasse_edit" left="8" top="342" width="300" height="21" field="ZSTRASSE" params="suchen_strasse;zstrasse_edit;zort_edit;zortsteil_edit">
<label name="zhausnummer_label" left="316" top="326" caption="Nr.">
<edit name="zhausnummer_edit" left="316" top="342" width="60" height="21" field="ZHAUSNUMMER" maxlength="10">
<label name="zobjekt_label" left="8" top="368" caption="Zielobjekt">
<edit name="zobjekt_edit" left="8" top="384" width="368" height="21" field="ZOBJEKTNAME" placeholder="Klinik / Objekt suchen ..." params="suchen_objekt;zobjekt_edit;zstrasse_edit;zhausnummer_edit;zort_edit;zortsteil_edit">
<label name="zstation_label" left="384" top="368" caption="Station">
<edit name="zstation_edit" left="384" top="384" width="200" height="21" field="ZSTATION" maxlength="40">

{ Meldung und Meldender }
<bevel name="meldung_bevel" left="0" top="414" width="760" height="2">
<label name="meldung_label" left="8" top="422" caption="Meldung" bold="1" fontcolor="clNavy">
<edit name="meldung_edit" left="8" top="440" width="576" height="21" field="MELDUNG" hint="Wortlaut der Meldung" maxlength="200">
<label name="melder_label" left="8" top="466" caption="Meldender">
<edit name="melder_edit" left="8" top="482" width="200" height="21" field="MELDENDER" maxlength="100">
<label name="meldeweg_label" left="216" top="466" caption="Meldeweg">
<combobox name="meldeweg_combo" left="216" top="482" width="120" height="21" field="MELDEWEG" dropdownlist="0" newitem1="Notruf 112" newitem2="Telefon" newitem3="Funk" newitem4="BMA" newitem5="Leitstelle" newitem6="persönlich">
<label name="telefon_label" left="344" top="466" caption="Rückrufnummer">
<edit name="telefon_edit" left="344" top="482" width="160" height="21" field="MELDEWEG_TELEFON" maxlength="30">
<label name="intnr_label" left="512" top="466" caption="Interne Nr.">
<edit name="intnr_edit" left="512" top="482" width="72" height="21" field="INTERNE_NUMMER" maxlength="20">
<label name="bemerkung_label" left="8" top="508" caption="Bemerkung">
<memo name="bemerkung_memo" left="8" top="524" width="576" height="48" field="BEMERKUNG" maxlength="200">

{ Eröffnung (nur Anzeige) }
<label name="eroeff_label" left="592" top="422" caption="Eröffnet">
<edit name="eroeff_edit" left="592" top="440" width="150" height="21" field="EROEFF" readonly="1" tabstop="0">
<edit name="eroeff_benutzer_edit" left="592" top="466" width="150" height="21" field="EROEFF_BENUTZER" readonly="1" tabstop="0">
<button name="leeren_button" left="592" top="546" width="150" height="25" caption="Maske leeren" onclick="maske_leeren" glyph="clear">', 1);
INSERT INTO MASKEN (ID, NAME, FORM, CONTENT, STANDARD)
VALUES (2, 'Patienten', 'Patienten', '{ Patientenmaske: Personalien und Ziel eines Patienten }
<maskenheight="260">
<label name="name_label" left="8" top="8" caption="Name">
<edit name="name_edit" left="8" top="24" width="200" height="21" field="NAME" maxlength="150">
<label name="vorname_label" left="216" top="8" caption="Vorname">
<edit name="vorname_edit" left="216" top="24" width="200" height="21" field="VORNAME" maxlength="150">
<label name="gebdatum_label" left="8" top="50" caption="Geb.-Datum">
<edit name="gebdatum_edit" left="8" top="66" width="96" height="21" field="GEBDATUM" placeholder="TT.MM.JJJJ" maxlength="14">
<label name="geschlecht_label" left="112" top="50" caption="Geschlecht">
<combobox name="geschlecht_combo" left="112" top="66" width="96" height="21" field="GESCHLECHT" dropdownlist="1" newitem1="männlich" newitem2="weiblich" newitem3="divers" newitem4="unbekannt">
<label name="strasse_label" left="8" top="92" caption="Straße">
<edit name="strasse_edit" left="8" top="108" width="300" height="21" field="STRASSE" params="suchen_strasse;strasse_edit;ort_edit">
<label name="hausnummer_label" left="316" top="92" caption="Nr.">
<edit name="hausnummer_edit" left="316" top="108" width="100" height="21" field="HAUSNUMMER" maxlength="10">
<label name="plz_label" left="8" top="134" caption="PLZ">
<edit name="plz_edit" left="8" top="150" width="56" height="21" field="PLZ" maxlength="5">
<label name="ort_label" left="72" top="134" caption="Ort">
<edit name="ort_edit" left="72" top="150" width="344" height="21" field="ORT">
<label name="zielobjekt_label" left="8" top="176" caption="Zielklinik">
<edit name="zielobjekt_edit" left="8" top="192" width="300" height="21" field="ZIELOBJEKT" params="suchen_objekt;zielobjekt_edit">
<label name="em_label" left="316" top="176" caption="Einsatzmittel">
<edit name="em_edit" left="316" top="192" width="100" height="21" field="EM" params="suchen_em;em_edit">
<label name="kommentar_label" left="8" top="218" caption="Kommentar">
<memo name="kommentar_memo" left="80" top="218" width="336" height="36" field="KOMMENTAR">', 1);
INSERT INTO MASKEN (ID, NAME, FORM, CONTENT, STANDARD)
VALUES (8, 'MANV 4.9', 'MANV', '{ MANV-Maske: Sichtung und Patientenzuweisung bei einem Massenanfall von Verletzten }
{ Die Patientenzuweisungscodes bestehen aus dem Block RMI (dreistelliger Code) und der Behandlungspriorität BEH_PRIO }
<maskenheight="400">
<label name="patnummer_label" left="8" top="8" caption="Patientennummer" bold="1">
<edit name="patnummer_edit" left="8" top="24" width="120" height="21" field="PATNUMMER" hint="Nummer der Patientenanhängekarte" maxlength="20" uppercase="1">
<label name="sk_label" left="136" top="8" caption="Sichtungskategorie" bold="1">
<combobox name="sk_combo" left="136" top="24" width="160" height="21" field="SICHTUNGSKATEGORIE" hint="Ergebnis der Sichtung" dropdownlist="1" newitem1="SK I (rot)" newitem2="SK II (gelb)" newitem3="SK III (grün)" newitem4="SK IV (blau)" newitem5="ex (schwarz)">
<label name="name_label" left="8" top="50" caption="Name">
<edit name="name_edit" left="8" top="66" width="200" height="21" field="NAME" placeholder="unbekannt">
<label name="vorname_label" left="216" top="50" caption="Vorname">
<edit name="vorname_edit" left="216" top="66" width="200" height="21" field="VORNAME">
<label name="alter_label" left="8" top="92" caption="Alter">
<edit name="alter_edit" left="8" top="108" width="48" height="21" field="PAT_ALTER" hint="Alter in Jahren (geschätzt)" maxlength="3">
<label name="geschlecht_label" left="64" top="92" caption="Geschlecht">
<combobox name="geschlecht_combo" left="64" top="108" width="96" height="21" field="GESCHLECHT" dropdownlist="1" newitem1="männlich" newitem2="weiblich" newitem3="divers" newitem4="unbekannt">

{ Patientenzuweisungscode }
<bevel name="pzc_bevel" left="0" top="136" width="520" height="2">
<label name="pzc_label" left="8" top="144" caption="Patientenzuweisungscode" bold="1" fontcolor="clNavy">
<label name="rmi_label" left="8" top="164" caption="RMI">
<edit name="rmi_edit" left="8" top="180" width="48" height="21" field="RMI" hint="Dreistelliger Code der Erkrankung / Verletzung" params="suchen_pzc;rmi_edit;rmi_klartext" maxlength="3">
<label name="rmi_klartext" left="64" top="184" width="300" caption="" fontcolor="clGray">
<label name="behprio_label" left="372" top="164" caption="Priorität">
<combobox name="behprio_combo" left="372" top="180" width="48" height="21" field="BEH_PRIO" hint="Behandlungspriorität: 1 = sofort, 2 = dringlich, 3 = nicht dringlich" dropdownlist="1" newitem1="1" newitem2="2" newitem3="3">
<label name="rmc_label" left="428" top="164" caption="RMC">
<edit name="rmc_edit" left="428" top="180" width="80" height="21" field="RMC" hint="Vollständiger Code aus RMI, Priorität und Zusatzangaben" readonly="1" tabstop="0">
<checkbox name="notarzt_check" left="8" top="208" width="160" height="17" field="NOTARZT" caption="Notarztbegleitung" default="0">
<checkbox name="isoliert_check" left="176" top="208" width="160" height="17" field="ISOLIERT" caption="Isolierpflichtig" default="0">
<label name="verletzung_label" left="8" top="232" caption="Verletzungen / Befund">
<edit name="verletzung_edit" left="8" top="248" width="500" height="21" field="VERLETZUNG" maxlength="200">

{ Transport }
<bevel name="transport_bevel" left="0" top="276" width="520" height="2">
<label name="transport_label" left="8" top="284" caption="Transport" bold="1" fontcolor="clNavy">
<label name="transportart_label" left="8" top="304" caption="Transportart">
<combobox name="transportart_combo" left="8" top="320" width="120" height="21" field="TRANSPORTART" dropdownlist="1" newitem1="liegend" newitem2="sitzend" newitem3="Tragestuhl" newitem4="Inkubator" newitem5="RTH">
<label name="em_label" left="136" top="304" caption="Einsatzmittel">
<edit name="em_edit" left="136" top="320" width="100" height="21" field="EM" hint="Transportierendes Einsatzmittel" params="suchen_em;em_edit">
<label name="em2_label" left="244" top="304" caption="Zweites EM">
<edit name="em2_edit" left="244" top="320" width="100" height="21" field="EM2" hint="Begleitendes Einsatzmittel (z.B. NEF)" params="suchen_em;em2_edit">
<label name="ziel_label" left="352" top="304" caption="Zielklinik">
<edit name="ziel_edit" left="352" top="320" width="156" height="21" field="ZIELOBJEKT" params="suchen_objekt;ziel_edit">
<button name="transportanf_button" left="8" top="352" width="160" height="25" caption="Transport anfordern" params="TRANSPORTANFORDERUNG" onclick="transport_anfordern" glyph="ambulance">
<edit name="transportanf_edit" left="176" top="354" width="140" height="21" field="TRANSPORTANFORDERUNG" readonly="1" tabstop="0">', 1);
INSERT INTO MASKEN (ID, NAME, FORM, CONTENT, STANDARD)
VALUES (5, 'UHS', 'UHS', '{ UHS-Maske: Aufnahme, Behandlung und Verbleib in der Unfallhilfsstelle }
<maskenheight="380">
<label name="uhsname_label" left="8" top="8" caption="Unfallhilfsstelle" bold="1">
<edit name="uhsname_edit" left="8" top="24" width="240" height="21" field="UHS_NAME" readonly="1" tabstop="0">
<label name="uhspatnr_label" left="256" top="8" caption="Lfd. Nr.">
<edit name="uhspatnr_edit" left="256" top="24" width="64" height="21" field="UHS_PATNUMMER" dbreadonly="1">
<label name="platz_label" left="328" top="8" caption="Platz">
<edit name="platz_edit" left="328" top="24" width="96" height="21" field="UHS_PLATZ" params="suchen_uhsplatz;platz_edit">
<label name="name_label" left="8" top="50" caption="Name">
<edit name="name_edit" left="8" top="66" width="200" height="21" field="NAME">
<label name="vorname_label" left="216" top="50" caption="Vorname">
<edit name="vorname_edit" left="216" top="66" width="208" height="21" field="VORNAME">
<label name="gebdatum_label" left="8" top="92" caption="Geb.-Datum">
<edit name="gebdatum_edit" left="8" top="108" width="96" height="21" field="GEBDATUM" placeholder="TT.MM.JJJJ">
<label name="geschlecht_label" left="112" top="92" caption="Geschlecht">
<combobox name="geschlecht_combo" left="112" top="108" width="96" height="21" field="GESCHLECHT" dropdownlist="1" newitem1="männlich" newitem2="weiblich" newitem3="divers">
<label name="prio_label" left="216" top="92" caption="Sichtung">
<combobox name="prio_combo" left="216" top="108" width="96" height="21" field="UHS_PRIO" hint="Sichtungskategorie in der UHS" dropdownlist="1" newitem1="rot" newitem2="gelb" newitem3="grün" newitem4="blau">
<label name="eingang_label" left="8" top="134" caption="Eingang">
<edit name="eingang_edit" left="8" top="150" width="140" height="21" field="UHS_EINGANG" readonly="1" tabstop="0">
<label name="ausgang_label" left="156" top="134" caption="Ausgang">
<edit name="ausgang_edit" left="156" top="150" width="140" height="21" field="UHS_AUSGANG" readonly="1" tabstop="0">
<button name="ausgang_button" left="304" top="148" width="120" height="25" caption="Ausgang jetzt" params="ausgang_edit" onclick="zeit_setzen">

{ Behandlung }
<label name="diagnose_label" left="8" top="180" caption="Diagnose">
<memo name="diagnose_memo" left="8" top="196" width="416" height="40" field="UHS_DIAGNOSE" maxlength="500">
<label name="massnahmen_label" left="8" top="240" caption="Maßnahmen">
<memo name="massnahmen_memo" left="8" top="256" width="416" height="40" field="MASSNAHMEN" maxlength="1024">
<label name="helfer1_label" left="8" top="300" caption="Behandelnde(r)">
<edit name="helfer1_edit" left="8" top="316" width="200" height="21" field="BEH_HELFER1" params="suchen_helfer;helfer1_edit">
<edit name="helfer2_edit" left="216" top="316" width="208" height="21" field="BEH_HELFER2" params="suchen_helfer;helfer2_edit">

{ Verbleib }
<label name="verbleib_label" left="8" top="342" caption="Verbleib">
<combobox name="verbleib_combo" left="72" top="338" width="200" height="21" field="UHS_VERBLEIB" dropdownlist="0" newitem1="entlassen" newitem2="Transport Klinik" newitem3="Transport Hausarzt" newitem4="Übergabe Angehörige" newitem5="Polizei">
<checkbox name="transport_check" left="280" top="340" width="144" height="17" field="UHS_TRANSPORT" caption="Transport nötig" default="0">', 1);
INSERT INTO MASKEN (ID, NAME, FORM, CONTENT, STANDARD)
VALUES (6, 'Schichtbericht', 'Schichtbericht', '{ Schichtbericht: Beginn und Ende der Schicht }
<maskenheight="120">
<label name="bez_label" left="8" top="8" caption="Bezeichnung">
<edit name="bez_edit" left="8" top="24" width="300" height="21" field="BEZEICHNUNG">
<label name="beginn_label" left="8" top="50" caption="Beginn">
<edit name="beginn_date_edit" left="8" top="66" width="96" height="21" field="BEGINN_DATE">
<edit name="beginn_time_edit" left="112" top="66" width="64" height="21" field="BEGINN_TIME">
<label name="ende_label" left="184" top="50" caption="Ende">
<edit name="ende_date_edit" left="184" top="66" width="96" height="21" field="ENDE_DATE">
<edit name="ende_time_edit" left="288" top="66" width="64" height="21" field="ENDE_TIME">', 1);

-- Optionen anlegen
INSERT INTO OPTIONEN (NAME, WERT, TITEL, TYP, BESCHREIBUNG, VISIBLE) VALUES ('DBNAME', 'VYN4MDB', NULL, 0, NULL, 0);
INSERT INTO OPTIONEN (NAME, WERT, TITEL, TYP, BESCHREIBUNG, VISIBLE) VALUES ('DBVERSION', '2022.00.00', NULL, 0, NULL, 0);
INSERT INTO OPTIONEN (NAME, WERT, TITEL, TYP, BESCHREIBUNG, VISIBLE) VALUES ('BEGINN_UNTERBESETZT', '07:00', 'Beginn Unterbesetzung', 0, 'Uhrzeit (HH:MM), ab der Einsatzmittel mit dem Merkmal "nur unterbesetzt" im Alarmvorschlag berücksichtigt werden', 1);
INSERT INTO OPTIONEN (NAME, WERT, TITEL, TYP, BESCHREIBUNG, VISIBLE) VALUES ('ENDE_UNTERBESETZT', '17:00', 'Ende Unterbesetzung', 0, 'Uhrzeit (HH:MM), bis zu der Einsatzmittel mit dem Merkmal "nur unterbesetzt" im Alarmvorschlag berücksichtigt werden', 1);
INSERT INTO OPTIONEN (NAME, WERT, TITEL, TYP, BESCHREIBUNG, VISIBLE) VALUES ('DELETE_BESATZUNG', '1', 'Besatzung bei Status 2 löschen', 2, 'Setzt die erfasste Besatzung eines Einsatzmittels zurück, sobald es Status 2 meldet', 1);
INSERT INTO OPTIONEN (NAME, WERT, TITEL, TYP, BESCHREIBUNG, VISIBLE) VALUES ('DOPPELT_OBJ', '0', 'Doppelte Einsatzobjekte prüfen', 2, 'Warnt beim Anlegen eines Einsatzes, wenn für dasselbe Objekt bereits ein laufender Einsatz besteht', 1);
INSERT INTO OPTIONEN (NAME, WERT, TITEL, TYP, BESCHREIBUNG, VISIBLE) VALUES ('ENABLE_ALARMIERUNG', '1', 'Alarmierung freigeben', 0, 'Freigabe der Alarmierung über die angebundenen Funkschnittstellen', 0);
INSERT INTO OPTIONEN (NAME, WERT, TITEL, TYP, BESCHREIBUNG, VISIBLE) VALUES ('SPRECHWUNSCHZEICHEN', '*SW*', 'Kennzeichen Sprechwunsch', 0, 'Zeichenfolge, die bei einem Sprechwunsch hinter dem Rufnamen im Fahrzeugtableau erscheint', 1);
INSERT INTO OPTIONEN (NAME, WERT, TITEL, TYP, BESCHREIBUNG, VISIBLE) VALUES ('ENABLE_FMSSENDEN', '1', 'FMS-Senden freigeben', 0, 'Freigabe zum Senden von FMS-Anweisungen an Einsatzmittel', 0);
INSERT INTO OPTIONEN (NAME, WERT, TITEL, TYP, BESCHREIBUNG, VISIBLE) VALUES ('STATUS0FARBE', '16744703', 'Farbe Status 0', 1, 'Farbe der Einsatzmittel im Status 0 (Notruf)', 1);
INSERT INTO OPTIONEN (NAME, WERT, TITEL, TYP, BESCHREIBUNG, VISIBLE) VALUES ('STATUS1FARBE', '8454016', 'Farbe Status 1', 1, 'Farbe der Einsatzmittel im Status 1 (Einsatzbereit auf Funk)', 1);
INSERT INTO OPTIONEN (NAME, WERT, TITEL, TYP, BESCHREIBUNG, VISIBLE) VALUES ('STATUS2FARBE', '49408', 'Farbe Status 2', 1, 'Farbe der Einsatzmittel im Status 2 (Einsatzbereit auf der Wache)', 1);
INSERT INTO OPTIONEN (NAME, WERT, TITEL, TYP, BESCHREIBUNG, VISIBLE) VALUES ('STATUS3FARBE', '3997695', 'Farbe Status 3', 1, 'Farbe der Einsatzmittel im Status 3 (Auftrag übernommen)', 1);
INSERT INTO OPTIONEN (NAME, WERT, TITEL, TYP, BESCHREIBUNG, VISIBLE) VALUES ('STATUS4FARBE', '5592575', 'Farbe Status 4', 1, 'Farbe der Einsatzmittel im Status 4 (An der Einsatzstelle)', 1);
INSERT INTO OPTIONEN (NAME, WERT, TITEL, TYP, BESCHREIBUNG, VISIBLE) VALUES ('STATUS5FARBE', '8404992', 'Farbe Status 5', 1, 'Farbe der Einsatzmittel im Status 5 (Sprechwunsch)', 1);
INSERT INTO OPTIONEN (NAME, WERT, TITEL, TYP, BESCHREIBUNG, VISIBLE) VALUES ('STATUS6FARBE', '16777215', 'Farbe Status 6', 1, 'Farbe der Einsatzmittel im Status 6 (Nicht einsatzklar)', 1);
INSERT INTO OPTIONEN (NAME, WERT, TITEL, TYP, BESCHREIBUNG, VISIBLE) VALUES ('STATUS7FARBE', '16777111', 'Farbe Status 7', 1, 'Farbe der Einsatzmittel im Status 7 (Richtung Transportziel)', 1);
INSERT INTO OPTIONEN (NAME, WERT, TITEL, TYP, BESCHREIBUNG, VISIBLE) VALUES ('STATUS8FARBE', '16777000', 'Farbe Status 8', 1, 'Farbe der Einsatzmittel im Status 8 (Am Transportziel)', 1);
INSERT INTO OPTIONEN (NAME, WERT, TITEL, TYP, BESCHREIBUNG, VISIBLE) VALUES ('STATUS9FARBE', '12632256', 'Farbe Status 9', 1, 'Farbe der Einsatzmittel im Status 9 (Quittung)', 1);
INSERT INTO OPTIONEN (NAME, WERT, TITEL, TYP, BESCHREIBUNG, VISIBLE) VALUES ('STATUSREIHENFOLGE', '347812', 'Statusreihenfolge', 0, 'Status, die ein Einsatzmittel im Einsatz nacheinander durchläuft, eine Ziffer je Schritt (Zeitstempel STATUS1 bis STATUS6)', 0);
INSERT INTO OPTIONEN (NAME, WERT, TITEL, TYP, BESCHREIBUNG, VISIBLE) VALUES ('UNTERDRSTATUS', '', 'Unterdrückte Status', 0, 'Status, die nicht ausgewertet werden (Ziffern ohne Trennzeichen, z.B. 09)', 1);
INSERT INTO OPTIONEN (NAME, WERT, TITEL, TYP, BESCHREIBUNG, VISIBLE) VALUES ('HIST_LIP', '0', 'Standortmeldungen in Historie', 2, 'Schreibt eingehende Standortmeldungen (LIP) in die Funkhistorie', 1);
INSERT INTO OPTIONEN (NAME, WERT, TITEL, TYP, BESCHREIBUNG, VISIBLE) VALUES ('SUCHE_TEXTLÄNGE', '2', 'Mindestlänge Suche', 0, 'Anzahl der Zeichen, ab der die Suche nach Straßen, Objekten und Stichworten startet', 1);
INSERT INTO OPTIONEN (NAME, WERT, TITEL, TYP, BESCHREIBUNG, VISIBLE) VALUES ('STATUS0KLARTEXT', 'Notruf', 'Klartext Status 0', 0, 'Bezeichnung des Status 0 in Listen und Tableaus', 1);
INSERT INTO OPTIONEN (NAME, WERT, TITEL, TYP, BESCHREIBUNG, VISIBLE) VALUES ('STATUS1KLARTEXT', 'Einsatzbereit auf Funk', 'Klartext Status 1', 0, 'Bezeichnung des Status 1 in Listen und Tableaus', 1);
INSERT INTO OPTIONEN (NAME, WERT, TITEL, TYP, BESCHREIBUNG, VISIBLE) VALUES ('STATUS2KLARTEXT', 'Einsatzbereit auf der Wache', 'Klartext Status 2', 0, 'Bezeichnung des Status 2 in Listen und Tableaus', 1);
INSERT INTO OPTIONEN (NAME, WERT, TITEL, TYP, BESCHREIBUNG, VISIBLE) VALUES ('STATUS3KLARTEXT', 'Auftrag übernommen', 'Klartext Status 3', 0, 'Bezeichnung des Status 3 in Listen und Tableaus', 1);
INSERT INTO OPTIONEN (NAME, WERT, TITEL, TYP, BESCHREIBUNG, VISIBLE) VALUES ('STATUS4KLARTEXT', 'An der Einsatzstelle', 'Klartext Status 4', 0, 'Bezeichnung des Status 4 in Listen und Tableaus', 1);
INSERT INTO OPTIONEN (NAME, WERT, TITEL, TYP, BESCHREIBUNG, VISIBLE) VALUES ('STATUS5KLARTEXT', 'Sprechwunsch', 'Klartext Status 5', 0, 'Bezeichnung des Status 5 in Listen und Tableaus', 1);
INSERT INTO OPTIONEN (NAME, WERT, TITEL, TYP, BESCHREIBUNG, VISIBLE) VALUES ('STATUS6KLARTEXT', 'Nicht einsatzklar', 'Klartext Status 6', 0, 'Bezeichnung des Status 6 in Listen und Tableaus', 1);
INSERT INTO OPTIONEN (NAME, WERT, TITEL, TYP, BESCHREIBUNG, VISIBLE) VALUES ('STATUS7KLARTEXT', 'Richtung Transportziel', 'Klartext Status 7', 0, 'Bezeichnung des Status 7 in Listen und Tableaus', 1);
INSERT INTO OPTIONEN (NAME, WERT, TITEL, TYP, BESCHREIBUNG, VISIBLE) VALUES ('STATUS8KLARTEXT', 'Am Transportziel', 'Klartext Status 8', 0, 'Bezeichnung des Status 8 in Listen und Tableaus', 1);
INSERT INTO OPTIONEN (NAME, WERT, TITEL, TYP, BESCHREIBUNG, VISIBLE) VALUES ('STATUS9KLARTEXT', 'Quittung', 'Klartext Status 9', 0, 'Bezeichnung des Status 9 in Listen und Tableaus', 1);
INSERT INTO OPTIONEN (NAME, WERT, TITEL, TYP, BESCHREIBUNG, VISIBLE)
VALUES ('PFLICHTFELDER', 'ORT_EDIT
STICHWORT_EDIT
EART_EDIT', 'Pflichtfelder Einsatzmaske', 3, 'Namen der Eingabefelder der Einsatzmaske, die vor dem Speichern gefüllt sein müssen (ein Feld je Zeile)', 1);
INSERT INTO OPTIONEN (NAME, WERT, TITEL, TYP, BESCHREIBUNG, VISIBLE) VALUES ('EINSATZKLARCOLOR', '12710086', 'Farbe einsatzklar', 1, 'Farbe von Einsatzmitteln, die einsatzklar sind', 1);
INSERT INTO OPTIONEN (NAME, WERT, TITEL, TYP, BESCHREIBUNG, VISIBLE) VALUES ('DISPONIERTCOLOR', '10223615', 'Farbe disponierter Einsatz', 1, 'Farbe von Einsätzen in der Einsatzliste, denen Einsatzmittel zugeteilt sind', 1);
INSERT INTO OPTIONEN (NAME, WERT, TITEL, TYP, BESCHREIBUNG, VISIBLE) VALUES ('UNDISPONIERTCOLOR', '11786207', 'Farbe undisponierter Einsatz', 1, 'Farbe von Einsätzen in der Einsatzliste, denen noch kein Einsatzmittel zugeteilt ist', 1);
INSERT INTO OPTIONEN (NAME, WERT, TITEL, TYP, BESCHREIBUNG, VISIBLE)
VALUES ('SCHICHTBR', 'Schicht', 'Bezeichnungen Schichtbericht', 3, 'Auswahl der Bezeichnungen für neue Schichtberichte (eine Bezeichnung je Zeile)', 1);
INSERT INTO OPTIONEN (NAME, WERT, TITEL, TYP, BESCHREIBUNG, VISIBLE) VALUES ('FARBE_PFLICHTFELD', '$00000084', 'Farbe Pflichtfeld', 1, 'Farbe, mit der leere Pflichtfelder der Einsatzmaske markiert werden', 1);
INSERT INTO OPTIONEN (NAME, WERT, TITEL, TYP, BESCHREIBUNG, VISIBLE) VALUES ('AUSSERDIENSTCOLOR', '16777215', 'Farbe außer Dienst', 1, 'Farbe von Einsatzmitteln, die außer Dienst sind', 1);
INSERT INTO OPTIONEN (NAME, WERT, TITEL, TYP, BESCHREIBUNG, VISIBLE) VALUES ('SHOW_RAHMENPFLICHT', '1', 'Rahmen um Pflichtfelder', 2, 'Zeichnet einen farbigen Rahmen um die Pflichtfelder der Einsatzmaske', 1);
INSERT INTO OPTIONEN (NAME, WERT, TITEL, TYP, BESCHREIBUNG, VISIBLE) VALUES ('VORDISPOC', '$00B3B3FF', 'Farbe vordisponiert', 1, 'Farbe von Einsatzmitteln, die für einen Einsatz vordisponiert sind', 1);
INSERT INTO OPTIONEN (NAME, WERT, TITEL, TYP, BESCHREIBUNG, VISIBLE) VALUES ('VORDISPOB', '0', 'Vordisposition blinkt', 2, 'Vordisponierte Einsatzmittel blinken im Fahrzeugtableau', 1);
INSERT INTO OPTIONEN (NAME, WERT, TITEL, TYP, BESCHREIBUNG, VISIBLE) VALUES ('exit_feld_farbe', '16777215', 'Farbe verlassenes Feld', 1, 'Hintergrundfarbe eines Eingabefelds, nachdem es verlassen wurde', 1);
INSERT INTO OPTIONEN (NAME, WERT, TITEL, TYP, BESCHREIBUNG, VISIBLE) VALUES ('PLEINSFARBE', '$00404080', 'Farbe Termineinsatz', 1, 'Farbe geplanter Einsätze (Termineinsätze) in der Einsatzliste', 1);
INSERT INTO OPTIONEN (NAME, WERT, TITEL, TYP, BESCHREIBUNG, VISIBLE) VALUES ('PLOFFARBE', '$00404080', 'Farbe fälliger Termineinsatz', 1, 'Farbe von Termineinsätzen, deren Vorlaufzeit erreicht ist', 1);
INSERT INTO OPTIONEN (NAME, WERT, TITEL, TYP, BESCHREIBUNG, VISIBLE) VALUES ('aktives_feld_farbe', '$00B3B3FF', 'Farbe aktives Feld', 1, 'Hintergrundfarbe des Eingabefelds, das den Fokus hat', 1);
INSERT INTO OPTIONEN (NAME, WERT, TITEL, TYP, BESCHREIBUNG, VISIBLE) VALUES ('fontface', '', 'Schriftart', 0, 'Schriftart der Masken und Listen (leer: Standardschrift des Systems)', 1);
INSERT INTO OPTIONEN (NAME, WERT, TITEL, TYP, BESCHREIBUNG, VISIBLE) VALUES ('suchfelder_farbe', '$0000FF06', 'Farbe Suchfelder', 1, 'Hintergrundfarbe der Eingabefelder mit Suchfunktion', 1);
INSERT INTO OPTIONEN (NAME, WERT, TITEL, TYP, BESCHREIBUNG, VISIBLE) VALUES ('PDFTITLE', '', 'Titel PDF-Export', 0, 'Titel exportierter PDF-Dokumente (leer: Name der Druckvorlage)', 1);
INSERT INTO OPTIONEN (NAME, WERT, TITEL, TYP, BESCHREIBUNG, VISIBLE) VALUES ('fontsize', '', 'Schriftgröße', 0, 'Schriftgröße der Masken und Listen in Punkt (leer: Standardgröße)', 1);
INSERT INTO OPTIONEN (NAME, WERT, TITEL, TYP, BESCHREIBUNG, VISIBLE) VALUES ('TETRAJ', 'Sprechen Sie!', 'Text Sprechaufforderung', 0, 'Text, der bei einer Sprechaufforderung im Digitalfunk als SDS gesendet wird', 1);
INSERT INTO OPTIONEN (NAME, WERT, TITEL, TYP, BESCHREIBUNG, VISIBLE) VALUES ('VYNURL', 'http://localhost/', 'Adresse Webserver', 0, 'Adresse, unter der der Webserver von VYN im Netzwerk erreichbar ist', 1);
INSERT INTO OPTIONEN (NAME, WERT, TITEL, TYP, BESCHREIBUNG, VISIBLE) VALUES ('GPSHistorie', '0', 'GPS-Historie', 2, 'Speichert die Standortmeldungen der Einsatzmittel in der Tabelle GPS_HISTORIE', 1);
INSERT INTO OPTIONEN (NAME, WERT, TITEL, TYP, BESCHREIBUNG, VISIBLE) VALUES ('GPSHistorieTime', '60', 'Intervall GPS-Historie', 0, 'Mindestabstand in Sekunden zwischen zwei gespeicherten Positionen eines Einsatzmittels', 1);
INSERT INTO OPTIONEN (NAME, WERT, TITEL, TYP, BESCHREIBUNG, VISIBLE) VALUES ('POLLING', '0', 'Zyklisch aktualisieren', 2, 'Aktualisiert Listen und Tableaus in festen Abständen statt über Meldungen des Servers', 1);
INSERT INTO OPTIONEN (NAME, WERT, TITEL, TYP, BESCHREIBUNG, VISIBLE) VALUES ('faktorbig', '', 'Vergrößerungsfaktor', 0, 'Faktor für die vergrößerte Darstellung von Tableaus und Listen (leer: keine Vergrößerung)', 1);
INSERT INTO OPTIONEN (NAME, WERT, TITEL, TYP, BESCHREIBUNG, VISIBLE) VALUES ('GIS_ZOOM', '18', 'Zoomstufe Einsatzstelle', 0, 'Zoomstufe, mit der die Karte auf eine Einsatzstelle zentriert wird', 1);
INSERT INTO OPTIONEN (NAME, WERT, TITEL, TYP, BESCHREIBUNG, VISIBLE) VALUES ('TETRA_SEMIDUPLEX', '1', 'Tetra Einzelruf halbduplex', 0, 'Freigabe von Einzelrufen im Halbduplexbetrieb', 0);
INSERT INTO OPTIONEN (NAME, WERT, TITEL, TYP, BESCHREIBUNG, VISIBLE)
VALUES ('S6QUERY', 'SELECT RUFNAME,S6_GRUND,S6_TIME, CAST(S6_TIME AS DATE) AS S6DATE, CAST(S6_TIME AS TIME) AS S6TIME  FROM EINSATZMITTEL WHERE STATUS LIKE ', 'Abfrage außer Dienst', 3, 'SQL-Abfrage der Liste der Einsatzmittel außer Dienst, die Statusbedingung wird angehängt', 1);
INSERT INTO OPTIONEN (NAME, WERT, TITEL, TYP, BESCHREIBUNG, VISIBLE) VALUES ('ENABLE_SHOWPA', '1', 'PA-Träger anzeigen', 2, 'Zeigt die Anzahl der Atemschutzgeräteträger in der Besatzung an', 1);
INSERT INTO OPTIONEN (NAME, WERT, TITEL, TYP, BESCHREIBUNG, VISIBLE) VALUES ('TETRA_FULLDUPLEX', '1', 'Tetra Einzelruf vollduplex', 0, 'Freigabe von Einzelrufen im Vollduplexbetrieb', 0);
INSERT INTO OPTIONEN (NAME, WERT, TITEL, TYP, BESCHREIBUNG, VISIBLE) VALUES ('STATUS5PFARBE', '8404992', 'Farbe prio. Sprechwunsch', 1, 'Farbe eines Einsatzmittels mit priorisiertem Sprechwunsch', 1);
INSERT INTO OPTIONEN (NAME, WERT, TITEL, TYP, BESCHREIBUNG, VISIBLE) VALUES ('STATUS5PKLARTEXT', 'Prio. Sprechwunsch', 'Klartext prio. Sprechwunsch', 0, 'Bezeichnung des priorisierten Sprechwunsches in Listen und Tableaus', 1);
INSERT INTO OPTIONEN (NAME, WERT, TITEL, TYP, BESCHREIBUNG, VISIBLE)
VALUES ('meldewegrm', '
4m
2m
Draht
Tetra', 'Meldewege Rückmeldungen', 3, 'Auswahl der Meldewege bei der Erfassung von Rückmeldungen (ein Eintrag je Zeile, eine leere Zeile steht für keinen Meldeweg)', 1);
INSERT INTO OPTIONEN (NAME, WERT, TITEL, TYP, BESCHREIBUNG, VISIBLE) VALUES ('CHECKHSNR', '1', 'Hausnummer prüfen', 2, 'Prüft die eingegebene Hausnummer gegen die Hausnummernbereiche der Straßenstammdaten', 1);
INSERT INTO OPTIONEN (NAME, WERT, TITEL, TYP, BESCHREIBUNG, VISIBLE) VALUES ('VORSFENST', '0', 'Alarmvorschlag im Fenster', 2, 'Zeigt den Alarmvorschlag in einem eigenen Fenster an', 1);
INSERT INTO OPTIONEN (NAME, WERT, TITEL, TYP, BESCHREIBUNG, VISIBLE) VALUES ('DISPALLSTAT', '1', 'Disposition in jedem Status', 2, 'Erlaubt die Zuteilung von Einsatzmitteln unabhängig von ihrem Status', 1);
INSERT INTO OPTIONEN (NAME, WERT, TITEL, TYP, BESCHREIBUNG, VISIBLE) VALUES ('VYNMAPONSTART', '1', 'Karte beim Start öffnen', 2, 'Öffnet die Karte beim Start des Einsatzleitplatzes', 1);
INSERT INTO OPTIONEN (NAME, WERT, TITEL, TYP, BESCHREIBUNG, VISIBLE) VALUES ('DISPO_DBLCLICK', '0', 'Disposition per Doppelklick', 2, 'Teilt ein Einsatzmittel per Doppelklick im Tableau dem gewählten Einsatz zu', 1);
INSERT INTO OPTIONEN (NAME, WERT, TITEL, TYP, BESCHREIBUNG, VISIBLE) VALUES ('TERMINEINSATZ', '0', 'Termineinsätze', 2, 'Aktiviert die Verwaltung von Termineinsätzen', 1);
INSERT INTO OPTIONEN (NAME, WERT, TITEL, TYP, BESCHREIBUNG, VISIBLE) VALUES ('TETRACA_FILTER', '1', 'Callout-Rückmeldungen filtern', 2, 'Blendet ältere Callout-Rückmeldungen in der Übersicht aus', 1);
INSERT INTO OPTIONEN (NAME, WERT, TITEL, TYP, BESCHREIBUNG, VISIBLE) VALUES ('PASSENC', '1', 'Passwörter verschlüsselt', 0, 'Kennzeichen, dass die Passwörter der Benutzer verschlüsselt gespeichert sind', 0);
INSERT INTO OPTIONEN (NAME, WERT, TITEL, TYP, BESCHREIBUNG, VISIBLE) VALUES ('ENSGRTITLE', '0', 'Überschriften neue Einsätze', 2, 'Zeigt Spaltenüberschriften in der Liste der neuen Einsätze', 1);
INSERT INTO OPTIONEN (NAME, WERT, TITEL, TYP, BESCHREIBUNG, VISIBLE) VALUES ('UNERLTITLE', '0', 'Überschriften unerledigte Einsätze', 2, 'Zeigt Spaltenüberschriften in der Liste der unerledigten Einsätze', 1);
INSERT INTO OPTIONEN (NAME, WERT, TITEL, TYP, BESCHREIBUNG, VISIBLE) VALUES ('USEPROXY', '0', 'Proxy verwenden', 2, 'Verwendet für Kartendienste und Webzugriffe die Proxy-Einstellungen des Systems', 1);
INSERT INTO OPTIONEN (NAME, WERT, TITEL, TYP, BESCHREIBUNG, VISIBLE) VALUES ('LENTHRUFN', '15', 'Länge Rufname', 0, 'Höchstzahl der Zeichen eines Rufnamens in Listen und Tableaus', 0);
INSERT INTO OPTIONEN (NAME, WERT, TITEL, TYP, BESCHREIBUNG, VISIBLE) VALUES ('TETRACA_HIST_ALL', '0', 'Callout-Historie vollständig', 2, 'Zeigt in der Callout-Historie alle Alarmierungen, nicht nur die des eigenen Platzes', 1);
INSERT INTO OPTIONEN (NAME, WERT, TITEL, TYP, BESCHREIBUNG, VISIBLE) VALUES ('TETRACA_FILTER_TIME', '180', 'Filterzeit Callout', 0, 'Zeit in Minuten, nach der Callout-Rückmeldungen ausgeblendet werden', 1);
INSERT INTO OPTIONEN (NAME, WERT, TITEL, TYP, BESCHREIBUNG, VISIBLE) VALUES ('EMGRID78', '1', 'Status 7 und 8 in Liste', 2, 'Zeigt die Zeiten für Status 7 und 8 in der Einsatzmittelliste des Einsatzes', 1);
INSERT INTO OPTIONEN (NAME, WERT, TITEL, TYP, BESCHREIBUNG, VISIBLE) VALUES ('BIGMASK', '0', 'Große Einsatzmaske', 2, 'Verwendet die vergrößerte Darstellung der Einsatzmaske', 1);
INSERT INTO OPTIONEN (NAME, WERT, TITEL, TYP, BESCHREIBUNG, VISIBLE) VALUES ('SHOWALLTET', '0', 'Alle Tetra-Geräte anzeigen', 2, 'Zeigt auch Tetra-Endgeräte ohne zugeordnetes Einsatzmittel', 1);
INSERT INTO OPTIONEN (NAME, WERT, TITEL, TYP, BESCHREIBUNG, VISIBLE) VALUES ('AUFGINREP', '1', 'Aufgaben im Einsatzbericht', 2, 'Druckt die Aufgaben eines Einsatzes im Einsatzbericht mit', 1);
INSERT INTO OPTIONEN (NAME, WERT, TITEL, TYP, BESCHREIBUNG, VISIBLE) VALUES ('ENSFILEDIR', 'Z:\\VYN', 'Verzeichnis Einsatzdateien', 0, 'Verzeichnis, in dem die Dateien zu Einsätzen abgelegt werden', 1);
INSERT INTO OPTIONEN (NAME, WERT, TITEL, TYP, BESCHREIBUNG, VISIBLE) VALUES ('TELEGRAMMBIG', '0', 'Große Telegrammanzeige', 2, 'Zeigt eingehende Telegramme in großer Schrift an', 1);
INSERT INTO OPTIONEN (NAME, WERT, TITEL, TYP, BESCHREIBUNG, VISIBLE) VALUES ('MENUFMS', '0', 'Menü FMS-Anweisungen', 2, 'Zeigt das Menü der FMS-Anweisungen im Fahrzeugtableau', 1);
INSERT INTO OPTIONEN (NAME, WERT, TITEL, TYP, BESCHREIBUNG, VISIBLE) VALUES ('MENUTETRA', '1', 'Menü Tetra-Anweisungen', 2, 'Zeigt das Menü der Tetra-Anweisungen im Fahrzeugtableau', 1);
INSERT INTO OPTIONEN (NAME, WERT, TITEL, TYP, BESCHREIBUNG, VISIBLE) VALUES ('ANWEISUNG0KLARTEXT', 'Statusabfrage', 'Klartext Anweisung 0', 0, 'Bezeichnung der FMS-Anweisung 0 an ein Einsatzmittel', 1);
INSERT INTO OPTIONEN (NAME, WERT, TITEL, TYP, BESCHREIBUNG, VISIBLE) VALUES ('ANWEISUNG1KLARTEXT', 'Sammelruf', 'Klartext Anweisung 1', 0, 'Bezeichnung der FMS-Anweisung 1 an ein Einsatzmittel', 1);
INSERT INTO OPTIONEN (NAME, WERT, TITEL, TYP, BESCHREIBUNG, VISIBLE) VALUES ('ANWEISUNG2KLARTEXT', 'Einrücken', 'Klartext Anweisung 2', 0, 'Bezeichnung der FMS-Anweisung 2 an ein Einsatzmittel', 1);
INSERT INTO OPTIONEN (NAME, WERT, TITEL, TYP, BESCHREIBUNG, VISIBLE) VALUES ('ANWEISUNG3KLARTEXT', 'Melden für Einsatzübernahme', 'Klartext Anweisung 3', 0, 'Bezeichnung der FMS-Anweisung 3 an ein Einsatzmittel', 1);
INSERT INTO OPTIONEN (NAME, WERT, TITEL, TYP, BESCHREIBUNG, VISIBLE) VALUES ('ANWEISUNG4KLARTEXT', 'Melden über Telefon', 'Klartext Anweisung 4', 0, 'Bezeichnung der FMS-Anweisung 4 an ein Einsatzmittel', 1);
INSERT INTO OPTIONEN (NAME, WERT, TITEL, TYP, BESCHREIBUNG, VISIBLE) VALUES ('ANWEISUNG5KLARTEXT', 'Wache anfahren', 'Klartext Anweisung 5', 0, 'Bezeichnung der FMS-Anweisung 5 an ein Einsatzmittel', 1);
INSERT INTO OPTIONEN (NAME, WERT, TITEL, TYP, BESCHREIBUNG, VISIBLE) VALUES ('ANWEISUNG6KLARTEXT', 'Sprechaufforderung', 'Klartext Anweisung 6', 0, 'Bezeichnung der FMS-Anweisung 6 an ein Einsatzmittel', 1);
INSERT INTO OPTIONEN (NAME, WERT, TITEL, TYP, BESCHREIBUNG, VISIBLE) VALUES ('ANWEISUNG7KLARTEXT', 'Lagemeldung', 'Klartext Anweisung 7', 0, 'Bezeichnung der FMS-Anweisung 7 an ein Einsatzmittel', 1);
INSERT INTO OPTIONEN (NAME, WERT, TITEL, TYP, BESCHREIBUNG, VISIBLE) VALUES ('ANWEISUNG8KLARTEXT', 'Fernwirken I', 'Klartext Anweisung 8', 0, 'Bezeichnung der FMS-Anweisung 8 an ein Einsatzmittel', 1);
INSERT INTO OPTIONEN (NAME, WERT, TITEL, TYP, BESCHREIBUNG, VISIBLE) VALUES ('ANWEISUNG9KLARTEXT', 'Fernwirken II', 'Klartext Anweisung 9', 0, 'Bezeichnung der FMS-Anweisung 9 an ein Einsatzmittel', 1);
INSERT INTO OPTIONEN (NAME, WERT, TITEL, TYP, BESCHREIBUNG, VISIBLE) VALUES ('SHOWEBPRINT', '1', 'Einsatzbericht drucken', 2, 'Bietet beim Abschluss eines Einsatzes den Druck des Einsatzberichts an', 1);
INSERT INTO OPTIONEN (NAME, WERT, TITEL, TYP, BESCHREIBUNG, VISIBLE) VALUES ('FUNK_SubRICa', 'Einsatzbereitschaft', 'POCSAG Sub-RIC A', 0, 'Bedeutung der Sub-RIC A bei empfangenen POCSAG-Alarmen', 1);
INSERT INTO OPTIONEN (NAME, WERT, TITEL, TYP, BESCHREIBUNG, VISIBLE) VALUES ('FUNK_SubRICb', 'Einsatzalarm', 'POCSAG Sub-RIC B', 0, 'Bedeutung der Sub-RIC B bei empfangenen POCSAG-Alarmen', 1);
INSERT INTO OPTIONEN (NAME, WERT, TITEL, TYP, BESCHREIBUNG, VISIBLE) VALUES ('FUNK_SubRICc', 'Einsatz ohne SoSi', 'POCSAG Sub-RIC C', 0, 'Bedeutung der Sub-RIC C bei empfangenen POCSAG-Alarmen', 1);
INSERT INTO OPTIONEN (NAME, WERT, TITEL, TYP, BESCHREIBUNG, VISIBLE) VALUES ('FUNK_SubRICd', 'Einsatzrücknahme', 'POCSAG Sub-RIC D', 0, 'Bedeutung der Sub-RIC D bei empfangenen POCSAG-Alarmen', 1);
INSERT INTO OPTIONEN (NAME, WERT, TITEL, TYP, BESCHREIBUNG, VISIBLE) VALUES ('EREIGAUFG', '1', 'Ereignisse als Aufgabe', 2, 'Legt zu aktiven Ereignissen am Einsatzort eine Aufgabe im Einsatz an', 1);
INSERT INTO OPTIONEN (NAME, WERT, TITEL, TYP, BESCHREIBUNG, VISIBLE)
VALUES ('ABSCHLPFLICHTF', '', 'Pflichtfelder Abschluss', 3, 'Felder, die vor dem Abschluss eines Einsatzes gefüllt sein müssen (ein Feld je Zeile)', 1);
INSERT INTO OPTIONEN (NAME, WERT, TITEL, TYP, BESCHREIBUNG, VISIBLE) VALUES ('PAINTEARTFIRST', '1', 'Einsatzart vor Stichwort', 2, 'Stellt in der Einsatzliste die Einsatzart vor das Stichwort', 1);
INSERT INTO OPTIONEN (NAME, WERT, TITEL, TYP, BESCHREIBUNG, VISIBLE) VALUES ('SHOWUWPRIO', '1', 'Unwetterpriorität anzeigen', 2, 'Zeigt die Priorität der Einsätze im Unwettermodul an', 1);
INSERT INTO OPTIONEN (NAME, WERT, TITEL, TYP, BESCHREIBUNG, VISIBLE) VALUES ('LF_NR_PATH', '', 'Pfad Nachrichtennummern', 0, 'Verzeichnis für die Nummernvergabe der Lagenachrichten (leer: Vergabe durch die Datenbank)', 1);
INSERT INTO OPTIONEN (NAME, WERT, TITEL, TYP, BESCHREIBUNG, VISIBLE) VALUES ('SDSTOALL', '0', 'SDS an alle Geräte', 2, 'Sendet SDS an alle Endgeräte eines Einsatzmittels statt nur an das primäre Gerät', 0);
INSERT INTO OPTIONEN (NAME, WERT, TITEL, TYP, BESCHREIBUNG, VISIBLE) VALUES ('OFFICESTYLE', '0', 'Office-Oberfläche', 2, 'Verwendet die Programmoberfläche im Office-Stil', 1);
INSERT INTO OPTIONEN (NAME, WERT, TITEL, TYP, BESCHREIBUNG, VISIBLE) VALUES ('VORSCHLAGFALARM', '0', 'Alarmvorschlag alarmiert', 2, 'Löst nach Übernahme des Alarmvorschlags die Alarmierung sofort aus', 1);
INSERT INTO OPTIONEN (NAME, WERT, TITEL, TYP, BESCHREIBUNG, VISIBLE) VALUES ('TABLEAUHINT', '%RUFNAME% (%EINSATZ%)  // %STATUS% - %ZEIT%', 'Hinweis Fahrzeugtableau', 0, 'Aufbau des Hinweistexts eines Einsatzmittels im Tableau (Felder %RUFNAME%, %EINSATZ%, %STATUS%, %ZEIT%)', 1);
INSERT INTO OPTIONEN (NAME, WERT, TITEL, TYP, BESCHREIBUNG, VISIBLE) VALUES ('FILTER_TETRA', '1', 'Tetra-Status filtern', 2, 'Verwirft doppelt empfangene Tetra-Statusmeldungen', 1);
INSERT INTO OPTIONEN (NAME, WERT, TITEL, TYP, BESCHREIBUNG, VISIBLE) VALUES ('NOTLOGIGNORETASK', '0', 'Aufgaben nicht protokollieren', 2, 'Schreibt ausgeführte Aufgaben nicht in das Protokoll des Einsatzes', 1);
INSERT INTO OPTIONEN (NAME, WERT, TITEL, TYP, BESCHREIBUNG, VISIBLE) VALUES ('SPWUNSCHBLINK', '1', 'Sprechwunsch blinkt', 2, 'Einsatzmittel mit Sprechwunsch blinken im Fahrzeugtableau', 1);
INSERT INTO OPTIONEN (NAME, WERT, TITEL, TYP, BESCHREIBUNG, VISIBLE) VALUES ('RUMINETB', '0', 'Rückmeldungen und Maßnahmen ins ETB', 2, 'Übernimmt neue Maßnahmen und Rückmeldungen automatisch in das Einsatztagebuch', 1);
INSERT INTO OPTIONEN (NAME, WERT, TITEL, TYP, BESCHREIBUNG, VISIBLE) VALUES ('SHOWENSFILTER', '0', 'Filter Einsatzliste', 2, 'Zeigt die Filterleiste über der Einsatzliste', 1);
INSERT INTO OPTIONEN (NAME, WERT, TITEL, TYP, BESCHREIBUNG, VISIBLE) VALUES ('ESTELLEHWPOPUP', '0', 'Hinweise Einsatzstelle', 2, 'Zeigt Hinweise zur Einsatzstelle beim Öffnen eines Einsatzes als Meldung an', 1);
INSERT INTO OPTIONEN (NAME, WERT, TITEL, TYP, BESCHREIBUNG, VISIBLE) VALUES ('VYNCSERVER', '', 'DOZavidida Server', 0, 'Adresse des Servers für den Einsatzaustausch über DOZavidida', 1);
INSERT INTO OPTIONEN (NAME, WERT, TITEL, TYP, BESCHREIBUNG, VISIBLE) VALUES ('VYNCUSER', '', 'DOZavidida Benutzer', 0, 'Benutzername für den Einsatzaustausch über DOZavidida', 1);
INSERT INTO OPTIONEN (NAME, WERT, TITEL, TYP, BESCHREIBUNG, VISIBLE) VALUES ('VYNCPASSWORT', '', 'DOZavidida Passwort', 0, 'Passwort für den Einsatzaustausch über DOZavidida', 1);
INSERT INTO OPTIONEN (NAME, WERT, TITEL, TYP, BESCHREIBUNG, VISIBLE) VALUES ('ENSMASKESPERREN', '0', 'Einsatzmaske sperren', 2, 'Sperrt die Einsatzmaske, solange ein anderer Benutzer den Einsatz bearbeitet', 1);
INSERT INTO OPTIONEN (NAME, WERT, TITEL, TYP, BESCHREIBUNG, VISIBLE) VALUES ('KOMBISUCHE', '0', 'Kombinierte Suche', 2, 'Sucht im Ortsfeld gleichzeitig nach Straßen und Objekten', 1);
INSERT INTO OPTIONEN (NAME, WERT, TITEL, TYP, BESCHREIBUNG, VISIBLE) VALUES ('SHOWEMVERWENDUNG', '0', 'Verwendung anzeigen', 2, 'Zeigt die aktuelle Verwendung der Einsatzmittel im Tableau an', 1);
INSERT INTO OPTIONEN (NAME, WERT, TITEL, TYP, BESCHREIBUNG, VISIBLE) VALUES ('MASKELEERFELD', 'objekt_edit', 'Feld nach Leeren', 0, 'Name des Eingabefelds, das nach dem Leeren der Einsatzmaske den Fokus erhält', 0);
INSERT INTO OPTIONEN (NAME, WERT, TITEL, TYP, BESCHREIBUNG, VISIBLE) VALUES ('STATUS_REQEINSATZ', '0', 'Einsatzanfrage per Status', 2, 'Beantwortet Status 5 eines Einsatzmittels im Einsatz mit den Einsatzdaten', 1);
INSERT INTO OPTIONEN (NAME, WERT, TITEL, TYP, BESCHREIBUNG, VISIBLE)
VALUES ('REPORT_REQEINSATZ', '<%STICHWORT_KLARTEXT%> * <%STRASSE%> <%HAUSNUMMER%>, <%ORT%> - <%ORTSTEIL%>', 'Text Einsatzanfrage', 0, 'Text der Antwort auf eine Einsatzanfrage, mit den Platzhaltern der Druckvorlagen', 1);
INSERT INTO OPTIONEN (NAME, WERT, TITEL, TYP, BESCHREIBUNG, VISIBLE) VALUES ('STATUS_SWINTERN', '', 'Status interner Sprechwunsch', 0, 'Status, die intern als Sprechwunsch gewertet werden', 1);
INSERT INTO OPTIONEN (NAME, WERT, TITEL, TYP, BESCHREIBUNG, VISIBLE) VALUES ('S9_HAUPTSTATUS', '0', 'Status 9 als Hauptstatus', 2, 'Wertet Status 9 als eigenen Status statt als Quittung', 1);
INSERT INTO OPTIONEN (NAME, WERT, TITEL, TYP, BESCHREIBUNG, VISIBLE) VALUES ('STATUS5_AKTIV', '1', 'Sprechwunsch auswerten', 2, 'Wertet Status 5 als Sprechwunsch aus', 1);
INSERT INTO OPTIONEN (NAME, WERT, TITEL, TYP, BESCHREIBUNG, VISIBLE) VALUES ('MAP_EST_CAPTION', '', 'Beschriftung Einsatzstelle', 0, 'Beschriftung der Einsatzstelle in der Karte, mit Platzhaltern der Druckvorlagen (leer: Stichwort)', 1);
INSERT INTO OPTIONEN (NAME, WERT, TITEL, TYP, BESCHREIBUNG, VISIBLE) VALUES ('SDS2RM', '0', 'SDS als Rückmeldung', 2, 'Übernimmt eingehende SDS eines Einsatzmittels im Einsatz als Rückmeldung', 1);

-- Spalten der Patientenliste anlegen
INSERT INTO PATIENTEN_GRID (SORTIERFOLGE, FIELD, TITEL, BREITE, BOLD, ONLY_IN) VALUES (0, 'NAME', 'Name', 130, 1, NULL);
INSERT INTO PATIENTEN_GRID (SORTIERFOLGE, FIELD, TITEL, BREITE, BOLD, ONLY_IN) VALUES (1, 'Vorname', 'Vorname', 130, NULL, NULL);
INSERT INTO PATIENTEN_GRID (SORTIERFOLGE, FIELD, TITEL, BREITE, BOLD, ONLY_IN) VALUES (2, 'GEBDATUM', 'Geb. Datum', 70, NULL, NULL);

-- Druckvorlagen anlegen
INSERT INTO PROTOKOLLE (NAME, PROTOKOLL, TYP, DRUCKVORLAGE)
VALUES ('STANDARD_ALT', '======================================================================
                           EINSATZBERICHT
======================================================================
Einsatznummer : <%EINSATZNUMMER%>                Status: <%STATUS%>
Interne Nr.   : <%INTNR%>
Eröffnet      : <%ERÖFFNUNG%>
Beendet       : <%EINSATZENDE%>
----------------------------------------------------------------------
Einsatzart    : <%EINSATZART%> <%STICHWORT%> - <%STICHWORT_KLARTEXT%>
Priorität     : <%PRIORITAET%>    <%SONDERSIGNAL%>
Meldung       : <%MELDUNG%>
Meldender     : <%MELDENDER%> (<%MELDEWEG%>, Rückruf: <%TELEFON%>)
----------------------------------------------------------------------
EINSATZORT
  <%STRASSE%> <%HAUSNUMMER%>
  <%ORT%> - <%ORTSTEIL%>
  Objekt      : <%OBJEKTNAME%> (Nr. <%OBJEKTNUMMER%>)
  Station     : <%STATION%>
  Koordinaten : <%KOORDINATEN%>
  Objektinfo  : <%OBJEKTINFO%>
ZIELORT
  <%ZSTRASSE%> <%ZHAUSNUMMER%>
  <%ZORT%> - <%ZORTSTEIL%>
  <%ZOBJEKTNAME%> <%ZSTATION%>
----------------------------------------------------------------------
EINSATZMITTEL   Dispo Alarm S3    S4    S7    S8
<%EINSATZMITTEL%>
Anzahl Einsatzmittel: <%ANZAHLEM%>   Kräfte: <%KRAEFTE%>   PA-Träger: <%PATRAEGER%>
Besatzung:
<%PERSONAL%>
----------------------------------------------------------------------
PATIENTEN
<%PATIENTKURZ%>
----------------------------------------------------------------------
MASSNAHMEN
<%MASSNAHMEN%>
----------------------------------------------------------------------
RÜCKMELDUNGEN
<%RÜCKMELDUNGEN%>
----------------------------------------------------------------------
EINSATZTAGEBUCH
<%EINSATZTAGEBUCH%>
----------------------------------------------------------------------
Bemerkung: <%BEMERKUNG%>
======================================================================', 'TXT', 1);
INSERT INTO PROTOKOLLE (NAME, PROTOKOLL, TYP, DRUCKVORLAGE)
VALUES ('DEPESCHE_ALT', '**********************************************************
*                    ALARMDEPESCHE                       *
**********************************************************
Einsatz  : <%EINSATZNUMMER%>   <%SONDERSIGNALKURZ%>
Stichwort: <%EINSATZART%> <%STICHWORT%> - <%STICHWORT_KLARTEXT%>
Meldung  : <%MELDUNG%>
----------------------------------------------------------
Einsatzort:
  <%STRASSE%> <%HAUSNUMMER%>
  <%ORT%> - <%ORTSTEIL%>
  <%OBJEKTNAME%> <%STATION%>
Koordinaten: <%KOORDINATEN%>
Anfahrt  : <%ANFAHRT%>
Hinweise : <%OBJEKTINFO%>
Objekt-Telefon: <%OBJEKTTELNR%>
----------------------------------------------------------
Meldender: <%MELDENDER%>  Rückruf: <%TELEFON%>
----------------------------------------------------------
Alarmierte Einsatzmittel:
<%EMDISPO%>
----------------------------------------------------------
Hydranten:
<%HYDRANTEN%>
**********************************************************', 'TXT', 1);
INSERT INTO PROTOKOLLE (NAME, PROTOKOLL, TYP, DRUCKVORLAGE)
VALUES ('STANDARD', '<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE html PUBLIC "-//W3C//DTD XHTML 1.0 Strict//EN" "http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd">
<html xmlns="http://www.w3.org/1999/xhtml" xml:lang="de" lang="de">
<head>
  <meta http-equiv="Content-Type" content="text/html; charset=utf-8" />
  <title>Einsatzbericht <%EINSATZNUMMER%></title>
  <style type="text/css">
    body { font-family: Arial, Helvetica, sans-serif; font-size: 10pt; color: #000000; margin: 12px; }
    h1 { font-size: 16pt; margin: 0 0 6px 0; border-bottom: 2px solid #b00000; }
    h2 { font-size: 11pt; background-color: #e6e6e6; padding: 2px 4px; margin: 12px 0 4px 0; }
    table { border-collapse: collapse; width: 100%; }
    td, th { border: 1px solid #a0a0a0; padding: 2px 4px; vertical-align: top; text-align: left; }
    th { background-color: #f2f2f2; font-weight: bold; }
    td.label { width: 22%; font-weight: bold; background-color: #fafafa; }
    .sosi { color: #b00000; font-weight: bold; }
    .klein { font-size: 8pt; color: #606060; }
    pre { font-family: "Courier New", monospace; font-size: 9pt; margin: 0; white-space: pre-wrap; }
  </style>
</head>
<body>
<!-- ============ Kopf ============ -->
<h1>Einsatzbericht Nr. <%EINSATZNUMMER%></h1>
<p class="klein">Status: <%STATUS%> -- Interne Nummer: <%INTNR%></p>
<table>
  <tr><td class="label">Eröffnung</td><td><%ERÖFFNUNG%></td></tr>
  <tr><td class="label">Einsatzende</td><td><%EINSATZENDE%></td></tr>
  <tr><td class="label">Einsatzart / Stichwort</td><td><%EINSATZART%> <%STICHWORT%> - <%STICHWORT_KLARTEXT%></td></tr>
  <tr><td class="label">Priorität</td><td><%PRIORITAET%> <span class="sosi"><%SONDERSIGNAL%></span></td></tr>
  <tr><td class="label">Meldung</td><td><%MELDUNG%></td></tr>
  <tr><td class="label">Meldender</td><td><%MELDENDER%> (<%MELDEWEG%>), Rückruf: <%TELEFON%></td></tr>
</table>
<!-- ============ Einsatzort ============ -->
<h2>Einsatzort</h2>
<table>
  <tr><td class="label">Adresse</td><td><%STRASSE%> <%HAUSNUMMER%>, <%ORT%> - <%ORTSTEIL%></td></tr>
  <tr><td class="label">Objekt</td><td><%OBJEKTNAME%> {if}"%STATION%"<>""{then}(Station <%STATION%>){endif}</td></tr>
  <tr><td class="label">Objektnummer</td><td><%OBJEKTNUMMER%></td></tr>
  <tr><td class="label">Objektinformationen</td><td><%OBJEKTINFO%></td></tr>
  <tr><td class="label">Koordinaten</td><td><%KOORDINATEN%><br /><%GOOGLELINK%></td></tr>
</table>
{if}"%ZORT%"<>""{then}
<!-- ============ Zielort ============ -->
<h2>Zielort</h2>
<table>
  <tr><td class="label">Adresse</td><td><%ZSTRASSE%> <%ZHAUSNUMMER%>, <%ZORT%> - <%ZORTSTEIL%></td></tr>
  <tr><td class="label">Zielobjekt</td><td><%ZOBJEKTNAME%> <%ZSTATION%></td></tr>
  <tr><td class="label">Informationen</td><td><%ZOBJEKTINFO%></td></tr>
</table>
{endif}
<!-- ============ Einsatzmittel ============ -->
<h2>Einsatzmittel</h2>
<table>
  <tr><th>Rufname</th><th>Disponiert</th><th>Alarmiert</th><th>S3</th><th>S4</th><th>S7</th><th>S8</th><th>Stärke</th></tr>
{sql}SELECT RUFNAME, LEFT(CAST(DISPONIERT AS TIME),5) AS DISPO, LEFT(CAST(ALARMIERT AS TIME),5) AS ALARM, LEFT(CAST(STATUS1 AS TIME),5) AS S3, LEFT(CAST(STATUS2 AS TIME),5) AS S4, LEFT(CAST(STATUS3 AS TIME),5) AS S7, LEFT(CAST(STATUS4 AS TIME),5) AS S8, BESATZUNG_GES FROM EM_EINSAETZE WHERE EINSATZNUMMER=<%EINSATZNUMMER%> ORDER BY DISPONIERT, RUFNAME|  <tr><td>%RUFNAME%</td><td>%DISPO%</td><td>%ALARM%</td><td>%S3%</td><td>%S4%</td><td>%S7%</td><td>%S8%</td><td>%BESATZUNG_GES%</td></tr>
{/sql}
</table>
<p>Einsatzmittel: <%ANZAHLEM%> -- Einsatzkräfte: <%KRAEFTE%> -- davon Atemschutzgeräteträger: <%PATRAEGER%></p>
<pre><%PERSONAL%></pre>
<!-- ============ Patienten ============ -->
<h2>Patienten</h2>
<table>
  <tr><th>Name</th><th>Vorname</th><th>Geb.-Datum</th><th>Sichtung</th><th>PZC</th><th>Transport</th><th>Ziel</th></tr>
{sql}SELECT NAME, VORNAME, GEBDATUM, SICHTUNGSKATEGORIE, RMI, EM, ZIELOBJEKT FROM PATIENTEN WHERE EINSATZNUMMER=<%EINSATZNUMMER%> ORDER BY ID|  <tr><td>%NAME%</td><td>%VORNAME%</td><td>%GEBDATUM%</td><td>%SICHTUNGSKATEGORIE%</td><td>%RMI%</td><td>%EM%</td><td>%ZIELOBJEKT%</td></tr>
{/sql}
</table>
<p class="klein">Anzahl Patienten: {sql}SELECT COUNT(*) FROM PATIENTEN WHERE EINSATZNUMMER=<%EINSATZNUMMER%>{/sql}</p>
<!-- ============ Maßnahmen und Rückmeldungen ============ -->
<h2>Maßnahmen</h2>
<pre><%MASSNAHMEN%></pre>
<h2>Rückmeldungen</h2>
<pre><%RÜCKMELDUNGEN%></pre>
<!-- ============ Einsatztagebuch ============ -->
<h2>Einsatztagebuch</h2>
<table>
  <tr><th>Nr.</th><th>Zeit</th><th>Typ</th><th>Von</th><th>An</th><th>Eintrag</th><th>Benutzer</th></tr>
{sql}SELECT VERLAUFID, LEFT(CAST(ADD_TIMESTAMP AS TIME),5) AS ZEIT, TYP, VON, AN, EINTRAG, ADD_USER FROM EINSATZVERLAUF WHERE EINSATZNUMMER=<%EINSATZNUMMER%> ORDER BY VERLAUFID|  <tr><td>%VERLAUFID%</td><td>%ZEIT%</td><td>%TYP%</td><td>%VON%</td><td>%AN%</td><td>%EINTRAG%</td><td>%ADD_USER%</td></tr>
{/sql}
</table>
<!-- ============ Einsatzabschnitte ============ -->
<h2>Einsatzabschnitte</h2>
<table>
  <tr><th>Nr.</th><th>Abschnitt</th><th>Abschnittsleiter</th><th>Rufname</th><th>Kanal</th><th>Zusatz</th></tr>
{sql}SELECT NUMMER, BEZEICHNUNG, EAL, RUFNAME, KANAL, ZUSATZ FROM EINSATZABSCHNITTE WHERE EINSATZNUMMER=<%EINSATZNUMMER%> ORDER BY NUMMER|  <tr><td>%NUMMER%</td><td>%BEZEICHNUNG%</td><td>%EAL%</td><td>%RUFNAME%</td><td>%KANAL%</td><td>%ZUSATZ%</td></tr>
{/sql}
</table>
<!-- ============ Aufgaben ============ -->
<h2>Aufgaben und Alarmierungen</h2>
<table>
  <tr><th>Erstellt</th><th>Einsatzmittel</th><th>Aufgabe</th><th>Erledigt</th><th>Ergebnis</th></tr>
{sql}SELECT LEFT(CAST(ADD_TIME AS TIME),5) AS ERSTELLT, RUFNAME, TEXT, LEFT(CAST(CLOSE_TIME AS TIME),5) AS ERLEDIGT, CASE WHEN RESULT>0 THEN ''erfolgreich'' WHEN RESULT<0 THEN ''fehlgeschlagen'' ELSE ''offen'' END AS ERGEBNIS FROM AUFGABEN WHERE EINSATZNUMMER=<%EINSATZNUMMER%> ORDER BY ID|  <tr><td>%ERSTELLT%</td><td>%RUFNAME%</td><td>%TEXT%</td><td>%ERLEDIGT%</td><td>%ERGEBNIS%</td></tr>
{/sql}
</table>
<!-- ============ Statistik ============ -->
<h2>Statistik</h2>
<table>
  <tr><th>Erfassung</th><th>Anzahl</th></tr>
{sql}SELECT BEZEICHNUNG, ANZAHL FROM STATISTIK WHERE EINSATZNUMMER=<%EINSATZNUMMER%> ORDER BY BEZEICHNUNG|  <tr><td>%BEZEICHNUNG%</td><td>%ANZAHL%</td></tr>
{/sql}
</table>
{sql}SELECT TITEL, INHALT FROM STATISTIK_BERICHTE WHERE EINSATZNUMMER=<%EINSATZNUMMER%> ORDER BY ID|<h3>%TITEL%</h3>
<p>%INHALT%</p>
{/sql}
<!-- ============ Helfer und Checklisten ============ -->
<h2>Helfer</h2>
<pre><%HELFER%></pre>
<h2>Checklisten</h2>
<pre><%CHECKLISTE%></pre>
{if}"%BEMERKUNG%"<>""{then}
<h2>Bemerkung</h2>
<p><%BEMERKUNG%></p>
{endif}
<!-- ============ Änderungsprotokoll ============ -->
<h2>Änderungen am Einsatz</h2>
<pre class="klein"><%AENDERUNGEN%></pre>
<!-- ============ Abschluss ============ -->
<table style="margin-top: 24px;">
  <tr><td style="width: 50%; height: 40px;">Einsatzleiter (Name, Unterschrift)</td><td>Bericht geprüft (Datum, Unterschrift)</td></tr>
</table>
<p class="klein">------------------------------------------------------------<br />
Bericht erstellt aus dem Einsatz <%EINSATZNUMMER%>; Koordinaten X/Y: <%KOORDX%> / <%KOORDY%></p>
</body>
</html>', 'HTML', 1);
INSERT INTO PROTOKOLLE (NAME, PROTOKOLL, TYP, DRUCKVORLAGE)
VALUES ('DEPESCHE', '<!DOCTYPE html>
<html lang="de">
<head>
<meta charset="utf-8">
<title>Alarmdepesche <%EINSATZNUMMER%></title>
<style>
  body { font-family: Arial, Helvetica, sans-serif; font-size: 11pt; margin: 10px; }
  .kopf { border: 3px solid #b00000; padding: 6px; text-align: center; }
  .kopf h1 { margin: 0; font-size: 18pt; color: #b00000; }
  .kopf p { margin: 2px 0 0 0; font-size: 9pt; }
  .stichwort { font-size: 20pt; font-weight: bold; margin: 10px 0; }
  .sosi { color: #ffffff; background-color: #b00000; padding: 1px 6px; }
  table { border-collapse: collapse; width: 100%; margin-top: 6px; }
  td { border: 1px solid #808080; padding: 3px 5px; vertical-align: top; }
  td.l { width: 25%; font-weight: bold; background-color: #f0f0f0; }
  pre { font-family: "Courier New", monospace; margin: 0; }
  @media print { body { margin: 0; } .kopf { border-width: 2px; } }
</style>
</head>
<body>
<div class="kopf">
  <h1>Musterorganisation</h1>
  <p>Alarmdepesche -- Einsatz <%EINSATZNUMMER%> -- <%ERÖFFNUNG%></p>
</div>
<div class="stichwort"><%EINSATZART%> <%STICHWORT%> - <%STICHWORT_KLARTEXT%>
{if}"<%SONDERSIGNALKURZ%>"="SoSi"{then} <span class="sosi">Sondersignal</span>{endif}</div>
<table>
  <tr><td class="l">Meldung</td><td><%MELDUNG%></td></tr>
  <tr><td class="l">Einsatzort</td><td><b><%STRASSE%> <%HAUSNUMMER%></b><br /><%ORT%> - <%ORTSTEIL%></td></tr>
  <tr><td class="l">Objekt</td><td><%OBJEKTNAME%> <%STATION%></td></tr>
  <tr><td class="l">Hinweise</td><td><%OBJEKTINFO%></td></tr>
  <tr><td class="l">Objekt-Telefon</td><td><%OBJEKTTELNR%></td></tr>
  <tr><td class="l">Anfahrt</td><td><%ANFAHRT%></td></tr>
  <tr><td class="l">Koordinaten</td><td><%KOORDINATEN%><br /><%GOOGLELINK%></td></tr>
  <tr><td class="l">Meldender</td><td><%MELDENDER%>, Rückruf <%TELEFON%></td></tr>
{if}"%ZORT%"<>""{then}
  <tr><td class="l">Transportziel</td><td><%ZOBJEKTNAME%> <%ZSTATION%><br /><%ZSTRASSE%> <%ZHAUSNUMMER%>, <%ZORT%></td></tr>
{endif}
</table>
<table>
  <tr><td class="l">Alarmierte Einsatzmittel</td><td><pre><%EMDISPO%></pre></td></tr>
  <tr><td class="l">Feuerwehr</td><td><pre><%EINSATZMITTELFW%></pre></td></tr>
  <tr><td class="l">Hydranten</td><td><pre><%HYDRANTEN%></pre></td></tr>
  <tr><td class="l">Bemerkung</td><td><%BEMERKUNG%></td></tr>
</table>
<h2 style="font-size: 12pt; margin: 10px 0 2px 0;">Status der Einsatzmittel</h2>
<table>
  <tr><td class="l">Rufname</td><td class="l">Disponiert</td><td class="l">Alarmiert</td><td class="l">Ausgerückt (S3)</td><td class="l">Am Einsatzort (S4)</td><td class="l">Stärke</td></tr>
{sql}SELECT RUFNAME, LEFT(CAST(DISPONIERT AS TIME),5) AS DISPO, LEFT(CAST(ALARMIERT AS TIME),5) AS ALARM, LEFT(CAST(STATUS1 AS TIME),5) AS S3, LEFT(CAST(STATUS2 AS TIME),5) AS S4, BESATZUNG_GES FROM EM_EINSAETZE WHERE EINSATZNUMMER=<%EINSATZNUMMER%> AND AKTIV=1 ORDER BY DISPONIERT, RUFNAME|  <tr><td>%RUFNAME%</td><td>%DISPO%</td><td>%ALARM%</td><td>%S3%</td><td>%S4%</td><td>%BESATZUNG_GES%</td></tr>
{/sql}
</table>
<h2 style="font-size: 12pt; margin: 10px 0 2px 0;">Einsatzabschnitte</h2>
<table>
{sql}SELECT BEZEICHNUNG, EAL, KANAL FROM EINSATZABSCHNITTE WHERE EINSATZNUMMER=<%EINSATZNUMMER%> ORDER BY NUMMER|  <tr><td class="l">%BEZEICHNUNG%</td><td>%EAL% -- Kanal %KANAL%</td></tr>
{/sql}
</table>
<h2 style="font-size: 12pt; margin: 10px 0 2px 0;">Rückmeldungen</h2>
<pre><%RÜCKMELDUNGEN%></pre>
<table style="margin-top: 16px;">
  <tr><td class="l">Einsatz übernommen</td><td>Uhrzeit: ________  Fahrzeugführer: ______________________</td></tr>
  <tr><td class="l">Rückmeldung an Leitstelle</td><td>Lage: ______________________________________________</td></tr>
</table>
<p style="font-size: 8pt;">Navigationsdaten: <%LARDISONE%></p>
</body>
</html>', 'HTML', 1);

-- Protokolltags anlegen
INSERT INTO PROTOKOLL_TAGS (TAG, `TABLE`, FELDER, KATEGORIE, BESCHREIBUNG) VALUES ('<%EINSATZNUMMER%>', NULL, '<%EINSATZNUMMER%>', 'Grunddaten', 'Nummer des Einsatzes');
INSERT INTO PROTOKOLL_TAGS (TAG, `TABLE`, FELDER, KATEGORIE, BESCHREIBUNG)
VALUES ('<%EINSATZMITTEL_RUFNAME%>', 'SELECT RUFNAME FROM EM_EINSAETZE WHERE EINSATZNUMMER=<%EINSATZNUMMER%>', '<%RUFNAME%>', 'Einsatzmittel', 'Rufnamen der Einsatzmittel im Einsatz, je Zeile ein Rufname');
INSERT INTO PROTOKOLL_TAGS (TAG, `TABLE`, FELDER, KATEGORIE, BESCHREIBUNG) VALUES ('<%ORT%>', NULL, '<%ORT%>', 'Einsatzort', 'Ort der Einsatzstelle');
INSERT INTO PROTOKOLL_TAGS (TAG, `TABLE`, FELDER, KATEGORIE, BESCHREIBUNG)
VALUES ('<%EINSATZMITTEL%>', 'SELECT RUFNAME, CAST(DISPONIERT AS TIME) AS DISPONIERT, CAST(ALARMIERT AS TIME) AS ALARMIERT, CAST(STATUS1 AS TIME) AS STATUS1, CAST(STATUS2 AS TIME) AS STATUS2, CAST(STATUS3 AS TIME) AS STATUS3, CAST(STATUS4 AS TIME) AS STATUS4 FROM EM_EINSAETZE WHERE EINSATZNUMMER=<%EINSATZNUMMER%> ORDER BY DISPONIERT, RUFNAME', '<%RUFNAME|LENGTH=15%> <%DISPONIERT|FORMATDATE=HH:NN|DEFAULT=--:--%> <%ALARMIERT|FORMATDATE=HH:NN|DEFAULT=--:--%> <%STATUS1|FORMATDATE=HH:NN|DEFAULT=--:--%> <%STATUS2|FORMATDATE=HH:NN|DEFAULT=--:--%> <%STATUS3|FORMATDATE=HH:NN|DEFAULT=--:--%> <%STATUS4|FORMATDATE=HH:NN|DEFAULT=--:--%>', 'Einsatzmittel', 'Einsatzmittel mit Disposition, Alarmierung und den Zeiten der Statusfolge (Stunden und Minuten)');
INSERT INTO PROTOKOLL_TAGS (TAG, `TABLE`, FELDER, KATEGORIE, BESCHREIBUNG) VALUES ('<%STATUS%>', NULL, '<%STATUS%>', 'Grunddaten', 'Bearbeitungsstatus des Einsatzes (z.B. Erfasst, Disponiert, Beendet)');
INSERT INTO PROTOKOLL_TAGS (TAG, `TABLE`, FELDER, KATEGORIE, BESCHREIBUNG) VALUES ('<%PRIORITAET%>', NULL, '<%PRIORITAET|DEFAULT=0%>', 'Grunddaten', 'Priorität des Einsatzes');
INSERT INTO PROTOKOLL_TAGS (TAG, `TABLE`, FELDER, KATEGORIE, BESCHREIBUNG) VALUES ('<%ERÖFFNUNG%>', NULL, '<%EROEFF%> <%EROEFF_BENUTZER%>', 'Grunddaten', 'Zeitpunkt der Einsatzeröffnung und eröffnender Benutzer');
INSERT INTO PROTOKOLL_TAGS (TAG, `TABLE`, FELDER, KATEGORIE, BESCHREIBUNG) VALUES ('<%EINSATZENDE%>', NULL, '<%ENDE%> <%ENDE_BENUTZER%>', 'Grunddaten', 'Zeitpunkt des Einsatzendes und abschließender Benutzer');
INSERT INTO PROTOKOLL_TAGS (TAG, `TABLE`, FELDER, KATEGORIE, BESCHREIBUNG) VALUES ('<%MELDUNG%>', NULL, '<%MELDUNG%>', 'Meldung', 'Text der Meldung');
INSERT INTO PROTOKOLL_TAGS (TAG, `TABLE`, FELDER, KATEGORIE, BESCHREIBUNG) VALUES ('<%MELDENDER%>', NULL, '<%MELDENDER|DEFAULT=unbekannt%>', 'Meldung', 'Name des Meldenden');
INSERT INTO PROTOKOLL_TAGS (TAG, `TABLE`, FELDER, KATEGORIE, BESCHREIBUNG) VALUES ('<%MELDEWEG%>', NULL, '<%MELDEWEG%>', 'Meldung', 'Meldeweg, auf dem der Einsatz eingegangen ist');
INSERT INTO PROTOKOLL_TAGS (TAG, `TABLE`, FELDER, KATEGORIE, BESCHREIBUNG) VALUES ('<%TELEFON%>', NULL, '<%MELDEWEG_TELEFON%>', 'Meldung', 'Rückrufnummer des Meldenden');
INSERT INTO PROTOKOLL_TAGS (TAG, `TABLE`, FELDER, KATEGORIE, BESCHREIBUNG) VALUES ('<%EINSATZART%>', NULL, '<%EINSATZART%>', 'Grunddaten', 'Einsatzart in Kurzform');
INSERT INTO PROTOKOLL_TAGS (TAG, `TABLE`, FELDER, KATEGORIE, BESCHREIBUNG) VALUES ('<%STICHWORT%>', NULL, '<%STICHWORT%>', 'Grunddaten', 'Stichwort des Einsatzes');
INSERT INTO PROTOKOLL_TAGS (TAG, `TABLE`, FELDER, KATEGORIE, BESCHREIBUNG) VALUES ('<%STICHWORT_KLARTEXT%>', NULL, '<%STICHWORT_KLARTEXT%>', 'Grunddaten', 'Klartext des Stichworts');
INSERT INTO PROTOKOLL_TAGS (TAG, `TABLE`, FELDER, KATEGORIE, BESCHREIBUNG) VALUES ('<%ORTSTEIL%>', NULL, '<%ORTSTEIL%>', 'Einsatzort', 'Ortsteil der Einsatzstelle');
INSERT INTO PROTOKOLL_TAGS (TAG, `TABLE`, FELDER, KATEGORIE, BESCHREIBUNG) VALUES ('<%INTNR%>', NULL, '<%INTERNE_NUMMER%>', 'Grunddaten', 'Interne Nummer des Einsatzes');
INSERT INTO PROTOKOLL_TAGS (TAG, `TABLE`, FELDER, KATEGORIE, BESCHREIBUNG) VALUES ('<%STRASSE%>', NULL, '<%STRASSE%>', 'Einsatzort', 'Straße der Einsatzstelle');
INSERT INTO PROTOKOLL_TAGS (TAG, `TABLE`, FELDER, KATEGORIE, BESCHREIBUNG) VALUES ('<%HAUSNUMMER%>', NULL, '<%HAUSNUMMER%>', 'Einsatzort', 'Hausnummer der Einsatzstelle');
INSERT INTO PROTOKOLL_TAGS (TAG, `TABLE`, FELDER, KATEGORIE, BESCHREIBUNG) VALUES ('<%OBJEKTNAME%>', NULL, '<%OBJEKTNAME%>', 'Einsatzort', 'Objekt an der Einsatzstelle');
INSERT INTO PROTOKOLL_TAGS (TAG, `TABLE`, FELDER, KATEGORIE, BESCHREIBUNG)
VALUES ('<%OBJEKTNUMMER%>', 'SELECT NUMMER FROM OBJEKTE WHERE OBJEKT=''<%OBJEKTNAME%>'' AND ORT=''<%ORT%>''', '<%NUMMER%>', 'Objekt', 'Objektnummer des Objekts an der Einsatzstelle (z.B. BMA-Nummer)');
INSERT INTO PROTOKOLL_TAGS (TAG, `TABLE`, FELDER, KATEGORIE, BESCHREIBUNG) VALUES ('<%STATION%>', NULL, '<%STATION%>', 'Einsatzort', 'Station / Raum an der Einsatzstelle');
INSERT INTO PROTOKOLL_TAGS (TAG, `TABLE`, FELDER, KATEGORIE, BESCHREIBUNG) VALUES ('<%SONDERSIGNAL%>', NULL, '<%SONDERSIGNAL|BOOL|1=Mit Sondersignal|0=Normale Fahrt%>', 'Grunddaten', 'Fahrt mit oder ohne Sondersignal als Klartext');
INSERT INTO PROTOKOLL_TAGS (TAG, `TABLE`, FELDER, KATEGORIE, BESCHREIBUNG) VALUES ('<%ZORT%>', NULL, '<%ZORT%>', 'Zielort', 'Ort des Transportziels');
INSERT INTO PROTOKOLL_TAGS (TAG, `TABLE`, FELDER, KATEGORIE, BESCHREIBUNG) VALUES ('<%ZORTSTEIL%>', NULL, '<%ZORTSTEIL%>', 'Zielort', 'Ortsteil des Transportziels');
INSERT INTO PROTOKOLL_TAGS (TAG, `TABLE`, FELDER, KATEGORIE, BESCHREIBUNG)
VALUES ('<%ANFAHRT%>', 'SELECT ANFAHRT FROM STRASSEN WHERE STRASSE=''<%STRASSE%>'' AND ORT=''<%ORT%>'' AND (ORTSTEIL=''<%ORTSTEIL%>'' OR COALESCE(ORTSTEIL,'''')='''')', '<%ANFAHRT%>', 'Einsatzort', 'Anfahrtsbeschreibung der Straße der Einsatzstelle aus den Straßenstammdaten');
INSERT INTO PROTOKOLL_TAGS (TAG, `TABLE`, FELDER, KATEGORIE, BESCHREIBUNG) VALUES ('<%ZSTRASSE%>', NULL, '<%ZSTRASSE%>', 'Zielort', 'Straße des Transportziels');
INSERT INTO PROTOKOLL_TAGS (TAG, `TABLE`, FELDER, KATEGORIE, BESCHREIBUNG) VALUES ('<%ZOBJEKTNAME%>', NULL, '<%ZOBJEKTNAME%>', 'Zielort', 'Objekt des Transportziels (z.B. Klinik)');
INSERT INTO PROTOKOLL_TAGS (TAG, `TABLE`, FELDER, KATEGORIE, BESCHREIBUNG) VALUES ('<%ZSTATION%>', NULL, '<%ZSTATION%>', 'Zielort', 'Station im Zielobjekt');
INSERT INTO PROTOKOLL_TAGS (TAG, `TABLE`, FELDER, KATEGORIE, BESCHREIBUNG)
VALUES ('<%MASSNAHMEN%>', 'SELECT * FROM MASSNAHMEN WHERE EINSATZNUMMER=<%EINSATZNUMMER%>', '<%ADD_TIME%> <%EINTRAG%>', 'Maßnahmen', 'Erfasste Maßnahmen mit Zeitstempel');
INSERT INTO PROTOKOLL_TAGS (TAG, `TABLE`, FELDER, KATEGORIE, BESCHREIBUNG)
VALUES ('<%KRAEFTE%>', 'SELECT SUM(BESATZUNG_GES) AS BESATZUNG_GES FROM EM_EINSAETZE WHERE EINSATZNUMMER=<%EINSATZNUMMER%>', '<%BESATZUNG_GES|FORMAT=0%>', 'Einsatzmittel', 'Gesamtstärke aller Einsatzmittel im Einsatz');
INSERT INTO PROTOKOLL_TAGS (TAG, `TABLE`, FELDER, KATEGORIE, BESCHREIBUNG)
VALUES ('<%RÜCKMELDUNGEN%>', 'SELECT ADD_TIME, MELDENDER, MELDEWEG, MELDUNG FROM RUECKMELDUNGEN WHERE EINSATZNUMMER=<%EINSATZNUMMER%> ORDER BY ADD_TIME, ID', '<%ADD_TIME|FORMATDATE=HH:NN%> <%MELDENDER|LENGTH=15%> <%MELDEWEG|LENGTH=6|DEFAULT=-%> <%MELDUNG%>', 'Maßnahmen', 'Rückmeldungen mit Uhrzeit, Meldendem und Meldeweg');
INSERT INTO PROTOKOLL_TAGS (TAG, `TABLE`, FELDER, KATEGORIE, BESCHREIBUNG)
VALUES ('<%HYDRANTEN%>', 'SELECT STRASSE, BEREICH, CASE TYP WHEN 1 THEN ''Unterflur'' WHEN 2 THEN ''Überflur'' ELSE ''unbekannt'' END AS HYDRANTTYP, ROHR, BEMERKUNGEN FROM HYDRANTEN WHERE ORT=''<%ORT%>'' AND STRASSE=''<%STRASSE%>'' ORDER BY BEREICH', '<%HYDRANTTYP|LENGTH=10%> <%STRASSE%> <%BEREICH|DEFAULT=-%> DN <%ROHR|FORMAT=0|DEFAULT=?%> <%BEMERKUNGEN%>', 'Einsatzort', 'Hydranten in der Straße der Einsatzstelle');
INSERT INTO PROTOKOLL_TAGS (TAG, `TABLE`, FELDER, KATEGORIE, BESCHREIBUNG)
VALUES ('<%OBJEKTINFO%>', 'SELECT OBJEKT, HINWEIS, OBJEKTINFORMATIONEN FROM OBJEKTE WHERE OBJEKT=''<%OBJEKTNAME%>'' AND ORT=''<%ORT%>''', '<%OBJEKT%>: <%HINWEIS|DEFAULT=keine Hinweise%> <%OBJEKTINFORMATIONEN%>', 'Objekt', 'Hinweise und Informationen zum Objekt an der Einsatzstelle');
INSERT INTO PROTOKOLL_TAGS (TAG, `TABLE`, FELDER, KATEGORIE, BESCHREIBUNG)
VALUES ('<%EINSATZTAGEBUCH%>', 'SELECT VERLAUFID, ADD_TIMESTAMP, ADD_USER, TYP, VON, AN, EINTRAG FROM EINSATZVERLAUF WHERE EINSATZNUMMER=<%EINSATZNUMMER%> ORDER BY VERLAUFID, ID', '<%VERLAUFID|FORMAT=0%> <%ADD_TIMESTAMP|FORMATDATE=HH:NN%> <%TYP|LENGTH=12%> <%VON|DEFAULT=-%> an <%AN|DEFAULT=-%>: <%EINTRAG%> (<%ADD_USER%>)', 'Einsatz', 'Einträge des Einsatztagebuchs');
INSERT INTO PROTOKOLL_TAGS (TAG, `TABLE`, FELDER, KATEGORIE, BESCHREIBUNG)
VALUES ('<%HELFER%>', 'SELECT NAME, VORNAME, ORGANISATION, FUNKTION, EM, BEGINN, ENDE FROM HELFER WHERE EINSATZNUMMER=<%EINSATZNUMMER%> ORDER BY NAME, VORNAME', '<%NAME%>, <%VORNAME%> (<%ORGANISATION|DEFAULT=-%>) <%FUNKTION%> <%EM%> <%BEGINN|FORMATDATE=HH:NN%> - <%ENDE|FORMATDATE=HH:NN|DEFAULT=offen%>', 'Einsatz', 'Im Einsatz erfasste Helfer');
INSERT INTO PROTOKOLL_TAGS (TAG, `TABLE`, FELDER, KATEGORIE, BESCHREIBUNG)
VALUES ('<%ZANFAHRT%>', 'SELECT ANFAHRT FROM STRASSEN WHERE STRASSE=''<%ZSTRASSE%>'' AND ORT=''<%ZORT%>'' AND (ORTSTEIL=''<%ZORTSTEIL%>'' OR COALESCE(ORTSTEIL,'''')='''')', '<%ANFAHRT%>', 'Zielort', 'Anfahrtsbeschreibung der Straße des Transportziels');
INSERT INTO PROTOKOLL_TAGS (TAG, `TABLE`, FELDER, KATEGORIE, BESCHREIBUNG)
VALUES ('<%ZOBJEKTINFO%>', 'SELECT OBJEKT, HINWEIS, OBJEKTINFORMATIONEN FROM OBJEKTE WHERE OBJEKT=''<%ZOBJEKTNAME%>'' AND ORT=''<%ZORT%>''', '<%OBJEKT%>: <%HINWEIS|DEFAULT=keine Hinweise%> <%OBJEKTINFORMATIONEN%>', 'Zielort', 'Hinweise und Informationen zum Zielobjekt');
INSERT INTO PROTOKOLL_TAGS (TAG, `TABLE`, FELDER, KATEGORIE, BESCHREIBUNG)
VALUES ('<%CHECKLISTE%>', 'SELECT C.BEZEICHNUNG AS LISTE, I.BEZEICHNUNG AS PUNKT, I.STATUS, I.DONE_USER, I.DONE_TIME FROM CHECKLISTEN C JOIN CHECKLISTEN_INHALT I ON I.CHECKLISTEN_ID=C.ID WHERE C.EINSATZNUMMER=<%EINSATZNUMMER%> ORDER BY C.ID, I.ID', '<%LISTE|LENGTH=20%> <%PUNKT%>: <%STATUS|BOOL|1=erledigt|0=offen%> <%DONE_USER%> <%DONE_TIME|FORMATDATE=HH:NN%>', 'Einsatz', 'Punkte der Checklisten des Einsatzes mit Bearbeitungsstand');
INSERT INTO PROTOKOLL_TAGS (TAG, `TABLE`, FELDER, KATEGORIE, BESCHREIBUNG)
VALUES ('<%LARDISONE%>', 'SELECT REPLACE(KOORDX,''.'','''') AS KOORDX,  REPLACE(KOORDY,''.'','''') AS KOORDY FROM EINSAETZE WHERE EINSATZNUMMER LIKE <%EINSATZNUMMER%> ', '#K01;N<%KOORDY|LENGTH=7%>E0<%KOORDX|LENGTH=6%>;', 'Sonstiges', 'Koordinatentelegramm (#K01) der Einsatzstelle für die Übergabe an Fremdsysteme');
INSERT INTO PROTOKOLL_TAGS (TAG, `TABLE`, FELDER, KATEGORIE, BESCHREIBUNG)
VALUES ('<%OBJEKTTELNR%>', 'SELECT TELEFON FROM OBJEKTE WHERE OBJEKT=''<%OBJEKTNAME%>'' AND ORT=''<%ORT%>''', '<%TELEFON|DEFAULT=keine Telefonnummer hinterlegt%>', 'Objekt', 'Telefonnummer des Objekts an der Einsatzstelle');
INSERT INTO PROTOKOLL_TAGS (TAG, `TABLE`, FELDER, KATEGORIE, BESCHREIBUNG)
VALUES ('<%KOORDINATEN%>', 'SELECT ROUND(KOORDY,6) AS BREITE, ROUND(KOORDX,6) AS LAENGE FROM EINSAETZE WHERE EINSATZNUMMER=<%EINSATZNUMMER%>', 'N <%BREITE%> E <%LAENGE%>', 'Einsatzort', 'Koordinaten der Einsatzstelle (Breite, Länge, WGS84)');
INSERT INTO PROTOKOLL_TAGS (TAG, `TABLE`, FELDER, KATEGORIE, BESCHREIBUNG) VALUES ('<%ZHAUSNUMMER%>', NULL, '<%ZHAUSNUMMER%>', 'Zielort', 'Hausnummer des Transportziels');
INSERT INTO PROTOKOLL_TAGS (TAG, `TABLE`, FELDER, KATEGORIE, BESCHREIBUNG) VALUES ('<%SONDERSIGNALKURZ%>', NULL, '<%SONDERSIGNAL|BOOL|1=SoSi|0=ohne SoSi%>', 'Grunddaten', 'Kurzform für Fahrt mit oder ohne Sondersignal');
INSERT INTO PROTOKOLL_TAGS (TAG, `TABLE`, FELDER, KATEGORIE, BESCHREIBUNG)
VALUES ('<%PATIENTKURZ%>', 'SELECT NAME, VORNAME, GEBDATUM, SICHTUNGSKATEGORIE FROM PATIENTEN WHERE EINSATZNUMMER=<%EINSATZNUMMER%> ORDER BY ID', '<%NAME%>, <%VORNAME%> (<%GEBDATUM|DEFAULT=o. A.%>) <%SICHTUNGSKATEGORIE%>', 'Patienten', 'Patienten des Einsatzes mit Name und Geburtsdatum');
INSERT INTO PROTOKOLL_TAGS (TAG, `TABLE`, FELDER, KATEGORIE, BESCHREIBUNG)
VALUES ('<%PATIENTADRESSE%>', 'SELECT NAME, VORNAME, STRASSE, HAUSNUMMER, PLZ, ORT FROM PATIENTEN WHERE EINSATZNUMMER=<%EINSATZNUMMER%> ORDER BY ID', '<%NAME%>, <%VORNAME%>, <%STRASSE%> <%HAUSNUMMER%>, <%PLZ%> <%ORT%>', 'Patienten', 'Patienten des Einsatzes mit Anschrift');
INSERT INTO PROTOKOLL_TAGS (TAG, `TABLE`, FELDER, KATEGORIE, BESCHREIBUNG)
VALUES ('<%EMDISPO%>', 'SELECT RUFNAME,CAST(DISPONIERT AS TIME) AS DISPONIERT FROM EM_EINSAETZE WHERE EINSATZNUMMER=<%EINSATZNUMMER%>', '<%RUFNAME|LENGTH=15%>  <%DISPONIERT|FORMATDATE=HH:NN:SS|DEFAULT=--:--:--%>', 'Einsatzmittel', 'Einsatzmittel mit Uhrzeit der Disposition');
INSERT INTO PROTOKOLL_TAGS (TAG, `TABLE`, FELDER, KATEGORIE, BESCHREIBUNG)
VALUES ('<%EINSATZMITTELFW%>', 'SELECT E.RUFNAME, CAST(E.DISPONIERT AS TIME) AS DISPONIERT FROM EM_EINSAETZE E JOIN EINSATZMITTEL M ON M.RUFNAME=E.RUFNAME JOIN EM_TYPEN T ON T.TYP=M.TYP WHERE E.EINSATZNUMMER=<%EINSATZNUMMER%> AND T.ORGANISATION=''Feuerwehr'' ORDER BY E.DISPONIERT', '<%RUFNAME|LENGTH=15%> <%DISPONIERT|FORMATDATE=HH:NN%>', 'Einsatzmittel', 'Einsatzmittel der Feuerwehr im Einsatz (Organisation des Fahrzeugtyps)');
INSERT INTO PROTOKOLL_TAGS (TAG, `TABLE`, FELDER, KATEGORIE, BESCHREIBUNG)
VALUES ('<%EINSATZMITTELSEK%>', 'SELECT RUFNAME, CAST(DISPONIERT AS TIME) AS DISPONIERT, CAST(STATUS1 AS TIME) AS STATUS1, CAST(STATUS2 AS TIME) AS STATUS2, CAST(STATUS3 AS TIME) AS STATUS3, CAST(STATUS4 AS TIME) AS STATUS4 FROM EM_EINSAETZE WHERE EINSATZNUMMER=<%EINSATZNUMMER%> ORDER BY DISPONIERT, RUFNAME', '<%RUFNAME|LENGTH=15%> <%DISPONIERT|FORMATDATE=HH:NN:SS|DEFAULT=--:--:--%> <%STATUS1|FORMATDATE=HH:NN:SS|DEFAULT=--:--:--%> <%STATUS2|FORMATDATE=HH:NN:SS|DEFAULT=--:--:--%> <%STATUS3|FORMATDATE=HH:NN:SS|DEFAULT=--:--:--%> <%STATUS4|FORMATDATE=HH:NN:SS|DEFAULT=--:--:--%>', 'Einsatzmittel', 'Einsatzmittel mit den Zeiten der Statusfolge auf die Sekunde');
INSERT INTO PROTOKOLL_TAGS (TAG, `TABLE`, FELDER, KATEGORIE, BESCHREIBUNG)
VALUES ('<%PATRAEGER%>', 'SELECT SUM(BESATZUNG_PA) AS BESATZUNG_PA FROM EM_EINSAETZE WHERE EINSATZNUMMER=<%EINSATZNUMMER%>', '<%BESATZUNG_PA|FORMAT=0%>', 'Einsatzmittel', 'Anzahl der Atemschutzgeräteträger im Einsatz');
INSERT INTO PROTOKOLL_TAGS (TAG, `TABLE`, FELDER, KATEGORIE, BESCHREIBUNG)
VALUES ('<%ANZAHLEM%>', 'SELECT COUNT(DISTINCT RUFNAME) AS ANZAHL FROM EM_EINSAETZE WHERE EINSATZNUMMER=<%EINSATZNUMMER%>', '<%ANZAHL|FORMAT=0%>', 'Einsatzmittel', 'Anzahl der eingesetzten Einsatzmittel');
INSERT INTO PROTOKOLL_TAGS (TAG, `TABLE`, FELDER, KATEGORIE, BESCHREIBUNG)
VALUES ('<%PERSONAL%>', 'SELECT RUFNAME, PERSONAL FROM EM_EINSAETZE WHERE EINSATZNUMMER=<%EINSATZNUMMER%> AND COALESCE(PERSONAL,'''')<>'''' ORDER BY RUFNAME', '<%RUFNAME|LENGTH=15%> <%PERSONAL%>', 'Einsatzmittel', 'Namen der Besatzung je Einsatzmittel');
INSERT INTO PROTOKOLL_TAGS (TAG, `TABLE`, FELDER, KATEGORIE, BESCHREIBUNG)
VALUES ('<%AENDERUNGEN%>', 'SELECT * FROM SYSLOG_EINSAETZE WHERE EINSATZNUMMER=<%EINSATZNUMMER%> ORDER BY ID', '<%ADD_TIME%> <%BENUTZER%> <%EINTRAG%>', 'Einsatz', 'Protokoll der Änderungen am Einsatz');
INSERT INTO PROTOKOLL_TAGS (TAG, `TABLE`, FELDER, KATEGORIE, BESCHREIBUNG) VALUES ('<%BEMERKUNG%>', NULL, '<%BEMERKUNG%>', 'Grunddaten', 'Bemerkung zum Einsatz');
INSERT INTO PROTOKOLL_TAGS (TAG, `TABLE`, FELDER, KATEGORIE, BESCHREIBUNG)
VALUES ('<%GOOGLELINK%>', 'SELECT REPLACE(STRASSE,'' '',''%20'') AS STRASSE, REPLACE(HAUSNUMMER,'' '',''%20'') AS HAUSNUMMER, REPLACE(ORT,'' '',''%20'') AS ORT FROM EINSAETZE WHERE EINSATZNUMMER=<%EINSATZNUMMER%>', 'Link: https://www.google.com/maps/search/?api=1&query=<%STRASSE%>%20<%HAUSNUMMER%>%20<%ORT%>', 'Sonstiges', 'Link auf die Kartensuche der Einsatzadresse');
INSERT INTO PROTOKOLL_TAGS (TAG, `TABLE`, FELDER, KATEGORIE, BESCHREIBUNG) VALUES ('<%KOORDX%>', NULL, '<%KOORDX%>', 'Einsatzort', 'Koordinate der Einsatzstelle (X-Wert/Länge)');
INSERT INTO PROTOKOLL_TAGS (TAG, `TABLE`, FELDER, KATEGORIE, BESCHREIBUNG) VALUES ('<%KOORDY%>', NULL, '<%KOORDY%>', 'Einsatzort', 'Koordinate der Einsatzstelle (Y-Wert/Breite)');

-- PZC anlegen
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('000', 'kein Patient vorhanden');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('110', 'Todesfeststellung ohne Reanimationsmaßnahmen');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('111', 'Todesfeststellung nach erfolgloser Reanimation');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('120', 'Reanimation');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('121', 'Reanimation mit Wiederkehr des Spontankreislaufs (ROSC)');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('122', 'Reanimation unter laufender mechanischer Thoraxkompression');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('123', 'Reanimation nach Trauma');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('124', 'Reanimation bei Säugling / Kind');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('130', 'Zustand nach Reanimation, Weiterversorgung');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('201', 'Zuverlegung Intensiv mit Arzt');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('202', 'Zuverlegung Intensiv ohne Arzt');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('204', 'Zuverlegung Schockraum / Traumazentrum');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('205', 'Zuverlegung Unfallchirurgie');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('206', 'Zuverlegung Verbrennungszentrum');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('210', 'sonstige Mehrfachverletzung');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('211', 'Polytrauma');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('212', 'Polytrauma mit Schädel-Hirn-Trauma');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('213', 'Polytrauma mit Thoraxtrauma');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('214', 'Polytrauma mit Beckenverletzung');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('216', 'Polytrauma beim Kind');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('217', 'Polytrauma mit Verbrennung');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('221', 'Schädel-Hirn-Trauma leicht');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('222', 'Schädel-Hirn-Trauma mittelschwer');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('223', 'Schädel-Hirn-Trauma schwer (GCS unter 9)');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('230', 'sonstige Rumpfverletzung');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('231', 'Thoraxtrauma');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('232', 'Bauchtrauma');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('233', 'Beckenverletzung');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('240', 'sonstige Verletzung der Wirbelsäule oder Extremitäten');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('241', 'Wirbelsäulenverletzung ohne neurologische Ausfälle');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('242', 'Wirbelsäulenverletzung mit neurologischen Ausfällen');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('243', 'Fraktur obere Extremität');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('244', 'Fraktur untere Extremität / Hüfte');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('251', 'Verbrennung / Verbrühung unter 20 % KOF');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('252', 'Verbrennung / Verbrühung ab 20 % KOF');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('253', 'Verbrennung mit Inhalationstrauma');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('254', 'Stromunfall');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('261', 'Amputationsverletzung');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('262', 'Handverletzung mit handchirurgischer Versorgung');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('270', 'sonstiger chirurgischer Notfall');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('271', 'akutes Abdomen');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('272', 'gastrointestinale Blutung');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('273', 'Ileus / Darmverschluss');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('274', 'akute Extremitätenischämie / Gefäßverschluss');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('275', 'Aortenaneurysma / Aortendissektion');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('276', 'Weichteilverletzung / Wunde');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('277', 'Ertrinkungsunfall');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('278', 'Unterkühlung / Erfrierung');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('281', 'Gesichtsschädelverletzung');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('282', 'Halsverletzung');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('283', 'Pfählungsverletzung');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('290', 'sonstige Verletzung');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('291', 'Sturz ohne erkennbare Verletzung');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('292', 'Prellung / Verstauchung');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('293', 'Schussverletzung');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('294', 'Stichverletzung');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('301', 'Zuverlegung Intensiv mit Arzt (internistisch)');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('302', 'Zuverlegung Intensiv ohne Arzt (internistisch)');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('303', 'Zuverlegung Herzkatheterlabor');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('304', 'Zuverlegung Dialyse');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('310', 'sonstige Herz-Kreislauf-Erkrankung');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('311', 'akutes Koronarsyndrom - STEMI');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('312', 'akutes Koronarsyndrom - NSTEMI / instabile Angina pectoris');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('313', 'Brustschmerz unklarer Ursache');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('314', 'tachykarde Herzrhythmusstörung');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('315', 'bradykarde Herzrhythmusstörung');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('316', 'Herzinsuffizienz / kardiales Lungenödem');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('317', 'hypertensiver Notfall');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('318', 'Synkope / Kollaps');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('319', 'Fehlfunktion Herzschrittmacher / Defibrillator');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('320', 'sonstige Erkrankung der Atemwege');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('321', 'Asthma bronchiale / Status asthmaticus');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('322', 'exazerbierte COPD');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('323', 'Pneumonie');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('324', 'Lungenembolie');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('325', 'Pneumothorax');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('326', 'Aspiration / Fremdkörper in den Atemwegen');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('327', 'Hyperventilation');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('328', 'Bluthusten (Hämoptyse)');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('329', 'respiratorische Insuffizienz mit Beatmung');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('330', 'sonstige Erkrankung des Verdauungstrakts');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('331', 'Übelkeit / Erbrechen / Durchfall');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('332', 'Bauchschmerz internistisch');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('333', 'Leberversagen / Ösophagusvarizenblutung');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('341', 'Sepsis / septischer Schock');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('342', 'Fieber unklarer Ursache');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('343', 'Infektion mit Isolationspflicht');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('344', 'Verdacht auf Meningitis');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('347', 'Haut- und Weichteilinfektion / Erysipel');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('348', 'Infektion bei Immunschwäche');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('349', 'Infektion nach Auslandsaufenthalt');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('350', 'sonstige Vergiftung');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('351', 'Alkoholintoxikation');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('352', 'Drogenintoxikation');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('353', 'Medikamentenintoxikation');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('354', 'Kohlenmonoxid- / Rauchgasvergiftung');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('355', 'Vergiftung durch Haushalts- oder Industriechemikalien');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('356', 'Pilz- / Pflanzenvergiftung');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('357', 'Giftbiss / Giftstich (Schlange, Insekt)');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('360', 'sonstige Stoffwechselstörung');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('361', 'Hyperglykämie / diabetische Ketoazidose');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('362', 'Elektrolytentgleisung');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('363', 'Exsikkose');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('364', 'akutes Nierenversagen');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('365', 'Hitzeerschöpfung / Hitzschlag');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('366', 'Anaphylaxie / allergische Reaktion');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('367', 'Anämie / Blutgerinnungsstörung');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('370', 'sonstiger internistischer Notfall');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('371', 'Schock unklarer Ursache');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('372', 'onkologischer Notfall');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('373', 'Palliativpatient / Schmerztherapie');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('374', 'tiefe Beinvenenthrombose');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('379', 'Verschlechterung des Allgemeinzustands');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('391', 'Bewusstlosigkeit unklarer Ursache');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('392', 'Hypotonie / Kreislaufschwäche');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('393', 'Hypoglykämie');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('394', 'Schwindel unklarer Ursache');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('401', 'Zuverlegung Neurochirurgie');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('402', 'Zuverlegung Stroke Unit');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('410', 'sonstige neurologische Erkrankung');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('411', 'Schlaganfall / TIA innerhalb des Lysezeitfensters');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('412', 'Schlaganfall / TIA außerhalb des Lysezeitfensters');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('413', 'intrakranielle Blutung');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('414', 'Krampfanfall / Status epilepticus');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('421', 'Kopfschmerz / Migräne');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('422', 'Verdacht auf Subarachnoidalblutung');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('423', 'akute Lähmung / Querschnittsymptomatik');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('425', 'akute Verwirrtheit / Delir');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('430', 'sonstige psychiatrische Erkrankung');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('431', 'Psychose / akuter Erregungszustand');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('434', 'Suizidalität / Zustand nach Suizidversuch');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('435', 'Depression');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('436', 'Angst- / Panikattacke');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('437', 'Entzugssyndrom');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('438', 'Unterbringung nach PsychKG');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('501', 'Zuverlegung Kinderintensivstation');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('502', 'Zuverlegung Perinatalzentrum');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('503', 'Zuverlegung - Inkubator');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('510', 'sonstige Erkrankung im Kindesalter');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('511', 'Fieberkrampf');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('512', 'Pseudokrupp / Atemnot beim Kind');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('513', 'Exsikkose beim Säugling / Kleinkind');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('514', 'plötzlicher Kindstod / lebensbedrohliches Ereignis beim Säugling');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('515', 'Verdacht auf Kindesmisshandlung');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('520', 'sonstige Schwangerschaftskomplikation');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('521', 'Geburt - einsetzende Wehen');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('522', 'Geburt - präklinische Entbindung');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('523', 'drohende Frühgeburt');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('524', 'Blutung in der Schwangerschaft');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('525', 'Präeklampsie / Eklampsie');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('526', 'vorzeitiger Blasensprung');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('527', 'Nabelschnurvorfall');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('528', 'Versorgung Neugeborenes');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('529', 'Verdacht auf Extrauteringravidität');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('530', 'sonstiger gynäkologischer Notfall');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('531', 'vaginale Blutung außerhalb der Schwangerschaft');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('532', 'Unterbauchschmerzen gynäkologisch');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('533', 'Verdacht auf Sexualdelikt');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('601', 'Transport zu definierter Leistung (KT)');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('602', 'Transport zur Dialyse (KT)');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('603', 'Transport zur Strahlen- / Chemotherapie (KT)');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('604', 'Transport zur ambulanten Untersuchung (KT)');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('605', 'Entlassung / Heimtransport (KT)');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('608', 'Transport zur Rehabilitation (KT)');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('621', 'Verlegung Krankenhaus - Krankenhaus (KT)');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('622', 'Verlegung mit Monitorüberwachung (KT)');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('623', 'Verlegung infektiöser Patient (KT)');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('624', 'Verlegung Schwerlastpatient (KT)');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('630', 'sonstiger Krankentransport');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('631', 'Transport Pflegeeinrichtung (KT)');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('702', 'Zuverlegung Augenklinik');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('703', 'Zuverlegung HNO-Klinik');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('710', 'sonstiger urologischer Notfall');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('711', 'Harnverhalt');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('712', 'Nierenkolik');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('713', 'Verdacht auf Hodentorsion');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('714', 'Makrohämaturie');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('715', 'Komplikation Dauerkatheter');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('716', 'Urosepsis');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('717', 'Paraphimose');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('718', 'Verletzung des Urogenitaltrakts');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('720', 'sonstiger augenärztlicher Notfall');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('721', 'Augenverletzung');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('722', 'Verätzung des Auges');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('723', 'akuter Sehverlust / Glaukomanfall');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('730', 'sonstiger HNO-Notfall');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('731', 'Nasenbluten');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('732', 'Fremdkörper in Ohr, Nase oder Rachen');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('733', 'Nachblutung nach Tonsillektomie');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('734', 'akute Schwellung der oberen Atemwege');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('741', 'Zahn-, Mund- und Kieferverletzung');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('751', 'akute Hauterkrankung / Ausschlag');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('761', 'soziale Notlage / Betreuung');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('762', 'Kälteschutz / Obdachlosigkeit');
INSERT INTO PZC (PZC, KLARTEXT) VALUES ('770', 'sonstige Notfallsituation');

-- Abschnittsvorlage GABC anlegen
INSERT INTO STANDARD_ABSCHNITTE (ID, BEZEICHNUNG, EAL, KANAL, RUFNAME, VORLAGE) VALUES (1, 'EA GABC', NULL, NULL, NULL, 'GABC');
INSERT INTO STANDARD_ABSCHNITTE (ID, BEZEICHNUNG, EAL, KANAL, RUFNAME, VORLAGE) VALUES (2, 'EA Dekon', NULL, NULL, NULL, 'GABC');
INSERT INTO STANDARD_ABSCHNITTE (ID, BEZEICHNUNG, EAL, KANAL, RUFNAME, VORLAGE) VALUES (3, 'Messleitung', NULL, NULL, NULL, 'GABC');
INSERT INTO STANDARD_ABSCHNITTE (ID, BEZEICHNUNG, EAL, KANAL, RUFNAME, VORLAGE) VALUES (4, 'Bereitstellungsraum', NULL, NULL, NULL, 'GABC');

-- Standardmaßnahme und Standardrückmeldung anlegen
INSERT INTO STANDARD_MASSNAHMEN (ID, BEZEICHNUNG, TYP, POS) VALUES (1, 'Polizei informiert', 0, 1);
INSERT INTO STANDARD_RUECKMELDUNGEN (ID, MELDUNG, TYP, POS) VALUES (1, 'Weitergeleitet an Leitstelle', 1, 1);

-- Beispiel-Stichworte anlegen
INSERT INTO STICHWORTE (ID, EINSATZART, EINSATZART_KLARTEXT, STICHWORT, STICHWORT_KURZ, STICHWORT_KLARTEXT, SONDERSIGNAL, PRIORITAET, TRANSPORTANF, NOUNWETTER, VYNCID, VYNCUSER)
VALUES (1, 'F', 'Feuer', '1', 'F1', 'Kleinbrand', 1, '1', NULL, NULL, NULL, NULL);
INSERT INTO STICHWORTE (ID, EINSATZART, EINSATZART_KLARTEXT, STICHWORT, STICHWORT_KURZ, STICHWORT_KLARTEXT, SONDERSIGNAL, PRIORITAET, TRANSPORTANF, NOUNWETTER, VYNCID, VYNCUSER)
VALUES (2, 'H', 'Hilfe', '1', 'H1', 'TH Klein', 0, '2', NULL, NULL, NULL, NULL);

-- Beispiel-Straße anlegen
INSERT INTO STRASSEN (ID, STRASSE, SYNONYM, ORT, ORTSTEIL, INFO_PFAD) VALUES (1, 'Musterweg', '', 'Musterhausen', 'Musterberg', '');
