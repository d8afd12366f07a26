#!/usr/bin/env bash
# Runs a test program on a private session bus of its own, never the desktop's.
set -euo pipefail
for tool in dbus-run-session dbus-daemon; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: '$tool' is missing (Debian packages dbus-bin and dbus-daemon); the bus test cannot run"
    exit 77
  fi
done
unset DBUS_SESSION_BUS_ADDRESS
export CATGAME_PRIVATE_BUS=1
exec dbus-run-session -- "$@"
