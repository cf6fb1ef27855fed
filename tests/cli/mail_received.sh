# The data e-mail as a mail program reads it: sent by SMTP to a server on
# 127.0.0.1, plain and zipped, and each message read with Python's email
# package, which must find every data file as an attachment by its
# disposition, under its name and with the bytes of the file sent, and a
# Message-ID of the message's own.
source "$(dirname "$0")/lib/common.sh"
python=/usr/bin/python3; [ -x "$python" ] || python=python3
port=$("$python" -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
check "write the demo" v demo "$work/w"
check "setup" v mail-setup --server 127.0.0.1 --port "$port" --address me@example.com --default acct@example.com
"$python" -m aiosmtpd -n -l "127.0.0.1:$port" -c aiosmtpd.handlers.Mailbox "$work/maildir" 2>/dev/null &
server=$!
for _ in $(seq 100); do "$python" -c "import socket; socket.create_connection(('127.0.0.1',$port),1)" 2>/dev/null && break; sleep 0.1; done
check "the plain files" v mail DEMO
check "the zipped file" v mail DEMO --zip
kill "$server"; wait "$server" 2>/dev/null

read -r -d '' read_messages <<'PY'
import email, email.policy, os, sys
maildir, workdir = sys.argv[1], sys.argv[2]
on_disk = {name.lower(): os.path.join(workdir, name) for name in os.listdir(workdir)}
messages = []
for name in sorted(os.listdir(maildir)):
    with open(os.path.join(maildir, name), "rb") as f:
        messages.append(email.message_from_binary_file(f, policy=email.policy.default))
assert len(messages) == 2, f"{len(messages)} messages"
sent, ids = [], set()
for message in messages:
    assert message["Message-ID"], "no Message-ID"
    ids.add(message["Message-ID"])
    names = []
    for part in message.walk():
        if part.get_content_disposition() != "attachment":
            continue
        name = part.get_param("filename", header="content-disposition")
        assert name == part.get_filename(), name
        with open(on_disk[name], "rb") as f:
            assert part.get_content() == f.read(), f"{name}: the bytes differ from the file"
        names.append(name)
    listed = sorted(p.get_filename() for p in message.iter_attachments())
    assert sorted(names) == listed, f"attachments by disposition {names}, listed {listed}"
    sent.append(sorted(names))
assert sorted(sent) == [["condemo.dam", "inddemo.dam", "recdemo.dam", "sizdemo.dam"],
                        ["zipdemo.dam"]], sent
assert len(ids) == 2, ids
PY
check "the messages as a mail program reads them" "$python" -c "$read_messages" "$work/maildir/new" "$work/w"
finish
