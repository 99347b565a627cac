# Shared by scripts/play and scripts/test: installs what is missing and builds.
# Sourced, not run.

ZB_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# Debian packages the build, the game and the tests need.
ZB_PACKAGES=(
  build-essential cmake pkg-config clang clang-format
  libsdl2-dev libsdl2-mixer-dev libglew-dev libgl1-mesa-dri libpng-dev zlib1g-dev
  libimgui-dev fonts-dejavu-core fonts-dejavu-extra
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool imagemagick x11-utils lldb desktop-file-utils appstream
)

zb_install_missing() {
  local missing=()
  local p
  for p in "${ZB_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed'; then
      missing+=("$p")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then sudo="sudo"; else
      echo "Missing packages (${missing[*]}) and no sudo to install them." >&2
      return 1
    fi
  fi
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -q || return 1
  $sudo apt-get install -y -q --no-install-recommends "${missing[@]}" || return 1
}

zb_jobs() {
  # ZB_JOBS overrides the core count, for machines shared by several builds.
  echo "${ZB_JOBS:-$(nproc 2>/dev/null || echo 2)}"
}

# zb_build DIR [cmake options...]
zb_build() {
  local dir="$1"; shift
  cmake -S "$ZB_ROOT" -B "$dir" "$@" || return 1
  cmake --build "$dir" -j "$(zb_jobs)" || return 1
}
