#!/usr/bin/env bash
# The command line starts with the C and C++ runtimes and its core library
# only: each large library (Qt, libcurl, libzip, libburn, libisofs) is loaded
# with its module by the command that needs it, and a module that cannot be
# loaded is refused by name with nothing changed.
source "$(dirname "$0")/lib/common.sh"

heavy='libQt6|libcurl|libzip|libburn|libisofs|libcrypto|libvardelin-(zip|disc|smtp|print)'
# The shared objects a command's process loaded, one name per line.
loaded() {
  LD_DEBUG=files "$@" 2>&1 >/dev/null |
    sed -n 's/.*file=\([^ ]*\) \[[0-9]*\];  *\(needed\|dynamically loaded\).*/\1/p' |
    sed 's#.*/##' | sort -u >"$work/loaded"
}
loads_none() { ! grep -E "$heavy" "$work/loaded"; }
loads() { grep -qE "$1" "$work/loaded" && ! grep -E "$2" "$work/loaded"; }

check "linked with none of the large libraries" sh -c "! ldd '$cli' | grep -E '$heavy'"
check "demo register" v demo "$work/w"
loaded v list
check "list loads no module" loads_none
loaded v report DEMO 1 --reconciliation Y --out "$work/sched.txt"
check "a text report loads no module" loads_none
loaded v mail DEMO --method local --command "dd status=none of=$work/sent.txt"
check "mail through the local program loads no module" loads_none

mkdir -p "$work/zipped"
loaded v backup DEMO "$work/zipped" --zip
check "ZIP backup loads libzip only" loads 'libvardelin-zip' 'libQt6|libcurl|libburn'
check "ZIP backup written" test -s "$work/zipped/zipDEMO.DAM"
loaded v report DEMO 1 --pdf "$work/sched.pdf"
check "PDF loads Qt's painting only" loads 'libvardelin-print.*|libQt6Gui' 'libcurl|libzip|libburn'
check "PDF written" test -s "$work/sched.pdf"
loaded v backup DEMO --disc "stdio:$work/disc.iso"
check "disc backup loads libburn only" loads 'libburn' 'libQt6|libcurl|libzip'
v mail-setup --server 127.0.0.1 --port 9 --address me@example.com >/dev/null
loaded v mail DEMO --method smtp --to a@example.com # nothing listens: it fails after loading
check "SMTP loads libcurl only" loads 'libvardelin-smtp.*|libcurl' 'libQt6|libzip|libburn'

# The core library alone in a folder of its own: no module beside it.
mkdir -p "$work/lonely"
cp "$(ldd "$cli" | awk '/libvardelin-core/ {print $3}')" "$work/lonely/"
lonely() { LD_LIBRARY_PATH="$work/lonely" v "$@"; }
mkdir -p "$work/nozip"
refused "a missing ZIP module is named" "The program's support for ZIP archives cannot be loaded" \
  lonely backup DEMO "$work/nozip" --zip
check "no archive written without it" test ! -e "$work/nozip/zipDEMO.DAM"
refused "a missing print module is named" "The program's support for printing into a PDF cannot be loaded" \
  lonely report DEMO 1 --pdf "$work/none.pdf"
check "no PDF written without it" test ! -e "$work/none.pdf"
check "the entity is as it was" v check DEMO
finish
