#!/usr/bin/env bash
# Plants one include (or CMake link) per case in an empty tree and runs the
# check on it: a downward one passes, an upward one fails with FILE:LINE and
# its rule.
set -euo pipefail
check="$1"
tree="$(mktemp -d)"
trap 'rm -rf "$tree"' EXIT
failed=0

# FILE | INCLUDED PATH | expected: "ok" or a fragment of the printed rule
cases=(
    'engine/ui/label.h|engine/render/texture.h|ok'
    'engine/text/font.cpp|engine/render/texture.h|ok'
    'engine/services/room.cpp|protocol/rooms/room_codec.h|ok'
    'game/state/modules.cpp|protocol/rooms/room_messages.h|ok'
    'content/scenes/scene.cpp|game/state/modules.h|ok'
    'app/main.cpp|server/server.h|ok'
    'tests/engine/a_test.cpp|app/velmora_app.h|ok'
    'bench/a_bench.cpp|content/scenes/scene.h|ok'
    'engine/core/log.h|<spdlog/spdlog.h>|ok'
    'engine/render/sprite_renderer.h|engine/ui/sprite.h|engine/render may include only engine/core/, engine/platform/ and itself'
    'engine/core/world.cpp|engine/physics/collider.h|engine/core may include only itself'
    'engine/render/mesh.h|protocol/rooms/room_codec.h|only engine/services/ may include protocol/'
    'engine/audio/sound_synth.cpp|game/state/modules.h|engine/ may include only protocol/ and itself'
    'game/state/modules.cpp|content/sounds/game_sounds.h|game/ may include only engine/, protocol/ and itself'
    'game/online/client.cpp|server/store/db.h|game/ may include only engine/, protocol/ and itself'
    'server/main.cpp|game/state/modules.h|server/ may include only protocol/ and itself'
    'protocol/rooms/room_codec.h|engine/core/log.h|protocol/ may include only itself'
    'content/track/piece.cpp|app/app_options.h|content/ may include only game/, engine/, protocol/ and itself'
)

for entry in "${cases[@]}"; do
    IFS='|' read -r file included expected <<<"$entry"
    rm -rf "${tree:?}"/*
    mkdir -p "$tree/$(dirname "$file")"
    if [[ "$included" == \<* ]]; then line="#include $included"; else line="#include \"$included\""; fi
    printf '#pragma once\n\n%s\n' "$line" >"$tree/$file"
    set +e
    out="$("$check" "$tree" 2>/dev/null)"
    rc=$?
    set -e
    if [[ "$expected" == ok ]]; then
        if ((rc != 0)); then
            echo "FAIL: $file including $included was refused: $out"
            failed=1
        fi
    elif ((rc != 1)) || [[ "$out" != "$file:3: includes \"$included\": $expected"* ]]; then
        echo "FAIL: $file including $included: exit $rc, printed: $out"
        echo "      expected: $file:3: includes \"$included\": $expected..."
        failed=1
    fi
done

# A commented-out include is not an include.
rm -rf "${tree:?}"/*
mkdir -p "$tree/engine/core"
printf '// #include "game/state/modules.h"\n' >"$tree/engine/core/a.h"
if ! "$check" "$tree" >/dev/null 2>&1; then
    echo "FAIL: a commented-out include was refused"
    failed=1
fi
# An engine library linking a module above it is refused like an include;
# its own parts (velmora_engine_platform_window) are its own.
rm -rf "${tree:?}"/*
mkdir -p "$tree/engine/render" "$tree/engine/platform"
printf 'velmora_library(velmora_engine_platform_window\n  LINK velmora_engine_core)\n' \
    >"$tree/engine/platform/CMakeLists.txt"
printf 'velmora_library(velmora_engine_render\n  LINK velmora_engine_platform_window velmora_engine_ui)\n' \
    >"$tree/engine/render/CMakeLists.txt"
set +e
out="$("$check" "$tree" 2>/dev/null)"
rc=$?
set -e
expected='engine/render/CMakeLists.txt:2: links "velmora_engine_ui": engine/render may link only engine/core/, engine/platform/ and itself'
if ((rc != 1)) || [[ "$out" != "$expected" ]]; then
    echo "FAIL: an upward link: exit $rc, printed: $out"
    echo "      expected: $expected"
    failed=1
fi
exit "$failed"
