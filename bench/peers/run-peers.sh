#!/usr/bin/env bash
# Quireline against the tools people would pick instead, as whole processes on this machine:
# text to searchable PDF (enscript + ps2pdf, LibreOffice headless), RTF to PDF (LibreOffice),
# EAN-13 encodings in process (libzint) and PNG pages (pdftoppm of Quireline's own PDF).
# The peers are yardsticks only: nothing of theirs is linked into Quireline.
#
#   bench/peers/run-peers.sh [BUILD_DIR]      (default build/; RUNS=3 WORK=/tmp/quireline-peers;
#                                              NO_BUILD=1 uses the tool and benchmarks already built;
#                                              ROWS="text lo million report rtf ean png" picks rows;
#                                              QUIET_LOAD=0.3 QUIET_WAIT=600: see below)
#
# Each peer runs its fastest documented way, as its users run it: reading and writing files
# (Ghostscript reads standard input several times slower than a file, so enscript writes a
# PostScript file that ps2pdf then reads), the same page geometry as the tool's (A4, margins of
# half an inch, 10-point Courier), and warm (each command runs once untimed before the timed
# runs). Before each row the script waits until the one-minute load average is under
# QUIET_LOAD, at most QUIET_WAIT seconds, and says so when the machine did not get quiet.
#
# It installs the peers it lacks with apt-get (as root), builds the tool and the benchmarks in
# BUILD_DIR, writes its fixtures into WORK, runs each pair interleaved RUNS times and prints
# the command lines, the wall and processor medians and both ratios. It takes 10 to 30
# minutes; it is not part of the test command.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
build="$(cd "$root" && realpath -m "${1:-build}")"
runs="${RUNS:-3}"
work="${WORK:-/tmp/quireline-peers}"
mkdir -p "$work"

# ---- peers and the tool ------------------------------------------------------------------
peers=(enscript ghostscript libreoffice-writer-nogui poppler-utils libzint-dev g++ time)
missing=()
for p in "${peers[@]}"; do dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p"); done
if ((${#missing[@]})); then
    echo "installing ${missing[*]}"
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
fi
if [ "${NO_BUILD:-0}" != 1 ]; then
    if [ ! -f "$build/build.ninja" ]; then
        cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    fi
    cmake --build "$build" --target quireline_tool quireline_bench -- -j2 >/dev/null
fi
tool="$build/apps/quireline/quireline"
bench="$build/bench/quireline_bench"
g++ -O2 -std=c++17 -o "$work/ean13_zint" "$here/ean13_zint.cpp" -lzint

# ---- fixtures ----------------------------------------------------------------------------
# Listing lines of 20 to 78 columns (they never fold), a form feed every 1000 lines.
make_text() {  # LINES FILE
    [ -s "$2" ] && return
    awk -v n="$1" 'BEGIN {
        words = "the quick brown fox jumps over a lazy dog while seven invoices wait for payment"
        for (i = 1; i <= n; i++) {
            line = sprintf("%07d  %s", i, substr(words, 1 + (i * 7) % 20, 10 + (i * 13) % 59))
            if (i % 1000 == 0) line = "\f" line
            print line
        }
    }' > "$2"
}
make_text 100000 "$work/text-100k.txt"
make_text 1000000 "$work/text-1m.txt"
make_text 20000 "$work/text-rtf.txt"  # about 300 pages
# 100 pages: sixty lines and a form feed, a hundred times.
[ -s "$work/pages-100.txt" ] || awk 'BEGIN { for (p = 1; p <= 100; p++) { for (l = 1; l <= 60; l++)
    printf "%sPage %3d line %2d  the quick brown fox jumps over the lazy dog 0123456789\n", (l == 1 && p > 1 ? "\f" : ""), p, l } }' \
    > "$work/pages-100.txt"
# A 100,000-row report: fixed columns, a heading and a subtotal for every customer.
[ -s "$work/report-100k.txt" ] || awk 'BEGIN {
    for (i = 1; i <= 100000; i++) {
        if (i % 50 == 1) printf "\nCustomer %05d\nInvoice    Date        Item                    Qty      Amount\n", i / 50 + 1
        printf "INV%07d 2026-%02d-%02d  Article %-14d %5d %11.2f\n", i, 1 + i % 12, 1 + i % 28, i * 17 % 99991, 1 + i % 40, (i * 37 % 100000) / 100.0
        if (i % 50 == 0) printf "                                          Subtotal %11.2f\n", i * 3.5
    } }' > "$work/report-100k.txt"
lo=(soffice "-env:UserInstallation=file://$work/lo-profile" --headless --norestore)
if [ ! -s "$work/text-rtf.rtf" ]; then
    "${lo[@]}" --convert-to rtf --outdir "$work" "$work/text-rtf.txt" >/dev/null 2>&1
fi

# ---- measuring ---------------------------------------------------------------------------
# time_one OUT CMD...: one whole-process run; appends "seconds peak-KiB processor-seconds" to OUT.
time_one() {
    local out="$1"
    shift
    /usr/bin/time -f "%e %M %U %S" -o "$work/.time" "$@" >/dev/null 2>"$work/.stderr" || {
        echo "failed: $*" >&2
        cat "$work/.stderr" >&2
        return 1
    }
    awk '{ print $1, $2, $3 + $4 }' "$work/.time" >> "$out"
}
median() {  # FILE COLUMN
    sort -g -k"$2,$2" "$1" | awk -v c="$2" '{ v[NR] = $c } END { print v[int((NR + 1) / 2)] }'
}
quiet_load="${QUIET_LOAD:-0.3}"
quiet_wait="${QUIET_WAIT:-600}"
# wait_for_quiet: until the one-minute load average is under QUIET_LOAD, or QUIET_WAIT
# seconds have passed; prints which.
wait_for_quiet() {
    local waited=0 load
    load=$(cut -d' ' -f1 /proc/loadavg)
    while awk -v l="$load" -v q="$quiet_load" 'BEGIN { exit !(l >= q) }'; do
        if ((waited >= quiet_wait)); then
            echo "  the machine did not get quiet: load $load after ${waited} s (wanted under $quiet_load)"
            quiet_notes+=("$1: load $load (not quiet)")
            return
        fi
        sleep 10
        waited=$((waited + 10))
        load=$(cut -d' ' -f1 /proc/loadavg)
    done
    echo "  quiet: load $load after ${waited} s"
    quiet_notes+=("$1: load $load")
}
quiet_notes=()
commands=()
# pair NAME "QUIRELINE CMD" "PEER CMD": one untimed warm-up run of each, then RUNS rounds with
# the two in turn each round.
pair() {
    local name="$1" a="$2" b="$3"
    rm -f "$work/$name.a" "$work/$name.b"
    wait_for_quiet "$name"
    echo "  quireline: $a"
    echo "  peer:      $b"
    commands+=("$name: quireline \`$a\`; peer \`$b\`")
    sh -c "$a" >/dev/null 2>&1 || true
    sh -c "$b" >/dev/null 2>&1 || true
    for ((r = 0; r < runs; r++)); do
        time_one "$work/$name.a" sh -c "$a"
        time_one "$work/$name.b" sh -c "$b"
    done
}
size_mb() { stat -c %s "$1" | awk '{ printf "%.1f MB", $1 / 1e6 }'; }
pages() { pdfinfo "$1" 2>/dev/null | awk '/^Pages:/ { print $2 }'; }
rows=()
row() {  # WORK NAME PEER-LABEL Q-EXTRA P-EXTRA [DIVISOR UNIT]
    local work_name="$1" name="$2" peer="$3" qx="$4" px="$5" div="${6:-1}" unit="${7:-s}"
    local qt qm qc pt pm pc
    qt=$(median "$work/$name.a" 1); qm=$(median "$work/$name.a" 2); qc=$(median "$work/$name.a" 3)
    pt=$(median "$work/$name.b" 1); pm=$(median "$work/$name.b" 2); pc=$(median "$work/$name.b" 3)
    rows+=("$(awk -v w="$work_name" -v p="$peer" -v qt="$qt" -v qm="$qm" -v qc="$qc" -v pt="$pt" -v pm="$pm" -v pc="$pc" \
        -v qx="$qx" -v px="$px" -v d="$div" -v u="$unit" 'BEGIN {
        r = pt / qt
        verdict = r >= 1 ? sprintf("%.2fx faster", r) : sprintf("%.2fx slower", 1 / r)
        c = qc > 0 ? pc / qc : 0
        printf "| %s | %.3g %s (%.3g %s processor), %d MiB%s | %s %.3g %s (%.3g %s processor), %d MiB%s | %s (processor %.2fx) |",
            w, qt / d, u, qc / d, u, qm / 1024, qx, p, pt / d, u, pc / d, u, pm / 1024, px, verdict, c
    }')")
    echo "  ${rows[-1]}"
}

wanted_rows=" ${ROWS:-text lo million report rtf ean png} "
want() { [[ $wanted_rows == *" $1 "* ]]; }
q_size=0
lo_size=0

q_pdf="$work/q.pdf"
e_pdf="$work/e.pdf"
# Files, not a pipe: ps2pdf reading standard input is several times slower than reading a file.
enscript_cmd() { echo "enscript -q -B -M A4 --margins=36:36:36:36 -f Courier10 -p '$work/e.ps' '$1' && ps2pdf '$work/e.ps' '$2'"; }

if want text; then
    echo "text to PDF, 100,000 lines"
    pair text100k "'$tool' convert '$work/text-100k.txt' '$q_pdf'" "$(enscript_cmd "$work/text-100k.txt" "$e_pdf")"
    row "100,000-line text to searchable PDF" text100k "enscript + ps2pdf" \
        ", $(size_mb "$q_pdf"), $(pages "$q_pdf") pages" ", $(size_mb "$e_pdf"), $(pages "$e_pdf") pages"
    q_size=$(stat -c %s "$q_pdf")
fi
if want lo; then
    echo "text to PDF with LibreOffice, 100,000 lines"
    "${lo[@]}" --convert-to pdf --outdir "$work/lo" "$work/text-rtf.txt" >/dev/null 2>&1 || true  # profile warm-up
    pair text100k-lo "'$tool' convert '$work/text-100k.txt' '$q_pdf'" \
        "${lo[*]} --convert-to pdf --outdir '$work/lo' '$work/text-100k.txt'"
    lo_label="same"  # the text row above names the work
    want text || lo_label="100,000-line text to searchable PDF"
    row "$lo_label" text100k-lo "LibreOffice headless" "" ", $(size_mb "$work/lo/text-100k.pdf"), $(pages "$work/lo/text-100k.pdf") pages"
    lo_size=$(stat -c %s "$work/lo/text-100k.pdf")
fi
if want million; then
    echo "text to PDF, 1,000,000 lines"
    pair text1m "'$tool' convert '$work/text-1m.txt' '$q_pdf'" "$(enscript_cmd "$work/text-1m.txt" "$e_pdf")"
    row "1,000,000-line text to PDF" text1m "enscript + ps2pdf" ", $(size_mb "$q_pdf")" ", $(size_mb "$e_pdf")"
    if want text; then
        growth=$(awk -v a="$(median "$work/text1m.a" 1)" -v b="$(median "$work/text100k.a" 1)" 'BEGIN { printf "%.1f", a / b }')
        echo "  1,000,000 lines took ${growth} times the wall time of 100,000"
        growth_note="Quireline's 1,000,000 lines took ${growth} times the wall time of its 100,000 lines."
    fi
fi
if want report; then
    echo "report to PDF, 100,000 rows"
    pair report "'$tool' convert '$work/report-100k.txt' '$q_pdf'" "$(enscript_cmd "$work/report-100k.txt" "$e_pdf")"
    row "100,000-row report (text) to PDF" report "enscript + ps2pdf" ", $(size_mb "$q_pdf")" ", $(size_mb "$e_pdf")"
fi
if want rtf; then
    echo "RTF to PDF"
    if "$tool" convert "$work/text-rtf.rtf" "$work/rtf.pdf" >"$work/.rtf-out" 2>&1; then
        pair rtf "'$tool' convert '$work/text-rtf.rtf' '$work/rtf.pdf'" "${lo[*]} --convert-to pdf --outdir '$work/lo' '$work/text-rtf.rtf'"
        row "RTF written by LibreOffice to PDF" rtf "LibreOffice headless" ", $(pages "$work/rtf.pdf") pages" \
            ", $(pages "$work/lo/text-rtf.pdf") pages"
    else
        echo "  skipped: quireline convert refuses RTF input here: $(head -c 300 "$work/.rtf-out")"
        rows+=("| RTF written by LibreOffice to PDF | skipped: RTF input refused by this build | LibreOffice headless | - |")
fi

fi
if want ean; then
    echo "EAN-13 encodings in process"
    rm -f "$work/ean.a" "$work/ean.b"
    for ((r = 0; r < runs; r++)); do
        "$bench" --benchmark_filter=BM_Ean13Encode --benchmark_min_time=1 --benchmark_format=json 2>/dev/null |
            awk -F': ' '/"items_per_second"/ { gsub(/[ ,]/, "", $2); print $2 }' >> "$work/ean.a"
        "$work/ean13_zint" 2000000 | awk '{ print $1 }' >> "$work/ean.b"
    done
    rows+=("$(awk -v q="$(median "$work/ean.a" 1)" -v p="$(median "$work/ean.b" 1)" 'BEGIN {
        r = q / p
        verdict = r >= 1 ? sprintf("%.2fx faster", r) : sprintf("%.2fx slower", 1 / r)
        printf "| EAN-13 encodings in process | %.2f M/s | libzint %.2f M/s | %s |", q / 1e6, p / 1e6, verdict }')")
    echo "  ${rows[-1]}"
fi
if want png; then
    echo "PNG pages at 300 dpi, 100 pages"
    "$tool" convert "$work/pages-100.txt" "$work/pages.pdf" >/dev/null
    mkdir -p "$work/png-q" "$work/png-p"
    pair png "'$tool' convert '$work/pages-100.txt' '$work/png-q/page.png' --dpi 300" \
        "pdftoppm -r 300 -png '$work/pages.pdf' '$work/png-p/page'"
    row "100 pages to PNG at 300 dpi, a page" png "pdftoppm of Quireline's PDF" \
        ", $(du -sm "$work/png-q" | cut -f1) MB of PNG" ", $(du -sm "$work/png-p" | cut -f1) MB of PNG" 100 "s"
fi
echo
echo "Command lines (WORK is $work):"
printf '  %s\n' "${commands[@]//$work/WORK}"
echo "Load average before each row: ${quiet_notes[*]}"
echo
echo "Whole processes, medians of $runs interleaved runs ($(nproc) cores, load $(cut -d' ' -f1 /proc/loadavg));"
echo "wall-clock seconds, processor seconds (user + system) and peak memory; ratios count, not seconds:"
echo
echo "| Work | Quireline | Peer | Ratio |"
echo "|---|---|---|---|"
printf '%s\n' "${rows[@]}"
echo
[ -n "${growth_note:-}" ] && echo "$growth_note"
# (an if, not a chain: the script's status is its last command's, 0 when these rows are not run)
if want text && want lo; then
    awk -v q="$q_size" -v l="$lo_size" 'BEGIN { printf "PDF of 100,000 lines: Quireline %.1f MB, LibreOffice %.1f MB (%s)\n",
        q / 1e6, l / 1e6, q <= l ? "not larger" : "larger" }'
fi
