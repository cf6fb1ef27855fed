#!/usr/bin/env bash
# The CPI table from the command line: figures up to 320 are stored, larger ones refused.
source "$(dirname "$0")/lib/common.sh"
expect() { # description, expected output line, command...
  local what="$1" want="$2"; shift 2
  if "$@" 2>&1 | grep -qF -- "$want"; then echo "ok   $what"; else echo "FAIL $what"; failures=$((failures + 1)); fi
}
expect "set a figure" "2005       0.00     150.50" "$cli" cpi set 2005 2 150.5
expect "320 accepted" "2006     320.00" "$cli" cpi set 2006 1 320
expect "320.01 refused" "CPI Figure too large: Re-Enter" "$cli" cpi set 2006 1 320.01
expect "stored figures kept" "2006     320.00" "$cli" cpi show 2006
expect "no row for 2050" "1950 to 2049" "$cli" cpi show 2050
[ "$(wc -l <"$work/data/SHCON.DAT")" -eq 100 ] && echo "ok   100 lines" || { echo "FAIL line count"; failures=$((failures + 1)); }
finish
