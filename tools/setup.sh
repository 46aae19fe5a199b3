#!/usr/bin/env bash
# Installs every Debian package the game, the server, the tools and the web build need (./run);
# with --tests also what the tests and the benchmarks need, and the browser tests' node packages
# (./test). Quiet and quick when everything is already there.
set -euo pipefail
cd "$(dirname "$0")/.."
tests=0
[ "${1:-}" = "--tests" ] && tests=1

packages=(
  build-essential cmake pkg-config ninja-build
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libbox2d-dev nlohmann-json3-dev libcurl4-openssl-dev ca-certificates
  libcpp-httplib-dev libssl-dev libsqlite3-dev libsodium-dev libstb-dev libpq-dev zlib1g-dev libicu-dev
  fonts-dejavu-core fonts-noto-color-emoji
  python3 curl
  espeak-ng
  # The web build: the WebAssembly compiler and apt-get source for Box2D's source.
  emscripten dpkg-dev
  # The web page's media packed small: Opus for music, sounds and voices, palette PNGs, and a
  # subset of the font.
  opus-tools pngquant python3-fonttools
  # The server's HTTP layer: Boost.Beast on Asio, header-only.
  libboost1.81-dev
)
# What only the tests and the benchmarks use: the test frameworks, the package check's desktop
# file check, lintian and AppStream's check, the load tests' wrk, PostgreSQL for the server's tests, the spell check, and the
# browser the web build's tests run in.
test_packages=(
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  wrk xvfb
  desktop-file-utils lintian appstream
  postgresql
  # The rolling-restart test puts two servers behind a real load balancer.
  haproxy
  hunspell hunspell-tr
  chromium
  # ./test checks every C++ file against .clang-format.
  clang-format
  # The chapter maps' editor: the maps test sends each chapter through it and back.
  tiled
)
if [ "$tests" -eq 1 ]; then
  packages+=("${test_packages[@]}")
  # A node from elsewhere brings its own npm; Debian's is only wanted beside Debian's node.
  command -v npm >/dev/null 2>&1 || packages+=(npm)
fi

if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
updated=0

# The web build compiles Box2D from Debian's own source package (apt-get source), which needs
# source entries for the mirror the machine already uses.
src_list=/etc/apt/sources.list.d/bilgiyolu-deb-src.sources
if ! grep -Eqs '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/*; then
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources | $sudo tee "$src_list" >/dev/null
  elif [ -f /etc/apt/sources.list ]; then
    sed -n 's/^deb /deb-src /p' /etc/apt/sources.list | $sudo tee /etc/apt/sources.list.d/bilgiyolu-deb-src.list >/dev/null
  fi
  $sudo apt-get update -qq
  updated=1
fi

missing=()
for p in "${packages[@]}"; do
  [[ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null)" == *"install ok installed"* ]] || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}" >&2
  [ "$updated" -eq 1 ] || $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The browser tests' driver (puppeteer-core, pointed at Debian's chromium) from the npm registry.
if [ "$tests" -eq 1 ] && [ ! -d tests/web/node_modules/puppeteer-core ]; then
  echo "installing the web tests' node packages" >&2
  (cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
fi
