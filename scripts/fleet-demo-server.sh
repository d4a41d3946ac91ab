#!/usr/bin/env bash
# Starts a PostgreSQL fleet server for trying the fleet office on this machine:
#   scripts/fleet-demo-server.sh start [DIR]   a new server in DIR (default build/fleet-demo)
#   scripts/fleet-demo-server.sh stop [DIR]    stops it
#   scripts/fleet-demo-server.sh download HOME SEED
#                                              a laptop's download of aircraft N900 from the
#                                              simulated unit (its logs generated from SEED) into
#                                              the program directory HOME
# The server listens on 127.0.0.1:54329 only. It gets the database "tavo" with the fleet
# store (made by tavoground-cli fleet init-server), the logins laptop1 and laptop2 (role
# tavo_laptop) and office (role tavo_office), and a password file DIR/pgpass (owner-only)
# that the programs use through PGPASSFILE. For trying only: the passwords are written here.
set -euo pipefail
caller=$PWD
cd "$(dirname "$0")/.."
action=${1:-start}
dir=$(realpath -m "${2:-build/fleet-demo}")
port=54329
bin=$(scripts/postgres-bin-dir.sh)
as_server_user=()
[ "$(id -u)" -eq 0 ] && as_server_user=(runuser -u postgres --)

if [ "$action" = download ]; then
  home=$(cd "$caller" && realpath -m -- "${2:?give the program directory of the laptop}")
  seed=${3:?give the seed of the logs of the unit}
  coproc unit { exec build/bin/tavo-sim --seed "$seed" --counts 1,2,2,3 --aircraft-number N900; }
  read -r _ port <&"${unit[0]}"
  status=0
  "${TAVOGROUND_CLI:-build/bin/tavoground-cli}" --home "$home" download --fast --port "$port" --aircraft N900 \
    --user OPERATOR --password MARIGOLD || status=$?
  kill "$unit_PID"
  exit $status
fi

if [ "$action" = stop ]; then
  "${as_server_user[@]}" "$bin/pg_ctl" -D "$dir/data" -m fast -w stop
  exit 0
fi

[ -e "$dir/data" ] && { echo "$dir/data exists: stop it and remove $dir first, or give another DIR"; exit 1; }
mkdir -p "$dir"
[ "$(id -u)" -eq 0 ] && chown postgres: "$dir"
chmod 700 "$dir"
owner_word=$(head -c 12 /dev/urandom | base64 | tr -dc 'A-Za-z0-9')
printf '%s\n' "$owner_word" >"$dir/pw"
[ "$(id -u)" -eq 0 ] && chown postgres: "$dir/pw"
"${as_server_user[@]}" "$bin/initdb" -D "$dir/data" -U owner --pwfile "$dir/pw" --auth=scram-sha-256 \
  --no-instructions -E UTF8 >"$dir/initdb.log"
rm -f "$dir/pw"
"${as_server_user[@]}" "$bin/pg_ctl" -D "$dir/data" -l "$dir/data/server.log" -w \
  -o "-k $dir/data -p $port -c listen_addresses=127.0.0.1" start >/dev/null

pgpass="$dir/pgpass"
{
  echo "127.0.0.1:$port:*:owner:$owner_word"
  for login in laptop1 laptop2 office; do echo "127.0.0.1:$port:*:$login:$login-word"; done
} >"$pgpass"
chmod 600 "$pgpass"
export PGPASSFILE=$pgpass
cli=${TAVOGROUND_CLI:-build/bin/tavoground-cli}
psql -q -h 127.0.0.1 -p $port -U owner -d postgres -c "CREATE DATABASE tavo"
"$cli" fleet init-server --server "postgresql://owner@127.0.0.1:$port/tavo"
psql -q -h 127.0.0.1 -p $port -U owner -d tavo <<SQL
CREATE ROLE laptop1 LOGIN PASSWORD 'laptop1-word' IN ROLE tavo_laptop;
CREATE ROLE laptop2 LOGIN PASSWORD 'laptop2-word' IN ROLE tavo_laptop;
CREATE ROLE office LOGIN PASSWORD 'office-word' IN ROLE tavo_office;
SQL
echo "Fleet server running in $dir on 127.0.0.1:$port. Before using it:"
echo "  export PGPASSFILE=$pgpass"
echo "Laptops: --fleet-server postgresql://laptop1@127.0.0.1:$port/tavo (or laptop2); the office: postgresql://office@127.0.0.1:$port/tavo"
echo "Stop it with: $0 stop $dir"
