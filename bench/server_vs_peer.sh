#!/usr/bin/env bash
# Board reads and uploads of velmora-server beside the PHP peer of
# ../shared/peers/, in one run on this machine, and their ratios.
#
#   bench/server_vs_peer.sh [BUILD_DIR] [SECONDS] [ROUNDS]   (default build/release, 10, 3)
#
# Both servers run side by side and are seeded alike with the peers' seed
# script; each round measures, one after the other, velmora-server with
# velmora-load and with the peers' wrk scripts and the peer with the same wrk
# scripts (-t4 -c64). The best round of each is reported, so that other work
# on the machine, which only ever slows a measurement, weighs least. Needs the
# peer's packages (../shared/peers/README.md): php8.2-fpm php8.2-sqlite3
# nginx-light wrk.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
seconds=${2:-10}
rounds=${3:-3}
peers=$(cd ../shared/peers && pwd)
work=$(mktemp -d /tmp/velmora-vs-peer.XXXXXX)
server_port=${VS_PEER_PORT:-18911}
peer_port=$((server_port + 1))
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

wait_for() {  # URL
  for _ in $(seq 100); do
    curl -s -o /dev/null "$1" && return 0
    sleep 0.1
  done
  echo "no answer at $1" >&2
  exit 1
}
wrk_rate() {  # SCRIPT URL -> good/s
  wrk -t4 -c64 -d"${seconds}s" -s "$peers/$1" "$2" | awk '/^good\/s:/ {print $2}'
}
load_rate() {  # MODE -> good/s
  "$build/bin/velmora-load" "$1" --url "http://127.0.0.1:$server_port/" --connections 64 --threads 4 \
    --seconds "$seconds" | awk '$3 == "good/s" {print $2}'
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f", a / b }'; }
max() { awk -v a="$1" -v b="$2" 'BEGIN { print (a + 0 > b + 0) ? a : b }'; }

# Another run on this machine may hold the ports: measuring its servers
# instead of ours would give ratios of nothing we started.
for port in "$server_port" "$peer_port"; do
  if curl -s -o /dev/null "http://127.0.0.1:$port/"; then
    echo "127.0.0.1:$port already answers; set VS_PEER_PORT to another base port" >&2
    exit 1
  fi
done
"$build/bin/velmora-server" --listen "127.0.0.1:$server_port" --data-dir "$work/server" >"$work/server.log" 2>&1 &
pids+=($!)
mkdir -p "$work/peer"
mapfile -t peer_pids < <("$peers/php-scores/run.sh" "$peer_port" "$work/peer/scores.db" "$work/peer/run")
pids+=("${peer_pids[@]}")
wait_for "http://127.0.0.1:$server_port/Others/Icons/IconTramolo.png"
wait_for "http://127.0.0.1:$peer_port/GetScoreVL.php"
python3 "$peers/seed.py" "http://127.0.0.1:$server_port/" 5000 >/dev/null
python3 "$peers/seed.py" "http://127.0.0.1:$peer_port/" 5000 >/dev/null

sb_load=0 sb_wrk=0 pb=0 su_load=0 su_wrk=0 pu=0
for round in $(seq "$rounds"); do
  r1=$(load_rate board)
  r2=$(wrk_rate wrk-board.lua "http://127.0.0.1:$server_port/GetScoreVL.php")
  r3=$(wrk_rate wrk-board.lua "http://127.0.0.1:$peer_port/GetScoreVL.php")
  r4=$(load_rate upload)
  r5=$(wrk_rate wrk-upload.lua "http://127.0.0.1:$server_port/PostScoreVL.php")
  r6=$(wrk_rate wrk-upload.lua "http://127.0.0.1:$peer_port/PostScoreVL.php")
  echo "round $round: board $r1 (load) $r2 (wrk) peer $r3 = $(ratio "$r1" "$r3")×;" \
    "upload $r4 (load) $r5 (wrk) peer $r6 = $(ratio "$r4" "$r6")×"
  sb_load=$(max "$sb_load" "$r1"); sb_wrk=$(max "$sb_wrk" "$r2"); pb=$(max "$pb" "$r3")
  su_load=$(max "$su_load" "$r4"); su_wrk=$(max "$su_wrk" "$r5"); pu=$(max "$pu" "$r6")
done

echo "best of $rounds rounds of ${seconds} s, good replies per second:"
printf '%-8s %12s %12s %12s %8s %8s\n' "" "server/load" "server/wrk" "peer/wrk" "load×" "wrk×"
printf '%-8s %12s %12s %12s %8s %8s\n' board "$sb_load" "$sb_wrk" "$pb" \
  "$(ratio "$sb_load" "$pb")" "$(ratio "$sb_wrk" "$pb")"
printf '%-8s %12s %12s %12s %8s %8s\n' upload "$su_load" "$su_wrk" "$pu" \
  "$(ratio "$su_load" "$pu")" "$(ratio "$su_wrk" "$pu")"
