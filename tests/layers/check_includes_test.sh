#!/usr/bin/env bash
# The include check itself: a small source tree with each kind of fault is
# refused with the fault named, and the same tree without it passes.
set -u
checker="$(dirname "$0")/check_includes.py"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
tree() { # a clean tree: reports above store, ui over the core
  rm -rf "$work/src"
  mkdir -p "$work/src/core/store" "$work/src/core/reports" "$work/src/ui/assets" "$work/src/ui/reports"
  echo '#pragma once' >"$work/src/core/store/record.h"
  printf '#pragma once\n#include "store/record.h"\n' >"$work/src/core/reports/sweep.h"
  printf '#pragma once\n#include "reports/sweep.h"\n' >"$work/src/ui/reports/window.h"
  printf '#include "ui/reports/window.h"\n' >"$work/src/ui/reports/window.cpp"
  printf '#pragma once\n' >"$work/src/ui/assets/box.h"
}
expect() { # description, expected text (empty: passes), then how to spoil the tree
  local what="$1" text="$2"; shift 2
  tree; "$@"
  if python3 "$checker" "$work/src" >"$work/out" 2>&1; then
    [ -z "$text" ] && echo "ok   $what" || { echo "FAIL $what (passed)"; failures=$((failures + 1)); }
  elif [ -n "$text" ] && grep -qF -- "$text" "$work/out"; then echo "ok   $what"; else
    echo "FAIL $what"; cat "$work/out"; failures=$((failures + 1)); fi
}
expect "a clean tree passes" "" true
expect "a lower layer including a higher one" 'core/store includes "reports/sweep.h" from the higher layer core/reports' \
  sh -c "echo '#include \"reports/sweep.h\"' >>'$work/src/core/store/record.h'"
expect "the core including Qt" "the core includes Qt <QString>" \
  sh -c "echo '#include <QString>' >>'$work/src/core/reports/sweep.h'"
expect "the core including the ui" "the core includes" \
  sh -c "echo '#include \"ui/assets/box.h\"' >>'$work/src/core/reports/sweep.h'"
expect "a ui header not named as ui/" 'as "ui/assets/box.h"' \
  sh -c "echo '#include \"../assets/box.h\"' >>'$work/src/ui/reports/window.cpp'"
expect "two ui folders including each other" "folders include each other" \
  sh -c "echo '#include \"ui/assets/box.h\"' >>'$work/src/ui/reports/window.h'; echo '#include \"ui/reports/window.h\"' >>'$work/src/ui/assets/box.h'"
echo "$failures failed"
[ "$failures" -eq 0 ]
