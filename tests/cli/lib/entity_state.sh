# What the crash tests compare before and after an interrupted command: every
# entity's listing, fields, record bytes, index listing and system check, the
# CPI table, and the count of journals and temporary files left behind.
# The caller defines vin DIR ARGS...; ENTITY_STATE_DIGEST=1 keeps the long
# outputs as digests (large registers).
entity_state() {
  local dir="$1" code keep=cat
  [ "${ENTITY_STATE_DIGEST:-0}" = 1 ] && keep=md5sum
  vin "$dir" list
  for code in $(vin "$dir" list | awk '{print $1}'); do
    echo "== $code"
    vin "$dir" show "$code" 2>&1
    vin "$dir" show "$code" --records 2>&1 | $keep
    vin "$dir" list "$code" 2>&1 | $keep
    vin "$dir" check "$code" 2>&1 | tail -n 1
  done
  vin "$dir" cpi show 2>&1 | md5sum
  ls -A "$dir" | grep '^\.' | grep -vc '\.lock$' # journals and temporary files left behind
}
