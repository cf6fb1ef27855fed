#!/usr/bin/env bash
# Every report of the demonstration register runs to the end in both books,
# sorted and unsorted; and on small registers of figures with cents: two that
# print cents (the abbreviated layout with cost centres and the full layout
# without), one that rounds them to whole dollars, and one of each single book.
#
# The texts of the reports in the variants that change their layout are
# compared byte for byte with the files in report_reference/. After an
# intended change of a report, rewrite them with
#   VARDELIN_REGENERATE=1 ctest -R cli_demo_reports      (from the build folder)
# and check every changed line by hand against the report's layout.
source "$(dirname "$0")/lib/common.sh"
references="$(cd "$(dirname "$0")" && pwd)/report_reference"
export VARDELIN_DATA_DIR="$work/w"

# golden NAME, then the command: passes when it succeeds and its standard
# output is the reference NAME.txt byte for byte.
golden() {
  local name="$1"; shift
  local ref="$references/$name.txt"
  if ! "$@" >"$work/out" 2>"$work/err"; then
    echo "FAIL $name: exit status"; cat "$work/err"; failures=$((failures + 1)); return
  fi
  if [ -n "${VARDELIN_REGENERATE:-}" ]; then
    mkdir -p "$references" && cp "$work/out" "$ref" && echo "new  $name"; return
  fi
  if [ ! -f "$ref" ]; then
    echo "FAIL $name: no reference $ref"; failures=$((failures + 1))
  elif cmp -s "$ref" "$work/out"; then echo "ok   $name"; else
    echo "FAIL $name differs from $ref (CR LF shown as LF); the first differences:"
    diff -u "$ref" "$work/out" | tr -d '\r' | head -n 30
    echo "If the change is intended: VARDELIN_REGENERATE=1 ctest -R cli_demo_reports"
    echo "from the build folder, then check every changed line against the layout."
    failures=$((failures + 1))
  fi
}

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
check "familiarisation exercise" v report 8
grep -q "VARDELIN" "$work/out" || { echo "FAIL exercise text"; failures=$((failures + 1)); }

# The small registers hold the same assets: an addition (diminishing
# value), an asset added and sold at a loss with full private use, a held asset
# with a long description and private use, and three sold above their cost:
# a capital gain indexed, one exempt and one held less than a year.
cat >"$work/a.json" <<'JSON'
[{"assetCode":"A1","description":"Desk","acquisitionDate":"1/8/2026","taxCost":1234.56,
  "taxRate":20,"taxMethod":2,"bookCost":1234.56,"bookRate":10,"serialNumber":"SN-0001"},
 {"assetCode":"B2","description":"Utility","acquisitionDate":"1/8/2026","taxCost":50000,
  "taxRate":25,"bookCost":50000,"bookRate":25,"costCentreNo":2,"classificationNo":3,
  "privateUsePercent":100},
 {"assetCode":"C3","description":"Metal lathe with long bed and tool post",
  "acquisitionDate":"15/3/2024","taxCost":8000.40,"taxRate":15,"taxMethod":2,
  "bookCost":8000.40,"bookRate":10,"costCentreNo":2,"classificationNo":1,
  "privateUsePercent":10},
 {"assetCode":"D4","description":"Painting","acquisitionDate":"20/10/2023","taxCost":3000.10,
  "taxRate":0,"taxMethod":3,"bookCost":3000.10,"bookRate":0,"bookMethod":3,
  "classificationNo":1},
 {"assetCode":"E5","description":"Antique clock","acquisitionDate":"1/2/2024","taxCost":2000,
  "taxRate":0,"taxMethod":3,"bookCost":2000,"bookRate":0,"bookMethod":3,"classificationNo":1,
  "cgtExemptFlag":"Y"},
 {"assetCode":"F6","description":"Sculpture","acquisitionDate":"1/7/2026","taxCost":1000,
  "taxRate":0,"taxMethod":3,"bookCost":1000,"bookRate":0,"bookMethod":3,"classificationNo":2}]
JSON
for code in CTS CTF DOL TXO BKO; do
  case $code in
    CTS) flags=(--rounding N --abbreviated Y --cost-centres Y --optional-data Y) ;;
    CTF) flags=(--rounding N --abbreviated N --cost-centres N --optional-data N) ;;
    DOL) flags=(--rounding Y --abbreviated Y --cost-centres N --optional-data N) ;;
    TXO) flags=(--type T --rounding Y --abbreviated N --cost-centres N --optional-data N) ;;
    BKO) flags=(--type B --rounding N --abbreviated N --cost-centres Y --optional-data Y) ;;
  esac
  check "$code register" v new $code --title "Cents & Co" "${flags[@]}" \
    --commencement 1/7/2023 --year-start 1/7/2026 --year-end 30/6/2027
  check "$code assets" v add-asset $code --json "$work/a.json"
  check "$code a sale at a loss" v sell $code B2 1/9/2026 20000
  check "$code sales above cost" v sell $code D4 14/11/2026 4500.75
  check "$code an exempt sale" v sell $code E5 1/12/2026 2600.20
  check "$code a sale within a year" v sell $code F6 1/11/2026 1200
  for book in T B; do
    for sort in 0 1 3; do
      for n in 1 2 4 5 6 9 10; do
        check "$code report $n book $book sort $sort" v report $code $n --book $book --sort $sort \
          --reconciliation Y
      done
    done
  done
done

# The reference texts: DEMO is whole dollars, full layout, with cost centres;
# CTS is cents, abbreviated, with cost centres; CTF is cents, full layout,
# without cost centres.
for code in DEMO CTS CTF; do
  r=$(echo $code | tr 'A-Z' 'a-z')
  for book in T B; do
    b=$(echo $book | tr 'TB' 'tb')
    golden "$r-1-$b-unsorted" v report $code 1 --book $book --sort 0 --reconciliation Y --codes Y
    golden "$r-1-$b-sorted" v report $code 1 --book $book --sort 1 --subtotals Y --reconciliation N
    golden "$r-5-$b" v report $code 5 --book $book
    golden "$r-6-$b-unsorted" v report $code 6 --book $book --sort 0
    golden "$r-6-$b-sorted" v report $code 6 --book $book --sort 2 --subtotals Y
  done
  golden "$r-4-t-unsorted" v report $code 4 --book T --sort 0
  golden "$r-4-t-sorted-acqdate" v report $code 4 --book T --sort 1 --subtotals Y --acq-date
  golden "$r-4-b-unsorted-acqdate" v report $code 4 --book B --sort 0 --acq-date \
    --no-disposal-analysis
  golden "$r-4-b-sorted" v report $code 4 --book B --sort 3 --subtotals Y --codes N
  golden "$r-2-summary" v report $code 2 --sort 0
  golden "$r-2-detail-sorted" v report $code 2 --sort 1 --detail --include-sold
  golden "$r-9" v report $code 9
  golden "$r-10-unsorted" v report $code 10 --sort 0 --other-detail 0
  golden "$r-10-sorted" v report $code 10 --sort 4 --other-detail 6 --include-sold
done
# DOL rounds the cents to whole dollars in the abbreviated layout, without
# cost centres; its titles show today's date.
golden "dol-1-t-unsorted-today" v report DOL 1 --book T --sort 0 --reconciliation Y --today-date Y
golden "dol-1-b-sorted" v report DOL 1 --book B --sort 2 --subtotals Y --reconciliation Y
golden "dol-4-t-unsorted-today" v report DOL 4 --book T --sort 0 --today-date Y
golden "dol-5-t" v report DOL 5 --book T
golden "dol-6-t-sorted-today" v report DOL 6 --book T --sort 3 --subtotals Y --today-date Y
golden "dol-2-summary-today" v report DOL 2 --sort 0 --today-date Y
golden "dol-10-unsorted-today" v report DOL 10 --sort 0 --today-date Y --include-sold
golden "dol-7-t-held" v report DOL 7 --asset C3 --book T
# A register of one book reports that book whatever is asked, and lists
# only that book's figures.
golden "txo-1-asked-b" v report TXO 1 --book B --sort 0 --reconciliation Y
golden "txo-2-detail" v report TXO 2 --sort 0 --detail --include-sold
golden "txo-10" v report TXO 10 --sort 0 --include-sold
golden "bko-1-asked-t" v report BKO 1 --book T --sort 0 --reconciliation Y
golden "bko-2-detail" v report BKO 2 --sort 4 --detail
golden "bko-10" v report BKO 10 --sort 0 --include-sold --other-detail 2
golden "demo-7-t-held" v report DEMO 7 --asset MV002 --book T
golden "demo-7-b-sold" v report DEMO 7 --asset BLD003 --book B
golden "demo-7-t-before-commencement" v report DEMO 7 --asset PLT001 --book T
golden "cts-7-t-added-and-sold" v report CTS 7 --asset B2 --book T
golden "ctf-7-b-held" v report CTF 7 --asset C3 --book B
golden "3-work-area" v report 3
golden "8-exercise" v report 8
# Capital gains indexed as the law has since 1999, on the demonstration CPI
# table: land bought in the March 1994 quarter (61.5) is indexed to the
# September 1999 quarter (68.7, factor 1.117) whenever it is sold; fittings
# bought in that quarter before 21 September 1999 get the factor 1.000; a
# workshop bought after it is not indexed. Without the option all three are
# indexed to their sale quarters.
cat >"$work/idx.json" <<'JSON'
[{"assetCode":"L1","description":"Factory land","acquisitionDate":"15/3/1994",
  "taxCost":250000,"taxRate":0,"taxMethod":3,"bookCost":250000,"bookRate":0,"bookMethod":3},
 {"assetCode":"S2","description":"Store fittings","acquisitionDate":"20/8/1999",
  "taxCost":10000,"taxRate":0,"taxMethod":3,"bookCost":10000,"bookRate":0,"bookMethod":3},
 {"assetCode":"W3","description":"Workshop","acquisitionDate":"1/10/1999",
  "taxCost":50000,"taxRate":0,"taxMethod":3,"bookCost":50000,"bookRate":0,"bookMethod":3}]
JSON
check "IDX register" v new IDX --title "Old Holdings" --rounding Y --abbreviated N \
  --cost-centres N --optional-data N --commencement 1/7/1993 --year-start 1/7/2026 \
  --year-end 30/6/2027
check "IDX assets" v add-asset IDX --json "$work/idx.json"
check "IDX land sold" v sell IDX L1 1/9/2026 400000
check "IDX fittings sold" v sell IDX S2 1/10/2026 12000
check "IDX workshop sold" v sell IDX W3 1/11/2026 80000
golden "idx-6-t-1999" v report IDX 6 --book T --sort 0 --codes Y --index-to-1999
golden "idx-6-t" v report IDX 6 --book T --sort 0 --codes Y
finish
