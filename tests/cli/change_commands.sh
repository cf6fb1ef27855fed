#!/usr/bin/env bash
# Drives the change commands as a user would: a sale and its undoing, a new
# year, a period, a back-calculation, the bulk changes and their refusals.
source "$(dirname "$0")/lib/common.sh"
field() { # entity, asset, JSON field: prints the value
  v show "$1" "$2" | python3 -c "import json,sys; print(json.load(sys.stdin)['$3'])"
}
expect() { # description, expected, actual
  if [ "$2" = "$3" ]; then echo "ok   $1"; else echo "FAIL $1: expected '$2', got '$3'"; failures=$((failures + 1)); fi
}

check "new entity" v new CHG --type T --rounding N --year-start 1/7/2025 --year-end 30/6/2026 --commencement 1/7/2020
cat >"$work/assets.json" <<'JSON'
[{"assetCode":"CAR","description":"Car","acquisitionDate":"01/07/2023","taxCost":30000,"taxOriginalWdv":30000,
  "taxMethod":1,"taxRate":25,"taxDepreciationDate":"01/07/2023"},
 {"assetCode":"OLD","description":"Press","acquisitionDate":"01/07/2019","taxCost":1000,"taxOriginalWdv":700,
  "taxMethod":1,"taxRate":10,"taxDepreciationDate":"01/07/2019"}]
JSON
check "add assets" v add-asset CHG --json="$work/assets.json"

# Sale and unsell.
refused "sale before acquisition" "Sale Date before Acquisition Date" v sell CHG CAR 30/06/2023 100
refused "sale of a missing asset" "Code VAN Does NOT Exist" v sell CHG VAN 01/01/2026 100
check "sell with balancing charge" v sell CHG CAR 03/02/2026 12500.50 --balancing-charge
expect "sale date stored" "03/02/2026" "$(field CHG CAR saleDate)"
expect "sale flag Y" "Y" "$(field CHG CAR saleFlag)"
refused "unsell needs a Yes" "answered No" v unsell CHG CAR
check "unsell" v --yes unsell CHG CAR
expect "flag back to X" "X" "$(field CHG CAR saleFlag)"
expect "price cleared" "0.0" "$(field CHG CAR salePrice)"
refused "unsell an unsold asset" "is not sold" v --yes unsell CHG CAR
check "released after the changes" grep -q '^"RGB' "$work/w/CONCHG.DAM"

# Year and period.
refused "new year needs a Yes" "answered No" v new-year CHG
check "new year as proposed" v --yes new-year CHG
expect "year start moved on" "01/07/2026" "$(v show CHG | python3 -c "import json,sys; print(json.load(sys.stdin)['yearStartDate'])")"
refused "end before start" "End Date Before Start Date" v --yes new-year CHG --start 1/7/2027 --end 30/6/2027
refused "period outside the year" "Period Start Date before Year Start Date" v --yes new-period CHG --start 1/6/2026 --end 31/7/2026
check "new period" v --yes new-period CHG --start 1/7/2026 --end 31/7/2026
check "back to the old year" v --yes new-year CHG --start 1/7/2025 --end 30/6/2026

# Back-calculation: 700 at 1 July 2020 means 300 of depreciation at 10 %, so
# the depreciation starts about 1 July 2017.
refused "back-calc needs a Yes" "answered No" v back-calc CHG OLD
check "back-calc" v --yes back-calc CHG OLD
grep -q "Acquisition date has been CALCULATED as [0-3][0-9]/0[67]/2017" "$work/out" ||
  { echo "FAIL calculated date"; cat "$work/out"; failures=$((failures + 1)); }
check "nothing more to calculate" v --yes back-calc CHG OLD
grep -q "nothing to calculate" "$work/out" || { echo "FAIL second back-calc"; failures=$((failures + 1)); }

# Bulk changes.
refused "reposition on the year start" "Date Must be later than Year Start Date" v reposition CHG 01/07/2025
refused "too long a range code" "Code is longer than 8 Characters" v reposition CHG 01/01/2026 --from-asset ABCDEFGHI
check "change classification of CAR only" v change-class CHG 1 7 --to-asset CAR
expect "CAR moved" "7" "$(field CHG CAR classificationNo)"
expect "OLD stayed" "1" "$(field CHG OLD classificationNo)"
check "reposition class 7" v reposition CHG 01/01/2026 --from-class 7 --to-class 7
expect "acquisition is the valuation date" "01/01/2026" "$(field CHG CAR acquisitionDate)"
expect "original WDV zero" "0.0" "$(field CHG CAR taxOriginalWdv)"
check "change method" v change-method CHG --rate 30 --method 2
expect "method changed" "2" "$(field CHG OLD taxMethod)"
refused "method 3 refused" "--method takes 1" v change-method CHG --rate 30 --method 3
refused "commencement after the year start" "Commencement Date Must be before or equal to Year Start Date" v change-commencement CHG 02/07/2025
check "change commencement" v change-commencement CHG 01/07/2025
check "system check after the changes" v check CHG

finish
