#!/usr/bin/env bash
# The bonus minigame and the older episode-complete screen, reached by the script's
# `screen CLASS` step and played as a person would, with screenshots of the instructions,
# the rain, the result panel and the pause panel over it.
# $1 = catgame binary, $2 = data dir, $3 = optional folder that keeps the screenshots.
# Exit 0 passed, 1 failed, 77 when the program cannot run at all.
set -u
bin="${1:?catgame binary}"; data="${2:?data dir}"
command -v python3 >/dev/null || { echo "bonus_screens: cannot run: no python3"; exit 77; }
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
shots="${3:-$work/shots}"
python3 "$(dirname "$0")/bonus_driver.py" "$bin" "$data" "$shots" "$work"
