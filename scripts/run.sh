#!/usr/bin/env bash
# Sets up, builds, starts the sample content server (unless one answers) and the program.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh run
port=$(sed -n 's/^LUMORA_SAMPLE_PORT:STRING=//p' build/CMakeCache.txt)
server_pid=""
if [ -x build/server/lumora-sample-server ] && \
   ! python3 -c "import urllib.request,sys; urllib.request.urlopen('http://127.0.0.1:$port/version.xml', timeout=2)" 2>/dev/null; then
  build/server/lumora-sample-server --port "$port" &
  server_pid=$!
  trap '[ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null' EXIT
  sleep 0.5
fi
build/src/lumora "$@"
