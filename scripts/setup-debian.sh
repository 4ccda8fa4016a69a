#!/usr/bin/env bash
# Installs the Debian packages Borvak needs to build, test and run. Idempotent: when every
# package is present it prints nothing and touches nothing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config clang-format
  libgtest-dev libgmock-dev libbenchmark-dev
  libcli11-dev nlohmann-json3-dev
  libarchive-dev bzip2 tar
  # tests: ezdxf reads the exported DXF drawings back; locales lets a test build it_IT.UTF-8
  python3-ezdxf locales
  # reports: PDF through cairo and pango, templates in XML, pictures decoded by gdk-pixbuf
  libcairo2-dev libpango1.0-dev libpugixml-dev libgdk-pixbuf-2.0-dev fonts-dejavu-core
  fonts-dejavu-extra poppler-utils libfmt-dev
  # the desktop program: Qt 6 widgets, the PDF view, SVG; the connector database
  qt6-base-dev qt6-base-dev-tools qt6-pdf-dev qt6-svg-dev qt6-qpa-plugins libgl-dev
  libsqlite3-dev sqlite3
  # pictures rendered from SVG sources; a virtual screen for the screenshots
  librsvg2-bin xvfb xauth
  # sanitizer and fuzzing builds
  clang libclang-rt-14-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

# The tests switch to the Italian locale in-process, as the desktop program does.
need_locale=0
locale -a 2>/dev/null | grep -qi '^it_IT\.utf-\?8$' || need_locale=1

[ ${#missing[@]} -eq 0 ] && [ $need_locale -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installazione dei pacchetti mancanti: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends \
    "${missing[@]}" >/dev/null
fi

if ! locale -a 2>/dev/null | grep -qi '^it_IT\.utf-\?8$'; then
  $sudo sed -i 's/^# *\(it_IT\.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^it_IT\.UTF-8 UTF-8' /etc/locale.gen || echo 'it_IT.UTF-8 UTF-8' | $sudo tee -a /etc/locale.gen >/dev/null
  $sudo locale-gen >/dev/null
fi
