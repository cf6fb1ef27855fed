#!/usr/bin/env bash
# What a changing command reports matches what became of its change: a
# command that says it did something has committed it, a failure leaves the
# entity as it was, and a change that was saved but whose folder could not be
# flushed afterwards is reported as such (exit status 2).
source "$(dirname "$0")/lib/common.sh"
source "$(dirname "$0")/lib/entity_state.sh"
"$cli" demo "$work/base" >/dev/null
vin() { local dir="$1"; shift; "$cli" --workdir "$dir" --date-order 1 --today 12/12/2026 "$@"; }
r() { vin "$work/run" "$@"; }
fresh() { rm -rf "$work/run"; cp -a "$work/base" "$work/run"; }
# The entity state as seen by a user once an opening has undone what was interrupted.
state() { r check DEMO >/dev/null 2>&1; entity_state "$work/run"; }
expect() { # description, then a condition
  local what="$1"; shift
  if "$@"; then echo "ok   $what"; else
    echo "FAIL $what"; cat "$work/out" "$work/err"; failures=$((failures + 1)); fi
}

fresh; before=$(state)
r --yes delete-asset DEMO PLT002 >/dev/null; deleted=$(state)
# The operations a command makes of one kind: stopped after the N-th, it
# still runs for N up to that count.
count_ops() { # kind, then the command
  local kind="$1" n=1; shift
  while :; do
    fresh
    VARDELIN_FAULT="kill:$n:$kind" r "$@" >/dev/null 2>&1
    [ $? -ne 137 ] && { echo $((n - 1)); return; }
    n=$((n + 1))
  done
}

# A backup that differs from the entity: restoring it puts PLT002 back.
mkdir -p "$work/saved"
vin "$work/base" backup DEMO "$work/saved" >/dev/null
fresh; r --yes delete-asset DEMO PLT002 >/dev/null
rm -rf "$work/base2"; cp -a "$work/run" "$work/base2"
# Restore: each of its renames failing (the last is the opened entity's
# control file) leaves the entity as it was, and says nothing was restored.
renames=$(count_ops rename --yes restore DEMO "$work/saved")
[ "$renames" -ge 5 ] || { echo "FAIL restore makes only $renames renames"; failures=$((failures + 1)); }
for ((n = 1; n <= renames; n++)); do
  rm -rf "$work/run"; cp -a "$work/base2" "$work/run"
  VARDELIN_FAULT="fail:$n:ENOSPC:rename" r --yes restore DEMO "$work/saved" >"$work/out" 2>"$work/err"
  rc=$?
  now=$(state)
  expect "restore with rename $n failing: exit 1, the entity as it was, no success line" \
    test "$rc" -eq 1 -a "$now" = "$deleted" -a ! -s "$work/out"
done

# A commit that fails after the command's own work: nothing is said to be
# done. The fsyncs of the files at the commit come just before the last two
# (the folder, then the folder again after the journal is removed).
syncs=$(count_ops sync --yes delete-asset DEMO PLT002)
for n in $((syncs - 3)) $((syncs - 2)); do
  fresh
  VARDELIN_FAULT="fail:$n:EIO:sync" r --yes delete-asset DEMO PLT002 >"$work/out" 2>"$work/err"
  rc=$?
  now=$(state)
  expect "delete-asset with fsync $n of $syncs failing: exit 1, undone, nothing printed" \
    test "$rc" -eq 1 -a "$now" = "$before" -a ! -s "$work/out"
done
printf '%s' '{"assetCode":"NEW001","description":"Added","acquisitionDate":"01/08/2026",' \
  '"taxCost":1000,"taxOriginalWdv":1000,"taxMethod":1,"taxRate":10,' \
  '"taxDepreciationDate":"01/08/2026"}' >"$work/asset.json"
# The last rename writes the released control file, after the assets are added.
renames=$(count_ops rename add-asset DEMO --json="$work/asset.json")
fresh
VARDELIN_FAULT="fail:$renames:ENOSPC:rename" r add-asset DEMO --json="$work/asset.json" \
  >"$work/out" 2>"$work/err"
rc=$?
expect "add-asset whose release cannot be written: exit 1, undone, nothing said added" \
  test "$rc" -eq 1 -a "$(state)" = "$before" -a ! -s "$work/out"

# The folder's fsync after the journal is removed fails: the change is made,
# the command says so and exits 2.
fresh
VARDELIN_FAULT="fail:$syncs:EIO:sync" r --yes delete-asset DEMO PLT002 >"$work/out" 2>"$work/err"
rc=$?
expect "the last folder fsync failing: exit 2, the change kept and reported" \
  test "$rc" -eq 2 -a "$(state)" = "$deleted"
expect "... said plainly on standard error and standard output" \
  grep -q "The change was saved, but the folder" "$work/err"
expect "... the success line still printed" grep -q "Deleted PLT002" "$work/out"
# The same when the commit is the core operation's own (delete-entity).
syncs=$(count_ops sync --yes delete-entity DEMO)
fresh
VARDELIN_FAULT="fail:$syncs:EIO:sync" r --yes delete-entity DEMO >"$work/out" 2>"$work/err"
rc=$?
expect "delete-entity with its last folder fsync failing: exit 2, the entity gone" \
  test "$rc" -eq 2 -a ! -e "$work/run/CONDEMO.DAM"
finish
