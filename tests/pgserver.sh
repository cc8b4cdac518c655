#!/usr/bin/env bash
# A throwaway PostgreSQL server for the tests that run against a server.
#
#   pgserver.sh start DIR   a fresh cluster in DIR/data, listening only on the Unix socket in
#                           DIR/sock (no TCP port at all), anyone on this machine trusted;
#                           prints the URL of its maintenance database
#   pgserver.sh stop DIR    stops it and removes its data (DIR/log stays for reading)
#   pgserver.sh herstart DIR  stops it at once, as a crash would (no connection is told), and
#                           starts it again on the same data
#
# Run as root, the server runs as the user postgres (the server refuses to run as root).
# The server binaries are taken from PG_BIN, else from pg_ctl on the PATH, else from the newest
# /usr/lib/postgresql/*/bin. Any failure exits non-zero with the reason, so that the tests that
# need the server fail rather than skip.
set -euo pipefail

usage() { echo "usage: $0 start|stop|herstart DIR" >&2; exit 2; }
[ $# -eq 2 ] || usage
actie=$1
dir=$(realpath -m "$2")
data=$dir/data
sock=$dir/sock
log=$dir/log

zoek_bin() {
  if [ -n "${PG_BIN:-}" ]; then echo "$PG_BIN"; return; fi
  if command -v pg_ctl >/dev/null 2>&1 && command -v initdb >/dev/null 2>&1; then
    dirname "$(command -v pg_ctl)"; return
  fi
  local laatste
  laatste=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1 || true)
  if [ -z "$laatste" ] || [ ! -x "$laatste/pg_ctl" ]; then
    echo "pgserver: no PostgreSQL server binaries found (install the postgresql package, or set PG_BIN)" >&2
    exit 1
  fi
  echo "$laatste"
}

# Runs a server program as the user that owns the cluster.
als_eigenaar() {
  if [ "$(id -u)" -eq 0 ]; then
    runuser -u postgres -- "$@"
  else
    "$@"
  fi
}

stop() {
  local bin
  if [ -f "$data/postmaster.pid" ]; then
    bin=$(zoek_bin)
    als_eigenaar "$bin/pg_ctl" -D "$data" -m fast -w -t 60 stop >>"$log" 2>&1 || {
      echo "pgserver: could not stop the server in $data (see $log)" >&2
      return 1
    }
  fi
  rm -rf "$data" "$sock"
}

start() {
  local bin
  bin=$(zoek_bin)
  # A socket path longer than the system allows would make the server start without a socket.
  if [ $(( ${#sock} + 20 )) -gt 107 ]; then
    echo "pgserver: the socket path $sock is too long for a Unix socket; use a shorter DIR" >&2
    exit 1
  fi
  # A server left behind by an interrupted run goes first, so every run starts empty.
  stop || true
  rm -rf "$dir"
  mkdir -p "$data" "$sock"
  : >"$log"
  if [ "$(id -u)" -eq 0 ]; then
    getent passwd postgres >/dev/null || { echo "pgserver: running as root needs a user postgres" >&2; exit 1; }
    chown -R postgres "$dir"
  fi
  local locale=C
  locale -a 2>/dev/null | grep -qix 'c.utf-\?8' && locale=C.UTF-8
  if ! als_eigenaar "$bin/initdb" -D "$data" --auth=trust -U postgres -E UTF8 --locale="$locale" \
       --no-sync >>"$log" 2>&1; then
    echo "pgserver: initdb failed:" >&2; cat "$log" >&2; exit 1
  fi
  # Only the socket; durability is not what these tests are about, speed of a fresh database is.
  cat >>"$data/postgresql.conf" <<EOF
listen_addresses = ''
unix_socket_directories = '$sock'
fsync = off
synchronous_commit = off
full_page_writes = off
max_connections = 200
EOF
  if ! als_eigenaar "$bin/pg_ctl" -D "$data" -l "$log" -w -t 60 start >/dev/null 2>&1; then
    echo "pgserver: the server did not start:" >&2; cat "$log" >&2; exit 1
  fi
  echo "postgresql://postgres@localhost/postgres?host=$sock"
}

herstart() {
  local bin
  bin=$(zoek_bin)
  als_eigenaar "$bin/pg_ctl" -D "$data" -m immediate -w -t 60 stop >>"$log" 2>&1
  if ! als_eigenaar "$bin/pg_ctl" -D "$data" -l "$log" -w -t 60 start >/dev/null 2>&1; then
    echo "pgserver: the server did not start again:" >&2; cat "$log" >&2; exit 1
  fi
}

case "$actie" in
  start) start ;;
  stop) stop ;;
  herstart) herstart ;;
  *) usage ;;
esac
