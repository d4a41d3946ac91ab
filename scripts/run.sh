#!/usr/bin/env bash
# Sets up, builds and starts tavoground.
#   scripts/run.sh [--port DEVICE] [tavoground options...]
# With no real unit given (--port DEVICE, or TAVO_PORT) the simulated unit tavo-sim serves
# generated logs on a pseudo-terminal, and the program opens on it: the logs are downloaded
# from the program's own download screen. On a machine without a display the download runs
# headless through tavoground-cli.
# The program directory is TAVO_HOME, by default build/demo-home.
set -euo pipefail
cd "$(dirname "$0")/.."

port="${TAVO_PORT:-}"
args=()
while [ $# -gt 0 ]; do
  case "$1" in
    --port) port="${2:?--port needs a device}"; shift 2 ;;
    --port=*) port="${1#--port=}"; shift ;;
    *) args+=("$1"); shift ;;
  esac
done

bash scripts/setup.sh
cmake --preset debug >/dev/null
cmake --build --preset debug -j "$(nproc)" --target tavoground tavoground-cli tavo-sim hectm-standin

home="${TAVO_HOME:-$PWD/build/demo-home}"
mkdir -p "$home"

# Drive C: of the HECTM menu holds the stand-in for the engine maker's trend software.
drive_c="$PWD/build/demo-drives/C"
mkdir -p "$drive_c/Htrend"
install -m 755 build/bin/hectm-standin "$drive_c/Htrend/HCTM_LSF.EXE"

sim_pid=""
port_file=""
stop_sim() {
  if [ -n "$sim_pid" ]; then
    kill "$sim_pid" 2>/dev/null || true
    wait "$sim_pid" 2>/dev/null || true
  fi
  [ -n "$port_file" ] && rm -f "$port_file"
}
trap stop_sim EXIT

if [ -z "$port" ]; then
  # The simulator serves until its stdin closes: fd 3 stays open as long as this script runs.
  # Its store keeps what is uploaded to it, and serves it back on the next download, in this
  # run and the next.
  unit_store="$PWD/build/demo-unit"
  port_file="$(mktemp)"
  exec 3> >(exec build/bin/tavo-sim --seed "${TAVO_SEED:-1}" --counts 1,2,2,3 --store "$unit_store" --aircraft-number DEMO01 >"$port_file")
  sim_pid=$!
  for _ in $(seq 50); do
    grep -q '^PORT ' "$port_file" && break
    sleep 0.1
  done
  port="$(sed -n 's/^PORT //p' "$port_file")"
  [ -n "$port" ] || { echo "tavo-sim did not start" >&2; exit 1; }
  echo "Simulated TAVO on $port (1 data, 2 exceedance, 2 fault, 3 trend logs, cumulative and setup;"
  echo "uploads are kept in $unit_store and come back on the next download)"
fi

download_demo() {
  echo "Downloading all logs of aircraft DEMO01 from $port (about a minute at 9600 baud)..."
  # The login creates the default user file when there is none (OPERATOR / MARIGOLD).
  build/bin/tavoground-cli --home "$home" download --port "$port" --aircraft DEMO01 \
    --user OPERATOR --password MARIGOLD
  echo "Logs of DEMO01 are in $home/AIR_CATA/DEMO01:"
  find "$home/AIR_CATA/DEMO01/HUSK" -type f | sort
}

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display: the download runs headless."
  download_demo
else
  echo "Program directory $home. Log in as OPERATOR / MARIGOLD, then HUSK Menus, Download Logs,"
  echo "aircraft DEMO01, All Logs, Download Logs; Display Logs then shows what came."
  echo "HECTM Menus, aircraft DEMO01, Generate/Load HECTM Standard File runs the stand-in trend program on drive C: ($drive_c)."
  build/bin/tavoground --port "$port" --home "$home" --drive "C=$drive_c" "${args[@]}"
fi
