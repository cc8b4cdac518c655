#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the benchmarks need.
# Works as root and through sudo; does nothing when everything is already there.
set -euo pipefail
PACKAGES=(
  build-essential cmake
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libqt6sql6-psql postgresql libgl1-mesa-dev
  libcurl4-openssl-dev libbenchmark-dev
  qt6-translations-l10n
  poppler-utils xvfb xauth fonts-dejavu-core fonts-liberation2
  python3 python3-pyftpdlib openssl
  desktop-file-utils appstream dpkg-dev
)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "Installing: ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
