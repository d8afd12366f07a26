#!/usr/bin/env bash
# The install into a prefix, the installed program started headless from there, and the
# Debian package made by CPack.   Usage: install_package.sh CATGAME_BINARY DATA_DIR
set -u
bin="$1"
build="$(cd "$(dirname "$bin")/.." && pwd)"
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
fail() { echo "install_package: FAIL: $*"; exit 1; }
for tool in desktop-file-validate lintian dpkg-deb dpkg-shlibdeps; do
  command -v $tool >/dev/null || { echo "install_package: $tool is not installed (scripts/deps.sh)"; exit 77; }
done
prefix="$work/prefix"

cmake --install "$build" --prefix "$prefix" > "$work/install.txt" 2>&1 || { cat "$work/install.txt"; fail "cmake --install"; }
for f in bin/catgame share/catgame/episodes.xml share/catgame/art/core.json share/applications/catgame.desktop \
         share/icons/hicolor/48x48/apps/catgame.png share/icons/hicolor/256x256/apps/catgame.png \
         share/doc/catgame/copyright; do
  [ -e "$prefix/$f" ] || fail "the install lacks $f"
done
desktop-file-validate "$prefix/share/applications/catgame.desktop" || fail "desktop-file-validate"

# Started from the prefix with no data option it reads the installed data.
printf 'wait 500\nscreenshot %s\nquit\n' "$work/shot.png" > "$work/script.txt"
(cd / && "$prefix/bin/catgame" --headless --save-dir "$work/save" --script "$work/script.txt") > "$work/run.txt" 2>&1 \
  || { cat "$work/run.txt"; fail "the installed program runs headless"; }
python3 - "$work/shot.png" <<'PY' || fail "the installed program's screenshot is an 800 x 480 PNG"
import struct, sys
d = open(sys.argv[1], "rb").read(24)
assert d[:8] == b"\x89PNG\r\n\x1a\n" and struct.unpack(">II", d[16:24]) == (800, 480)
PY
mv "$prefix/share/catgame" "$prefix/share/moved"
out=$("$prefix/bin/catgame" --headless --save-dir "$work/save" --script "$work/script.txt" 2>&1)
echo "$out" | grep -q "no data folder at '$prefix/share/catgame'" || fail "the installed program looks in its own prefix: $out"

# The Debian package: the libraries it links as dependencies, and no lintian error.
cpack --config "$build/CPackConfig.cmake" -B "$work/pkg" > "$work/cpack.txt" 2>&1 || { cat "$work/cpack.txt"; fail "cpack"; }
deb=$(ls "$work"/pkg/catgame_*.deb 2>/dev/null | head -1)
[ -n "$deb" ] || fail "cpack made no catgame_*.deb"
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libsdl2 libsdl2-ttf libsdl2-image libsdl2-mixer libcurl4 libicu fonts-noto-core; do
  echo "$depends" | grep -q "$lib" || fail "the package does not depend on $lib: $depends"
done
dpkg-deb -c "$deb" | grep "./usr/share/applications/catgame.desktop" >/dev/null || fail "the package holds the desktop entry"
lintian --fail-on error --tag-display-limit 0 "$deb" > "$work/lintian.txt" 2>&1 || { cat "$work/lintian.txt"; fail "lintian reports errors"; }
grep "^E:" "$work/lintian.txt" && fail "lintian reports errors"
echo "install and package: ok ($(basename "$deb"))"
