#!/usr/bin/env bash
# Installs what building, running and testing the program needs on Debian 12.
set -euo pipefail
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends \
  build-essential cmake ninja-build pkg-config \
  qt6-base-dev libqt6opengl6-dev qt6-translations-l10n \
  zlib1g-dev libxml2-dev libxml2-utils libxslt1-dev libcurl4-openssl-dev libssl-dev \
  libxmlsec1-dev libxmlsec1-openssl xmlsec1 libsecret-1-dev poppler-utils \
  libgtest-dev libgmock-dev libbenchmark-dev \
  fonts-liberation2 xdg-utils locales dbus gnome-keyring \
  clang libclang-rt-dev \
  libp11-dev softhsm2
# The tests that number texts stay the same under a decimal-comma locale
# need one installed.
if ! locale -a 2>/dev/null | grep -qix 'pl_PL.utf8'; then
  $SUDO sed -i 's/^# *\(pl_PL.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^pl_PL.UTF-8 UTF-8' /etc/locale.gen || echo 'pl_PL.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen >/dev/null
  $SUDO locale-gen >/dev/null
fi
