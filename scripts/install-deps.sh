#!/usr/bin/env bash
# Installs everything the build, the tests and the demonstration need on Debian 12 (run as root).
set -euo pipefail

packages=(
  build-essential cmake pkg-config git clang libclang-rt-14-dev clang-format
  libgtest-dev libgmock-dev
  libmariadb-dev firebird-dev
  firebird3.0-server firebird3.0-utils mariadb-server mariadb-client
  qt6-base-dev qt6-base-dev-tools qt6-translations-l10n libgl-dev xvfb xauth fonts-open-sans
  openssl procps python3 time strace iproute2
  man-db desktop-file-utils lintian
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  export DEBIAN_FRONTEND=noninteractive
  # Keep package scripts from starting the system's servers during the installation; a guard
  # that we put there is removed afterwards so that the machine's services start normally later.
  if [ ! -e /usr/sbin/policy-rc.d ]; then
    printf '#!/bin/sh\nexit 101\n' > /usr/sbin/policy-rc.d
    chmod +x /usr/sbin/policy-rc.d
    trap 'rm -f /usr/sbin/policy-rc.d' EXIT
  fi
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
