#!/bin/bash
# Kills "tavoground-cli archive" and "restore" with SIGKILL at random moments and checks that
# the destination then holds either the whole old tree or the whole new one, never a mix.
# Usage: bench/archive_sigkill.sh BIN_DIR [KILLS_EACH]   (default 50 kills of each command)
set -u
cli="$1/tavoground-cli"
wanted="${2:-50}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A tree of the eight directories, 5 files each; $2 makes the contents (and one file name) differ.
make_tree() {
  local root=$1 version=$2 dir k
  for dir in "${@:3}"; do
    mkdir -p "$root/$dir"
    for k in $(seq 1 5); do
      head -c $((20000 + k * 1000)) /dev/zero | tr '\0' "$version" > "$root/$dir/log$k.dn"
    done
    echo "$version" > "$root/$dir/only-$version.dn"
  done
}

# Names and contents of everything below $1 (letter case of names ignored), or "missing".
digest() {
  [ -d "$1" ] || { echo missing; return; }
  (cd "$1" && { find . -printf '%y %p\n' | tr 'A-Z' 'a-z' | LC_ALL=C sort;
                find . -type f -print0 | LC_ALL=C sort -z | xargs -0 -r sha256sum | tr 'A-Z' 'a-z' | LC_ALL=C sort; }) |
    sha256sum | cut -c1-64
}

now_ms() { date +%s%3N; }

# run_kills NAME DEST RESET_COMMAND CLI_ARGS...: sets the destination to old, runs the command
# uncut once to learn the new tree and its duration, then kills it at random moments.
run_kills() {
  local name=$1 dest=$2 reset=$3; shift 3
  $reset
  local old new start span
  old=$(digest "$dest")
  start=$(now_ms)
  "$cli" "$@" > /dev/null 2>&1 || { echo "$name: the uncut run failed"; exit 1; }
  span=$(( $(now_ms) - start + 20 ))
  new=$(digest "$dest")
  [ "$old" != "$new" ] || { echo "$name: the run changed nothing"; exit 1; }
  local kills=0 attempts=0 sawOld=0 sawNew=0 torn=0 midCopy=0 delay pid status now
  while [ $kills -lt "$wanted" ] && [ $attempts -lt $((wanted * 20)) ]; do
    attempts=$((attempts + 1))
    $reset
    delay=$((RANDOM * span * 13 / 10 / 32767))  # also past the end, to catch the last steps
    "$cli" "$@" > /dev/null 2>&1 &
    pid=$!
    sleep "$(printf '%d.%03d' $((delay / 1000)) $((delay % 1000)))"
    kill -KILL "$pid" 2> /dev/null
    { wait "$pid"; status=$?; } 2> /dev/null
    [ $status -eq 137 ] || continue  # it had finished: not a kill
    kills=$((kills + 1))
    compgen -G "$dest.tavo-*" > /dev/null && midCopy=$((midCopy + 1))  # a copy was under way
    now=$(digest "$dest")
    if [ "$now" = "$old" ]; then sawOld=$((sawOld + 1))
    elif [ "$now" = "$new" ]; then sawNew=$((sawNew + 1))
    else torn=$((torn + 1)); echo "$name: torn destination after a kill at ${delay} ms"
    fi
  done
  # The next run after a kill finishes the job.
  "$cli" "$@" > /dev/null 2>&1 && [ "$(digest "$dest")" = "$new" ] || { echo "$name: the run after the kills failed"; exit 1; }
  echo "$name: $kills kills ($midCopy during a copy) in $attempts runs of up to $span ms: destination $sawOld times old, $sawNew times new, $torn times torn"
  [ $kills -ge "$wanted" ] && [ $torn -eq 0 ] || exit 1
}

home="$work/home"; drive="$work/stick"
make_tree "$work/db-old" o BMS HUSK HUSK/data HUSK/trend HUSK/xcd HUSK/fault HUSK/cum HUSK/setup
make_tree "$work/db-new" n BMS HUSK HUSK/data HUSK/trend HUSK/xcd HUSK/fault HUSK/cum HUSK/setup
make_tree "$work/archive-old" a bms husk husk/data husk/trend husk/xcd husk/fault husk/cum husk/setup

reset_archive() {
  rm -rf "$drive" "$home"
  mkdir -p "$drive/air_cata" "$home/AIR_CATA"
  cp -a "$work/archive-old" "$drive/air_cata/N900MD"
  cp -a "$work/db-new" "$home/AIR_CATA/N900MD"
}
reset_restore() {
  rm -rf "$home/AIR_CATA"
  mkdir -p "$home/AIR_CATA"
  cp -a "$work/db-old" "$home/AIR_CATA/N900MD"
}

run_kills archive "$drive/air_cata/N900MD" reset_archive --home "$home" archive --aircraft N900MD --to "$drive" --yes --user OPERATOR --password MARIGOLD
# The restore reads the archive that the uncut archive run left.
run_kills restore "$home/AIR_CATA/N900MD" reset_restore --home "$home" restore --aircraft N900MD --from "$drive" --yes --user OPERATOR --password MARIGOLD
