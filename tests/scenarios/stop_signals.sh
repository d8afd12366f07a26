#!/usr/bin/env bash
# A stop signal with analytics requests open leaves them all in the offline queue.
exec python3 "$(dirname "$0")/stop_signals.py" "$@"
