#!/usr/bin/env bash
# Every location scene played through the headless program as a person would, from the
# episode carousel to each episode-complete screen, with a screenshot of each scene as it
# shows and once its cat shows.
# $1 = catgame binary, $2 = data dir, $3 = optional folder that keeps the screenshots.
# Exit 0 passed, 1 failed, 77 when the program or the data cannot run at all.
set -u
bin="${1:?catgame binary}"; data="${2:?data dir}"
command -v python3 >/dev/null || { echo "location_headless: cannot run: no python3"; exit 77; }
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
shots="${3:-$work/shots}"
python3 "$(dirname "$0")/location_driver.py" "$bin" "$data" "$shots" "$work"
