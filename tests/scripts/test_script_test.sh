#!/usr/bin/env bash
# scripts/test with its tools stood in for: a failing suite does not stop the ones after it, the
# last line is the verdict over all of them, the exit status says whether anything failed, and
# the fuzzer's output stays in build-fuzz/fuzz.log instead of on the terminal.
# Usage: test_script_test.sh <source dir>
set -euo pipefail
source_dir=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A checkout of the script and its tally, with set-up, clang-tidy and the fuzzer stood in for.
root=$work/root
mkdir -p "$root/scripts/lib" "$root/build" "$root/build-asan" "$root/build-tsan"
cp "$source_dir/scripts/test" "$root/scripts/test"
cp "$source_dir/scripts/lib/verdict.sh" "$root/scripts/lib/verdict.sh"
printf '#!/bin/sh\nexit 0\n' >"$root/scripts/setup"
printf '#!/bin/sh\necho "tidy: no findings"\n' >"$root/scripts/tidy"
cat >"$root/scripts/fuzz" <<'STUB'
#!/bin/sh
i=1
while [ $i -le 3000 ]; do echo "fuzzer line $i"; i=$((i + 1)); done
exit "$FUZZ_STATUS"
STUB
# cmake builds every preset but the one named in FAILING_BUILD; ctest reports what its preset's
# variable says (CTEST_<preset>: failed and total).
mkdir "$work/bin"
cat >"$work/bin/cmake" <<'STUB'
#!/bin/sh
[ "$1" = --build ] && [ "$3" = "$FAILING_BUILD" ] && { echo "build of $3 failed"; exit 1; }
exit 0
STUB
cat >"$work/bin/ctest" <<'STUB'
#!/bin/bash
counts=CTEST_$2
read -r failed total <<<"${!counts}"
echo "$((100 * (total - failed) / total))% tests passed, $failed tests failed out of $total"
[ "$failed" = 0 ]
STUB
chmod +x "$root"/scripts/* "$work"/bin/*

# shellcheck source=../support/checks.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"

# name | failing build | release, asan, tsan ctest: failed and total | fuzzer's status |
# verdict line | exit status
cases=(
    "all pass|none|0 10|0 8|0 3|0|23 passed, 0 failed|0"
    "failures everywhere|tsan|0 10|1 8|0 3|1|18 passed, 3 failed|1"
    "release fails, the rest runs|none|2 10|0 8|0 3|0|21 passed, 2 failed|1"
)
for c in "${cases[@]}"; do
    IFS='|' read -r name build release asan tsan fuzz expected expected_status <<<"$c"
    rm -f "$root/build-fuzz/fuzz.log"
    status=0
    out=$(cd "$work" && PATH="$work/bin:$PATH" FAILING_BUILD=$build CTEST_release=$release \
        CTEST_asan=$asan CTEST_tsan=$tsan FUZZ_STATUS=$fuzz bash "$root/scripts/test" 2>&1) ||
        status=$?
    [ "$(tail -n 1 <<<"$out")" = "$expected" ] || fail "$name: last line '$(tail -n 1 <<<"$out")', expected '$expected'"
    [ "$status" = "$expected_status" ] || fail "$name: exit status $status, expected $expected_status"
    grep -q "^fuzzer line 1$" <<<"$out" && fail "$name: the fuzzer's output is on the terminal"
    [ "$(grep -c '^fuzzer line' "$root/build-fuzz/fuzz.log" 2>/dev/null)" = 3000 ] ||
        fail "$name: build-fuzz/fuzz.log does not hold the fuzzer's output"
done

[ "$failures" = 0 ] || exit 1
echo "scripts/test: ${#cases[@]} runs, each ending with its verdict"
