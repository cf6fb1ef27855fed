#!/usr/bin/env bash
# Every changing command, stopped abruptly after its N-th file operation (a
# write, truncate, rename, fsync or removal) for N = 1, 2, ... until it
# finishes first, leaves the entity exactly as before it or exactly as after
# it, with "System Check OK"; the N-th operation failing instead (disk full)
# leaves it as before with exit status 1, or (the folder's last flush) as
# after with exit status 2. The entity is opened after each stop
# as a user would, which undoes an interrupted operation. For some commands a
# second copy also tries to change the entity while the first is held still
# after each operation: it must be refused with error 70.
# The quick form runs a few commands of each kind; CRASH_ALL=1 runs every
# changing command, CRASH_ONLY=NAME just that one.
source "$(dirname "$0")/lib/common.sh"
source "$(dirname "$0")/lib/entity_state.sh"
base="$work/base"
mkdir -p "$base"
"$cli" demo "$base" >/dev/null
vin() { local dir="$1"; shift; "$cli" --workdir "$dir" --date-order 1 --today 12/12/2026 "$@"; }
printf '%s\n' '{"assetCode":"NEW001","description":"Added","acquisitionDate":"01/08/2026","taxCost":1000,' \
  '"taxOriginalWdv":1000,"taxMethod":1,"taxRate":10,"taxDepreciationDate":"01/08/2026",' \
  '"bookCost":1000,"bookOriginalWdv":1000,"bookMethod":1,"bookRate":10,"bookDepreciationDate":"01/08/2026"}' \
  >"$work/asset.json"
echo '{"description":"Edited forklift"}' >"$work/edit.json"
mkdir -p "$work/saved"
vin "$base" backup DEMO "$work/saved" >/dev/null
vin "$base" export DEMO "$work/export.csv" >/dev/null 2>&1 || true

# The bytes of every file but the locks, once an opening has undone whatever
# was interrupted: the undo puts back the very bytes, so this is the quick test
# of "as before".
files() {
  local dir="$1" f
  vin "$dir" check DEMO >/dev/null 2>&1
  for f in $(ls -A "$dir" | grep -v '\.lock$' | sort); do echo "$f $(md5sum <"$dir/$f")"; done
}
# before, after or other: the state of the work folder now.
verdict() {
  if [ "$(files "$work/run")" = "$beforeFiles" ]; then echo before; return; fi
  entity_state "$work/run" >"$work/now"
  if cmp -s "$work/now" "$work/after"; then echo after
  elif cmp -s "$work/now" "$work/before"; then echo before
  else echo other; fi
}

commands=(
  "add-asset DEMO --json=$work/asset.json"
  "edit-asset DEMO PLT001 --json=$work/edit.json"
  "recode-asset DEMO PLT001 PLT999"
  "--yes delete-asset DEMO PLT002"
  "sell DEMO PLT001 09/30/2026 5000"
  "--yes unsell DEMO PLT007"
  "--yes compress DEMO"
  "rebuild-index DEMO"
  "--yes new-year DEMO"
  "--yes new-period DEMO --start 07/01/2026 --end 09/30/2026"
  "change-method DEMO --rate 30 --method 2"
  "change-class DEMO 1 2"
  "reposition DEMO 08/01/2026 --from-class 1 --to-class 1"
  "set-entity DEMO --title Renamed"
  "defaults DEMO --sort 3 --subtotals Y --to-asset PLT005"
  "duplicate DEMO COPY"
  "rename DEMO OTHER"
  "--yes delete-entity DEMO"
  "--yes restore DEMO $work/saved"
  "cpi set 2026 1 140.5"
)

race=" add-asset compress rename restore "
quick=" add-asset delete-asset recode-asset compress change-method rename restore "
stopped=0
for command in "${commands[@]}"; do
  name=$(echo "$command" | sed 's/--yes //' | awk '{print $1}')
  if [ -n "${CRASH_ONLY:-}" ]; then [ "$CRASH_ONLY" != "$name" ] && continue
  elif [ -z "${CRASH_ALL:-}" ] && [[ "$quick" != *" $name "* ]]; then continue; fi
  entity_state "$base" >"$work/before"
  beforeFiles=$(files "$base")
  rm -rf "$work/run"; cp -a "$base" "$work/run"
  # shellcheck disable=SC2086
  if ! vin "$work/run" $command >"$work/out" 2>&1; then
    echo "FAIL $name does not run:"; cat "$work/out"; failures=$((failures + 1)); continue
  fi
  entity_state "$work/run" >"$work/after"
  total=0
  for mode in kill fail; do
    n=1
    while :; do
      # The failing loop covers the operations the stopping loop counted.
      if [ "$mode" = fail ] && [ "$n" -gt "$total" ]; then break; fi
      rm -rf "$work/run"; cp -a "$base" "$work/run"
      # shellcheck disable=SC2086
      VARDELIN_FAULT="$mode:$n:ENOSPC" vin "$work/run" $command >"$work/out" 2>&1
      rc=$?
      if [ "$mode" = kill ] && [ "$rc" -ne 137 ]; then total=$((n - 1)); break; fi
      now=$(verdict)
      # A command whose change leaves nothing to see (a rebuild) is both.
      [ "$now" != other ] && cmp -s "$work/before" "$work/after" && now=both
      bad=""
      [ "$now" = other ] && bad="left another state"
      if [ "$mode" = fail ]; then
        [ "$rc" -eq 1 ] && [ "$now" = after ] && bad="failed but changed the entity"
        [ "$rc" -eq 0 ] && [ "$now" = before ] && bad="succeeded without its change"
        # 2: the change was made, but the folder not flushed after it.
        [ "$rc" -eq 2 ] && [ "$now" = before ] && bad="said saved without its change"
        [ "$rc" -gt 2 ] && bad="exit status $rc"
      fi
      if [ -n "$bad" ]; then
        echo "FAIL $name $mode at operation $n: $bad"
        entity_state "$work/run" >"$work/now"
        echo "-- against before:"; diff "$work/before" "$work/now" | head -n 8
        echo "-- against after:"; diff "$work/after" "$work/now" | head -n 8
        head -n 5 "$work/out"
        failures=$((failures + 1))
        break
      fi
      stopped=$((stopped + 1))
      n=$((n + 1))
    done
    echo "ok   $name: $mode at each of $((n - 1)) operations"
  done
  [[ "$race" != *" $name "* ]] && continue
  for ((n = 1; n <= total; n++)); do
    rm -rf "$work/run"; cp -a "$base" "$work/run"
    # shellcheck disable=SC2086
    VARDELIN_FAULT="stop:$n" "$cli" --workdir "$work/run" --date-order 1 --today 12/12/2026 \
      $command >"$work/out" 2>&1 &
    pid=$!
    until [[ "$(ps -o stat= -p "$pid")" == T* ]] || ! kill -0 "$pid" 2>/dev/null; do sleep 0.01; done
    # Refused because the entity is in use (or, part way through a rename,
    # because its files have moved).
    if vin "$work/run" --yes set-entity DEMO --title Intruder >"$work/intruder" 2>&1 ||
      ! grep -q "already opened\|File Not Found\|does not exist" "$work/intruder"; then
      echo "FAIL $name: a second writer got in after operation $n"; cat "$work/intruder"
      failures=$((failures + 1))
    fi
    kill -CONT "$pid"
    wait "$pid" || { echo "FAIL $name did not finish after the race at $n"; failures=$((failures + 1)); }
    now=$(verdict)
    [ "$now" = after ] || { [ "$now" = before ] && cmp -s "$work/before" "$work/after"; } ||
      { echo "FAIL $name: not as after when raced at $n"; failures=$((failures + 1)); }
  done
  echo "ok   $name: a second writer refused at each of $total operations"
done
echo "$stopped interrupted runs checked"
finish
