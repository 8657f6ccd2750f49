#!/usr/bin/env bash
# scripts/test's last line from what its suites report: ctest's summary counted test by test,
# a run without one counted as a failure, and single checks (build, clang-tidy, fuzzer) as one.
# Usage: verdict_test.sh <source dir>
set -euo pipefail
lib=$1/scripts/lib/verdict.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# shellcheck source=../support/checks.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"

# name | ctest's exit status | the end of its output (\n between lines) | the verdict line
cases=(
    "all passed|0|    Start 3: man.x\n3/3 Test #3: man.x ....   Passed\n\n100% tests passed, 0 tests failed out of 312\n\nTotal Test time (real) =   9.1 sec|312 passed, 0 failed"
    "some failed|8|97% tests passed, 9 tests failed out of 312\n\nThe following tests FAILED:|303 passed, 9 failed"
    "one failed|8|95% tests passed, 1 test failed out of 20|19 passed, 1 failed"
    "skipped ones pass|0|100% tests passed, 0 tests failed out of 5\n\nThe following tests did not run:\n\t4 - package.lintian (Skipped)|5 passed, 0 failed"
    "no tests found|8|Test project /x/build\nNo tests were found!!!|0 passed, 1 failed"
    "ctest broke off|2|    Start 1: core.a|0 passed, 1 failed"
    "failing status, no failure named|8|100% tests passed, 0 tests failed out of 7|7 passed, 1 failed"
    "a test's output like a summary|0|50% tests passed, 1 tests failed out of 2\n1/2 Test #1: inner ... Passed\n\n100% tests passed, 0 tests failed out of 2|2 passed, 0 failed"
)
for c in "${cases[@]}"; do
    IFS='|' read -r name status output expected <<<"$c"
    printf '%b\n' "$output" >"$work/log"
    got=$(bash -c 'source "$1"; verdict_add_ctest "$2" "$3"; verdict_line' _ "$lib" "$status" "$work/log")
    [ "$got" = "$expected" ] || fail "$name: got '$got', expected '$expected'"
done

# Every suite of a run adds up: two ctest runs, a build that failed, clang-tidy and the fuzzer.
printf '100%% tests passed, 0 tests failed out of 300\n' >"$work/release"
printf '99%% tests passed, 2 tests failed out of 250\n' >"$work/asan"
got=$(bash -c 'source "$1"
    verdict_add_ctest 0 "$2"; verdict_add_one 0; verdict_add_ctest 8 "$3"
    verdict_add_one 2; verdict_add_one 0; verdict_line' _ "$lib" "$work/release" "$work/asan")
[ "$got" = "550 passed, 3 failed" ] || fail "a whole run: got '$got'"

[ "$failures" = 0 ] || exit 1
echo "verdict: ${#cases[@]} ctest endings and a whole run counted"
