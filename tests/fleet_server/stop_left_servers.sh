#!/usr/bin/env bash
# Stops and removes the test PostgreSQL servers named in the registry file $1 that a killed
# test run left behind; a server its test stopped is gone already.
set -uo pipefail
registry=$1
[ -f "$registry" ] || exit 0
bin=$("$(dirname "$0")/../../scripts/postgres-bin-dir.sh") || exit 0  # no server programs: none ran
as_server_user=()
[ "$(id -u)" -eq 0 ] && as_server_user=(runuser -u postgres --)
while IFS= read -r dir; do
  case $dir in */tavo-pg-*) ;; *) continue ;; esac
  [ -d "$dir" ] || continue
  [ -f "$dir/data/postmaster.pid" ] &&
    "${as_server_user[@]}" "$bin/pg_ctl" -D "$dir/data" -m immediate -w stop >/dev/null 2>&1
  rm -rf -- "$dir"
done <"$registry"
rm -f -- "$registry"
