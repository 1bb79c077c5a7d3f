#!/usr/bin/env bash
# Installs the Debian packages Quillmoor needs to build, test and run.
# Idempotent: only packages that are missing are installed. When not root and
# something is missing, prints the exact apt-get line and exits non-zero.
set -euo pipefail

PACKAGES=(
    build-essential cmake ninja-build pkg-config
    libbox2d-dev libsdl2-dev libfreetype-dev libharfbuzz-dev libsdl2-mixer-dev
    nlohmann-json3-dev libsqlite3-dev libgtest-dev libgmock-dev libbenchmark-dev
    libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri libpng-dev libstb-dev libcurl4-openssl-dev
    fonts-noto-core fonts-noto-cjk librsvg2-bin ccache python3
    clang-14 libclang-rt-14-dev libfuzzer-14-dev
)

missing=()
for p in "${PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    echo "install-deps: all ${#PACKAGES[@]} packages present"
    exit 0
fi

line="apt-get install -y --no-install-recommends ${missing[*]}"
if [ "$(id -u)" -ne 0 ]; then
    echo "install-deps: missing packages; run as root:" >&2
    echo "  apt-get update && $line" >&2
    exit 1
fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
