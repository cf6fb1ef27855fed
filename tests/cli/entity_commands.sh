#!/usr/bin/env bash
# Drives vardelin-cli as a user would: create an entity, add, list, check,
# delete, recode and compress, and the refusals on the way.
source "$(dirname "$0")/lib/common.sh"

check "new entity" v new ABC --title "Acme Pty Ltd" --year-start 1/7/2025 --year-end 30/6/2026
check "released after creation" grep -q '^"RGB' "$work/w/CONABC.DAM"
refused "existing code" "Entity Already Exists" v new abc
refused "code with a full stop" "Can't use . or ? or * Characters" v new A.B
refused "code with a slash" "Can't use . or ? or * Characters" v new A/B
refused "end before start" "End Date Before Start Date" v new XYZ --year-start 1/7/2025 --year-end 30/6/2025

assets='['
for i in 1 2 3 4 5 6 7 8 9 10 11 12; do
  assets+="{\"assetCode\":\"A$i\",\"description\":\"Asset $i\",\"acquisitionDate\":\"1/8/2025\",\"taxCost\":$((i * 100))}"
  [ $i -lt 12 ] && assets+=','
done
assets+=']'
echo "$assets" >"$work/assets.json"
check "add twelve assets" v add-asset abc --json "$work/assets.json"
refused "add an existing code" "This Code Already Exist" sh -c "echo '{\"assetCode\":\"A1\"}' | \"$cli\" --workdir \"$work/w\" add-asset ABC --json -"
refused "add a code holding a control character" "Code cannot hold control characters" sh -c "echo '{\"assetCode\":\"\\u0001AB\"}' | \"$cli\" --workdir \"$work/w\" add-asset ABC --json -"
refused "recode to a code holding the list separator" "Code cannot hold control characters" v recode-asset ABC A5 "Aÿ"
refused "a folder given as the JSON file" "is not a regular file" v add-asset ABC --json "$work"
refused "an input that never ends" "is larger than 64 MB" sh -c "\"$cli\" --workdir \"$work/w\" add-asset ABC --json - </dev/zero"
check "list in key order" sh -c "v() { \"$cli\" --workdir \"$work/w\" \"\$@\"; }; v list ABC | head -3 | cut -c1-8 | tr -d ' ' | tr '\n' , | grep -qx 'A1,A2,A3,'"
check "show one asset" sh -c "\"$cli\" --workdir \"$work/w\" show ABC A10 | grep -q '\"taxCost\": 1000.0'"
check "system check OK" v check ABC
grep -q "System Check OK" "$work/out" || { echo "FAIL no System Check OK"; failures=$((failures + 1)); }

refused "delete needs a Yes" "answered No" v delete-asset ABC A3
check "delete asset A3" v --yes delete-asset ABC A3
check "recode A4 to Z9" v recode-asset ABC A4 Z9
refused "recode to an existing code" "This Code Already Exist" v recode-asset ABC A5 A6
check "deleted record keeps the file length" test "$(stat -c %s "$work/w/RECABC.DAM")" -eq $((12 * 428))
check "delete asset A12" v --yes delete-asset ABC A12
check "compress" v --yes compress ABC
check "compressed to ten records" test "$(stat -c %s "$work/w/RECABC.DAM")" -eq 4280
check "check after changes" v check ABC

# The control file says 7 records while the index holds 10.
python3 - "$work/w/CONABC.DAM" <<'PY'
import sys
p = sys.argv[1]
data = open(p, 'rb').read()
first, rest = data.split(b'\r\n', 1)
items = first.split(b'",', 1)
head, tail = items[0] + b'"', items[1]
tail = b'7' + tail[tail.index(b','):]
open(p, 'wb').write(head + b',' + tail + b'\r\n' + rest)
PY
refused "count mismatch reported" "There is a potential problem with your Data" v check ABC

# A second running copy holding the entity gets error 70.
flock -x "$work/w/.vardelin-ABC.lock" sleep 3 &
sleep 0.5
refused "entity in use" "Error 70 - Disk Write Protected" v show ABC
wait

refused "wrong password on delete" "Wrong Password" sh -c "\"$cli\" --workdir \"$work/w\" new PW --password Secret >/dev/null && \"$cli\" --workdir \"$work/w\" --yes delete-entity PW --password secret"
check "delete entity" v --yes delete-entity PW --password Secret
check "entity files gone" test ! -e "$work/w/CONPW.DAM"

finish
