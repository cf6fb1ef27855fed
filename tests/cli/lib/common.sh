# Shared by the command-line test scripts: a fresh work folder, the program
# run as a user would (`v`), and the pass/fail helpers. A script sets `today`
# (default 12/12/2026) before sourcing this, and ends with `finish`.
set -u
cli="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export VARDELIN_CONFIG_DIR="$work/config" VARDELIN_DATA_DIR="$work/data"
# The program's temporary files (the disc backup's "qentor" holding folder and
# its ZIP archive) stay in this run's own folder, apart from other runs.
export TMPDIR="$work/tmp"
mkdir -p "$TMPDIR"
v() { "$cli" --workdir "$work/w" --date-order 0 --today "${today:-12/12/2026}" "$@"; }
mkdir -p "$work/w"
failures=0
check() { # description, then the command; passes when it succeeds
  local what="$1"; shift
  if "$@" >"$work/out" 2>"$work/err"; then echo "ok   $what"; else
    echo "FAIL $what"; cat "$work/out" "$work/err"; failures=$((failures + 1)); fi
}
refused() { # description, expected text on stderr, then the command; passes when it fails with the text
  local what="$1" text="$2"; shift 2
  if "$@" >"$work/out" 2>"$work/err"; then echo "FAIL $what (succeeded)"; failures=$((failures + 1))
  elif grep -qF -- "$text" "$work/err" "$work/out"; then echo "ok   $what"; else
    echo "FAIL $what: no \"$text\""; cat "$work/out" "$work/err"; failures=$((failures + 1)); fi
}
finish() { # the closing line and the exit status
  echo "$failures failed"
  [ "$failures" -eq 0 ]
}
