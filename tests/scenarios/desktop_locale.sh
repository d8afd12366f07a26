#!/usr/bin/env bash
# The desktop's locale is the device language: a German desktop reads German (the settings
# screen, the first-play date), a Taiwanese one Traditional Chinese, LC_ALL=C English, and
# --lang wins over all.   Usage: desktop_locale.sh CATGAME_BINARY DATA_DIR
# Screenshots go to $CATGAME_SHOTS when set.
set -u
bin="$1"; data="$2"
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
shots="${CATGAME_SHOTS:-$work}"; mkdir -p "$shots"
fail() { echo "desktop_locale: FAIL: $*"; exit 1; }

# play NAME [ENV...] -- [OPTIONS...]: the agreement accepted, the settings screen opened from the
# home screen (its gear button's middle), a dump and a screenshot of it.
play() {
  local name="$1"; shift
  local envs=()
  while [ "$1" != "--" ]; do envs+=("$1"); shift; done; shift
  printf 'wait 200\ntap-on eula_mc/accept\nwait 6000\ntap 480 400\nwait 1500\ndump %s\nscreenshot %s\nquit\n' \
    "$work/$name.json" "$shots/locale-$name.png" > "$work/$name.txt"
  env -u LC_ALL -u LC_MESSAGES -u LANG -u LANGUAGE "${envs[@]}" "$bin" --headless --script "$work/$name.txt" \
    --save-dir "$work/save-$name" --data-dir "$data" --seed 7 --clock-start 1700000000000 "$@" \
    > "$work/$name.out" 2>&1 || { cat "$work/$name.out"; fail "$name: the run exited with $?"; }
}

# expect NAME TITLE LANGUAGE_LABEL DATE_PART: what the settings screen and the record read.
expect() {
  python3 - "$work/$1.json" "$work/save-$1/zqv2.json" "$2" "$3" "$4" <<'PY' || fail "$1 does not read as its language"
import json, sys
dump, record, title, label, date = sys.argv[1:6]
texts = []
def walk(n):
    if n.get("visible", True):
        if n.get("text"): texts.append(n["text"])
        for c in n.get("children", []): walk(c)
walk(json.load(open(dump)))
for want in (title, label):
    if want not in texts: sys.exit(f"no text {want!r} on the settings screen: {texts}")
stamp = json.loads(json.load(open(record))["key_value"])["first_play_timestamp"]
if date not in stamp: sys.exit(f"the first-play date {stamp!r} lacks {date!r}")
PY
}

play de LANG=de_DE.UTF-8 --
expect de "Einstellungen" "Sprache: de" "14. November 2023"
play zhTW LANG=zh_TW.UTF-8 --
expect zhTW "設定" "語言: zh-TW" "2023年11月14日"
play messages LANG=de_DE.UTF-8 LC_MESSAGES=fr_FR.UTF-8 --
expect messages "Paramètres" "Langue: fr" "14 novembre 2023"
play posix LANG=de_DE.UTF-8 LC_ALL=C --
expect posix "Settings" "Language: en" "November 14, 2023"
play unset --
expect unset "Settings" "Language: en" "November 14, 2023"
play option LANG=de_DE.UTF-8 -- --lang it
expect option "Impostazioni" "Lingua: it" "14 novembre 2023"
echo "desktop_locale: ok"
