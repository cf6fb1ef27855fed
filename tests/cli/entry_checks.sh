#!/usr/bin/env bash
# What the command line refuses or fills in when assets are entered: a car
# ticked without a limit gets the car limit of its year, negative amounts are
# refused naming the field, bad import values are named by line and item, a
# sale after the period's end needs a Yes, and the system check lists cars
# stored without a limit.
source "$(dirname "$0")/lib/common.sh"
got() { # description, python expression on the last output read as JSON `d`
  if python3 -c "import json,sys; d=json.load(open(sys.argv[1])); sys.exit(0 if eval(sys.argv[2]) else d)" \
    "$work/out" "$2"; then echo "ok   $1"; else echo "FAIL $1"; cat "$work/out"; failures=$((failures + 1)); fi
}

check "new entity for 2025-26" v new CAR --year-start 1/7/2025 --year-end 30/6/2026 --rounding N
check "show" v show CAR
got "the new entity proposes the car limit of its year" "d['entityLuxuryLimit']==69674"

# A $95,000 car bought on 1 October 2025, S57AF ticked, no amount typed.
echo '{"assetCode":"CAR1","description":"Sedan","acquisitionDate":"01/10/2025","taxCost":95000,
       "taxMethod":2,"taxRate":25,"bookCost":95000,"bookRate":25,"luxuryFlag":"Y"}' >"$work/car.json"
check "add the car" v add-asset CAR --json "$work/car.json"
check "show the car" v show CAR CAR1
got "the limit is the car limit of 2025-26" "d['luxuryLimit']==69674"
check "calc" v calc CAR CAR1 --book T
# 69,674 x 25 % x 273/365 days
got "diminishing value on the limit" \
  "d['depreciableCost']==69674 and d['luxuryExcess']==25326 and round(d['periodDepreciation'])==13028"

refused "a limit of 0 given is refused" "luxuryLimit: S57AF Amount (\$) must be above 0" \
  v edit-asset CAR CAR1 --json - <<<'{"luxuryLimit":0}'
echo '{"assetCode":"NEG","description":"x","acquisitionDate":"01/10/2025","taxCost":-12000}' >"$work/neg.json"
refused "a negative cost is refused naming the field" "taxCost: Tax Original Cost cannot be below 0" \
  v add-asset CAR --json "$work/neg.json"
refused "and edit-asset refuses it too" "taxCost: Tax Original Cost cannot be below 0" \
  v edit-asset CAR CAR1 --json - <<<'{"taxCost":-1}'
check "list" v list CAR
if grep -q NEG "$work/out"; then echo "FAIL nothing added"; failures=$((failures + 1)); else echo "ok   nothing added"; fi

# Import: every bad value named by its line and item; nothing imported.
printf 'A1,d,1,1,01/08/2025,100,100,1,10,,100,100,1,10,\r\nA2,d,1,1,01/08/2025,-12000,0,1,10,,1,1,x,10,\r\n' \
  >"$work/bad.dat"
refused "import names line and item" "line 2, item 13: text stands where a number should be" \
  v import CAR "$work/bad.dat"
if grep -qF "line 2, item 6: Tax Original Cost cannot be below 0" "$work/err"; then echo "ok   import lists every bad value"
else echo "FAIL import lists every bad value"; cat "$work/err"; failures=$((failures + 1)); fi

# A sale dated after the period's end needs a Yes.
refused "a sale after the period asks, No by default" "answered No" v sell CAR CAR1 01/07/2026 50000
check "show unsold" v show CAR CAR1
got "the sale was not stored" "d['saleFlag']=='X'"
check "with --yes it is stored" v --yes sell CAR CAR1 01/07/2026 50000
refused "a negative sale price" "Sale Price cannot be below 0" v sell CAR CAR1 01/03/2026 -5

finish
