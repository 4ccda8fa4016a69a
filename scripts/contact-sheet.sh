#!/usr/bin/env bash
# Writes build/contact-sheet.png: every picture of the image folder with its name, for looking
# at them all at once. Builds the pictures first.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --build build -j 2 --target pictures
python3 pictures/foglio.py build/bin/img build/pictures/fonts.conf build/contact-sheet.png
echo "build/contact-sheet.png"
