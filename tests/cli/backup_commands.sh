#!/usr/bin/env bash
# Backup, restore and the media listing from the command line: plain copies
# and ZIP archives, the markers on copy and original, and the refusals.
source "$(dirname "$0")/lib/common.sh"

w2() { "$cli" --workdir "$work/w2" --date-order 0 --today 12/12/2026 "$@"; }
mkdir -p "$work/m" "$work/z" "$work/w2"
check "new entity" v new ABC --title "Acme Pty Ltd" --year-start 1/7/2025 --year-end 30/6/2026
echo '{"assetCode":"A1","description":"Desk","acquisitionDate":"1/8/2025","taxCost":500}' >"$work/a.json"
check "add an asset" v add-asset ABC --json "$work/a.json"

check "plain backup" v backup ABC "$work/m"
check "the copy is released" grep -q '^"RGB' "$work/m/CONABC.DAM"
check "four files copied" test "$(ls "$work/m" | tr '\n' ' ')" = "CONABC.DAM INDABC.DAM RECABC.DAM SIZABC.DAM "
refused "backup into the work folder" "You Cannot Backup and Restore into Same disk Location" v backup ABC "$work/w"
refused "existing backup needs a Yes" "answered No" v backup ABC "$work/m"
check "replace with --yes" v --yes backup ABC "$work/m"
check "zip backup" v backup abc "$work/z" --zip
check "auto-load archive" v backup ABC "$work/z" --zip --auto-load
check "archive names" test "$(ls "$work/z" | tr '\n' ' ')" = "zipABC.DAM zipABC.ZAM "
touch "$work/file"
refused "unwritable destination" "Path Not Found" v backup ABC "$work/file/sub"
check "no backup under a file" test ! -e "$work/file/sub"
check "entity intact after the failure" v check ABC

check "media listing" v media "$work/m"
grep -q '^ABC        Acme Pty Ltd$' "$work/out" || { echo "FAIL media line"; cat "$work/out"; failures=$((failures + 1)); }
check "media listing of archives" v media "$work/z" --zip
grep -q '^ABC        Zipped Entity File$' "$work/out" || { echo "FAIL zip media line"; cat "$work/out"; failures=$((failures + 1)); }

check "plain restore into an empty folder" w2 restore ABC "$work/m"
for f in REC IND SIZ; do
  check "$f restored byte for byte" cmp "$work/w/${f}ABC.DAM" "$work/w2/${f}ABC.DAM"
done
check "control file alike but for the marker" cmp <(tail -c +5 "$work/w/CONABC.DAM") <(tail -c +5 "$work/w2/CONABC.DAM")
check "restored entity shows its asset" w2 show ABC A1
refused "restore over an existing entity needs a Yes" "answered No" w2 restore ABC "$work/z" --zip
check "zip restore with --yes" w2 --yes restore ABC "$work/z" --zip
check "zip restore byte for byte" cmp "$work/w/RECABC.DAM" "$work/w2/RECABC.DAM"

mv "$work/z/zipABC.DAM" "$work/z/zipABC1.DAM"
refused "archive renamed to another code" "ZIP Entity code does not agree" w2 restore ABC1 "$work/z" --zip
rm "$work/m/INDABC.DAM"
refused "three of four files" "Data Files Incomplete" w2 --yes restore ABC "$work/m"
refused "nothing to restore" "File Not Found" w2 restore XYZ "$work/m"

mkdir -p "$work/p"
check "entity with a password" v new PW --password Secret
check "backup with the password" v backup PW "$work/p" --zip --password Secret
refused "restore with a wrong password" "Wrong Password" w2 restore PW "$work/p" --zip --password secret
check "restore with the password" w2 --yes restore PW "$work/p" --zip --password Secret
check "restored entity released" grep -q '^"RGB' "$work/w2/CONPW.DAM"

# A disc backup to an image file: the files at the root, today's date and "Qentor" as its label.
check "disc backup to an image" v backup PW --disc "stdio:$work/disc.iso" --password Secret
check "volume label" grep -aq "12122026Qentor" "$work/disc.iso"
check "the control file is on the disc" grep -aq "CONPW.DAM" "$work/disc.iso"
check "released after the disc backup" grep -q '^"RGB' "$work/w/CONPW.DAM"
check "zipped disc backup" v backup PW --disc "stdio:$work/zip.iso" --zip --password Secret
check "the archive is on the disc" grep -aqi "ZIPPW.DAM" "$work/zip.iso"
refused "no such writer" "DRIVE IS NOT READY" v backup PW --disc /dev/no-such-writer --password Secret
finish
