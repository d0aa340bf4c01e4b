# Sourced by ./test and ./run: a private PostgreSQL 15 cluster in a folder of
# our own, reached through a unix socket in that same folder. PostgreSQL
# refuses to run as root, so as root the server runs as the postgres user.

PG_BIN=${PG_BIN:-/usr/lib/postgresql/15/bin}

pg_como_dono() {
  if [ "$(id -u)" -eq 0 ]; then
    runuser -u postgres -- "$@"
  else
    "$@"
  fi
}

# pg_iniciar PASTA PORTA [tcp]
# Creates the cluster on first use and starts it. With "tcp" it also listens
# on 127.0.0.1:PORTA, with password authentication there.
pg_iniciar() {
  local pasta=$1 porta=$2 tcp=${3:-}
  mkdir -p "$pasta"
  chmod 700 "$pasta"
  [ "$(id -u)" -eq 0 ] && chown postgres "$pasta"
  if [ ! -f "$pasta/data/PG_VERSION" ]; then
    pg_como_dono "$PG_BIN/initdb" -D "$pasta/data" -U postgres -E UTF8 --locale=C.UTF-8 \
      --auth-local=trust --auth-host=scram-sha-256 >"$pasta/initdb.log" 2>&1 \
      || { cat "$pasta/initdb.log"; return 1; }
  fi
  local escuta="''"
  [ "$tcp" = tcp ] && escuta="127.0.0.1"
  pg_como_dono "$PG_BIN/pg_ctl" -D "$pasta/data" -l "$pasta/server.log" -w -t 60 \
    -o "-k $pasta -p $porta -c listen_addresses=$escuta ${PG_OPCOES_EXTRA:-}" start >/dev/null \
    || { tail -20 "$pasta/server.log"; return 1; }
}

pg_parar() {
  local pasta=$1
  [ -f "$pasta/data/postmaster.pid" ] || return 0
  pg_como_dono "$PG_BIN/pg_ctl" -D "$pasta/data" -m fast -w stop >/dev/null 2>&1 || true
}

# A free TCP port on the loopback, for clusters that must listen there.
pg_porta_livre() {
  local p
  for _ in $(seq 1 50); do
    p=$(( 20000 + RANDOM % 30000 ))
    if ! (exec 3<>"/dev/tcp/127.0.0.1/$p") 2>/dev/null; then
      echo "$p"; return 0
    fi
  done
  echo 54329
}
