#!/usr/bin/env bash
# Shows that the include check fails on each kind of wrong include.
check="$1/scripts/check-core-includes.sh"
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
fail=0
for wrong in 'util/a.h:shell/TZwConfig.h' 'platform/a.h:game/TZwGameForm.h' 'bus/a.h:shell/ZwX.h' \
             'city/a.h:game/X.h' 'traffic/a.h:app/X.h' 'boards/a.h:shell/X.h' 'shell/a.h:game/X.h' \
             'game/a.h:app/X.h' 'bus/a.cpp:SDL2/SDL.h'; do
  rm -rf "$tmp"/*; file=${wrong%%:*}; inc=${wrong#*:}
  mkdir -p "$tmp/$(dirname "$file")"; echo "#include \"$inc\"" > "$tmp/$file"
  if "$check" "$tmp" >/dev/null; then echo "not caught: $file including $inc"; fail=1; fi
done
rm -rf "$tmp"/*; mkdir -p "$tmp/game"; echo '#include "bus/tbusz.h"' > "$tmp/game/a.h"
if ! "$check" "$tmp" >/dev/null; then echo "a downward include was refused"; fail=1; fi
[ $fail -eq 0 ] && echo "include check catches every wrong layer"
exit $fail
