#!/usr/bin/env bash
# Installs the Debian packages that are missing:
#   scripts/deps.sh run    what the game's own build needs
#   scripts/deps.sh test   that, plus the test, benchmark and fuzzing packages
# (the default). Package names pin no compiler version.
set -euo pipefail
RUN_PACKAGES=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-image-dev libopenal-dev libtinyxml-dev
  libogg-dev libvorbis-dev libtheora-dev
)
TEST_PACKAGES=(
  clang libclang-rt-dev python3
  libgtest-dev libgmock-dev libbenchmark-dev
)
case "${1:-test}" in
run) PACKAGES=("${RUN_PACKAGES[@]}") ;;
test) PACKAGES=("${RUN_PACKAGES[@]}" "${TEST_PACKAGES[@]}") ;;
*) echo "usage: $0 [run|test]" >&2; exit 2 ;;
esac
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO=sudo
  echo "Installing: ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
fi
