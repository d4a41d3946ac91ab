#!/usr/bin/env bash
# Sets up, builds and runs every test (unit, GUI offscreen, integration over a pseudo-terminal).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset debug
cmake --build --preset debug -j "$(nproc)"
ctest --preset debug -j "$(nproc)"
