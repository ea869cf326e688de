#!/usr/bin/env bash
# Builds the Debian package from a finished build tree and checks what an administrator gets:
# the programs with their links on the PATH, the manual pages (rendered without warnings), the
# wizard's menu entry and polkit action, the declared relations, and lintian's verdict where
# lintian is installed.
# Usage: check-package.sh BUILD_DIR
set -euo pipefail
build=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if ! cpack --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log"
  exit 1
fi
deb=$(echo "$work"/vyn-migration_*.deb)
echo "Paket: $(basename "$deb")"

failed=0
fail() {
  echo "FEHLER: $*"
  failed=1
}

contents=$(dpkg-deb -c "$deb" | awk '{ $1 = $2 = $3 = $4 = $5 = ""; sub(/^ +/, ""); print }')
has() { grep -qxF -- "$1" <<<"$contents" || fail "fehlt im Paket: $1"; }
program_dir=/opt/vyn-migration
desktop=usr/share/applications/vyn-umzugsassistent.desktop
for program in Datenumzug Erstanlage Umzugsassistent; do
  has "./${program_dir#/}/$program"
  has "./usr/bin/$program -> $program_dir/$program"
  has "./usr/share/man/man1/$program.1.gz"
done
has "./$desktop"
has "./usr/share/icons/hicolor/scalable/apps/vyn-umzugsassistent.svg"
policy=$(grep -o '^\./usr/share/polkit-1/actions/[^ ]*\.policy$' <<<"$contents" || true)
[ -n "$policy" ] || fail "keine polkit-Aktion im Paket"

relation() { dpkg-deb -f "$deb" "$1"; }
for wanted in mariadb-server xauth; do
  grep -qw -- "$wanted" <<<"$(relation Recommends)" || fail "Recommends ohne $wanted"
done
grep -qw -- firebird3.0-server <<<"$(relation Suggests)" || fail "Suggests ohne firebird3.0-server"

root="$work/root"
dpkg-deb -x "$deb" "$root"

# The menu entry starts the wizard through pkexec; the polkit action names the same program
# and lets it open its window.
desktop-file-validate "$root/$desktop" || fail "desktop-file-validate lehnt $desktop ab"
grep -qxF "Exec=pkexec $program_dir/Umzugsassistent" "$root/$desktop" ||
  fail "Exec-Zeile startet nicht pkexec $program_dir/Umzugsassistent"
if [ -n "$policy" ]; then
  python3 -c 'import sys, xml.dom.minidom; xml.dom.minidom.parse(sys.argv[1])' "$root/$policy" ||
    fail "polkit-Aktion ist kein wohlgeformtes XML"
  annotation() { grep -o "<annotate key=\"org.freedesktop.policykit.exec.$1\">[^<]*<" "$root/$policy"; }
  [ "$(annotation path)" = "<annotate key=\"org.freedesktop.policykit.exec.path\">$program_dir/Umzugsassistent<" ] ||
    fail "polkit-Aktion nennt nicht $program_dir/Umzugsassistent"
  [ "$(annotation allow_gui)" = '<annotate key="org.freedesktop.policykit.exec.allow_gui">true<' ] ||
    fail "polkit-Aktion erlaubt kein Fenster"
fi

# Each page renders as lintian renders it, without a single warning, and names its program.
for program in Datenumzug Erstanlage Umzugsassistent; do
  page="$root/usr/share/man/man1/$program.1.gz"
  warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "man -l $program.1.gz warnt: $warnings"
  # The whatis line, as apropos and man -k read it.
  lexgrog "$page" | grep -qF ": \"$program - " || fail "$program.1.gz: keine whatis-Zeile"
done

if command -v lintian >/dev/null; then
  lintian --fail-on error --tag-display-limit 0 "$deb" || fail "lintian meldet Fehler"
else
  echo "lintian fehlt: übersprungen"
fi

exit "$failed"
