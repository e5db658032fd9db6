# Shared by the scripts: package check and build configuration.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# Build and test jobs: BENDRUN_JOBS when set (a positive whole number), else the core count.
JOBS="${BENDRUN_JOBS:-$(nproc 2>/dev/null || echo 2)}"
if ! [[ "$JOBS" =~ ^[1-9][0-9]*$ ]]; then
  echo "BENDRUN_JOBS must be a positive whole number, not '$JOBS'" >&2
  exit 2
fi

# Debian packages the build needs (procps: the soak looks at the game's processes with ps).
BUILD_PACKAGES=(cmake g++ make pkg-config libgtest-dev libgmock-dev libbenchmark-dev
  libbullet-dev nlohmann-json3-dev libglm-dev libstb-dev libsdl2-dev libcli11-dev fonts-dejavu-core
  libepoxy-dev libegl-dev libgles-dev libgl1-mesa-dri procps)
# ... the checks of the desktop entry and metadata, and the Debian package (dpkg-shlibdeps finds its
# dependencies).
PACKAGE_PACKAGES=(desktop-file-utils appstream dpkg-dev)
# ... and the fuzz harnesses (libFuzzer comes with clang's runtime).
FUZZ_PACKAGES=(clang-14 libclang-rt-14-dev)

# Installs the given Debian packages that are missing (apt-get, as root or through sudo).
ensure_packages() {
  local missing=()
  local package
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing missing packages: ${missing[*]}"
  apt_get update -qq
  apt_get install -y -qq --no-install-recommends "${missing[@]}"
}

# apt_get ARGS...: apt-get as root (or through sudo). While another install holds the package manager's
# lock it waits, saying so once a minute, for up to half an hour.
apt_get() {
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  local errors
  errors="$(mktemp)"
  local waited=0
  until "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get "$@" 2>"$errors"; do
    if ! grep -qE 'Could not get lock|Unable to acquire|Unable to lock' "$errors" || [ "$waited" -ge 1800 ]; then
      cat "$errors" >&2
      rm -f "$errors"
      return 1
    fi
    if [ $((waited % 60)) -eq 0 ]; then
      echo "Waiting for the package manager: $(grep -m 1 -oE 'held by process [0-9]+( \([^)]*\))?' "$errors" ||
        echo 'another install holds its lock') (waited ${waited} s)" >&2
    fi
    sleep 5
    waited=$((waited + 5))
  done
  cat "$errors" >&2
  rm -f "$errors"
}

# configure_and_build BUILD_DIR [cmake options...]: the project's own builds treat warnings as errors.
configure_and_build() {
  local dir="$1"
  shift
  cmake -S "$ROOT" -B "$dir" -DBENDRUN_WERROR=ON "$@" >/dev/null
  cmake --build "$dir" -j "$JOBS"
}
