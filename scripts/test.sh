#!/usr/bin/env bash
# Sets up, builds and runs every test (unit, GUI offscreen, integration over a pseudo-terminal).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
# Share the compiler cache between clones in different folders: paths inside the tree are
# hashed relative to it.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
cmake --preset debug
cmake --build --preset debug -j "$(nproc)"
ctest --preset debug -j "$(nproc)"
