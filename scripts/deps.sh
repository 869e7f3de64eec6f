#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the show need. Safe to run again.
#   scripts/deps.sh          build + run
#   scripts/deps.sh test     also what the tests need (display server, input driver, sound server)
#   scripts/deps.sh art      also what regenerating the art and clips needs
#   scripts/deps.sh win32    the Windows build's cross compiler, and Wine with what its tests need
set -euo pipefail
pkgs=(cmake g++ make pkg-config qt6-base-dev qt6-multimedia-dev libqt6multimedia6 qt6-qpa-plugins
      libssl-dev libx11-dev libxinerama-dev libgl-dev fonts-urw-base35)
case "${1:-}" in
  test) pkgs+=(googletest libgtest-dev libbenchmark-dev xvfb xserver-xephyr xauth xdotool x11-utils imagemagick
               pulseaudio pulseaudio-utils sox clang libclang-rt-14-dev python3
               xscreensaver xss-lock x11-xserver-utils groff desktop-file-utils dpkg-dev file
               libxml2-utils) ;;
  art)  pkgs+=(python3 python3-pil python3-numpy espeak-ng sox imagemagick) ;;
  win32) pkgs=(cmake make g++-mingw-w64-i686-posix gcc-mingw-w64-i686-posix binutils-mingw-w64-i686
               mingw-w64-i686-dev wine wine32:i386 libpulse0:i386 fonts-wine fonts-urw-base35 xvfb xauth xdotool x11-utils imagemagick
               pulseaudio pulseaudio-utils sox python3)
         # Wine's 32-bit half comes from the i386 architecture.
         if ! dpkg --print-foreign-architectures | grep -qx i386; then
           if [ "$(id -u)" -ne 0 ]; then sudo dpkg --add-architecture i386; else dpkg --add-architecture i386; fi
         fi ;;
esac
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
