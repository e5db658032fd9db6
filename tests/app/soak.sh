#!/usr/bin/env bash
# Plays LEVELS levels with the autoplay player of BINARY and prints what the run took and left: levels
# completed, wall time, the peak memory of the largest process of the run, the open files of its
# processes at the start and at the end, and leftovers (processes and scratch folders of the run). Exits
# with 1 when a level was not completed, the open files grew or anything was left.
#
#   tests/app/soak.sh BINARY LEVELS [--recycle-ids]
#
# --recycle-ids plays in a process-id namespace of its own with few ids, recycled all the time, so the
# branching run meets ids that earlier copies of the game had (skipped where namespaces are not allowed).
set -uo pipefail
binary="$1"
levels="$2"
if [ "${3:-}" = "--recycle-ids" ]; then
  if unshare --pid --fork --mount-proc true 2>/dev/null; then
    exec unshare --pid --fork --mount-proc bash -c '
      echo 1000 > /proc/sys/kernel/pid_max || exit 1
      (while :; do /bin/true; done) &
      "$0" "$1" "$2"; code=$?; kill $!; exit $code' "$0" "$binary" "$levels"
  fi
  echo "soak: no process-id namespace here; ids are not recycled"
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
start=$(date +%s%N)
setsid "$binary" --headless --autoplay --levels "$levels" --data-dir "$work/data" > "$work/out.txt" 2> "$work/err.txt" &
run=$!
# Samples every process of the run's session: its peak memory and its open files.
peak_kb=0
samples=0
while kill -0 "$run" 2>/dev/null; do
  most=0
  for pid in $(ps -s "$run" -o pid= 2>/dev/null); do
    hwm=$(awk '/^VmHWM/ { print $2 }' "/proc/$pid/status" 2>/dev/null)
    [ -n "$hwm" ] && [ "$hwm" -gt "$peak_kb" ] && peak_kb=$hwm
    fds=$(ls "/proc/$pid/fd" 2>/dev/null | wc -l)
    # The run's scratch folder: the one whose lock its processes hold.
    for link in "/proc/$pid"/fd/*; do
      target=$(readlink "$link" 2>/dev/null) || continue
      case "$target" in */bendrun-run-*/.lock) echo "${target%/.lock}" >> "$work/own-runs" ;; esac
    done
    [ "$fds" -gt "$most" ] && most=$fds
  done
  # Samples start once the game has been playing for a second.
  samples=$((samples + 1))
  [ "$most" -gt 0 ] && [ "$samples" -gt 2 ] && echo "$most" >> "$work/fds"
  sleep 0.5
done
# A branch holds a pipe to every copy, so a single sample says little: the open files at the start and at
# the end are the most seen in the first and in the last third of the run, each spanning several branches.
fds_start=""
fds_end=0
if [ -s "$work/fds" ]; then
  count=$(wc -l < "$work/fds")
  third=$(( (count + 2) / 3 ))
  fds_start=$(head -n "$third" "$work/fds" | sort -n | tail -n 1)
  fds_end=$(tail -n "$third" "$work/fds" | sort -n | tail -n 1)
fi
wait "$run"
code=$?
wall=$(awk -v from="$start" -v to="$(date +%s%N)" 'BEGIN { printf "%.1f", (to - from) / 1e9 }')
sleep 1
left_processes=$(ps -s "$run" -o pid= 2>/dev/null | wc -l)
left_folders=0
for folder in $(sort -u "$work/own-runs" 2>/dev/null); do
  [ -e "$folder" ] && left_folders=$((left_folders + 1))
done
completed=$(sed -n 's/^autoplay: \([0-9]*\) of.*/\1/p' "$work/out.txt")
printf 'soak: %s of %s levels completed (exit %s), wall time %s s, peak memory %d MiB, open files %s at the start and %s at the end, %s processes and %s scratch folders left\n' \
  "${completed:-0}" "$levels" "$code" "$wall" $((peak_kb / 1024)) "${fds_start:-?}" "$fds_end" "$left_processes" "$left_folders"
if [ "$code" -ne 0 ] || [ "${completed:-0}" != "$levels" ] || [ "$left_processes" -ne 0 ] || [ "$left_folders" -ne 0 ] ||
   { [ -n "$fds_start" ] && [ "$fds_end" -gt $((fds_start + 4)) ]; }; then
  tail -n 5 "$work/out.txt"
  tail -n 20 "$work/err.txt"
  exit 1
fi
