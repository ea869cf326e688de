#!/usr/bin/env bash
# Builds the Debian packages from a finished build tree (vyn-migration-tools with the console
# tools, vyn-migration with the wizard) and checks what an administrator gets: the programs with
# their links on the PATH, the manual pages (rendered without warnings), the wizard's menu entry
# and polkit action, the declared relations (the tools without Qt), lintian's verdict and
# Debian's hardening where lintian is installed, and that a purge leaves nothing behind.
# Usage: check-package.sh BUILD_DIR RUN_FILES_TOOL (the program that makes the tools' postrm)
set -euo pipefail
build=$(realpath "$1")
run_files_tool=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if ! cpack --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log"
  exit 1
fi
tools_deb=$(echo "$work"/vyn-migration-tools_*.deb)
wizard_deb=$(echo "$work"/vyn-migration_*.deb)
debs=("$tools_deb" "$wizard_deb")
echo "Pakete: $(basename "$tools_deb") $(basename "$wizard_deb")"

failed=0
fail() {
  echo "FEHLER: $*"
  failed=1
}

listing() { dpkg-deb -c "$1" | awk '{ $1 = $2 = $3 = $4 = $5 = ""; sub(/^ +/, ""); print }'; }
tools_contents=$(listing "$tools_deb")
wizard_contents=$(listing "$wizard_deb")
has() { grep -qxF -- "$2" <<<"$1" || fail "fehlt im Paket: $2"; }
program_dir=/opt/vyn-migration
desktop=usr/share/applications/vyn-umzugsassistent.desktop
for program in Datenumzug Erstanlage Umzugsassistent; do
  contents=$tools_contents
  [ "$program" != Umzugsassistent ] || contents=$wizard_contents
  has "$contents" "./${program_dir#/}/$program"
  has "$contents" "./usr/bin/$program -> $program_dir/$program"
  has "$contents" "./usr/share/man/man1/$program.1.gz"
done
has "$wizard_contents" "./$desktop"
has "$wizard_contents" "./usr/share/icons/hicolor/scalable/apps/vyn-umzugsassistent.svg"
policy=$(grep -o '^\./usr/share/polkit-1/actions/[^ ]*\.policy$' <<<"$wizard_contents" || true)
[ -n "$policy" ] || fail "keine polkit-Aktion im Paket"

relation() { dpkg-deb -f "$1" "$2"; }
for wanted in mariadb-server xauth; do
  grep -qw -- "$wanted" <<<"$(relation "$wizard_deb" Recommends)" || fail "Recommends ohne $wanted"
done
grep -qw -- mariadb-server <<<"$(relation "$tools_deb" Recommends)" ||
  fail "vyn-migration-tools: Recommends ohne mariadb-server"
grep -qw -- firebird3.0-server <<<"$(relation "$tools_deb" Suggests)" ||
  fail "Suggests ohne firebird3.0-server"
for wanted in "vyn-migration-tools (= " qt6-translations-l10n; do
  grep -qF -- "$wanted" <<<"$(relation "$wizard_deb" Depends)" ||
    fail "vyn-migration hängt nicht von $wanted ab"
done
# The console tools run on a server without a desktop: no Qt among their dependencies.
if grep -qi -- qt <<<"$(relation "$tools_deb" Depends)"; then
  fail "vyn-migration-tools hängt von Qt ab: $(relation "$tools_deb" Depends)"
fi

root="$work/root"
for deb in "${debs[@]}"; do dpkg-deb -x "$deb" "$root"; done

# "pkexec Umzugsassistent" takes the first Umzugsassistent on root's PATH as it stands (links
# are not followed) and lets it keep the display only when a polkit action names exactly that
# path. The menu entry starts the same path.
wizard=
for dir in /usr/local/sbin /usr/local/bin /usr/sbin /usr/bin /sbin /bin; do
  if [ -e "$root$dir/Umzugsassistent" ] || [ -L "$root$dir/Umzugsassistent" ]; then
    wizard=$dir/Umzugsassistent
    break
  fi
done
[ -n "$wizard" ] || fail "Umzugsassistent liegt nicht auf dem PATH"
desktop-file-validate "$root/$desktop" || fail "desktop-file-validate lehnt $desktop ab"
grep -qxF "Exec=pkexec $wizard" "$root/$desktop" || fail "Exec-Zeile startet nicht pkexec $wizard"
if [ -n "$policy" ]; then
  python3 - "$root/$policy" "$wizard" <<'PY' || fail "polkit-Aktion passt nicht zu pkexec $wizard"
import sys, xml.dom.minidom
doc = xml.dom.minidom.parse(sys.argv[1])
def annotations(action):
    return {a.getAttribute("key"): a.firstChild.data.strip()
            for a in action.getElementsByTagName("annotate")}
matching = [annotations(a) for a in doc.getElementsByTagName("action")
            if annotations(a).get("org.freedesktop.policykit.exec.path") == sys.argv[2]]
if not matching or matching[0].get("org.freedesktop.policykit.exec.allow_gui") != "true":
    sys.exit(f"no action for {sys.argv[2]} that allows the display")
PY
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
  lintian --fail-on error --tag-display-limit 0 "${debs[@]}" || fail "lintian meldet Fehler"
  # Debian's hardening: read-only relocations bound at start, fortified library calls.
  hardening=$(lintian --tags hardening-no-relro,hardening-no-bindnow,hardening-no-fortify-functions \
    --tag-display-limit 0 "${debs[@]}")
  [ -z "$hardening" ] || fail "Programme ohne Debians Härtung: $hardening"
else
  echo "lintian fehlt: übersprungen"
fi

# Removing the packages keeps the files that the programs wrote beside themselves; purging them
# takes every one of them and the directory away, without a warning from dpkg, whether the
# packages were removed before or are purged at once (as apt-get purge does). dpkg works on a
# scratch root; the maintainer scripts run outside a chroot and find that root in DPKG_ROOT.
mapfile -t run_files < <("$run_files_tool" "$program_dir" --names)
[ "${#run_files[@]}" -gt 20 ] || fail "zu wenige Dateien in der Liste: ${run_files[*]}"
admin=$work/dpkg-root
mkdir -p "$admin/var/lib/dpkg/info" "$admin/var/lib/dpkg/updates"
touch "$admin/var/lib/dpkg/status"
dpkg_root() {
  : >"$work/dpkg-step.log"
  dpkg --root="$admin" --force-script-chrootless --force-depends "$@" >"$work/dpkg-step.log" 2>&1
  local rc=$?
  cat "$work/dpkg-step.log" >>"$work/dpkg.log"
  return $rc
}
state() { dpkg-query --root="$admin" -W -f='${db:Status-Status}' vyn-migration-tools 2>/dev/null || true; }
write_run_files() {
  local name
  for name in "${run_files[@]}"; do echo "Zeile" >"$admin$program_dir/$name"; done
  # A report's sibling that a dying run left behind.
  echo "halb" >"$admin$program_dir/.Datenumzug_Nachweis.log.4711.0"
}
purged_cleanly() {
  [ -z "$(state)" ] || [ "$(state)" = not-installed ] || fail "nach dpkg -P noch bekannt: $(state)"
  [ ! -e "$admin$program_dir" ] || fail "nach dpkg -P bleibt: $(ls -A "$admin$program_dir")"
  if grep -qi warn "$work/dpkg-step.log"; then fail "dpkg -P warnt: $(cat "$work/dpkg-step.log")"; fi
}
if dpkg_root -i "${debs[@]}"; then
  write_run_files
  dpkg_root -r vyn-migration vyn-migration-tools || fail "dpkg -r schlug fehl: $(cat "$work/dpkg.log")"
  [ "$(state)" = config-files ] || fail "nach dpkg -r nicht im Zustand config-files: $(state)"
  for name in "${run_files[@]}"; do
    [ -e "$admin$program_dir/$name" ] || fail "dpkg -r entfernte $name"
  done
  # The wizard's package has no configuration files: dpkg -r removed it completely.
  dpkg_root -P vyn-migration-tools || fail "dpkg -P schlug fehl: $(cat "$work/dpkg.log")"
  purged_cleanly
else
  fail "dpkg -i schlug fehl: $(cat "$work/dpkg.log")"
fi
if dpkg_root -i "${debs[@]}"; then
  write_run_files
  dpkg_root -P vyn-migration vyn-migration-tools || fail "dpkg -P schlug fehl: $(cat "$work/dpkg.log")"
  purged_cleanly
else
  fail "dpkg -i schlug fehl: $(cat "$work/dpkg.log")"
fi

exit "$failed"
