#!/usr/bin/env bash
# The main job: installs what is missing, builds everything into build/ and runs borvak-cli on
# the default site (Prato, Toscana, 58 m): the snow and wind loads, printed as their reports;
# then it writes the example project, verifies its beams and writes their calculation reports
# (long and short PDF of each beam) into build/bin/progetti/relazioni/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
cli=build/bin/borvak-cli
"$cli" neve --regione Toscana --provincia Prato --comune Prato --altitudine 58
echo
"$cli" vento --altitudine 58
echo
esempio=build/bin/progetti/esempio.borvak
"$cli" esempio "$esempio"
echo
relazioni=build/bin/progetti/relazioni
mkdir -p "$relazioni"
"$cli" verifica "$esempio" --report "$relazioni"
echo
echo "Relazioni di calcolo (PDF) scritte in $relazioni:"
ls -1 "$relazioni"
