#!/usr/bin/env bash
# Converts every RTF file of the corpus (tests/files/data/rtf-corpus) to PDF twice, with
# quireline and with LibreOffice, and compares the two PDFs side by side: the words of their
# text, their page counts and their page sizes.
#
#   scripts/rtf-corpus-compare.sh [options] [TOOL] [OUT_DIR]
#
#   TOOL       the quireline program (build/apps/quireline/quireline by default)
#   OUT_DIR    where the PDFs, their text and the report go (build/rtf-corpus by default)
#   --worst N  also write the first page of the N worst files as PNG, quireline's on the left
#              and LibreOffice's on the right, into OUT_DIR/worst (pdftoppm -r 50, convert +append)
#   --corpus DIR   another folder of .rtf files
#
# Word similarity of a file is 1 - d / max(|Q|, |L|), where Q and L are the sequences of words
# of the text that pdftotext -layout reads from quireline's and LibreOffice's PDF (page by page,
# each page's lines from top to bottom, each line from left to right), and d is the edit
# distance between the two sequences counted in words (how many words must be inserted, deleted
# or replaced to turn one sequence into the other). A word is a run of letters and digits,
# compared without case after Unicode NFKC folding. A lost word costs 1, a moved block costs
# twice its length (deleted here, inserted there), so lost and moved content both lower the
# figure. Two files without words have similarity 1; one without words against one with words 0,
# and so is a file of which quireline made no PDF.
#
# A file is blank when quireline's PDF has no words (or no PDF came out) while LibreOffice's has.
# Page sizes are the first page's, in points (pdfinfo), equal when both sides are within 2 pt.
#
# The table lists the worst files first; the four goal figures below it say PASS or FAIL:
#   mean word similarity >= 0.97, no blank file, page size equal on >= 90 % of the files,
#   page count equal on >= 95 %.
# The script exits 0 once the report is written, whether the goals pass or not, 1 when it could
# not run. Files that LibreOffice cannot convert are listed and left out of the figures.
#
# Installs libreoffice-writer-nogui (or libreoffice-writer), poppler-utils and, for --worst,
# imagemagick with apt-get when they are missing (as root, or with sudo). LibreOffice's PDF of
# a file is kept in OUT_DIR/lo and made again only when the file is newer.
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
corpus="$here/tests/files/data/rtf-corpus"
worst=0
positional=()
while [ $# -gt 0 ]; do
  case "$1" in
    --worst) worst=${2:?--worst needs a number}; shift 2 ;;
    --worst=*) worst=${1#--worst=}; shift ;;
    --corpus) corpus=${2:?--corpus needs a folder}; shift 2 ;;
    --corpus=*) corpus=${1#--corpus=}; shift ;;
    -h|--help) sed -n '2,/^set -euo/p' "$0" | sed '$d; s/^# \{0,1\}//'; exit 0 ;;
    -*) echo "rtf-corpus-compare: unknown option $1" >&2; exit 1 ;;
    *) positional+=("$1"); shift ;;
  esac
done
[ ${#positional[@]} -le 2 ] || { echo "rtf-corpus-compare: too many arguments" >&2; exit 1; }
tool=${positional[0]:-$here/build/apps/quireline/quireline}
out=${positional[1]:-$here/build/rtf-corpus}
case "$worst" in ''|*[!0-9]*) echo "rtf-corpus-compare: --worst needs a number" >&2; exit 1 ;; esac

[ -x "$tool" ] || { echo "rtf-corpus-compare: $tool is not a program (build it first)" >&2; exit 1; }
[ -d "$corpus" ] || { echo "rtf-corpus-compare: no folder $corpus" >&2; exit 1; }
command -v python3 >/dev/null || { echo "rtf-corpus-compare: python3 is needed" >&2; exit 1; }

# Debian packages, installed only when missing; the package lists are refreshed once.
apt_updated=no
install_packages() {
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  if [ "$apt_updated" = no ]; then
    $sudo apt-get update -qq
    apt_updated=yes
  fi
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "$@"
}
if ! command -v soffice >/dev/null; then
  install_packages libreoffice-writer-nogui || install_packages libreoffice-writer
fi
if ! command -v pdftotext >/dev/null || ! command -v pdfinfo >/dev/null ||
   ! command -v pdftoppm >/dev/null; then
  install_packages poppler-utils
fi
# The real ImageMagick, not some other program named convert.
if [ "$worst" -gt 0 ] && ! dpkg -s imagemagick >/dev/null 2>&1; then
  install_packages imagemagick
fi

mkdir -p "$out/tool" "$out/lo"
tool=$(cd "$(dirname "$tool")" && pwd)/$(basename "$tool")
mapfile -t files < <(find "$corpus" -maxdepth 1 -type f -name '*.rtf' | LC_ALL=C sort)
[ ${#files[@]} -gt 0 ] || { echo "rtf-corpus-compare: no .rtf files in $corpus" >&2; exit 1; }

# quireline, one process per file; its exit code is kept for the report.
echo "converting ${#files[@]} files with $tool" >&2
: > "$out/tool/exit-codes.tsv"
for file in "${files[@]}"; do
  name=$(basename "$file" .rtf)
  rm -f "$out/tool/$name.pdf"
  status=0
  QT_QPA_PLATFORM=offscreen timeout 120 "$tool" convert --quiet "$file" "$out/tool/$name.pdf" \
    > "$out/tool/$name.log" 2>&1 || status=$?
  printf '%s\t%s\n' "$name" "$status" >> "$out/tool/exit-codes.tsv"
done

# LibreOffice, one process for all the files whose PDF is missing or older than the file, with
# a profile of its own so that it neither meets nor changes anybody's.
stale=()
for file in "${files[@]}"; do
  pdf="$out/lo/$(basename "$file" .rtf).pdf"
  [ -s "$pdf" ] && [ "$pdf" -nt "$file" ] || stale+=("$file")
done
if [ ${#stale[@]} -gt 0 ]; then
  echo "converting ${#stale[@]} files with LibreOffice" >&2
  profile=$(mktemp -d /tmp/rtf-corpus-lo-profile.XXXXXX)
  trap 'rm -rf "$profile"' EXIT
  timeout 1800 soffice --headless --norestore "-env:UserInstallation=file://$profile" \
    --convert-to pdf:writer_pdf_Export --outdir "$out/lo" "${stale[@]}" \
    > "$out/lo/soffice.log" 2>&1 || echo "rtf-corpus-compare: soffice failed, see $out/lo/soffice.log" >&2
fi

# Text and page facts of every PDF.
for file in "${files[@]}"; do
  name=$(basename "$file" .rtf)
  for side in tool lo; do
    pdf="$out/$side/$name.pdf"
    rm -f "$out/$side/$name.txt" "$out/$side/$name.info"
    [ -s "$pdf" ] || continue
    pdftotext -layout -enc UTF-8 "$pdf" "$out/$side/$name.txt" 2>/dev/null || true
    pdfinfo "$pdf" > "$out/$side/$name.info" 2>/dev/null || true
  done
done

python3 - "$out" "$worst" "${files[@]}" <<'PY'
import os, re, sys, unicodedata

out, worst = sys.argv[1], int(sys.argv[2])
names = [os.path.splitext(os.path.basename(f))[0] for f in sys.argv[3:]]

def words(path):
    try:
        text = open(path, encoding='utf-8', errors='replace').read()
    except OSError:
        return None
    return re.findall(r'[^\W_]+', unicodedata.normalize('NFKC', text).casefold())

def edit_distance(a, b):
    """Levenshtein distance between two word sequences, bit-parallel over a (Myers, Hyyrö)."""
    if not a or not b:
        return len(a) + len(b)
    if len(a) > len(b):
        a, b = b, a
    m = len(a)
    mask, high = (1 << m) - 1, 1 << (m - 1)
    peq = {}
    for i, w in enumerate(a):
        peq[w] = peq.get(w, 0) | (1 << i)
    pv, mv, score = mask, 0, m
    for w in b:
        eq = peq.get(w, 0)
        xv = eq | mv
        xh = (((eq & pv) + pv) ^ pv) | eq
        ph = mv | (~(xh | pv) & mask)
        mh = pv & xh
        if ph & high:
            score += 1
        elif mh & high:
            score -= 1
        ph = ((ph << 1) | 1) & mask
        mh = (mh << 1) & mask
        pv = mh | (~(xv | ph) & mask)
        mv = ph & xv
    return score

def similarity(q, l):
    if not q and not l:
        return 1.0
    return 1.0 - edit_distance(q, l) / max(len(q), len(l))

def info(path):
    pages, size = None, None
    try:
        text = open(path, encoding='utf-8', errors='replace').read()
    except OSError:
        return pages, size
    m = re.search(r'^Pages:\s+(\d+)', text, re.M)
    if m:
        pages = int(m.group(1))
    m = re.search(r'^Page size:\s+([\d.]+) x ([\d.]+) pts', text, re.M)
    if m:
        size = (float(m.group(1)), float(m.group(2)))
    return pages, size

codes = {}
for line in open(os.path.join(out, 'tool', 'exit-codes.tsv')):
    name, code = line.rstrip('\n').split('\t')
    codes[name] = code

rows, lo_failed = [], []
for name in names:
    l_words = words(os.path.join(out, 'lo', name + '.txt'))
    l_pages, l_size = info(os.path.join(out, 'lo', name + '.info'))
    if l_words is None or l_pages is None:
        lo_failed.append(name)
        continue
    q_words = words(os.path.join(out, 'tool', name + '.txt'))
    q_pages, q_size = info(os.path.join(out, 'tool', name + '.info'))
    sim = 0.0 if q_words is None else similarity(q_words, l_words)
    q_words = q_words or []
    same_pages = q_pages == l_pages
    same_size = (q_size is not None and abs(q_size[0] - l_size[0]) <= 2
                 and abs(q_size[1] - l_size[1]) <= 2)
    blank = not q_words and bool(l_words)
    rows.append(dict(name=name, sim=sim, q_pages=q_pages, l_pages=l_pages, q_size=q_size,
                     l_size=l_size, same_pages=same_pages, same_size=same_size, blank=blank,
                     q_count=len(q_words), l_count=len(l_words), code=codes.get(name, '?')))

rows.sort(key=lambda r: (r['sim'], r['same_pages'], r['same_size'], -r['l_count'], r['name']))

def fmt_size(s):
    return '-' if s is None else '%gx%g' % (round(s[0]), round(s[1]))

width = max([len(r['name']) for r in rows] + [4])
header = '%-*s  %10s  %9s  %-19s  %-5s  %s' % (width, 'file', 'similarity', 'pages Q/L',
                                              'size Q/L (pt)', 'blank', 'notes')
print('Q: quireline, L: LibreOffice; similarity of the words, worst first')
print(header)
print('-' * len(header))
for r in rows:
    notes = []
    if r['code'] != '0':
        notes.append('quireline exit %s' % r['code'])
    if not r['same_pages']:
        notes.append('pages differ')
    if not r['same_size']:
        notes.append('size differs')
    notes.append('%d/%d words' % (r['q_count'], r['l_count']))
    print('%-*s  %10.3f  %9s  %-19s  %-5s  %s' % (
        width, r['name'], r['sim'],
        '%s/%s' % ('-' if r['q_pages'] is None else r['q_pages'], r['l_pages']),
        '%s / %s' % (fmt_size(r['q_size']), fmt_size(r['l_size'])),
        'BLANK' if r['blank'] else '', ', '.join(notes)))

with open(os.path.join(out, 'report.tsv'), 'w') as f:
    f.write('file\tsimilarity\tpages_quireline\tpages_libreoffice\tsize_quireline\t'
            'size_libreoffice\tblank\texit_code\n')
    for r in rows:
        f.write('%s\t%.4f\t%s\t%s\t%s\t%s\t%s\t%s\n' % (
            r['name'], r['sim'], r['q_pages'], r['l_pages'], fmt_size(r['q_size']),
            fmt_size(r['l_size']), 'yes' if r['blank'] else 'no', r['code']))
with open(os.path.join(out, 'worst.txt'), 'w') as f:
    f.write(''.join(r['name'] + '\n' for r in rows[:worst]))

n = len(rows)
if lo_failed:
    print('\nLibreOffice made no PDF of %d files, left out: %s' % (len(lo_failed), ' '.join(lo_failed)))
if n == 0:
    print('no file to compare')
    sys.exit(0)
mean = sum(r['sim'] for r in rows) / n
blanks = sum(r['blank'] for r in rows)
sizes = sum(r['same_size'] for r in rows) / n
pages = sum(r['same_pages'] for r in rows) / n
verdict = lambda ok: 'PASS' if ok else 'FAIL'
print('\n%d files compared' % n)
print('mean word similarity      %6.3f   (goal >= 0.970)  %s' % (mean, verdict(mean >= 0.97)))
print('blank files               %6d   (goal 0)         %s' % (blanks, verdict(blanks == 0)))
print('page size equal           %5.1f %%  (goal >= 90 %%)   %s' % (100 * sizes, verdict(sizes >= 0.90)))
print('page count equal          %5.1f %%  (goal >= 95 %%)   %s' % (100 * pages, verdict(pages >= 0.95)))
PY

# First pages of the worst files, side by side.
if [ "$worst" -gt 0 ]; then
  rm -rf "$out/worst"
  mkdir -p "$out/worst"
  rank=0
  while read -r name; do
    rank=$((rank + 1))
    pair=()
    for side in tool lo; do
      png="$out/worst/$name-$side"
      if [ -s "$out/$side/$name.pdf" ] &&
         pdftoppm -r 50 -f 1 -l 1 -singlefile -png "$out/$side/$name.pdf" "$png" 2>/dev/null; then
        pair+=("$png.png")
      else
        # No page: an empty letter-sized sheet in grey holds its place.
        convert -size 425x550 xc:gray80 "$png.png"
        pair+=("$png.png")
      fi
    done
    # A grey frame shows where each page ends, also around an empty white page.
    convert -background white "${pair[0]}" "${pair[1]}" -bordercolor gray50 -border 1 \
      -bordercolor white -border 6 +append "$out/worst/$(printf '%02d' "$rank")-$name.png"
    rm -f "${pair[@]}"
  done < "$out/worst.txt"
  echo "first pages of the $rank worst files (quireline left, LibreOffice right) in $out/worst"
fi
