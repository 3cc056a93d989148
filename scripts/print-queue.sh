#!/usr/bin/env bash
# A private CUPS daemon with one cups-pdf queue, "Kelvo_PDF", for the tests that print through a
# real print queue. `start DIR` starts it in DIR (its configuration, spool, log and the PDFs the
# queue writes) and prints the shell variables the tests read (eval them): CUPS_SERVER, the
# daemon's socket, so that only the programs given it see the queue; KELVO_PDF_QUEUE, the queue's
# name; KELVO_PDF_QUEUE_OUT, the folder of its PDFs. When the daemon cannot start (not root, CUPS
# or cups-pdf missing) it says why on stderr, prints nothing and exits 1. `stop DIR` ends it.
set -uo pipefail

action=${1:-}
dir=${2:-}
if [ -z "$action" ] || [ -z "$dir" ]; then
  echo "usage: $0 start|stop DIR" >&2
  exit 2
fi
mkdir -p "$dir"
dir=$(cd "$dir" && pwd)

# The daemon's folder: DIR, or a private folder under /tmp that DIR names in "queue-folder" when the
# print filters, which run as the user lp, cannot reach DIR (a checkout under a private home folder).
queue_folder() {
  if [ -f "$dir/queue-folder" ]; then cat "$dir/queue-folder"; else echo "$dir"; fi
}

if [ "$action" = stop ]; then
  q=$(queue_folder)
  if [ -f "$q/cupsd.pid" ]; then
    kill "$(cat "$q/cupsd.pid")" 2>/dev/null || true
    rm -f "$q/cupsd.pid"
  fi
  if [ "$q" != "$dir" ]; then
    rm -rf "$q"
    rm -f "$dir/queue-folder"
  fi
  exit 0
fi

why() {
  echo "print queue: $*; the tests that print through a queue will skip" >&2
  exit 1
}
[ "$(id -u)" -eq 0 ] || why "not root, so cupsd cannot run the cups-pdf backend"
cupsd=$(command -v cupsd || echo /usr/sbin/cupsd)
[ -x "$cupsd" ] || why "cupsd (Debian package cups) is not installed"
[ -x /usr/lib/cups/backend/cups-pdf ] || why "the cups-pdf backend (printer-driver-cups-pdf) is not installed"
ppd=$(ls /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd /usr/share/ppd/cups-pdf/*.ppd 2>/dev/null | head -n 1)
[ -n "$ppd" ] || why "the cups-pdf printer description is missing"

"$0" stop "$dir"
home=$dir  # what a failed start stops, so that a folder under /tmp goes with the daemon
if ! runuser -u lp -- test -x "$dir" 2>/dev/null; then
  q=$(mktemp -d /tmp/kelvo-print-queue.XXXXXX) || why "cannot make a folder the user lp can reach"
  echo "$q" >"$dir/queue-folder"
  dir=$q
fi
root="$dir/etc"
mkdir -p "$root/ppd" "$dir/spool/tmp" "$dir/cache" "$dir/state" "$dir/log" "$dir/pdf"
chmod 0755 "$dir" "$dir/pdf"
chmod 0710 "$dir/spool"
chgrp lp "$dir/spool" "$dir/spool/tmp" 2>/dev/null || true
chmod 1770 "$dir/spool/tmp"
socket="$dir/cups.sock"
cat >"$root/cupsd.conf" <<EOF
Listen $socket
LogLevel warn
WebInterface No
Browsing No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Location /admin>
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order allow,deny
    Allow all
  </Limit>
</Policy>
EOF
cat >"$root/cups-files.conf" <<EOF
ServerRoot $root
RequestRoot $dir/spool
TempDir $dir/spool/tmp
CacheDir $dir/cache
StateDir $dir/state
AccessLog $dir/log/access_log
ErrorLog $dir/log/error_log
PageLog $dir/log/page_log
User lp
Group lp
SystemGroup root
Sandboxing Relaxed
EOF
# The queue's own settings: cups-pdf reads them from its fixed folder, a file for this queue
# alone beside the system's own settings.
cat >/etc/cups/cups-pdf-Kelvo_PDF.conf <<EOF || why "cannot write /etc/cups/cups-pdf-Kelvo_PDF.conf"
Out $dir/pdf
AnonDirName $dir/pdf
UserUMask 0022
Grp root
EOF

setsid "$cupsd" -f -c "$root/cupsd.conf" -s "$root/cups-files.conf" >"$dir/log/cupsd.out" 2>&1 </dev/null &
echo $! >"$dir/cupsd.pid"
# The daemon forks away; its socket appears once it listens (a bounded wait, no timing asserted).
for _ in $(seq 1 100); do
  [ -S "$socket" ] && break
  sleep 0.1
done
[ -S "$socket" ] || { cat "$dir/log/cupsd.out" >&2; "$0" stop "$home"; why "cupsd did not open its socket"; }
export CUPS_SERVER="$socket"
lpadmin -p Kelvo_PDF -v cups-pdf:/Kelvo_PDF -P "$ppd" -E >"$dir/log/lpadmin.out" 2>&1 ||
  { cat "$dir/log/lpadmin.out" >&2; "$0" stop "$home"; why "the cups-pdf queue could not be added"; }
cupsenable Kelvo_PDF 2>/dev/null || true
cupsaccept Kelvo_PDF 2>/dev/null || true
printf 'export CUPS_SERVER=%q KELVO_PDF_QUEUE=Kelvo_PDF KELVO_PDF_QUEUE_OUT=%q\n' "$socket" "$dir/pdf"
