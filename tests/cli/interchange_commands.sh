#!/usr/bin/env bash
# Drives export and import as a user would: export chosen fields, rearrange
# the columns as a spreadsheet user would, import into a new entity and
# compare the records; and the refusals on the way.
today=12/12/2025
source "$(dirname "$0")/lib/common.sh"
# The record fields the export wrote, in record order.
fields() {
  v show "$1" --records | grep -E '"(assetCode|description|acquisitionDate|classificationNo|costCentreNo|taxCost|taxMethod|taxRate)"'
}

check "old entity" v new OLD --type T --year-start 1/7/2025 --year-end 30/6/2026
cat >"$work/assets.json" <<'JSON'
[{"assetCode":"A1","description":"Desk, oak","acquisitionDate":"1/8/2025","taxCost":2450.5,
  "classificationNo":2,"costCentreNo":1,"taxMethod":2,"taxRate":12.5},
 {"assetCode":"A2","description":"Car","acquisitionDate":"1/9/2025","taxCost":30000,
  "classificationNo":1,"costCentreNo":3,"taxMethod":1,"taxRate":25},
 {"assetCode":"A3","description":"Sold chair","acquisitionDate":"1/9/2020","taxCost":99.99,
  "saleFlag":"N","saleDate":"1/10/2024","salePrice":10}]
JSON
check "three assets" v add-asset OLD --json "$work/assets.json"

check "export with a title" v export OLD "$work/old.dif" --fields 1,2,6
check "title line" grep -qx '"Code","Description","Cost \[Tax\]"'$'\r' "$work/old.dif"
check "number without trailing zeros" grep -qx '"A1","Desk, oak",2450.5'$'\r' "$work/old.dif"
refused "existing file without --yes" "Exists - Do yo want to Replace it?" v export OLD "$work/old.dif" --fields 1
check "existing file with --yes" v --yes export OLD "$work/old.dif" --fields 1 --no-title --exclude-sold
check "sold asset left out" test "$(tr -d '\r' <"$work/old.dif" | tr '\n' ' ')" = '"A1" "A2" '
refused "no fields" "--fields takes field numbers" v export OLD "$work/x.dif" --fields 25
refused "reversed range" "To Code before From Code: Re-Enter" v export OLD "$work/x.dif" --fields 1 --from-asset B --to-asset A
check "no file after a refusal" test ! -e "$work/x.dif"
check "sorted by cost centre" v export OLD "$work/cc.dif" --fields 1 --no-title --sort 4
check "sorted order" test "$(tr -d '\r' <"$work/cc.dif" | tr '\n' ' ')" = '"A1" "A3" "A2" '
check "no sort file left" sh -c "! ls '$work/w' | grep -qi '^SOR'"

# Export, then the columns in the order the import reads them: code,
# description, classification, cost centre, acquisition date, cost,
# original WDV, method, rate, depreciation date.
check "export for the import" v export OLD "$work/all.dif" --fields 1,2,3,4,5,6,10,12 --no-title
tr -d '\r' <"$work/all.dif" | sed 's/"Desk, oak"/"Desk; oak"/' |
  awk -F, '{ print $1 "," $2 "," $4 "," $5 "," $3 "," $6 ",0," $7 "," $8 ",\"\"" }' |
  sed 's/"Desk; oak"/"Desk, oak"/' >"$work/in.dat"
check "new entity" v new NEW --type T --year-start 1/7/2025 --year-end 30/6/2026
check "import" v import NEW "$work/in.dat"
cp "$work/out" "$work/import.out"
check "import count" grep -qF "Imported 3 asset(s); 3 asset(s) in the register" "$work/import.out"
fields OLD >"$work/old.fields"
fields NEW >"$work/new.fields"
check "imported records hold the exported fields" cmp "$work/old.fields" "$work/new.fields"
check "system check after import" v check NEW

printf 'B1,"never closed,1,1,,1,1,1,1,\r\n' >"$work/bad.dat"
check "unterminated quote" v import NEW "$work/bad.dat"
printf 'C1,d,x,1,,1,1,1,1,\r\n' >"$work/bad2.dat"
refused "text for a number, named by line and item" "line 1, item 3: text stands where a number should be" v import NEW "$work/bad2.dat"
check "register after a bad file" v check NEW
refused "missing import file" "File Not Found" v import NEW "$work/none.dat"

finish
