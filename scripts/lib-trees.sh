# Shared by the scripts behind the make targets: the build trees and the stage.
# Source it; it sets top and stage.

top=${top:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}
stage="$top/build/linux/stage/orlinde-stage"
# The stages of each script carry its name, so that the last test of a run counts only
# the run's own (make run beside make test is no leftover of it).
export ORLINDE_STAGE_OWNER=${ORLINDE_STAGE_OWNER:-$(basename "$0")}

# The Windows tree the tests run (see windows-test-build) and its Wine's word size.
windows_test_tree() { "$top/scripts/windows-test-build"; }
wine_bits_of() { if [ "$1" = windows64 ]; then echo 64; else echo 32; fi; }

# build_tree <preset> [target...]: configures once, then builds (everything, or the targets).
build_tree() {
  local tree=$1
  shift
  [ -f "$top/build/$tree/build.ninja" ] || cmake --preset "$tree" >/dev/null
  local targets=()
  local target
  for target in "$@"; do targets+=(--target "$target"); done
  cmake --build --preset "$tree" "${targets[@]}"
}
