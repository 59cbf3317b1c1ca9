#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the screenshots need,
# only those that are missing (apt-get, through sudo when not root).
set -euo pipefail
packages=(
  g++ cmake ninja-build make pkg-config mawk
  qt6-base-dev qt6-svg-dev qt6-translations-l10n
  libgtest-dev libbenchmark-dev libtsl-ordered-map-dev libfast-float-dev
  libgeographiclib-dev libboost-math-dev libgsl-dev
  libgdal-dev gdal-bin zlib1g-dev strace
  clang libclang-rt-14-dev clang-format git
  fonts-dejavu-core fontconfig
  man-db groff-base bash-completion
  librsvg2-bin dpkg-dev lintian desktop-file-utils appstream file xz-utils
  poppler-utils
  python3-sphinx
  xvfb dbus at-spi2-core python3-pyatspi
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
