# The failure count of a shell test: fail says what is wrong and counts it, and the test ends
# with "[ "$failures" = 0 ] || exit 1" once every check has run. Sourced by bash.
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
