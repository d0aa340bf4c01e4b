# Sourced by ./test and ./run: installs the Debian packages the station needs
# to build, test and run, and only those that are missing.

ENTRADA_PACOTES=(
  cmake ninja-build g++ ccache pkg-config
  qt6-base-dev qt6-serialport-dev qt6-multimedia-dev qt6-tools-dev qt6-tools-dev-tools
  qt6-l10n-tools qt6-qpa-plugins libgl-dev
  libpq-dev postgresql-15 postgresql-client-15
  libzint-dev libzbar-dev libdmtx-dev fonts-dejavu-core
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  libcups2-dev cups cups-daemon cups-client poppler-utils
  libxlsxwriter-dev unzip python3
)

entrada_instalar_dependencias() {
  local faltando=()
  local p
  for p in "${ENTRADA_PACOTES[@]}" "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      faltando+=("$p")
    fi
  done
  [ ${#faltando[@]} -eq 0 ] && return 0
  echo "Instalando pacotes: ${faltando[*]}"
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${faltando[@]}" >/dev/null
}

entrada_compilar() {
  # $1: build folder; the rest are extra cmake options.
  local pasta=$1; shift
  if [ ! -f "$pasta/build.ninja" ]; then
    cmake -S . -B "$pasta" -G Ninja "$@" >/dev/null
  fi
  export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
  ninja -C "$pasta" ${ENTRADA_JOBS:+-j "$ENTRADA_JOBS"}
}
