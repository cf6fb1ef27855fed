#!/usr/bin/env bash
# Drives vardelin-cli's calc: one asset's engine results, the range and book
# options, and the refusals.
source "$(dirname "$0")/lib/common.sh"
field() { # name, expected value: a field of the last output as JSON (amounts to 1e-9)
  python3 - "$work/out" "$1" "$2" <<'PY'
import json, sys
data = json.load(open(sys.argv[1]))
got, want = data[sys.argv[2]], json.loads(sys.argv[3])
same = abs(got - want) < 1e-9 if isinstance(want, (int, float)) and isinstance(got, (int, float)) else got == want
sys.exit(0 if same else f"{sys.argv[2]}: {got!r}, expected {want!r}")
PY
}
expect() { # description, then name/value pairs of the last output
  local what="$1" ok=1; shift
  while [ $# -gt 1 ]; do field "$1" "$2" || ok=0; shift 2; done
  if [ $ok -eq 1 ]; then echo "ok   $what"; else echo "FAIL $what"; failures=$((failures + 1)); fi
}

check "new entity" v new ENG --year-start 1/7/2019 --year-end 30/6/2020 --commencement 1/7/2019 --rounding N
cat >"$work/assets.json" <<'JSON'
[{"assetCode":"PC1","acquisitionDate":"1/7/2019","taxDepreciationDate":"1/7/2019",
        "bookDepreciationDate":"1/7/2019","taxMethod":1,"taxCost":1000,"taxRate":10,
        "bookMethod":2,"bookCost":1000,"bookRate":20.1},
       {"assetCode":"NODATE","taxCost":500,"taxRate":10}]
JSON
check "add assets" v add-asset ENG --json "$work/assets.json"

check "calc over the current period" v calc ENG PC1
expect "prime cost 2019/20" periodDepreciation 100 periodStatus 3 openingWdv 1000 closingWdv 900 \
  methodInUse 1 rateInUse 10 depDateInUse '"01/07/2019"' noDepreciationDate 0
python3 -c "import json,sys; d=json.load(open(sys.argv[1])); sys.exit(0 if list(d)==sys.argv[2].split(',') else 'names: %s' % list(d))" "$work/out" \
  depStartDay,noDepreciationDate,acquisitionDay,commencementDay,periodStartDay,periodEndDay,saleDay,periodStatus,methodInUse,rateInUse,depDateInUse,originalCost,depreciableCost,luxuryExcess,wdvDifference,accumDepToStart,accumDepToEnd,openingWdv,closingWdv,periodDepreciation,broughtForwardWdv,capitalGain,adjustedProceeds,saleProfitOrLoss,balancingChargeApplied \
  && echo "ok   every result field, in order" || { echo "FAIL result field names"; failures=$((failures + 1)); }

check "calc with a range and --json" v calc ENG PC1 --from 1/7/2019 --to 31/12/2019 --json
expect "half year" periodDepreciation 50.41 periodEndDay "$(( $(python3 -c 'import datetime;print((datetime.date(2019,12,31)-datetime.date(1911,12,31)).days)') ))"

check "calc the book" v calc ENG PC1 --book B
expect "diminishing value book, single-precision rate shown shortest" methodInUse 2 rateInUse 20.1 periodDepreciation 201

check "calc with no depreciation date" v calc ENG NODATE
expect "no depreciation date" noDepreciationDate 1 depStartDay 0

refused "invalid range date" "Invalid Date" v calc ENG PC1 --from 31/2/2019
# Figures outside the year would be wrong (a later year comes from new-year).
refused "range after the year end" "Dates out of Range" v calc ENG PC1 --from 1/7/2020 --to 30/6/2021
refused "range ending after the year" "Dates out of Range" v calc ENG PC1 --to 1/7/2020
refused "range starting before the year" "Dates out of Range" v calc ENG PC1 --from 30/6/2019
refused "unknown asset" "Does NOT Exist" v calc ENG ZZ
refused "unknown book" "--book takes T or B" v calc ENG PC1 --book X
refused "unknown entity" "does not exist" v calc NOPE PC1

check "tax-only register" v new TAX --type T --year-start 1/7/2019 --year-end 30/6/2020
refused "book of a tax-only register" "tax book only" v calc TAX PC1 --book B

finish
