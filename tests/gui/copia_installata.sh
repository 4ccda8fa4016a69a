#!/usr/bin/env bash
# An installed copy works: `cmake --install` into a fresh folder, then the installed borvak-cli
# verifies the bundled example and the installed borvak (offscreen) opens it and saves the
# pictures of its windows. The desktop entry is checked when desktop-file-validate is present.
set -euo pipefail
build=$1
tmp=$(mktemp -d)
trap 'chmod -R u+w "$tmp"; rm -rf "$tmp"' EXIT
DESTDIR="$tmp/radice" cmake --install "$build" --prefix /opt/borvak >/dev/null
prefisso="$tmp/radice/opt/borvak"
chmod -R a-w "$prefisso/lib/borvak"
touch "$tmp/installata"
export HOME="$tmp/casa" XDG_RUNTIME_DIR="$tmp/casa/run" QT_QPA_PLATFORM=offscreen
mkdir -p "$XDG_RUNTIME_DIR"
esito=$("$prefisso/bin/borvak-cli" verifica "$prefisso/lib/borvak/progetti/esempio.borvak")
case "$esito" in
  *"TRAVE VERIFICATA"*) ;;
  *) echo "$esito"; echo "l'esempio installato non risulta verificato"; exit 1 ;;
esac
"$prefisso/bin/borvak" --esempio --schermate "$tmp/immagini" >/dev/null 2>&1
for nome in main avvio messaggio messaggio_allerta avviso scelta_elemento impostazioni \
  settaggi_programma dati_azienda elenco_connettori contatti informazioni; do
  [ -s "$tmp/immagini/$nome.png" ] || { echo "manca $nome.png"; exit 1; }
done
# Nothing was written into the installed folders (root may write into a read-only folder, so
# the program rightly treats it as writable: the check needs an ordinary user).
if [ "$(id -u)" -ne 0 ]; then
  scritti=$(find "$prefisso/lib/borvak" -newer "$tmp/installata")
  if [ -n "$scritti" ]; then
    echo "file scritti nella copia installata:"; echo "$scritti"
    exit 1
  fi
fi
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefisso/share/applications/borvak.desktop"
fi
echo "copia installata: ok"
