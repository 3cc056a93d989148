#!/usr/bin/env bash
# Installs the Debian packages Kelvo needs to build, run and test, only those that are missing.
set -euo pipefail

packages=(
  g++ cmake ninja-build ccache pkg-config lld
  qt6-base-dev qt6-svg-dev qt6-image-formats-plugins libqt6svg6
  # Qt's own Japanese texts (qtbase_ja) for the buttons of message boxes, print and file dialogs
  qt6-translations-l10n
  zlib1g-dev libjpeg62-turbo-dev libxcb1-dev libemf2svg-dev libwmf-dev libuemf-dev
  # libwmf plays no WMF picture without its font map, which these fonts fill (only recommended by Debian)
  fonts-urw-base35
  fonts-ipafont fontconfig
  libgtest-dev libgmock-dev libbenchmark-dev
)
# With --test: what the tests need beyond the build (the include check, the independent DXF
# reader ezdxf, pdftoppm, pdftotext and pdffonts for looking at printed
# pages, CUPS with the cups-pdf virtual printer for printing through a real queue, Xvfb with
# openbox and XTEST for the window tests, clang with libFuzzer for the fuzz preset's check).
if [ "${1:-}" = "--test" ]; then
  packages+=(python3 python3-ezdxf desktop-file-utils poppler-utils
    cups cups-client printer-driver-cups-pdf xvfb openbox libxcb-xtest0-dev
    clang libclang-rt-14-dev)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null 2>&1 || { echo "Missing packages: ${missing[*]} (run as root or install sudo)" >&2; exit 1; }
  sudo_cmd=(sudo)
fi
echo "Installing: ${missing[*]}"
# On a fresh machine the package lists may be empty.
"${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update
"${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
