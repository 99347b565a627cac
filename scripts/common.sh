# Shared by scripts/play and scripts/test: installs what is missing and builds.
# Sourced, not run.

ZB_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# Debian packages that building and playing need (./scripts/play installs
# these alone; xdg-utils opens the manual for Help > Index).
ZB_PLAY_PACKAGES=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-mixer-dev libglew-dev libgl1-mesa-dri libpng-dev zlib1g-dev
  libimgui-dev fonts-dejavu-core fonts-dejavu-extra xdg-utils
)
# What testing adds: compilers and tools for the sanitizer, fuzz and format
# checks (clang's sanitizer and fuzzer runtimes are libclang-rt-14-dev), the
# test and benchmark libraries, the X server, window manager, Wayland
# compositor and input tools of the window tests, the validators, and the
# Debian package build with its checker (git exports the committed tree).
ZB_TEST_PACKAGES=(
  clang libclang-rt-14-dev clang-format
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool imagemagick x11-utils openbox weston lldb
  desktop-file-utils appstream
  dpkg-dev debhelper lintian git
)
# Everything, for ./scripts/test and scripts/check-packages.
ZB_PACKAGES=("${ZB_PLAY_PACKAGES[@]}" "${ZB_TEST_PACKAGES[@]}")

# zb_install_missing [PACKAGE...]: installs those of the packages (default:
# all of ZB_PACKAGES) that are missing.
zb_install_missing() {
  local wanted=("$@")
  [ ${#wanted[@]} -eq 0 ] && wanted=("${ZB_PACKAGES[@]}")
  local missing=()
  local p
  for p in "${wanted[@]}"; do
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
