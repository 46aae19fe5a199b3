#!/usr/bin/env bash
# Installs every Debian package the game, the server, the tools, the tests and the benchmarks need.
# Quiet and quick when everything is already there.
set -euo pipefail

packages=(
  build-essential cmake pkg-config ninja-build
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libbox2d-dev nlohmann-json3-dev libcurl4-openssl-dev ca-certificates
  libcpp-httplib-dev libssl-dev libsqlite3-dev libsodium-dev libstb-dev libpq-dev postgresql
  fonts-dejavu-core fonts-noto-color-emoji
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  wrk python3 curl xvfb
  espeak-ng
  desktop-file-utils
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "installing: ${missing[*]}" >&2
if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
