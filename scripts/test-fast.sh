#!/usr/bin/env bash
# Runs the tests with one process per test suite instead of one per test case: quicker while
# developing. `make test` (and CI) keeps one process per case, so that a crash names its test.
# Usage: test-fast.sh TEST_PROGRAM [JOBS] [GTEST_FILTER] (the filter picks the suites to run whole)
set -euo pipefail
program=$(realpath "$1")
jobs=${2:-$(nproc)}
filter=${3:-*}
export QT_QPA_PLATFORM=offscreen TZ=Europe/Berlin

logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
# Suite lines are the unindented ones ("Suite." or "Prefix/Suite.  # comment").
"$program" --gtest_list_tests --gtest_filter="$filter" | sed -n 's/^\([^ ][^ ]*\)\..*/\1/p' > "$logs/suites"
started=$SECONDS
# A suite that hangs fails after the same limit a single test has under CTest, times its size.
xargs -a "$logs/suites" -P "$jobs" -I{} sh -c '
    log="$2/$(echo "$1" | tr / _).log"
    if timeout 900 "$0" --gtest_filter="$1.*" --gtest_brief=1 > "$log" 2>&1; then
        echo pass > "$log.result"
    else
        echo fail > "$log.result"
    fi' "$program" {} "$logs" || true

failed=0
while read -r suite; do
    log="$logs/$(echo "$suite" | tr / _).log"
    if [ "$(cat "$log.result" 2>/dev/null)" != pass ]; then
        failed=$((failed + 1))
        echo "---- $suite"
        tail -n 40 "$log"
    fi
done < "$logs/suites"
total=$(wc -l < "$logs/suites")
echo "Suites in $((SECONDS - started)) s: $((total - failed)) passed, ${failed} failed"
[ "$failed" -eq 0 ]
