#!/usr/bin/env bash
# Installs the Debian packages Tobrelin builds with (only what is missing), as root or with sudo.
set -euo pipefail

PACKAGES=(
    build-essential cmake pkg-config git
    libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev libfreetype-dev
    nlohmann-json3-dev libcurl4-openssl-dev libfribidi-dev libsystemd-dev
    libgtest-dev libgmock-dev googletest libbenchmark-dev
    fonts-noto-core fonts-noto-cjk fonts-noto-color-emoji fonts-symbola
    # clang + libc++ for the portable sanitizer build, and libFuzzer for tools/fuzz
    clang libc++-dev libc++abi-dev libclang-rt-dev libclang-rt-14-dev
    # the Debian package (cpack -G DEB, dpkg-shlibdeps) and starting the game in a virtual display
    dpkg-dev xvfb xauth
)

missing=()
for pkg in "${PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$pkg")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    echo "setup: all packages present"
    exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
    SUDO="sudo"
fi
echo "setup: installing ${missing[*]}"
$SUDO apt-get update
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
