#!/usr/bin/env bash
# Sets up, builds and starts tavoground.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset debug >/dev/null
cmake --build --preset debug -j "$(nproc)" --target tavoground tavoground-cli tavo-sim
exec build/bin/tavoground "$@"
