#!/usr/bin/env bash
# The demonstration work directory: written by `demo DIR`, then used as a
# work directory by the other commands.
source "$(dirname "$0")/lib/common.sh"

demo="$work/demo/nested" # missing folders are created
d() { "$cli" --workdir "$demo" --date-order 0 --today 12/12/2026 "$@"; }

check "write the demo" v demo "$demo"
check "entity, CPI table and exercise written" test -s "$demo/CONDEMO.DAM" -a -s "$demo/SHCON.DAT" -a -s "$demo/vdfam.txt"
check "released after writing" grep -q '^"RGB' "$demo/CONDEMO.DAM"
check "system check" d check DEMO
grep -q "System Check OK" "$work/out" || { echo "FAIL no System Check OK"; failures=$((failures + 1)); }
check "forty-odd assets" sh -c "test \$(\"$cli\" --workdir \"$demo\" list DEMO | wc -l) -ge 35"

check "calc the excavator sold with a balancing charge" d calc DEMO PLT007
grep -q '"periodStatus": 2' "$work/out" && grep -q '"balancingChargeApplied": [1-9]' "$work/out" &&
  grep -q '"wdvDifference": 0' "$work/out" ||
  { echo "FAIL PLT007 figures"; cat "$work/out"; failures=$((failures + 1)); }
check "calc the shed sold above cost" d calc DEMO BLD003
grep -q '"capitalGain": 40000' "$work/out" ||
  { echo "FAIL BLD003 capital gain"; cat "$work/out"; failures=$((failures + 1)); }

# With the demo folder as the program folder the schedule and the capital
# gains report read its CPI table and exercise.
export VARDELIN_DATA_DIR="$demo"
check "depreciation schedule" d report DEMO 1
if grep -q "DOES NOT EQUAL" "$work/out"; then echo "FAIL balancing charge warning"; failures=$((failures + 1)); fi
check "capital gains indexed by the demo CPI" d report DEMO 6
grep -q "BLD003" "$work/out" && grep -Eq " 10[0-9]\.[0-9] +1[2-9][0-9]\.[0-9] " "$work/out" ||
  { echo "FAIL capital gains CPI"; cat "$work/out"; failures=$((failures + 1)); }
check "familiarisation exercise" d report DEMO 8
grep -q "FAMILIARISATION EXERCISE" "$work/out" && grep -q "DEMO" "$work/out" ||
  { echo "FAIL exercise text"; failures=$((failures + 1)); }

refused "a second demo in the same folder" "Entity Already Exists" v demo "$demo"
refused "a folder that cannot be made" "Path" v demo "$demo/CONDEMO.DAM/x"

finish
