#!/usr/bin/env bash
# A register on a read-only medium: reading commands work (a sorted report
# sorts in the temporary folder); changing ones say the folder is read-only.
source "$(dirname "$0")/lib/common.sh"
"$cli" demo "$work/w" >/dev/null
ro="$work/ro"
mkdir -p "$ro"
if [ "$(id -u)" -eq 0 ]; then
  # The superuser writes through permissions, so a read-only mount stands in.
  if ! mount --bind "$work/w" "$ro" 2>/dev/null || ! mount -o remount,bind,ro "$ro" 2>/dev/null; then
    umount "$ro" 2>/dev/null
    echo "skipped: no read-only mount here"; exit 0
  fi
  trap 'umount "$ro"; rm -rf "$work"' EXIT
else
  rmdir "$ro"; ro="$work/w"; chmod 555 "$ro"
  trap 'chmod 755 "$ro"; rm -rf "$work"' EXIT
fi
r() { "$cli" --workdir "$ro" --date-order 1 --today 12/12/2026 "$@"; }
check "check reads" r check DEMO
check "list reads" r list DEMO
check "show reads" r show DEMO --records
check "sorted report" r report DEMO 1 --sort 1 --subtotals Y --out "$work/report.txt"
check "report written" test -s "$work/report.txt"
refused "a change is refused" "is read-only" r --yes delete-asset DEMO PLT002
refused "a repair is refused" "is read-only" r rebuild-index DEMO
finish
