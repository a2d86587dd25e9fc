#!/usr/bin/env bash
# The server's figures in one run, against a velmora-server of the release
# build on 127.0.0.1: board reads and uploads alone and beside a graph
# log-in flood, the write-ahead log after 60 s of uploads at full speed and
# the restart time after a kill -9, and relay latency of 1,000 rooms.
#   bench/load/measure-server.sh [BIN_DIR] [UPLOAD_SECONDS]
set -euo pipefail
bin=${1:-build/release/bin}
upload_seconds=${2:-60}
port=${MEASURE_PORT:-18642}
url=http://127.0.0.1:$port/
data=$(mktemp -d)
server_pid=
cleanup() {
    [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null
    rm -rf "$data"
}
trap cleanup EXIT

start_server() {
    # Another run on this machine may hold the port: measuring its server
    # instead of ours would give figures of nothing we started.
    if curl -s -o /dev/null "${url}Others/Icons/IconTramolo.png"; then
        echo "127.0.0.1:$port already answers; set MEASURE_PORT to another port"; exit 1
    fi
    local started=$(date +%s.%N)
    "$bin/velmora-server" --listen 127.0.0.1:$port --data-dir "$data" >"$data/server.log" 2>&1 &
    server_pid=$!
    until curl -sf -o /dev/null "${url}Others/Icons/IconTramolo.png"; do
        kill -0 "$server_pid" 2>/dev/null || { echo "velmora-server did not start"; exit 1; }
        sleep 0.01
    done
    echo "start-up  $(echo "$(date +%s.%N) - $started" | bc) s until the first reply"
}
log_size() { stat -c %s "$data/velmora-server.db-wal" 2>/dev/null || echo 0; }

start_server
"$bin/velmora-load" seed --players 5000 --url "$url"
"$bin/velmora-load" board --url "$url" --connections 64 --threads 4 --seconds 10
"$bin/velmora-load" upload --url "$url" --connections 64 --threads 4 --seconds 10
echo "--- beside a log-in flood"
"$bin/velmora-load" logins --url "$url" --connections 16 --threads 1 --seconds 12 &
flood=$!
sleep 1
"$bin/velmora-load" board --url "$url" --connections 64 --threads 3 --seconds 10
wait $flood
"$bin/velmora-load" logins --url "$url" --connections 16 --threads 1 --seconds 12 &
flood=$!
sleep 1
"$bin/velmora-load" upload --url "$url" --connections 64 --threads 3 --seconds 10
wait $flood
echo "graph tokens stored: $(sqlite3 "$data/velmora-server.db" 'SELECT COUNT(*) FROM graph_tokens' 2>/dev/null || echo '?')"

echo "--- write-ahead log"
"$bin/velmora-load" upload --url "$url" --connections 64 --threads 4 --seconds "$upload_seconds"
echo "log after $upload_seconds s of uploads: $(log_size) bytes; database $(stat -c %s "$data/velmora-server.db") bytes"
kill -9 "$server_pid"
wait "$server_pid" 2>/dev/null || true
echo "log after kill -9: $(log_size) bytes"
start_server
echo "log after restart: $(log_size) bytes"

echo "--- relay"
"$bin/velmora-load" rooms --url "$url" --rooms 1000 --rate 10 --seconds 10
