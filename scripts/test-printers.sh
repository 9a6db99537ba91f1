#!/usr/bin/env bash
# The print queues the printing tests print to, on a CUPS scheduler of their own when the machine
# has none running (containers and CI machines have no init system that would start it).
#
#   scripts/test-printers.sh start    # as root: install what is missing, start or reuse cupsd,
#                                     # (re)create the queues below in a known state
#   scripts/test-printers.sh stop     # stop cupsd, only when "start" started it
#   scripts/test-printers.sh status   # the queues and where their jobs go
#
# Queues (the server default is Quireline_PDF):
#   Quireline_PDF        cups-pdf, no margins; each job becomes $PDF_OUT/<title>-job_<id>.pdf
#   Quireline_Trays      tests/printing/data/QuirelineTrays.ppd: 9 sizes, 7 input slots, margins;
#                        each job becomes $JOB_OUT/trays/job-<id>.ps plus job-<id>.meta
#   Quireline_Failing    same PPD; its device fails every job ("Paper jam in the test printer")
#   Quireline_Stopped    same PPD, stopped (cupsdisable) with a reason
#   Quireline_Rejecting  same PPD, not accepting jobs (cupsreject) with a reason
# Running "start" again resets every queue to this state; jobs left on the queues are cancelled.
set -euo pipefail

unset PRINTER LPDEST                    # lpstat -d must show the server's default
export PATH=/usr/sbin:/usr/bin:/sbin:/bin:$PATH
export LC_ALL=C                         # lpstat's texts are compared below
export CUPS_SERVER=/run/cups/cups.sock  # the local socket: root is administrator there

HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
DATA=$HERE/../tests/printing/data
PDF_OUT=/var/spool/cups-pdf/quireline   # cups-pdf may only write below /var/spool/cups-pdf
JOB_OUT=/var/spool/quireline-test
BACKENDS=/usr/lib/cups/backend
PIDFILE=/run/quireline-test-cupsd.pid   # the cupsd that "start" started
LOCKFILE=/run/quireline-test-printers.lock
STAMP=/var/lib/quireline-test-printers.stamp  # what the queues looked like after the last set-up
CUPSD_LOG=/var/log/cups/quireline-test-cupsd.log
PACKAGES=(cups cups-client cups-bsd cups-filters printer-driver-cups-pdf ghostscript poppler-utils)
QUEUES=(Quireline_PDF Quireline_Trays Quireline_Failing Quireline_Stopped Quireline_Rejecting)

log() { printf 'test-printers: %s\n' "$*" >&2; }
die() { log "error: $*"; exit 1; }

# ---- packages -------------------------------------------------------------------------------
install_missing_packages() {
  local missing=() p installed
  installed=$(dpkg-query -W -f='${Package} ${Status}\n' "${PACKAGES[@]}" 2>/dev/null || true)
  for p in "${PACKAGES[@]}"; do
    grep -qx "$p install ok installed" <<<"$installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  log "installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get -o DPkg::Lock::Timeout=600 update -qq
  apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# ---- scheduler --------------------------------------------------------------------------------
# A pid is our cupsd while its program is cupsd (a stopped cupsd that nobody reaped is a zombie,
# whose /proc/PID/exe no longer resolves).
is_cupsd() { [ -n "${1:-}" ] && [ "$(readlink "/proc/$1/exe" 2>/dev/null)" = /usr/sbin/cupsd ]; }
our_cupsd() { local p; p=$(cat "$PIDFILE" 2>/dev/null || true); is_cupsd "$p" && echo "$p"; }
scheduler_up() { [ "$(lpstat -r 2>/dev/null)" = "scheduler is running" ]; }  # lpstat -r always exits 0

wait_for_scheduler() {  # $1: the pid that must stay alive meanwhile
  local i
  for i in $(seq 1 100); do
    scheduler_up && return 0
    is_cupsd "$1" || break
    sleep 0.1
  done
  tail -n 20 "$CUPSD_LOG" /var/log/cups/error_log 2>/dev/null >&2 || true
  die "cupsd did not come up"
}

start_cupsd() {
  local problems p
  problems=$(cupsd -t 2>&1 | grep -v 'Printer drivers are deprecated' || true)
  cupsd -t >/dev/null 2>&1 || die "cupsd configuration: $problems"
  mkdir -p /run/cups
  # Foreground mode, so that $! is cupsd itself; no descriptor of the caller stays open in it
  # (a test driver waiting for this script's output would otherwise wait for cupsd).
  cupsd -f </dev/null >>"$CUPSD_LOG" 2>&1 9>&- &
  p=$!
  echo "$p" >"$PIDFILE"
  wait_for_scheduler "$p"
  log "started cupsd (pid $p)"
}

stop_cupsd() {
  local p i
  if ! p=$(our_cupsd); then
    rm -f "$PIDFILE"
    log "no cupsd started by this script is running"
    return 0
  fi
  kill -TERM "$p"
  for i in $(seq 1 100); do is_cupsd "$p" || break; sleep 0.1; done
  is_cupsd "$p" && die "cupsd (pid $p) did not stop"
  rm -f "$PIDFILE"
  log "stopped cupsd (pid $p)"
}

# ---- files the queues use --------------------------------------------------------------------
install_if_changed() {  # mode source target
  cmp -s "$2" "$3" || install -m "$1" -o root -g root "$2" "$3"
}

install_files() {
  [ -f "$DATA/QuirelineTrays.ppd" ] || die "$DATA/QuirelineTrays.ppd is missing"
  # Backends readable and executable by all run as user lp, not as root.
  install_if_changed 0755 "$DATA/backend-job-files" "$BACKENDS/quireline-jobfiles"
  install_if_changed 0755 "$DATA/backend-always-fails" "$BACKENDS/quireline-fail"
  install -d -m 1777 -o root -g root "$PDF_OUT"    # cups-pdf writes as the submitting user
  install -d -m 0755 -o lp -g lp "$JOB_OUT" "$JOB_OUT/trays" "$JOB_OUT/stopped" "$JOB_OUT/rejecting"
  # cups-pdf reads cups-pdf-NAME.conf for the device URI cups-pdf:/NAME, so the machine's own
  # cups-pdf.conf stays untouched. Pages keep the orientation they have (no auto-rotation).
  local conf
  conf=$(mktemp)
  cat >"$conf" <<EOF
Out $PDF_OUT
AnonDirName $PDF_OUT
Label 2
TitlePref 1
UserUMask 0022
Grp lpadmin
GSCall %s -q -dCompatibilityLevel=%s -dNOPAUSE -dBATCH -dSAFER -sDEVICE=pdfwrite -sOutputFile="%s" -dAutoRotatePages=/None -dAutoFilterColorImages=false -dColorImageFilter=/FlateEncode -dPDFSETTINGS=/prepress -c -f %s
EOF
  install_if_changed 0644 "$conf" /etc/cups/cups-pdf-quireline.conf
  rm -f "$conf"
}

# ---- queues ---------------------------------------------------------------------------------
add_queue() {  # name, then lpadmin arguments
  local name=$1
  shift
  lpadmin -p "$name" "$@" -E -o printer-error-policy=abort-job -o printer-is-shared=false \
    2> >(grep -v 'Printer drivers are deprecated' >&2) || die "lpadmin -p $name failed"
  cancel -a "$name" 2>/dev/null || true
  cupsenable "$name"
  cupsaccept "$name"
}

create_queues() {
  local ppd pdf_ppd
  ppd=$DATA/QuirelineTrays.ppd
  # Without cupsManualCopies, cups-pdf gives one copy whatever "copies" asks for: Ghostscript
  # drops the PostScript #copies.
  pdf_ppd=$(mktemp --suffix=.ppd)
  sed '1a *cupsManualCopies: True' /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd >"$pdf_ppd"
  # The PPD's own defaults win over cups-pdf's configuration file: TitlePref 0 would append
  # stray bytes to file names, LogType 7 logs everything. pdftocairo keeps TrueType text
  # readable in the output (Ghostscript's conversion turns it into Type 3 glyphs).
  add_queue Quireline_PDF -v cups-pdf:/quireline -P "$pdf_ppd" -o PageSize=A4 \
    -o TitlePref=1 -o Label=2 -o LogType=3 -o PDFVer=1.4 -o pdftops-renderer-default=pdftocairo \
    -D "Quireline test PDF printer" -L "$PDF_OUT"
  rm -f "$pdf_ppd"
  local common=(-P "$ppd" -o PageSize=A4 -o InputSlot=Auto -o pdftops-renderer-default=pdftocairo)
  add_queue Quireline_Trays -v "quireline-jobfiles:$JOB_OUT/trays" "${common[@]}" \
    -D "Quireline test tray laser" -L "$JOB_OUT/trays"
  add_queue Quireline_Failing -v quireline-fail:/ "${common[@]}" -D "Quireline test printer that fails"
  add_queue Quireline_Stopped -v "quireline-jobfiles:$JOB_OUT/stopped" "${common[@]}" \
    -D "Quireline test printer, stopped"
  add_queue Quireline_Rejecting -v "quireline-jobfiles:$JOB_OUT/rejecting" "${common[@]}" \
    -D "Quireline test printer, not accepting jobs"
  lpadmin -d Quireline_PDF
}

# The reasons given with cupsdisable and cupsreject do not survive a restart of cupsd: they are
# given again on every start.
set_queue_states() {
  cupsdisable -r "Stopped for maintenance" Quireline_Stopped
  cupsreject -r "Closed for the night" Quireline_Rejecting
}

# The queues as lpstat shows them (without dates), and what they were made from: when both are
# as the last set-up left them, only the jobs left on them need to go.
queue_summary() {
  local pattern
  pattern=$(IFS='|'; echo "${QUEUES[*]}")
  lpstat -d -v -a -p 2>/dev/null | grep -v '^[[:space:]]' | sed 's/ since .*//' | grep -E "($pattern)" || true
  cat "${BASH_SOURCE[0]}" "$DATA/QuirelineTrays.ppd" "$DATA/backend-job-files" "$DATA/backend-always-fails" \
    /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd | sha256sum
}

check_queues() {
  local q state
  for q in "${QUEUES[@]}"; do
    state=$(lpstat -p "$q" 2>&1) || die "queue $q is missing: $state"
  done
  [[ $(lpstat -p Quireline_Trays) == *enabled* ]] || die "Quireline_Trays is not enabled"
  [[ $(lpstat -p Quireline_Stopped) == *disabled* ]] || die "Quireline_Stopped is not stopped"
}

status() {
  scheduler_up || { echo "scheduler is not running"; return 1; }
  lpstat -d -v -a -p 2>&1 || true
  echo "PDF output: $PDF_OUT; other jobs: $JOB_OUT/{trays,stopped,rejecting}"
}

start() {
  local p
  install_missing_packages
  for p in cupsd lpadmin lpstat cupsenable cupsaccept cupsdisable cupsreject cancel pdfinfo; do
    command -v "$p" >/dev/null || die "$p is missing after installing ${PACKAGES[*]}"
  done
  [ -x "$BACKENDS/cups-pdf" ] || die "the cups-pdf backend is missing"
  install_files
  if p=$(our_cupsd); then
    wait_for_scheduler "$p"
    log "reusing our cupsd (pid $p)"
  elif scheduler_up; then
    log "reusing the running cupsd"
  else
    start_cupsd
  fi
  if [ -f "$STAMP" ] && [ "$(queue_summary)" = "$(cat "$STAMP")" ]; then
    cancel -a "${QUEUES[@]}" 2>/dev/null || true
    set_queue_states
    log "queues already in place"
  else
    rm -f "$STAMP"
    create_queues
    set_queue_states
    check_queues
    queue_summary >"$STAMP"
  fi
  log "ready: default Quireline_PDF; PDFs in $PDF_OUT, other jobs in $JOB_OUT"
}

[ "$(id -u)" = 0 ] || die "must run as root"
exec 9>"$LOCKFILE"
flock -w 300 9 || die "another run of this script holds $LOCKFILE"
case "${1:-}" in
  start) start ;;
  stop) stop_cupsd ;;
  status) status ;;
  *) echo "usage: $0 start|stop|status" >&2; exit 2 ;;
esac
