#!/usr/bin/env bash
# Installs every Debian package the build and the tests need, only what is missing,
# and generates the zh_CN.UTF-8 locale that Wine needs for code page 936 paths.
set -euo pipefail

packages=(
  cmake ninja-build g++ libgtest-dev googletest
  g++-mingw-w64-x86-64 binutils-mingw-w64-x86-64
  wine wine64 xvfb fonts-wqy-microhei fonts-wine locales libx11-dev libxtst-dev
  clang libclang-rt-14-dev
  strace util-linux procps
)

bash "$(dirname "$0")/install-missing-packages.sh" "${packages[@]}"

if ! locale -a 2>/dev/null | grep -qi '^zh_CN\.utf-\?8$'; then
  sed -i 's/^# *\(zh_CN.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^zh_CN.UTF-8 UTF-8' /etc/locale.gen || echo 'zh_CN.UTF-8 UTF-8' >> /etc/locale.gen
  locale-gen >/dev/null
fi
