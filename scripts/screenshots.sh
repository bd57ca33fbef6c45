#!/usr/bin/env bash
# Takes the pictures of the screens and compares two sets of them, to show that a change (moving
# texts into the message tables, say) leaves every screen as it was:
#
#   bash scripts/screenshots.sh take FOLDER [BUILD]     # every picture suite of the screens' tests
#   bash scripts/screenshots.sh compare BEFORE AFTER [BEFORE_AGAIN [AFTER_AGAIN]]  # English looks
#   bash scripts/screenshots.sh compare-all BEFORE AFTER [BEFORE_AGAIN [AFTER_AGAIN]]  # and Arabic
#
# `take` runs the entries of the screens' test program (BUILD/tests/verdamira_tests, BUILD
# defaulting to build/) through CTest with VD_SCREENSHOTS set, so every suite that takes pictures
# writes them into FOLDER (offscreen, in the tests' own fixed clock and zone); the other cases of
# those entries run as usual. JOBS (default 6) sets how many run at once; a case stops after
# VD_CASE_TIME_LIMIT_MS (default two minutes). A case that fails is named, and the pictures the
# others took are kept: the comparison then shows what a failing case left out on either side.
# A typical use: take on main twice and on the branch twice; what differs between two sets of one
# build is unsteady and set aside; compare BEFORE AFTER BEFORE_AGAIN AFTER_AGAIN.
set -euo pipefail
cd "$(dirname "$0")/.."

usage() { sed -n '2,14p' "$0" | sed 's/^# \{0,1\}//'; exit 2; }
[ $# -ge 2 ] || usage
command=$1
shift
case "$command" in
take)
  folder=$(realpath -m "$1")
  build=$(realpath "${2:-build}")
  [ -x "$build/tests/verdamira_tests" ] || { echo "no $build/tests/verdamira_tests: build first"; exit 1; }
  mkdir -p "$folder"
  find "$folder" -maxdepth 1 -name '*.png' -delete
  # The CTest entries that run the screens' program (the core's program takes no pictures).
  entries=$(cd "$build" && ctest -N -V 2>/dev/null |
    sed -nE 's|^([0-9]+): Test command: .*/tests/verdamira_tests .*|\1|p' | paste -sd,)
  [ -n "$entries" ] || { echo "no entries of verdamira_tests in $build"; exit 1; }
  log="$folder/screenshots.log"
  status=0
  (cd "$build" && VD_SCREENSHOTS="$folder" VD_CASE_TIME_LIMIT_MS="${VD_CASE_TIME_LIMIT_MS:-120000}" \
    ctest -j "${JOBS:-6}" -I "0,0,0,$entries" --output-on-failure >"$log" 2>&1) || status=$?
  echo "Took $(find "$folder" -maxdepth 1 -name '*.png' | wc -l) picture(s) into $folder."
  if [ "$status" -ne 0 ]; then
    echo "These cases failed (see $log):"
    grep -hoE '^\[ (FAILED|TIMED OUT|CRASHED) *\] [^ ]+' "$log" | sort -u | sed 's/^/  /'
  fi
  ;;
compare) exec python3 scripts/compare_pngs.py "$@" --english ;;
compare-all) exec python3 scripts/compare_pngs.py "$@" ;;
*) usage ;;
esac
