#!/usr/bin/env bash
# Installs the x86-64 build and this i386 build into one staging folder (DESTDIR, so nothing
# outside it is written) and checks that the two libraries land in two folders, each of its
# own ELF class and machine: the i386 install must never replace the x86-64 one. Runs in the
# i386 build; fails when the x86-64 build named is not there.
#   InstallBothBuilds.sh CMAKE THIS_BUILD_DIR X64_BUILD_DIR
set -euo pipefail
cmake=$1 this=$2 x64=$3
if [ ! -f "$x64/Duskmere.so" ] || [ ! -f "$x64/cmake_install.cmake" ]; then
  echo "no x86-64 build in $x64 (Duskmere.so and cmake_install.cmake): build it first" >&2
  exit 1
fi
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
DESTDIR="$stage" "$cmake" --install "$x64" > /dev/null
DESTDIR="$stage" "$cmake" --install "$this" > /dev/null

mapfile -t found < <(find "$stage" -name Duskmere.so | sort)
printf 'installed: %s\n' "${found[@]#"$stage"}"
if [ "${#found[@]}" -ne 2 ]; then
  echo "expected two installed libraries, found ${#found[@]}"
  exit 1
fi
# ELF header: byte 4 is the class (1: 32-bit, 2: 64-bit), bytes 18-19 the machine (3: i386,
# 62: x86-64).
kinds=""
for f in "${found[@]}"; do
  class=$(od -An -tu1 -j4 -N1 "$f" | tr -d ' ')
  machine=$(od -An -tu2 -j18 -N2 "$f" | tr -d ' ')
  kinds+="$class:$machine "
done
case "$kinds" in
  "1:3 2:62 " | "2:62 1:3 ") echo "one i386 and one x86-64 library, in two folders" ;;
  *)
    echo "wrong kinds of library (class:machine): $kinds"
    exit 1
    ;;
esac
