#!/usr/bin/env bash
# The long crash test (not run by ./test): a larger register, each changing
# command killed (SIGKILL) at a random moment, many times, and two copies
# racing to change the same entity. After every kill the entity must open in
# exactly its state before or after the command, with "System Check OK".
# Usage: tests/long/crash_soak.sh path/to/vardelin-cli [kills] [extra assets]
set -u
source "$(dirname "$0")/../cli/lib/entity_state.sh"
export ENTITY_STATE_DIGEST=1 # the register is large: compare digests
cli="$1"
kills="${2:-1000}"
extra="${3:-2000}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export VARDELIN_CONFIG_DIR="$work/config" VARDELIN_DATA_DIR="$work/data" TMPDIR="$work/tmp"
mkdir -p "$TMPDIR"
vin() { local dir="$1"; shift; "$cli" --workdir "$dir" --date-order 1 --today 12/12/2026 "$@"; }

base="$work/base"
mkdir -p "$base"
"$cli" demo "$base" >/dev/null
python3 - "$extra" >"$work/many.json" <<'PY'
import json, sys
n = int(sys.argv[1])
print(json.dumps([{"assetCode": "X%05d" % i, "description": "Extra %d" % i,
                   "acquisitionDate": "08/01/2026", "taxCost": 100 + i, "taxOriginalWdv": 100 + i,
                   "taxMethod": 1 + i % 2, "taxRate": 10, "taxDepreciationDate": "08/01/2026",
                   "bookCost": 100 + i, "bookOriginalWdv": 100 + i, "bookMethod": 1,
                   "bookRate": 10, "bookDepreciationDate": "08/01/2026"} for i in range(n)]))
PY
vin "$base" add-asset DEMO --json="$work/many.json" >/dev/null || { echo "cannot add the extra assets"; exit 1; }
printf '%s' '[{"assetCode":"NEW001","description":"Added","acquisitionDate":"08/01/2026","taxCost":1000,"taxOriginalWdv":1000,"taxMethod":1,"taxRate":10,"taxDepreciationDate":"08/01/2026"}]' >"$work/one.json"
echo '{"description":"Edited forklift"}' >"$work/edit.json"
mkdir -p "$work/saved"
vin "$base" backup DEMO "$work/saved" >/dev/null


commands=(
  "add-asset DEMO --json=$work/one.json"
  "edit-asset DEMO PLT001 --json=$work/edit.json"
  "recode-asset DEMO PLT001 PLT999"
  "--yes delete-asset DEMO X00010"
  "sell DEMO PLT001 09/30/2026 5000"
  "--yes compress DEMO"
  "rebuild-index DEMO"
  "--yes new-year DEMO"
  "change-method DEMO --rate 30 --method 2"
  "change-class DEMO 1 2"
  "rename DEMO OTHER"
  "--yes restore DEMO $work/saved"
)
# Each command's own run time, so that the kill can land anywhere inside it.
declare -a took
for i in "${!commands[@]}"; do
  rm -rf "$work/run"; cp -a "$base" "$work/run"
  start=$(date +%s%N)
  # shellcheck disable=SC2086
  vin "$work/run" ${commands[$i]} >/dev/null 2>&1 || { echo "cannot run ${commands[$i]}"; exit 1; }
  took[$i]=$(( ($(date +%s%N) - start) / 1000 ))
  [ "${took[$i]}" -gt 0 ] || took[$i]=1
  entity_state "$work/run" >"$work/after.$i"
done
entity_state "$base" >"$work/before"

other=0; killed=0; finished=0
for ((k = 1; k <= kills; k++)); do
  i=$((RANDOM % ${#commands[@]}))
  rm -rf "$work/run"; cp -a "$base" "$work/run"
  # The program itself in the background (not a shell function), so the
  # kill reaches it.
  # shellcheck disable=SC2086
  "$cli" --workdir "$work/run" --date-order 1 --today 12/12/2026 ${commands[$i]} >/dev/null 2>&1 &
  pid=$!
  # A random moment inside the command's usual run time (microseconds).
  delay=$(( (RANDOM * 32768 + RANDOM) % took[$i] ))
  sleep "$((delay / 1000000)).$(printf '%06d' $((delay % 1000000)))"
  if kill -KILL "$pid" 2>/dev/null; then killed=$((killed + 1)); else finished=$((finished + 1)); fi
  wait "$pid" 2>/dev/null
  entity_state "$work/run" >"$work/now"
  if ! cmp -s "$work/now" "$work/before" && ! cmp -s "$work/now" "$work/after.$i"; then
    other=$((other + 1))
    echo "OTHER STATE after killing: ${commands[$i]}"
    diff "$work/before" "$work/now" | head -n 6
  fi
  [ $((k % 100)) -eq 0 ] && echo "after $k: $killed killed part way, $finished finished first, $other in another state"
done
echo "random kills: $kills runs, $killed killed part way, $finished finished first, $other in another state"

# Two copies racing: the second must be refused while the first works, and
# the register must end whole.
raceBad=0
for ((r = 1; r <= 50; r++)); do
  rm -rf "$work/run"; cp -a "$base" "$work/run"
  "$cli" --workdir "$work/run" --date-order 1 change-method DEMO --rate 30 --method 2 >/dev/null 2>&1 &
  a=$!
  "$cli" --workdir "$work/run" --date-order 1 add-asset DEMO --json="$work/one.json" >/dev/null 2>&1 &
  b=$!
  wait "$a"; wait "$b"
  if [ "$(vin "$work/run" check DEMO | tail -n 1)" != "System Check OK" ]; then
    raceBad=$((raceBad + 1)); echo "RACE left a damaged register (round $r)"
  fi
done
echo "races: 50 rounds, $raceBad damaged"
[ "$other" -eq 0 ] && [ "$raceBad" -eq 0 ]
