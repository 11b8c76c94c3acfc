#!/usr/bin/env bash
# Installs the Debian packages Tidewake needs to build, run and test. Safe to run again:
# it installs only what is missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config clang clang-format-14 libclang-rt-14-dev
  qt6-base-dev qt6-base-dev-tools qt6-webengine-dev qt6-webengine-dev-tools qt6-declarative-dev
  libqt6webenginecore6-bin libqt6svg6 qt6-qpa-plugins libgl-dev libvulkan-dev
  libsqlite3-dev zlib1g-dev libsodium-dev openssl libxcb1-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  xvfb xauth dbus dbus-bin dbus-daemon dbus-x11 fonts-dejavu-core sqlite3 procps xdg-utils
  xdg-user-dirs desktop-file-utils libglib2.0-bin
  dpkg-dev binutils file lintian appstream gzip
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
