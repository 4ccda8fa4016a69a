#!/usr/bin/env bash
# Writes the seed corpora of the fuzz targets (fuzz/corpus/<target>/) from files the program
# itself writes: the example project of `borvak-cli esempio`, its members and the tables the
# build generates into build/bin/data. Run after `bash scripts/build.sh`; the corpora are kept
# in the repository, so this is needed only when the file formats change.
set -euo pipefail
cd "$(dirname "$0")/.."
cli=build/bin/borvak-cli
dati=build/bin/data
[ -x "$cli" ] || { echo "Manca $cli: eseguire prima scripts/build.sh" >&2; exit 2; }

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
"$cli" esempio "$tmp/esempio.borvak" >/dev/null
mkdir "$tmp/m"
tar -xjf "$tmp/esempio.borvak" -C "$tmp/m"

corpus=fuzz/corpus
rm -rf "$corpus"
mkdir -p "$corpus"/{record,tabelle,progetto,membri_progetto,configurazione}

# The project file as written.
cp "$tmp/esempio.borvak" "$corpus/progetto/esempio.borvak"

# membri_progetto: "#### name" lines, each followed by the member's content. One seed with the
# whole example, one with the project and its first (flat) beam only.
membri() { # membri OUT FILE...
  local out=$1 first=1
  shift
  : >"$out"
  for f in "$@"; do
    if [ $first -eq 1 ]; then first=0; else printf '\n' >>"$out"; fi
    printf '#### %s\n' "$(basename "$f")" >>"$out"
    cat "$f" >>"$out"
  done
}
membri "$corpus/membri_progetto/esempio" "$tmp"/m/*
membri "$corpus/membri_progetto/trave_piana" \
  $(ls "$tmp"/m/* | grep -v 'elementi\[1\]')

# record: record files of several kinds, as the project holds them.
for m in progetto.txt 'progetto.elementi[0].txt' 'progetto.elementi[0].loads.Loads[0].txt' \
  'progetto.elementi[0].loads.Loads[0].F.txt' 'progetto.elementi[0].loads.Loads[0].F.K.txt' \
  'progetto.elementi[0].loads.Loads[0].F.Sys.Ori.txt' progetto.cn.txt progetto.cv.txt \
  progetto.cs.txt 'progetto.elementi[1].txt' progetto.descrizione.txt; do
  [ -f "$tmp/m/$m" ] && cp "$tmp/m/$m" "$corpus/record/$(echo "$m" | tr -d '[]')"
done
printf 'i=-42\r\nn=9007199254740993\r\nr= 1.50000000000000E+0000\r\nb=TRUE\r\nc=true\r\nt=Trave \xe8 \x80\r\ns=abcdefghijklmno\r\nF=record.F.txt\r\n' \
  >"$corpus/record/campi.txt"

# tabelle: the first byte picks the record type (see fuzz/tabelle_fuzz.cpp), then up to four
# records of a generated table.
tabella() { # tabella SELECTOR FILE RECORD-SIZE NAME
  { printf "\\x$(printf %02x "$1")"; head -c $(($3 * 4)) "$2"; } >"$corpus/tabelle/$4"
}
tabella 0 "$dati/00C.bvtb" 128 legni
tabella 1 "$dati/00D.bvtb" 152 kmod
tabella 2 "$dati/00E.bvtb" 136 kdef
tabella 3 "$dati/00A.bvtb" 120 categorie
tabella 4 "$dati/009.bvtb" 40 gamma
tabella 5 "$dati/008.bvtb" 152 comuni
tabella 6 "$dati/001.bvtb" 288 zone_vento
tabella 7 "$dati/002.bvtb" 32 scelta_categoria
tabella 8 "$dati/003.bvtb" 32 categorie_esposizione
tabella 9 "$dati/007.bvtb" 272 attrito

# configurazione: settings as the program writes them, one with a maximised window and one
# with a placement.
printf 'clientwidth=1024\r\nclientheight=768\r\nclientposx=\r\nclientposy=\r\nclientwindowstate=wsMaximized\r\nprj_recentproject1=/home/utente/progetti/esempio.borvak\r\nprj_recentproject2=\r\nprj_recentproject3=\r\nprj_recentproject4=\r\nprj_recentproject5=\r\nprj_path=/home/utente/progetti\r\n' \
  >"$corpus/configurazione/massimizzata.cfg"
printf 'clientwidth=1280\r\nclientheight=900\r\nclientposx=40\r\nclientposy=-20\r\nclientwindowstate=\r\nprj_recentproject1=a.borvak\r\nprj_path=\r\n' \
  >"$corpus/configurazione/posizione.cfg"

du -sh "$corpus"/*
