#!/usr/bin/env bash
# The installed tree, file by file, and the Debian package made from it: what it holds, what it
# depends on, and that its texts pass their checkers.
source "$(dirname "$0")/lib.sh"
build=$(cd "$(dirname "$ZINDLE")" && pwd)
[ -f "$build/CMakeCache.txt" ] || fail "$build is not a build directory"
dest=$E2E_TMP/dest
DESTDIR=$dest cmake --install "$build" --prefix /usr >"$E2E_TMP/install.log" 2>&1 ||
  fail "install failed: $(tail -3 "$E2E_TMP/install.log")"
usr=$dest/usr

expected="bin/zindle
libexec/xscreensaver/zindle
share/applications/zindle.desktop
share/man/man1/zindle.1
share/xscreensaver/config/zindle.xml"
icons=""
for size in 32 48 64 128 256; do
  if [ -f "$(dirname "$0")/../../resources/icons/zindle-$size.png" ]; then
    icons="$icons share/icons/hicolor/${size}x${size}/apps/zindle.png"
  else
    echo "note: no icon drawn at $size px yet"
  fi
done
expected=$(printf '%s\n' $expected $icons | sort)
actual=$(cd "$usr" && find . -type f -o -type l | sed 's|^\./||' | sort)
[ "$actual" = "$expected" ] || fail "installed files differ:$(diff <(echo "$expected") <(echo "$actual"))"

# The program itself, and xscreensaver's way to it: a relative link that resolves in the tree.
file -L "$usr/bin/zindle" | grep -q 'ELF 64-bit.*executable' || fail "bin/zindle is no executable"
[ "$(readlink "$usr/libexec/xscreensaver/zindle")" = "../../bin/zindle" ] || fail "the link is not relative"
[ "$(readlink -f "$usr/libexec/xscreensaver/zindle")" = "$(readlink -f "$usr/bin/zindle")" ] ||
  fail "the link does not reach bin/zindle"
for icon in $icons; do
  size=${icon#share/icons/hicolor/}
  size=${size%%x*}
  file "$usr/$icon" | grep -q "PNG image data, $size x $size" || fail "$icon is not $size px"
done

# The texts: a clean desktop entry for the setup, a clean manual, a well-formed description that
# runs the program inside xscreensaver's window.
desktop-file-validate "$usr/share/applications/zindle.desktop" || fail "the desktop entry is not valid"
grep -qx 'Exec=zindle /c' "$usr/share/applications/zindle.desktop" || fail "the entry does not open the setup"
warnings=$(groff -ww -man -Tutf8 -z "$usr/share/man/man1/zindle.1" 2>&1)
[ -z "$warnings" ] || fail "the manual has warnings: $warnings"
for section in SYNOPSIS MODES FILES ENVIRONMENT "EXIT STATUS" "STARTING WHEN IDLE"; do
  grep -q "^\.SH \"*$section" "$usr/share/man/man1/zindle.1" || fail "the manual has no $section"
done
xmllint --noout "$usr/share/xscreensaver/config/zindle.xml" || fail "the description is not well formed"
grep -q '<screensaver name="zindle"' "$usr/share/xscreensaver/config/zindle.xml" || fail "wrong name"
grep -q '<command arg="-root"/>' "$usr/share/xscreensaver/config/zindle.xml" || fail "no -root"

# The package: for /usr, the same files, dependencies found from the libraries it links.
(cd "$E2E_TMP" && cpack -G DEB -B "$E2E_TMP/pkg" --config "$build/CPackConfig.cmake" \
  >"$E2E_TMP/cpack.log" 2>&1) || fail "cpack failed: $(tail -3 "$E2E_TMP/cpack.log")"
deb=$(ls "$E2E_TMP"/pkg/zindle_*.deb)
[ "$(dpkg-deb -f "$deb" Package)" = zindle ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Architecture)" = "$(dpkg --print-architecture)" ] || fail "architecture"
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libc6 libqt6widgets6 libqt6multimedia6 libssl3 libx11-6; do
  echo "$depends" | grep -q "$lib" || fail "Depends lacks $lib: $depends"
done
dpkg-deb -f "$deb" Description | grep -q 'Wobbin' || fail "no description"
packaged=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sed 's|^\./usr/||' | sort)
[ "$packaged" = "$expected" ] || fail "packaged files differ:$(diff <(echo "$expected") <(echo "$packaged"))"
echo "PASS"
