#!/usr/bin/env bash
# Every report of the demonstration register runs to the end in both books,
# sorted and unsorted; and on a small register with cents and the
# abbreviated layout.
source "$(dirname "$0")/lib/common.sh"
export VARDELIN_DATA_DIR="$work/w"
check "demo register" v demo "$work/w"
for book in T B; do
  for sort in 0 1 2 3 4; do
    for n in 1 2 4 5 6 9 10; do
      check "DEMO report $n book $book sort $sort" v report DEMO $n --book $book --sort $sort \
        --reconciliation Y --subtotals Y --acq-date
    done
  done
done
check "calculation analysis" v report DEMO 7 --asset MV002
check "ledgers in the work area" v report 3
check "familiarisation exercise" v report 8
grep -q "VARDELIN" "$work/out" || { echo "FAIL exercise text"; failures=$((failures + 1)); }

check "register with cents, abbreviated" v new CTS --rounding N --abbreviated Y --cost-centres Y \
  --year-start 1/7/2026 --year-end 30/6/2027
cat >"$work/a.json" <<'JSON'
[{"assetCode":"A1","description":"Desk","acquisitionDate":"1/8/2026","taxCost":1234.56,
  "taxRate":20,"taxMethod":2,"bookCost":1234.56,"bookRate":10},
 {"assetCode":"B2","description":"Utility","acquisitionDate":"1/8/2026","taxCost":50000,
  "taxRate":25,"bookCost":50000,"bookRate":25,"costCentreNo":2,"classificationNo":3,
  "privateUsePercent":100}]
JSON
check "assets" v add-asset CTS --json "$work/a.json"
check "a sale" v sell CTS B2 1/9/2026 20000
for book in T B; do
  for sort in 0 1 3; do
    for n in 1 2 4 5 6 9 10; do
      check "CTS report $n book $book sort $sort" v report CTS $n --book $book --sort $sort --reconciliation Y
    done
  done
done
finish
