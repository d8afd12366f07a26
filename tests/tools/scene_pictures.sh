#!/usr/bin/env bash
# Pictures of the peek, pick and dice scenes in play, for a person to look at (not a test).
# Usage: tests/tools/scene_pictures.sh [OUT_DIR] (default: build/scene-pictures)
# CATGAME_BUILD_DIR picks the build folder (default: build). Setting SCENE_SHOTS=DIR
# when running bin/scene_tests takes the location scenes' pictures as well.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${CATGAME_BUILD_DIR:-$root/build}
out=${1:-$build/scene-pictures}
cmake --build "$build" --target scene_pictures >/dev/null
mkdir -p "$out"
SDL_AUDIODRIVER=dummy SCENE_SHOTS=$(cd "$out" && pwd) "$build/bin/scene_pictures" --gtest_brief=1
ls "$out"/*.png | wc -l | xargs echo "pictures in $out:"
