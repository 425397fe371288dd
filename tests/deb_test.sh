#!/usr/bin/env bash
# The Debian packages as CPack makes them from the build directory: kavor
# with both programs, their manual pages and the libraries they need,
# libkavor-dev with the component; lintian finds no error in either; and
# the programs unpacked into a scratch root answer --help and --version.
# Without CPack's Debian tools the test is skipped (status 77), without
# lintian only that check.
# Argument: the build directory.
set -euo pipefail
bau=$(cd "$1" && pwd)
ort=$bau/deb
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$bau/CPackConfig.cmake")

for werkzeug in cpack dpkg-deb dpkg-shlibdeps; do
  if ! command -v "$werkzeug" >/dev/null; then
    echo "SKIP: $werkzeug fehlt, keine Debian-Pakete (bash tools/einrichten.sh installiert es)"
    exit 77
  fi
done

fehler=0
falsch() {
  echo "FAIL: $1"
  fehler=1
}

rm -rf "$ort"
cpack -G DEB --config "$bau/CPackConfig.cmake" -B "$ort" >"$ort.log" 2>&1 || {
  cat "$ort.log"
  falsch "cpack"
  exit 1
}
architektur=$(dpkg --print-architecture)
kavor=$ort/kavor_${version}_$architektur.deb
dev=$ort/libkavor-dev_${version}_$architektur.deb
for paket in "$kavor" "$dev"; do
  [ -f "$paket" ] || falsch "kein Paket $paket"
done
[ "$fehler" = 0 ] || exit 1

# Each package holds its own part, and only that.
inhalt() { dpkg-deb -c "$1" | awk '{ print $NF }'; }
for datei in ./usr/bin/kavor ./usr/bin/kavor-edit ./usr/share/man/man1/kavor.1.gz \
  ./usr/share/man/man1/kavor-edit.1.gz ./usr/share/doc/kavor/copyright; do
  inhalt "$kavor" | grep -qxF "$datei" || falsch "kavor: $datei fehlt"
done
for datei in ./usr/include/kavor/editor/sitzung.h ./usr/lib/libkavor_editor.a \
  ./usr/lib/cmake/kavor/kavorConfig.cmake ./usr/share/doc/libkavor-dev/copyright; do
  inhalt "$dev" | grep -qxF "$datei" || falsch "libkavor-dev: $datei fehlt"
done
inhalt "$kavor" | grep -E '\.(a|h)$' && falsch "kavor: Dateien der Entwicklung"
inhalt "$dev" | grep -E '/bin/' && falsch "libkavor-dev: Programme"

# dpkg-shlibdeps has found the terminal library and the C library.
abhaengig=$(dpkg-deb -f "$kavor" Depends)
for bibliothek in libc6 libtinfo6; do
  grep -qw "$bibliothek" <<<"$abhaengig" || falsch "kavor hängt nicht von $bibliothek ab: $abhaengig"
done

# Unpacked, the programs run from there.
wurzel=$ort/wurzel
dpkg -x "$kavor" "$wurzel"
for programm in kavor kavor-edit; do
  pfad=$wurzel/usr/bin/$programm
  [ "$("$pfad" --version </dev/null)" = "$programm $version" ] || falsch "$programm --version"
  "$pfad" --help </dev/null | grep -q "^Aufruf: $programm " || falsch "$programm --help"
done

if command -v lintian >/dev/null; then
  lintian --fail-on error "$kavor" "$dev" 2>/dev/null || falsch "lintian meldet Fehler"
else
  echo "SKIP: lintian fehlt, die Pakete sind ungeprüft (bash tools/einrichten.sh installiert es)"
fi
[ "$fehler" = 0 ] && echo "ok: kavor und libkavor-dev gepackt, ausgepackt, aufgerufen"
exit "$fehler"
