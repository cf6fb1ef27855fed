# duplicate and rename on the command line.
source "$(dirname "$0")/lib/common.sh"
shows() { v show "$1" | grep -qF "$2"; } # entity, text its control fields hold
check "new entity" v new ABC --title "Acme"
check "duplicate" v duplicate ABC XYZ --title "Copy"
check "copy has the new title" shows XYZ '"Copy"'
check "original keeps its title" shows ABC '"Acme"'
refused "same code in another case" "You Must Enter a Different Code" v rename ABC abc
refused "taken code" "You Must Enter a New Code" v rename ABC XYZ
check "rename keeps the title" v rename XYZ NEW
check "renamed entity" shows NEW '"Copy"'
refused "old code gone" "" v show XYZ
finish
