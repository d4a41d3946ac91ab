#!/usr/bin/env bash
# Prints the directory of the PostgreSQL server programs (initdb, pg_ctl): $TAVO_PG_BINDIR when
# set, else Debian's /usr/lib/postgresql/<version>/bin of the newest version installed (Debian
# keeps them off PATH), else the directory of an initdb on PATH. Fails when there is none.
set -euo pipefail
if [ -n "${TAVO_PG_BINDIR:-}" ]; then
  echo "$TAVO_PG_BINDIR"
  exit 0
fi
newest=$(ls -d /usr/lib/postgresql/[0-9]*/bin/initdb 2>/dev/null | sort -t/ -k5,5n | tail -n 1)
if [ -n "$newest" ]; then
  dirname "$newest"
  exit 0
fi
if initdb=$(command -v initdb); then
  dirname "$initdb"
  exit 0
fi
echo "no PostgreSQL server programs (initdb) found: install the package postgresql, or set TAVO_PG_BINDIR" >&2
exit 1
