#!/usr/bin/env bash
# The entity's files as they may be found: a pipe in a file's place, a
# read-only medium, an unchangeable file, a record file cut mid-record, the
# work file of a stopped compression. Each is refused plainly or worked with,
# and nothing hangs or is silently padded.
source "$(dirname "$0")/lib/common.sh"
"$cli" demo "$work/base" >/dev/null
vin() { local dir="$1"; shift; timeout 20 "$cli" --workdir "$dir" --date-order 1 --today 12/12/2026 "$@"; }
fresh() { rm -rf "$work/w"; cp -a "$work/base" "$work/w"; }
printf '%s\n' '{"assetCode":"NEW001","description":"Added","acquisitionDate":"01/08/2026","taxCost":1000,' \
  '"taxOriginalWdv":1000,"taxMethod":1,"taxRate":10,"taxDepreciationDate":"01/08/2026"}' \
  >"$work/asset.json"

# A pipe in place of a file is refused at once by readers and writers (a
# hang is stopped by the timeout, with status 124).
at_once() { # description, then the command; passes when it fails without hanging
  local what="$1"; shift
  "$@" >"$work/out" 2>&1
  local rc=$?
  if [ "$rc" -ne 0 ] && [ "$rc" -ne 124 ]; then echo "ok   $what"; else
    echo "FAIL $what (status $rc)"; cat "$work/out"; failures=$((failures + 1)); fi
}
for file in RECDEMO.DAM INDDEMO.DAM CONDEMO.DAM SIZDEMO.DAM; do
  fresh; rm "$work/w/$file"; mkfifo "$work/w/$file"
  at_once "list with a pipe for $file" vin "$work/w" list DEMO
  at_once "add-asset with a pipe for $file" vin "$work/w" add-asset DEMO --json="$work/asset.json"
done
mkdir -p "$work/data"; mkfifo "$work/data/SHCON.DAT"
at_once "the CPI table a pipe" vin "$work/w" cpi show
rm "$work/data/SHCON.DAT"
fresh; rm "$work/w/RECDEMO.DAM"; mkfifo "$work/w/RECDEMO.DAM"
refused "the pipe is named" "RECDEMO.DAM is not a plain file" vin "$work/w" check DEMO

# A record file cut in the middle of its last record: the writers refuse with
# the check's own message, and the file keeps its length.
fresh; truncate -s $((39 * 428 + 200)) "$work/w/RECDEMO.DAM"
cut="Record 40: the file ends too soon"
refused "check on a cut record file" "$cut" vin "$work/w" check DEMO
refused "add-asset on a cut record file" "$cut" vin "$work/w" add-asset DEMO --json="$work/asset.json"
refused "new-year on a cut record file" "$cut" vin "$work/w" --yes new-year DEMO
check "the cut record is not padded" test "$(stat -c %s "$work/w/RECDEMO.DAM")" -eq $((39 * 428 + 200))
# Cut past the last record in use: still damage, for the check and the writers alike.
fresh; truncate -s $((40 * 428 + 100)) "$work/w/RECDEMO.DAM"
refused "check on a cut tail" "Record 41: the file ends too soon" vin "$work/w" check DEMO
echo '{"description":"Edited"}' >"$work/edit.json"
refused "edit-asset on a cut tail" "Record 41: the file ends too soon" \
  vin "$work/w" edit-asset DEMO PLT001 --json="$work/edit.json"

# A compression stopped before its rename leaves its work file, which the
# next taking of the lock removes; the compression itself still works.
fresh
VARDELIN_FAULT=kill:3 vin "$work/w" --yes compress DEMO >/dev/null 2>&1
check "a stopped compression leaves its work file" test -e "$work/w/REZDEMO.DAM"
check "list after it" vin "$work/w" list DEMO
check "the work file is gone" test ! -e "$work/w/REZDEMO.DAM"
check "compress" vin "$work/w" --yes compress DEMO
check "check after compress" vin "$work/w" check DEMO

# An import undone because its index rebuild was given up says nothing is imported.
fresh
check "an entity to import into" vin "$work/w" new NEW --type T --year-start 7/1/2026 --year-end 6/30/2027
printf 'A1,d,1,1,1/8/2026,100,0,1,10,""\r\nA1,e,1,1,1/8/2026,100,0,1,10,""\r\n' >"$work/dup.dat"
vin "$work/w" import NEW "$work/dup.dat" >"$work/import" 2>&1
check "the import fails" test $? -eq 1
check "it says nothing is imported" grep -q "Nothing has been imported" "$work/import"
check "and asks for no rebuild" sh -c "! grep -q 'ReBuild Index' '$work/import'"
vin "$work/w" list NEW >"$work/out" 2>&1
check "the register is as it was" sh -c "! grep -q A1 '$work/out'"

# A file marked unchangeable: a writer says the file cannot be written.
fresh
if chattr +i "$work/w/RECDEMO.DAM" 2>/dev/null; then
  refused "a change to an unchangeable file" "RECDEMO.DAM cannot be written" \
    vin "$work/w" --yes delete-asset DEMO PLT002
  check "it reads" vin "$work/w" list DEMO
  chattr -i "$work/w/RECDEMO.DAM"
else
  echo "skipped: no unchangeable files here"
fi

# A read-only medium: reading a scan and a backup elsewhere work, the
# backup's copy as it stands on the medium.
fresh
ro="$work/ro"
mkdir -p "$ro" "$work/saved" "$work/other"
if [ "$(id -u)" -eq 0 ]; then
  if mount --bind "$work/w" "$ro" 2>/dev/null && mount -o remount,bind,ro "$ro" 2>/dev/null; then
    trap 'umount "$ro"; rm -rf "$work"' EXIT
  else
    umount "$ro" 2>/dev/null; ro=""
  fi
else
  rmdir "$ro"; ro="$work/w"; chmod 555 "$ro"
  trap 'chmod 755 "$ro"; rm -rf "$work"' EXIT
fi
if [ -n "$ro" ]; then
  check "scan reads" vin "$ro" scan DEMO
  refused "a repairing scan is refused" "is read-only" vin "$ro" --yes scan DEMO
  check "backup from it" vin "$ro" backup DEMO "$work/saved"
  check "the copy is whole" cmp "$work/w/RECDEMO.DAM" "$work/saved/RECDEMO.DAM"
  check "zip backup from it" vin "$ro" backup DEMO "$work/saved" --zip
  check "the backup restores" vin "$work/other" --yes restore DEMO "$work/saved"
else
  echo "skipped: no read-only mount here"
fi
finish
