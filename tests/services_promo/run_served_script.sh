#!/usr/bin/env bash
# Runs a headless script of the game against the content service, started here
# on a free loopback port; the service stops when the script has run.
#   run_served_script.sh CUPZOO SERVER CERT KEY SCRIPT OUT [SERVICE OPTIONS...]
set -euo pipefail
cupzoo=$1 server=$2 cert=$3 key=$4 script=$5 out=$6
shift 6
mkdir -p "$out"
log="$out/service.log"
"$server" --listen 127.0.0.1:0 --cert "$cert" --key "$key" "$@" >"$log" 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true' EXIT
url=""
for _ in $(seq 1 100); do
  url=$(sed -n 's/^listening on \(https:\/\/[^ ]*\).*/\1/p' "$log" | head -n 1)
  [ -n "$url" ] && break
  kill -0 "$pid" 2>/dev/null || { cat "$log" >&2; exit 1; }
  sleep 0.1
done
[ -n "$url" ] || { echo "the content service did not start" >&2; exit 1; }
"$cupzoo" --headless --script "$script" --out "$out" --service "$url" --ca "$cert" \
  --link-log "$out/links.jsonl"
if [ -s "$out/links.jsonl" ]; then
  echo "links were opened:" >&2
  cat "$out/links.jsonl" >&2
  exit 1
fi
