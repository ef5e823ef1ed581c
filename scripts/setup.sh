#!/usr/bin/env bash
# Installs everything VarN needs to build, test and run, by package name, on Debian 12 as root.
# Idempotent: when every package is already there it only checks and returns.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  g++ cmake ninja-build pkg-config clang-format
  qt6-base-dev qt6-svg-dev qt6-translations-l10n qt6-l10n-tools libgl-dev
  qcoro-qt6-dev nlohmann-json3-dev zlib1g-dev libhowardhinnant-date-dev
  libqt6sql6-sqlite libqt6sql6-psql libcpp-httplib-dev libssl-dev postgresql
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth
)

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)
  [ "$status" = "installed" ] || missing+=("$package")
done
# Node.js and npm fetch the font and icon packages; a machine may already have them from
# another source, whose nodejs package carries npm itself.
command -v node >/dev/null || missing+=(nodejs)
command -v npm >/dev/null || missing+=(npm)

if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends \
    "${missing[@]}"
fi

# Fonts and icons come from npm packages; they are copied into the build as Qt resources.
if [ -f assets-src/package.json ]; then
  if [ ! -d assets-src/node_modules ] || [ assets-src/package.json -nt assets-src/node_modules ] ||
     [ assets-src/package-lock.json -nt assets-src/node_modules ]; then
    echo "setup: installing asset packages"
    # The lock file pins the exact versions; `npm ci` installs them and never rewrites it.
    (cd assets-src && npm ci --no-audit --no-fund --loglevel=error)
    touch assets-src/node_modules
  fi
fi
echo "setup: ready"
