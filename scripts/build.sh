#!/usr/bin/env bash
# Configures and builds into build/<type>. Usage: scripts/build.sh [Release|Sanitize|...]
set -euo pipefail
cd "$(dirname "$0")/.."
type="${1:-RelWithDebInfo}"
dir="build/${type}"
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE="$type" >/dev/null
cmake --build "$dir" -j "$(nproc)"
echo "$dir"
