# mail-setup and mail: the local method, SMTP to a server on 127.0.0.1,
# refusals, and a password that never shows.
source "$(dirname "$0")/lib/common.sh"
python=/usr/bin/python3; [ -x "$python" ] || python=python3
port=$("$python" -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
secret="Pw-4e2a8b-never-shown"
save() { "$@" >"$work/saved" 2>"$work/saved.err"; } # keeps the output for later checks
check "new entity" v new ABC --title "Acme"
check "setup" save v mail-setup --server 127.0.0.1 --port "$port" --address " me@example.com " --default acct@example.com
check "setup shows trimmed address" grep -qx "Email Address: me@example.com" "$work/saved"
check "local method" v mail ABC --method local --command "dd status=none of=$work/sent.txt"
check "local method sent the data files" grep -q "^Subject: VARDELIN Data Files" "$work/sent.txt"
check "to the default address" grep -q "^To: acct@example.com" "$work/sent.txt"
refused "line break in an address" "must be on one line" v mail ABC --method local --command "dd status=none of=$work/x" --to $'a@x\r\nBcc: b@x'
refused "no server listening" "Unable to establish connection to SMTP server." v mail ABC --method smtp
"$python" -m aiosmtpd -n -l "127.0.0.1:$port" -c aiosmtpd.handlers.Mailbox "$work/maildir" 2>/dev/null &
server=$!
for _ in $(seq 100); do "$python" -c "import socket; socket.create_connection(('127.0.0.1',$port),1)" 2>/dev/null && break; sleep 0.1; done
check "two recipients by SMTP with a password" save env VARDELIN_SMTP_PASSWORD="$secret" "$cli" --workdir "$work/w" --date-order 0 mail ABC --zip --user me --to b@example.com --to a@example.com
check "two messages sent" grep -q "2 messages sent successfully!" "$work/saved"
check "no password in the output" bash -c '! grep -qF -- "$0" "$1" "$2"' "$secret" "$work/saved" "$work/saved.err"
kill "$server"; wait "$server" 2>/dev/null
check "one message per recipient" test "$(ls "$work/maildir/new" | wc -l)" -eq 2
check "zipped attachment" grep -q 'NAME="zipabc.dam"' -r "$work/maildir/new"
check "no password in any file" bash -c '! grep -rqF -- "$0" "$1"' "$secret" "$work"
finish
