#!/usr/bin/env bash
# Builds the Debian package from the built tree given as $1 and checks what it holds and what
# it depends on.
set -euo pipefail
build=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

if ! cpack -G DEB -B "$out" --config "$build/CPackConfig.cmake" >"$out/cpack.log" 2>&1; then
  cat "$out/cpack.log"
  exit 1
fi
deb=$(find "$out" -maxdepth 1 -name 'tavoground_*.deb')
[[ -n $deb ]] || { echo "no .deb built"; ls "$out"; exit 1; }

failed=0
files=$(dpkg-deb -c "$deb" | awk '{print $6}')
for expected in ./usr/bin/tavoground ./usr/bin/tavoground-cli ./usr/bin/tavo-sim \
                ./usr/share/applications/tavoground.desktop \
                ./usr/share/icons/hicolor/scalable/apps/tavoground.svg \
                ./usr/share/man/man1/tavoground.1.gz ./usr/share/man/man1/tavoground-cli.1.gz \
                ./usr/share/man/man1/tavo-sim.1.gz \
                ./usr/share/tavoground/fleet_schema.sql \
                ./usr/share/bash-completion/completions/tavoground-cli \
                ./usr/share/bash-completion/completions/tavo-sim; do
  grep -qxF "$expected" <<<"$files" || { echo "missing from the package: $expected"; failed=1; }
done
# Only the programs and their desktop files: no tests, benchmarks or libraries of the build.
unexpected=$(grep -vE '/$|^\./usr/bin/(tavoground|tavoground-cli|tavo-sim)$|^\./usr/share/(applications|icons|man|bash-completion)/|^\./usr/share/tavoground/fleet_schema\.sql$' <<<"$files" || true)
[[ -z $unexpected ]] || { echo "unexpected files in the package:"; echo "$unexpected"; failed=1; }

depends=$(dpkg-deb -f "$deb" Depends)
for package in libpqxx-6.4 libqt6widgets6 libqt6serialport6 libqt6printsupport6 libqt6core6 libqcustomplot2.1-qt6 libstdc++6 fonts-dejavu-core \
               qt6-qpa-plugins; do
  grep -qE "(^|, )${package//+/\\+}( |,|$)" <<<"$depends" || { echo "Depends lacks $package: $depends"; failed=1; }
done
[[ $(dpkg-deb -f "$deb" Package) == tavoground ]] || { echo "package name: $(dpkg-deb -f "$deb" Package)"; failed=1; }

# The desktop entry starts the installed program and names the installed icon.
entry=$(dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/applications/tavoground.desktop)
grep -qx 'Exec=tavoground' <<<"$entry" || { echo "desktop entry does not start tavoground"; failed=1; }
grep -qx 'Icon=tavoground' <<<"$entry" || { echo "desktop entry names no tavoground icon"; failed=1; }

# The man page's synopsis names every option of the program, and the package needs no Qt Charts.
synopsis=$(dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/man/man1/tavoground.1.gz | gzip -dc |
           sed -n '/^\.SH SYNOPSIS/,/^\.SH DESCRIPTION/p')
for option in port home drive print-pdf help version; do
  grep -qF "\\-\\-${option//-/\\-}" <<<"$synopsis" || { echo "the man page synopsis lacks --$option"; failed=1; }
done
grep -q 'libqt6charts' <<<"$depends" && { echo "Depends names Qt Charts: $depends"; failed=1; }
exit $failed
