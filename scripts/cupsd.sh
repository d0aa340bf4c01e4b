# Sourced by ./test and bench/run: a private CUPS print scheduler in a folder
# of our own, reached only through a unix socket in that folder. It never
# touches the machine's own scheduler, its queues or its settings: the
# clients started after cups_iniciar talk to this one through CUPS_SERVER.

CUPSD_BIN=${CUPSD_BIN:-/usr/sbin/cupsd}

# cups_iniciar PASTA
# Writes the scheduler's settings into PASTA, starts it and waits until it
# answers. Exports CUPS_SERVER (the socket) and CUPS_SERVERROOT (so clients
# read no client.conf or lpoptions of the machine), and unsets PRINTER and
# LPDEST, which would override the default queue.
cups_iniciar() {
  local pasta=$1
  mkdir -p "$pasta"/{spool,cache,state,log,tmp}
  # The backends run as the lp user: they must reach the spooled files.
  chmod 755 "$pasta"
  cat >"$pasta/cups-files.conf" <<EOF
ServerRoot $pasta
RequestRoot $pasta/spool
CacheDir $pasta/cache
StateDir $pasta/state
TempDir $pasta/tmp
AccessLog $pasta/log/access_log
ErrorLog $pasta/log/error_log
PageLog $pasta/log/page_log
SystemGroup root
FileDevice No
EOF
  cat >"$pasta/cupsd.conf" <<EOF
Listen $pasta/cups.sock
LogLevel info
Browsing No
DefaultShared No
WebInterface No
DefaultAuthType None
JobRetryLimit 0
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  JobPrivateAccess all
  JobPrivateValues none
  SubscriptionPrivateAccess all
  SubscriptionPrivateValues none
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF
  "$CUPSD_BIN" -f -c "$pasta/cupsd.conf" -s "$pasta/cups-files.conf" >"$pasta/log/cupsd.out" 2>&1 &
  echo $! >"$pasta/cupsd.pid"
  export CUPS_SERVER="$pasta/cups.sock"
  export CUPS_SERVERROOT="$pasta"
  unset PRINTER LPDEST
  local i
  for i in $(seq 1 100); do
    if LC_ALL=C lpstat -r 2>/dev/null | grep -q "scheduler is running"; then
      return 0
    fi
    if ! kill -0 "$(cat "$pasta/cupsd.pid")" 2>/dev/null; then
      break
    fi
    sleep 0.1
  done
  echo "cupsd privado não iniciou:" >&2
  cat "$pasta/log/cupsd.out" "$pasta/log/error_log" 2>/dev/null | tail -20 >&2
  return 1
}

cups_parar() {
  local pasta=$1 pid
  [ -f "$pasta/cupsd.pid" ] || return 0
  pid=$(cat "$pasta/cupsd.pid")
  kill "$pid" 2>/dev/null || true
  local i
  for i in $(seq 1 50); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  rm -f "$pasta/cupsd.pid"
}
