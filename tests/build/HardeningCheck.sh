#!/usr/bin/env bash
# The plug-in and the command-line host carry the distribution's hardening, and the install
# ships the plug-in stripped: full RELRO (a read-only relocation segment and immediate binding),
# the stack protector's failure handler and fortified libc calls among the imports; the
# installed copy has no symbol table left but still exports its entry.
#   HardeningCheck.sh CMAKE BUILD_DIR PLUGIN.so DUSKHOST
set -euo pipefail
cmake=$1 build=$2 plugin=$3 duskhost=$4
status=0
for f in "$plugin" "$duskhost"; do
  name=$(basename "$f")
  readelf -lW "$f" | grep -q GNU_RELRO || { echo "$name: no RELRO segment"; status=1; }
  readelf -dW "$f" | grep -qE '\(FLAGS\).*BIND_NOW' || { echo "$name: not bound now"; status=1; }
  imports=$(readelf --dyn-syms -W "$f")
  grep -q '__stack_chk_fail' <<<"$imports" || { echo "$name: no stack protector"; status=1; }
  grep -qE '__[a-z]+_chk' <<<"$imports" || { echo "$name: no fortified calls"; status=1; }
done

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
DESTDIR="$stage" "$cmake" --install "$build" > /dev/null
installed=$(find "$stage" -name "$(basename "$plugin")")
if [ -z "$installed" ]; then
  echo "nothing installed"
  exit 1
fi
readelf -SW "$installed" | grep -qE '\.symtab|\.debug_' && { echo "installed copy not stripped"; status=1; }
readelf --dyn-syms -W "$installed" | grep -q ' VSTPluginMain$' ||
  { echo "installed copy lost its entry"; status=1; }
[ "$status" -eq 0 ] && echo "hardened; installed $(stat -c %s "$installed") bytes, stripped from $(stat -c %s "$plugin")"
exit "$status"
