#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the tests and `make run` need.
# Does nothing when every package is already present.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-httpserver-dev qt6-positioning-dev
  qcoro-qt6-dev libsqlite3-dev nlohmann-json3-dev libssl-dev libquazip1-qt6-dev
  libicu-dev qtkeychain-qt6-dev libavahi-compat-libdnssd-dev libqrcodegencpp-dev
  libgtest-dev libgmock-dev libbenchmark-dev libgl-dev
  qt6-qpa-plugins qt6-translations-l10n xvfb xauth tzdata dbus
  fonts-material-design-icons-iconfont fonts-noto-color-emoji fonts-dejavu-core
  libtesseract-dev tesseract-ocr-eng
  clang-format-14
  poppler-utils zbar-tools
  unzip sqlite3
  avahi-daemon iproute2 util-linux
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
