#!/usr/bin/env bash
# The desktop window under a virtual display: drawn sharp at 1600 x 960, taps land.
exec python3 "$(dirname "$0")/window_xvfb.py" "$@"
