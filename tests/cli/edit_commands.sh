#!/usr/bin/env bash
# set-entity and edit-asset: the entity window's details and the asset
# window's Accept from the command line, seen afterwards by report 5 and calc;
# and their refusals.
source "$(dirname "$0")/lib/common.sh"
got() { # description, python expression on the last output read as JSON `d`
  if python3 -c "import json,sys; d=json.load(open(sys.argv[1])); sys.exit(0 if eval(sys.argv[2]) else d)" \
    "$work/out" "$2"; then echo "ok   $1"; else echo "FAIL $1"; failures=$((failures + 1)); fi
}
said() { # description, text: the last command's output or messages hold the text
  if grep -qF -- "$2" "$work/out" "$work/err"; then echo "ok   $1"; else
    echo "FAIL $1: no \"$2\""; failures=$((failures + 1)); fi
}

check "new entity" v new SET --year-start 1/7/2025 --year-end 30/6/2026 --commencement 1/7/2020 --rounding N
cat >"$work/assets.json" <<'JSON'
[{"assetCode":"PLANT","description":"Lathe","acquisitionDate":"1/8/2025","taxCost":1000,"taxRate":10,
  "bookCost":1000,"bookRate":10},
 {"assetCode":"OLD","description":"Press","acquisitionDate":"1/7/2018","taxCost":1000,"taxOriginalWdv":800,
  "taxRate":10,"bookCost":1000,"bookOriginalWdv":800,"bookRate":10}]
JSON
check "add assets" v add-asset SET --json "$work/assets.json"

# The entity window's details.
check "set the details" v set-entity SET --title 'Set "Up" Ltd' --tfn 123456789 \
  --gl-depreciation 6100 --gl-profit-income 4100 --gl-loss-expense 6200 --gl-profit-capital 3100 \
  --class 1=Plant --class-gl-cost 1=1500 --class-gl-dep 1=1510 --class-tax-rate 1=15 \
  --class-book-rate 1=12.5 --cost-centre 100=Shop --detail-caption 1=Serial \
  --print-margin 3 --luxury-limit 57581 --search Y --abbreviated Y --type B
check "show the details" v show SET
got "every detail stored, quotes made apostrophes, released" \
  "(d['registerTitle']==\"Set 'Up' Ltd\" and d['taxFileNumber']=='123456789' and d['glDepreciation']=='6100'
   and d['glProfitIncome']=='4100' and d['glLossExpense']=='6200' and d['glProfitCapital']=='3100'
   and d['classDescription'][0]=='Plant' and d['classGlCost'][0]=='1500' and d['classGlDep'][0]=='1510'
   and d['classTaxRate'][0]==15 and d['classBookRate'][0]==12.5 and d['costCentreName'][99]=='Shop'
   and d['otherDetailLabel'][0]=='Serial' and d['printMargin']==3 and d['entityLuxuryLimit']==57581
   and d['searchEnabled']==1 and d['abbreviatedReports']==1 and d['registerType']=='B'
   and d['defaultBook']=='B' and d['inUseMarker']=='RGB' and d['recordCount']==2)"
check "tax and book again" v set-entity SET --type O
check "journals" v report SET 5
said "the depreciation account" "6100"
said "the classification's depreciation account" "1510"

# A new year moves the current period with it; the commencement date asks.
check "a later year" v set-entity SET --year-start 1/1/2026 --year-end 31/12/2026
check "show" v show SET
got "the current period follows the year" "d['currentPeriodStart']=='01/01/2026' and d['currentPeriodEnd']=='31/12/2026'"
refused "moving the commencement date asks" "answered No" v set-entity SET --commencement 1/7/2019
check "unchanged after No" v show SET
got "commencement kept" "d['commencementDate']=='01/07/2020'"
check "moved with --yes" v --yes set-entity SET --commencement 1/7/2019
check "show" v show SET
got "commencement moved" "d['commencementDate']=='01/07/2019'"
check "the old year back" v set-entity SET --year-start 1/7/2025 --year-end 30/6/2026 --commencement 1/7/2020 --yes

refused "end before start" "End Date Before Start Date" v set-entity SET --year-end 30/6/2025
refused "invalid start" "Invalid Start Date" v set-entity SET --year-start 31/2/2026
refused "invalid commencement" "Invalid Commencement Date" v set-entity SET --commencement 1/13/2020
refused "print margin" "--print-margin takes 0 to 9" v set-entity SET --print-margin 10
refused "classification 21" "--class takes N=VALUE with N from 1 to 20" v set-entity SET --class 21=X
refused "rate not a number" "--class-tax-rate takes a number" v set-entity SET --class-tax-rate 2=ten
refused "ledger code too long" "--gl-depreciation takes at most 10 characters" v set-entity SET --gl-depreciation 12345678901
refused "mistyped option" "unknown option --gl-dep" v set-entity SET --gl-dep 1
check "a password" v set-entity SET --new-password Pw1
refused "the password is asked for" "Wrong Password" v set-entity SET --title X
check "with the password" v set-entity SET --password Pw1 --new-password ""
check "show" v show SET
got "nothing refused was written" "d['registerTitle']==\"Set 'Up' Ltd\" and d['entityPassword']=='' and d['glDepreciation']=='6100'"

# The asset window's Accept: a new cost gives new figures.
check "calc before" v calc SET PLANT --book T
got "depreciation on the old cost" "abs(d['periodDepreciation'] - 91.51) < 0.01"
check "edit the cost" sh -c "echo '{\"taxCost\": 2000, \"description\": \"Big lathe\"}' | '$cli' --workdir '$work/w' --date-order 0 edit-asset SET PLANT --json -"
check "calc after" v calc SET PLANT --book T
got "depreciation on the new cost" "abs(d['periodDepreciation'] - 183.01) < 0.01 and d['originalCost']==2000"
check "show the asset" v show SET PLANT
got "other fields kept" "d['description']=='Big lathe' and d['bookCost']==1000 and d['recordNo']==1"

# A brought-forward WDV that disagrees with the depreciation date.
echo '{"taxOriginalWdv": 500}' >"$work/wdv.json"
check "saved as entered on No" v edit-asset SET OLD --json "$work/wdv.json"
said "the question was put" "Depreciation Date Inconsistent with Data"
check "show" v show SET OLD
got "dates as entered" "d['taxOriginalWdv']==500 and d['acquisitionDate']=='01/07/2018'"
check "calculated on --yes" v --yes edit-asset SET OLD --json "$work/wdv.json"
said "the calculated date is told" "Acquisition date has been CALCULATED as"
check "show" v show SET OLD
got "the acquisition date moved" "d['acquisitionDate']!='01/07/2018' and d['acquisitionDate']==d['taxDepreciationDate']"

refused "code change" "use recode-asset" sh -c "echo '{\"assetCode\":\"NEW\"}' | '$cli' --workdir '$work/w' edit-asset SET PLANT --json -"
refused "sale" "use sell or unsell" sh -c "echo '{\"saleDate\":\"1/1/2026\"}' | '$cli' --workdir '$work/w' edit-asset SET PLANT --json -"
refused "unknown asset" "Does NOT Exist" v edit-asset SET NONE --json "$work/wdv.json"
echo '{"acquisitionDate": "31/2/2025"}' >"$work/bad.json"
refused "invalid date" "Invalid Date" v edit-asset SET PLANT --json "$work/bad.json"
echo '{"taxMethod": 9}' >"$work/bad.json"
refused "method out of range" "taxMethod must be a whole number from 1 to 4" v edit-asset SET PLANT --json "$work/bad.json"
echo '{"privateUsePercent": 100.5}' >"$work/bad.json"
refused "private use above all" "Amount must be >=% and <=100%" v edit-asset SET PLANT --json "$work/bad.json"
echo '{"assetCode":"PART","acquisitionDate":"1/8/2025","privateUsePercent":-1}' >"$work/bad.json"
refused "private use below none" "Amount must be >=% and <=100%" v add-asset SET --json "$work/bad.json"
refused "an array" "one JSON object" sh -c "echo '[]' | '$cli' --workdir '$work/w' edit-asset SET PLANT --json -"
check "check after the changes" v check SET

finish
