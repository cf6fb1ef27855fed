#!/usr/bin/env bash
# An interrupted change whose journal was then damaged (one flipped bit) is
# not half undone: the entity's files stay as the interruption left them, the
# journal is kept, every command on the entity says what happened and what to
# do, and only a restore over it is let in.
source "$(dirname "$0")/lib/common.sh"
source "$(dirname "$0")/lib/entity_state.sh"
vin() { local dir="$1"; shift; "$cli" --workdir "$dir" --date-order 1 --today 12/12/2026 "$@"; }
r() { vin "$work/run" "$@"; }
"$cli" demo "$work/base" >/dev/null
mkdir -p "$work/saved"
vin "$work/base" backup DEMO "$work/saved" >/dev/null
entity_state "$work/base" >"$work/before"
journal="$work/run/.vardelin-DEMO.journal"

# Stopped as late as it can be with its journal still there: several groups
# written, and the record and index files changed under them.
n=1 last=0
while :; do
  rm -rf "$work/run"; cp -a "$work/base" "$work/run"
  VARDELIN_FAULT="kill:$n" r --yes delete-asset DEMO PLT002 >/dev/null 2>&1
  [ $? -ne 137 ] && break
  [ -f "$journal" ] && last=$n
  n=$((n + 1))
done
rm -rf "$work/run"; cp -a "$work/base" "$work/run"
VARDELIN_FAULT="kill:$last" r --yes delete-asset DEMO PLT002 >/dev/null 2>&1
# One bit of the first group's saved bytes flipped.
python3 -c 'import sys; p = sys.argv[1]; b = bytearray(open(p, "rb").read()); b[30] ^= 1; open(p, "wb").write(b)' "$journal"
files() { (cd "$work/run" && md5sum RECDEMO.DAM INDDEMO.DAM CONDEMO.DAM); }
left=$(files)
refused "check says the change could not be undone" "could not be undone" r check DEMO
refused "... and what to do" "until a backup is restored over it" r check DEMO
refused "a report is refused" "could not be undone" r list DEMO
refused "a change is refused" "could not be undone" r --yes delete-asset DEMO PLT003
refused "an index rebuild is refused" "could not be undone" r rebuild-index DEMO
check "the files are as the interruption left them" test "$(files)" = "$left"
check "the journal is kept" test -s "$work/run/.vardelin-DEMO.damaged"
check "a restore over it is let in" r --yes restore DEMO "$work/saved"
check "the restored entity checks out" r check DEMO
check "the damaged journal went with the files it guarded" test ! -e "$work/run/.vardelin-DEMO.damaged"
entity_state "$work/run" >"$work/now"
check "the entity is the backup's" cmp "$work/before" "$work/now"

# A journal (of the first form, as an older copy of the program wrote them)
# that names a file which is not the entity's: nothing of it is applied.
rm -rf "$work/run"; cp -a "$work/base" "$work/run"
python3 - "$journal" <<'PY'
import struct, sys, zlib
name = b"SHCON.DAT"
payload = b"\x03" + struct.pack("<H", len(name)) + name + b"\x00" + struct.pack("<I", 0o644)
entry = struct.pack("<II", len(payload), zlib.crc32(payload)) + payload
open(sys.argv[1], "wb").write(b"VDJRNL01" + entry)
PY
refused "a journal naming SHCON.DAT is damage" "could not be undone" r check DEMO
check "SHCON.DAT is left alone" test -s "$work/run/SHCON.DAT"
finish
