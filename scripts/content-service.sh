# Sourced by scripts/run and scripts/web: the local content service on a
# certificate made on the first run. After `start_content_service ARGS...`,
# $service_url is its https address and the service stops when the script exits.

build=build/release
certs=$build/dev-cert

make_dev_cert() {
  if [ ! -f "$certs/localhost-cert.pem" ]; then
    mkdir -p "$certs"
    openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 3650 \
      -subj /CN=localhost -addext subjectAltName=DNS:localhost,IP:127.0.0.1 \
      -keyout "$certs/localhost-key.pem" -out "$certs/localhost-cert.pem" 2>/dev/null
  fi
}

start_content_service() {
  make_dev_cert
  service_log=$(mktemp)
  "$build/server/cupzoo-content-server/cupzoo-content-server" \
    --cert "$certs/localhost-cert.pem" --key "$certs/localhost-key.pem" "$@" >"$service_log" 2>&1 &
  service_pid=$!
  trap 'kill "$service_pid" 2>/dev/null || true; wait "$service_pid" 2>/dev/null || true; rm -f "$service_log"' EXIT
  service_url=""
  for _ in $(seq 1 100); do
    service_url=$(sed -n 's/^listening on \(https:\/\/[^ ]*\).*/\1/p' "$service_log" | head -n 1)
    [ -n "$service_url" ] && return 0
    kill -0 "$service_pid" 2>/dev/null || { cat "$service_log" >&2; exit 1; }
    sleep 0.1
  done
  echo "the content service did not start" >&2
  exit 1
}
