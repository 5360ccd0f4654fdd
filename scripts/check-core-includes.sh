#!/usr/bin/env bash
# Fails when simulation code includes SDL, GL, OpenAL or ImGui headers, or when
# a layer includes from a layer above it (dependencies point down:
# app -> game -> shell; game -> bus, city, traffic, boards, net -> platform -> util).
cd "$1" || exit 2
status=0
hits=$(find util shell game bus city traffic boards net platform -name '*.h' -o -name '*.cpp' 2>/dev/null \
  | grep -vE '/(sdl|gl|openal|imgui)/|^platform/render/' \
  | xargs -r grep -nE '#\s*include\s*[<"](SDL|epoxy|GL/|AL/|al\.h|alc\.h|imgui|ft2build|freetype|sndfile)' )
if [ -n "$hits" ]; then echo "platform headers in core code:"; echo "$hits"; status=1; fi

# folder: the top-level folders it must not include from
check_layer() {
  local dir=$1 forbidden=$2
  [ -d "$dir" ] || return 0
  local found
  found=$(find "$dir" -name '*.h' -o -name '*.cpp' | xargs -r grep -nE "#\s*include\s*\"($forbidden)/")
  if [ -n "$found" ]; then echo "$dir/ includes from a layer above it:"; echo "$found"; status=1; fi
}
check_layer util 'app|game|shell|bus|city|traffic|boards|net|platform'
check_layer platform 'app|game|shell|bus|city|traffic|boards|net'
for d in bus city traffic boards net; do check_layer "$d" 'app|game|shell'; done
check_layer shell 'app|game'
check_layer game 'app'
[ $status -eq 0 ] && echo "core is free of platform headers and layers point down"
exit $status
