#!/usr/bin/env bash
# Installs what building, running and testing the program needs on Debian 12.
set -euo pipefail
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends \
  build-essential cmake ninja-build pkg-config \
  qt6-base-dev libqt6opengl6-dev \
  zlib1g-dev libxml2-dev libxslt1-dev libcurl4-openssl-dev libssl-dev \
  libxmlsec1-dev libxmlsec1-openssl \
  libgtest-dev libgmock-dev libbenchmark-dev \
  fonts-liberation2 xdg-utils \
  clang libclang-rt-dev
