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

# Installed into ~/.local as the README says: the records go to ~/.local/state/catgame, never among the
# installed data in ~/.local/share/catgame, so deleting them to start over leaves the game whole.
home="$work/home"; local="$home/.local"
cmake --install "$build" --prefix "$local" > "$work/install-home.txt" 2>&1 || { cat "$work/install-home.txt"; fail "cmake --install into ~/.local"; }
(cd "$local/share/catgame" && find . -type f | sort) > "$work/data-files.txt"
as_user() { (cd "$home" && env -u XDG_STATE_HOME -u XDG_DATA_HOME -u XDG_CONFIG_HOME HOME="$home" "$@"); }
hints() { python3 -c 'import json,sys; print(json.loads(json.load(open(sys.argv[1]))["key_value"]).get("hints"))' "$1"; }
printf 'wait 200\ntap-on eula_mc/accept\nwait 6000\nquit\n' > "$work/accept.txt"
printf 'wait 200\ndump %s\nquit\n' "$work/d.json" > "$work/look.txt"
eula_shown() { python3 -c 'import json,sys
def find(n):
    if n.get("name") == "eula_mc": return n.get("visible")
    return next((r for r in map(find, n.get("children", [])) if r is not None), None)
sys.exit(0 if find(json.load(open(sys.argv[1]))) else 1)' "$work/d.json"; }
as_user "$local/bin/catgame" --headless --script "$work/accept.txt" > "$work/home1.txt" 2>&1 || { cat "$work/home1.txt"; fail "the ~/.local program runs"; }
[ -f "$local/state/catgame/zqv2.json" ] || fail "no records in ~/.local/state/catgame: $(ls -A "$local/state" 2>&1)"
leftover=$(cd "$local/share/catgame" && find . -type f | sort | comm -13 "$work/data-files.txt" -)
[ -z "$leftover" ] || fail "the game wrote among its installed data: $leftover"
rm -rf "$local/state/catgame"   # the README's way to start over
as_user "$local/bin/catgame" --headless --script "$work/look.txt" > "$work/home2.txt" 2>&1 || { cat "$work/home2.txt"; fail "the game starts after its records are deleted"; }
eula_shown || fail "after the records were deleted the game does not start over at the agreement"

# Records an earlier version kept at the old place, the data folder itself, come along to the new one.
as_user "$local/bin/catgame" --headless --script "$work/accept.txt" --save-dir "$work/earlier" > /dev/null 2>&1 || fail "a run to make records"
python3 - "$work/earlier/zqv2.json" <<'PY'
import json, sys
rec = json.load(open(sys.argv[1])); kv = json.loads(rec["key_value"]); kv["hints"] = 7
rec["key_value"] = json.dumps(kv); json.dump(rec, open(sys.argv[1], "w"))
PY
rm -rf "$local/state/catgame"
cp -p "$work"/earlier/*.json "$local/share/catgame/"
as_user "$local/bin/catgame" --headless --script "$work/look.txt" > "$work/home3.txt" 2>&1 || { cat "$work/home3.txt"; fail "the game starts with records at the old place"; }
eula_shown && fail "the records at the old place were not found (the agreement shows again)"
[ "$(hints "$local/state/catgame/zqv2.json")" = 7 ] || fail "the records did not move to ~/.local/state/catgame"
[ "$(cd "$local/share/catgame" && find . -type f | sort)" = "$(cat "$work/data-files.txt")" ] \
  || fail "the installed data changed: $(cd "$local/share/catgame" && find . -type f | sort | diff "$work/data-files.txt" -)"
out=$(as_user "$local/bin/catgame" --headless --script "$work/look.txt" --save-dir "$local/share" 2>&1) && fail "a save folder around the data is taken"
echo "$out" | grep -q "is, holds or lies in the data folder" || fail "a save folder around the data: $out"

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
