#!/usr/bin/env bash
# Renders the impulse response through this build's plug-in and through the x86-64 build's,
# and compares them. Runs in the i386 build; fails when the x86-64 build named is not there.
#   CompareBuilds.sh THIS_PROBE THIS_PLUGIN WORK_DIR X64_BUILD_DIR
set -euo pipefail
this_probe=$1 this_plugin=$2 work=$3 x64=$4
x64_probe="$x64/tests/audio/audio_probe"
x64_plugin="$x64/Duskmere.so"
if [ ! -x "$x64_probe" ] || [ ! -f "$x64_plugin" ]; then
  echo "no x86-64 build in $x64 (audio_probe and Duskmere.so): build it first" >&2
  exit 1
fi
mkdir -p "$work"
"$x64_probe" impulse "$x64_plugin" "$work/impulse-x64.raw"
"$this_probe" impulse "$this_plugin" "$work/impulse-x32.raw"
"$this_probe" compare "$work/impulse-x64.raw" "$work/impulse-x32.raw"
