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

# The parts a tree configures (ORLINDE_PARTS in CMakeLists.txt), narrowest first.
part_rank() {
  case "$1" in
    program) echo 0 ;;
    stage) echo 1 ;;
    *) echo 2 ;;  # all, and trees configured before the parts were chosen
  esac
}

# configure_tree <preset> <parts>: a tree with at least these parts. One configured with
# fewer is configured again with these; one with more stays as it is.
configure_tree() {
  local tree=$1 parts=$2 configured
  if [ -f "$top/build/$tree/build.ninja" ]; then
    configured=$(sed -n 's/^ORLINDE_PARTS:STRING=//p' "$top/build/$tree/CMakeCache.txt")
    [ "$(part_rank "$configured")" -ge "$(part_rank "$parts")" ] && return 0
  fi
  cmake --preset "$tree" -DORLINDE_PARTS="$parts" >/dev/null
}

# build_tree [--parts program|stage|all] <preset> [target...]: configures the tree with at
# least those parts (default all), then builds (everything, or the targets).
build_tree() {
  local parts=all
  if [ "$1" = --parts ]; then parts=$2; shift 2; fi
  local tree=$1
  shift
  configure_tree "$tree" "$parts" || return 1
  local targets=()
  local target
  for target in "$@"; do targets+=(--target "$target"); done
  cmake --build --preset "$tree" "${targets[@]}"
}

# as_tree_owner <command...>: runs the command as the owner of the tree. Root working in a
# tree someone else owns (sudo make install) so leaves no file there its owner cannot change.
tree_uid=$(stat -c %u "$top")
tree_gid=$(stat -c %g "$top")
root_in_others_tree() { [ "$(id -u)" -eq 0 ] && [ "$tree_uid" -ne 0 ]; }
as_tree_owner() {
  if ! root_in_others_tree; then "$@"; return; fi
  local home=""
  home=$(getent passwd "$tree_uid" | cut -d: -f6) || true
  setpriv --reuid="$tree_uid" --regid="$tree_gid" --clear-groups \
    env HOME="${home:-$top}" "$@"
}
