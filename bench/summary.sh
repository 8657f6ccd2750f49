# Sourced by the benchmark scripts. `summary FILE LABEL NAME` prints min/median/max of the
# values of FILE's lines "LABEL NAME=value", and how many there are.
summary() {
    local file=$1 label=$2 name=$3
    grep "^$label $name=" "$file" | sed 's/.*=//' | sort -g | awk -v l="$label" -v n="$name" '
        { v[NR] = $1 }
        END {
            if (NR == 0) { printf "%-14s %-14s no samples\n", l, n; exit }
            m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
            printf "%-14s %-14s min %8.2f  median %8.2f  max %8.2f  (%d runs)\n", l, n, v[1], m, v[NR], NR
        }'
}
