# The tally behind scripts/test's last line: every suite adds what it passed and failed, and
# the verdict is one line, "N passed, N failed". Sourced by bash; sets VERDICT_PASSED and
# VERDICT_FAILED.
VERDICT_PASSED=0
VERDICT_FAILED=0

# A suite that counts as one check (a build, clang-tidy, the fuzzer): passed when its exit
# status is 0.
verdict_add_one() { # status
    if [ "$1" = 0 ]; then
        VERDICT_PASSED=$((VERDICT_PASSED + 1))
    else
        VERDICT_FAILED=$((VERDICT_FAILED + 1))
    fi
}

# A ctest run, from its output: each test counts ("P% tests passed, F tests failed out of T";
# a skipped test is not a failed one). A run that ends without that line (no tests found, ctest
# itself failing), or with a failing exit status while the line names no failure, counts one
# failure more.
verdict_add_ctest() { # status log
    local status=$1 log=$2 line failed total
    line=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+$' "$log" | tail -n 1 || true)
    if [ -z "$line" ]; then
        VERDICT_FAILED=$((VERDICT_FAILED + 1))
        return
    fi
    failed=$(sed -E 's/^[0-9]+% tests passed, ([0-9]+) tests? failed out of [0-9]+$/\1/' <<<"$line")
    total=$(sed -E 's/^.* out of ([0-9]+)$/\1/' <<<"$line")
    VERDICT_PASSED=$((VERDICT_PASSED + total - failed))
    VERDICT_FAILED=$((VERDICT_FAILED + failed))
    if [ "$status" != 0 ] && [ "$failed" = 0 ]; then
        VERDICT_FAILED=$((VERDICT_FAILED + 1))
    fi
}

verdict_line() {
    echo "$VERDICT_PASSED passed, $VERDICT_FAILED failed"
}
