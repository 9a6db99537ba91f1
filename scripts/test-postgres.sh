#!/usr/bin/env bash
# A throw-away PostgreSQL server for the database tests and benchmarks.
#
#   scripts/test-postgres.sh start ENV_FILE   # start a server, write what clients need to ENV_FILE
#   scripts/test-postgres.sh stop ENV_FILE    # stop that server and remove its folder and ENV_FILE
#
# start installs Debian's PostgreSQL server and Qt's QPSQL driver when they are missing, creates
# a cluster with initdb in a new folder under ${TMPDIR:-/tmp} (/tmp as root), and starts it on a Unix socket in
# that folder and on a free loopback port. Local (socket) connections are trusted; loopback TCP
# connections need a password (scram-sha-256). The server runs as an unprivileged account: the
# caller when not root, else the "postgres" account that the Debian package creates (initdb and
# the server refuse to run as root).
#
# ENV_FILE gets KEY=VALUE lines (mode 600):
#   QUIRELINE_PG_DIR            the server's folder (data, socket and log)
#   QUIRELINE_PG_SOCKET_DIR     the socket folder, a Host for socket connections
#   QUIRELINE_PG_PORT           the port, for the socket and for 127.0.0.1
#   QUIRELINE_PG_DATABASE       a database for the tests
#   QUIRELINE_PG_USER           a superuser that connects over the socket without a password
#   QUIRELINE_PG_PASSWORD_USER  a user that connects over 127.0.0.1 with a password ...
#   QUIRELINE_PG_PASSWORD       ... this one, made up afresh for every server
set -Eeuo pipefail  # -E: the clean-up trap of start also runs for failures inside functions

# As root the server's account must reach the folder, so it goes to /tmp whatever TMPDIR says.
if [[ $(id -u) -eq 0 ]]; then readonly prefix="/tmp/quireline-pg."; else readonly prefix="${TMPDIR:-/tmp}/quireline-pg."; fi
readonly database=quireline_test
readonly superuser=quireline
readonly password_user=quireline_pw

die() { echo "test-postgres: $*" >&2; exit 1; }

usage() { die "usage: $0 start|stop ENV_FILE"; }

as_root() { if [[ $(id -u) -eq 0 ]]; then "$@"; else sudo "$@"; fi; }

install_missing() {
  local missing=() p status
  for p in "$@"; do
    status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$p")
  done
  [[ ${#missing[@]} -eq 0 ]] && return 0
  echo "test-postgres: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  as_root apt-get update -qq
  as_root apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# The newest installed server's program folder, empty when there is none.
server_bin() {
  local dir
  dir=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1 || true)
  [[ -n "$dir" && -x "$dir/initdb" ]] && echo "$dir"
  return 0
}

# The account that runs the server, and a way to run a command as it.
account() {
  if [[ $(id -u) -ne 0 ]]; then id -un; return; fi
  id postgres >/dev/null 2>&1 || die "no 'postgres' account to run the server as"
  echo postgres
}

as_account() {
  if [[ $(id -u) -eq 0 ]]; then runuser -u "$server_account" -- "$@"; else "$@"; fi
}

read_env() {
  local key value
  while IFS='=' read -r key value; do
    case "$key" in
      QUIRELINE_PG_DIR) pg_dir=$value ;;
      QUIRELINE_PG_PORT) pg_port=$value ;;
    esac
  done <"$1"
}

stop() {
  local env_file=$1 pg_dir="" pg_port=""
  if [[ ! -f "$env_file" ]]; then
    echo "test-postgres: no server recorded in $env_file"
    return 0
  fi
  read_env "$env_file"
  # Only ever remove a folder this script made.
  [[ "$pg_dir" == "$prefix"* && -d "$pg_dir" ]] || { rm -f "$env_file"; die "$env_file names no server folder of ours"; }
  local bin
  bin=$(server_bin)
  server_account=$(stat -c %U "$pg_dir/data" 2>/dev/null || account)
  if [[ -n "$bin" && -f "$pg_dir/data/postmaster.pid" ]]; then
    as_account "$bin/pg_ctl" -D "$pg_dir/data" -m fast -w -t 60 stop >/dev/null \
      || as_account "$bin/pg_ctl" -D "$pg_dir/data" -m immediate -w stop >/dev/null || true
  fi
  rm -rf "$pg_dir"
  rm -f "$env_file"
  echo "test-postgres: stopped the server on port ${pg_port:-?} and removed $pg_dir"
}

start() {
  local env_file=$1
  # A server left behind by an interrupted run is stopped first.
  [[ -f "$env_file" ]] && stop "$env_file"
  mkdir -p "$(dirname "$env_file")"
  : >"$env_file" || die "cannot write $env_file"
  rm -f "$env_file"

  install_missing libqt6sql6-psql
  [[ -n "$(server_bin)" ]] || install_missing postgresql
  local bin
  bin=$(server_bin)
  [[ -n "$bin" ]] || die "no PostgreSQL server programs found after installing"
  server_account=$(account)

  local dir
  dir=$(mktemp -d "${prefix}XXXXXX")
  trap 'echo "test-postgres: start failed; server log:" >&2; cat "$dir/log" >&2 2>/dev/null || true; \
        [[ -f "$dir/data/postmaster.pid" ]] && as_account "$bin/pg_ctl" -D "$dir/data" -m immediate stop >/dev/null 2>&1; \
        rm -rf "$dir"' ERR
  chmod 755 "$dir"  # clients of any account reach the socket; the data folder stays private
  chown "$server_account" "$dir"
  as_account "$bin/initdb" -D "$dir/data" -U "$superuser" --encoding=UTF8 --locale=C.UTF-8 \
    --auth-local=trust --auth-host=scram-sha-256 --no-sync >"$dir/initdb.log" 2>&1 \
    || { cat "$dir/initdb.log" >&2; false; }

  # A free loopback port: try a few at random; the server refuses a port in use.
  local port="" attempt candidate
  for attempt in $(seq 1 20); do
    candidate=$((20000 + RANDOM % 30000))
    if as_account "$bin/pg_ctl" -D "$dir/data" -l "$dir/log" -w -t 60 \
         -o "-k $dir -p $candidate -c listen_addresses=127.0.0.1 -c fsync=off -c full_page_writes=off" \
         start >/dev/null 2>&1; then
      port=$candidate
      break
    fi
  done
  [[ -n "$port" ]] || { echo "test-postgres: the server did not start on any of 20 ports" >&2; false; }

  local secret
  secret=$(head -c 18 /dev/urandom | od -An -tx1 | tr -d ' \n')
  as_account "$bin/psql" -h "$dir" -p "$port" -U "$superuser" -d postgres -v ON_ERROR_STOP=1 -q \
    -c "CREATE DATABASE $database" \
    -c "CREATE ROLE $password_user LOGIN PASSWORD '$secret'" >/dev/null

  umask 077
  cat >"$env_file" <<EOF
QUIRELINE_PG_DIR=$dir
QUIRELINE_PG_SOCKET_DIR=$dir
QUIRELINE_PG_PORT=$port
QUIRELINE_PG_DATABASE=$database
QUIRELINE_PG_USER=$superuser
QUIRELINE_PG_PASSWORD_USER=$password_user
QUIRELINE_PG_PASSWORD=$secret
EOF
  trap - ERR
  echo "test-postgres: PostgreSQL $("$bin/postgres" --version | awk '{print $3}') runs as $server_account" \
       "on socket folder $dir and 127.0.0.1 port $port; settings in $env_file"
}

[[ $# -eq 2 ]] || usage
case "$1" in
  start) start "$2" ;;
  stop) stop "$2" ;;
  *) usage ;;
esac
