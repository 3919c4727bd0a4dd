#!/usr/bin/env bash
# Runs a command with every core of the machine busy, the way a CI machine that shares its cores
# with other work may run the tests: one busy loop per core, started before the command and ended
# when it ends (also when it fails or is interrupted). Each loop also ends by itself after a time
# limit, so that none outlives a run that was killed outright. The command's exit status is the
# script's.
#
#   tools/with-busy-cores.sh [--loops N] [--limit SECONDS] [--] <command> [arguments...]
#
#   --loops N        busy loops to start (default: one per core, as nproc counts them)
#   --limit SECONDS  when the loops end by themselves at the latest (default: 7200)
#
# For example, the whole suite of the main build, or one test a few hundred times:
#   tools/with-busy-cores.sh bash -c 'source tools/common.sh && run_tests build'
#   tools/with-busy-cores.sh ctest --test-dir build -R Concurrency --repeat until-fail:200
set -euo pipefail

loops="$(nproc)"
limit=7200

usage() {
    awk 'NR > 1 && /^#/ { sub(/^# ?/, ""); print; next } NR > 1 { exit }' "$0" >&2
    exit 2
}

while [ $# -gt 0 ]; do
    case "$1" in
        --loops) [ $# -ge 2 ] || usage; loops="$2"; shift 2 ;;
        --limit) [ $# -ge 2 ] || usage; limit="$2"; shift 2 ;;
        --) shift; break ;;
        -h|--help) usage ;;
        -*) echo "with-busy-cores: unknown option $1" >&2; usage ;;
        *) break ;;
    esac
done

[ $# -gt 0 ] || usage
[[ "$loops" =~ ^[1-9][0-9]*$ ]] || { echo "with-busy-cores: --loops wants a positive number, not $loops" >&2; exit 2; }
[[ "$limit" =~ ^[1-9][0-9]*$ ]] || { echo "with-busy-cores: --limit wants a positive number, not $limit" >&2; exit 2; }

busy_pids=()

end_loops() {
    local pid
    for pid in "${busy_pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in "${busy_pids[@]}"; do
        wait "$pid" 2>/dev/null || true
    done
    busy_pids=()
}

# On any way out (the command's end, a failure of this script, Ctrl-C, a termination) the loops
# end with it; an interrupted run exits as interrupted.
trap end_loops EXIT
trap 'end_loops; trap - INT; kill -INT $$' INT
trap 'end_loops; exit 143' TERM
trap 'end_loops; exit 129' HUP

for _ in $(seq 1 "$loops"); do
    # Busy at the command's own priority, until killed or the limit has passed.
    bash -c 'end=$((SECONDS + $1)); while [ "$SECONDS" -lt "$end" ]; do :; done' busy-loop "$limit" &
    busy_pids+=("$!")
done

echo "with-busy-cores: $loops busy loops (of $(nproc) cores), ending by themselves after $limit s at the latest" >&2

start=$SECONDS
set +e
"$@"
status=$?
set -e
elapsed=$((SECONDS - start))

end_loops
echo "with-busy-cores: the command ended with status $status after $elapsed s" >&2
if [ "$elapsed" -ge "$limit" ]; then
    echo "with-busy-cores: it ran past the loops' limit of $limit s: its end did not meet busy cores" >&2
fi
exit "$status"
