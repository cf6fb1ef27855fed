#!/usr/bin/env bash
# Drives the report and defaults commands as a user would: the schedule to a
# file and to standard output, sorted with group headings, the stored default
# answers changed and used, and the refusals of the option checks.
today=12/12/2025
source "$(dirname "$0")/lib/common.sh"

check "entity" v new REP --type O --year-start 1/7/2025 --year-end 30/6/2026 --title "Report Test"
refused "empty register" "No Assets in Register" v report REP 1
cat >"$work/assets.json" <<'JSON'
[{"assetCode":"A1","description":"Desk, oak","acquisitionDate":"1/8/2025","taxCost":2450.5,
  "classificationNo":2,"costCentreNo":1,"taxMethod":2,"taxRate":12.5},
 {"assetCode":"A2","description":"Car","acquisitionDate":"1/9/2025","taxCost":30000,
  "classificationNo":1,"costCentreNo":3,"taxMethod":1,"taxRate":25}]
JSON
check "two assets" v add-asset REP --json "$work/assets.json"

check "schedule to a file" v report REP 1 --out "$work/r.txt"
crlf_only() { # every line, the last one too, ends in CR LF
  [ "$(grep -vc $'\r$' "$1")" = 0 ] && [ "$(tail -c 2 "$1" | od -An -tx1 | tr -d ' ')" = 0d0a ]
}
title_line() { # the register title centred on the first line, the page mark blanked
  head -1 "$1" | grep -q $'^ \\{50,\\}Report Test  *\r$' && ! grep -qF '\p' "$1"
}
check "every line ends in CR LF" crlf_only "$work/r.txt"
check "title centred, page mark blanked" title_line "$work/r.txt"
check "header lines once" test "$(grep -c '^Register - REP' "$work/r.txt")" = 1
check "assets and total" sh -c "grep -q '^Desk, oak' '$work/r.txt' && grep -q '^Car' '$work/r.txt' && grep -q 'GRAND TOTAL' '$work/r.txt'"
check "standard output" sh -c "'$cli' --workdir '$work/w' --date-order 0 --today $today report REP 1 >'$work/stdout.txt'"
check "standard output holds the same bytes" cmp "$work/r.txt" "$work/stdout.txt"
refused "existing file without --yes" "File Already Exists. Overwrite it?" v report REP 1 --out "$work/r.txt"
check "existing file with --yes" v --yes report REP 1 --out "$work/r.txt" --codes Y

check "sorted by cost centre, new page each" v report REP 1 --sort 4 --new-page Y --out "$work/cc.txt"
check "page breaks leave no form feed" sh -c "tr -d '\f' <'$work/cc.txt' | cmp -s - '$work/cc.txt'"
check "cost-centre headings in order" test "$(grep -o '^Cost centre \[[0-9]*\]' "$work/cc.txt" | tr '\n' ' ')" = "Cost centre [1] Cost centre [3] "
check "no sort file left" sh -c "! ls '$work/w' | grep -qi '^SOR'"

refused "bad sort option" "--sort takes 0 to 4" v report REP 1 --sort 5
refused "from date before the year" "Dates out of Range" v report REP 1 --from 30/6/2025
refused "to date after the year" "Dates out of Range" v report REP 1 --to 1/7/2026
refused "invalid date" "Invalid Date" v report REP 1 --to 31/2/2026
refused "reversed asset range" "From Code before To Code" v report REP 1 --from-asset B --to-asset A
refused "both only options" "You cannot have Only Print Added and Only Print Disposed selected simultaneously" \
  v report REP 1 --only-added Y --only-disposed Y
refused "report numbers beyond 10" "Report not available" v report REP 11
check "list assets" v report REP 2
check "movement report with acquisition dates" v report REP 4 --acq-date
check "journals" v report REP 5
check "capital gains" v report REP 6
check "calculation analysis" v report REP 7 --asset "$(v list REP | head -1 | cut -c1-8 | tr -d " ")"
refused "calculation analysis needs an asset" "needs --asset" v report REP 7
check "keys in records" v report REP 9 --records 1
check "other details" v report REP 10 --other-detail 2
check "ledgers in the work area" v report 3
refused "ledgers: To before From" "To Code Before From Code: Re-enter" v report 3 --from-entity B --to-entity A
refused "mistyped option" "unknown option --subtotal" v report REP 1 --subtotal Y
refused "search on an entity without searching" "searching switched on" v report REP 1 --search car
refused "missing entity" "does not exist" v report NONE 1
check "no file after the refusals" test ! -e "$work/x.txt"

check "stored defaults" v defaults REP
cp "$work/out" "$work/defaults.out"
check "defaults listed" grep -qx "sort 0 No Sorting \[Prime Code Only\]" "$work/defaults.out"
check "defaults changed" v defaults REP --sort 3 --from-asset A2 --to 31/12/2025
check "defaults stored" sh -c "'$cli' --workdir '$work/w' --date-order 0 defaults REP | grep -qx 'from-asset A2' &&
  '$cli' --workdir '$work/w' --date-order 0 defaults REP | grep -qx 'to 31/12/2025'"
check "report from the stored defaults" v report REP 1 --out "$work/d.txt"
check "classification heading, first asset left out" sh -c "grep -q '^Classification \[1\]' '$work/d.txt' &&
  ! grep -q '^Desk' '$work/d.txt' && grep -q 'to 31/12/2025' '$work/d.txt'"
refused "defaults refused" "You cannot have Only Print Added and Only Print Disposed selected simultaneously" \
  v defaults REP --only-added Y --only-disposed Y
refused "defaults out of range" "Dates out of Range" v defaults REP --from 1/1/2020
check "refused defaults not stored" sh -c "'$cli' --workdir '$work/w' --date-order 0 defaults REP | grep -qx 'only-added N' &&
  '$cli' --workdir '$work/w' --date-order 0 defaults REP | grep -qx 'from 01/07/2025'"
check "entity released" sh -c "'$cli' --workdir '$work/w' show REP | grep -q '\"inUseMarker\": \"RGB\"'"

finish
