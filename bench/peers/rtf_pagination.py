#!/usr/bin/env python3
"""Compares the pages of our RTF reader and paginator with a real word processor's.

For a set of RTF files of varied content, generated here, the script asks LibreOffice
(`soffice --headless --convert-to pdf`) for a PDF of each file and reads its pages with
pdftotext, then lists each file with the library's reader (the quireline_rtf_pages program of
the build) and compares the page counts and the first words of every page.

    bench/peers/rtf_pagination.py [--build build] [--work DIR] [--keep]

Needs soffice (Debian: libreoffice-writer-nogui), pdftotext and pdfinfo (poppler-utils) and a
build with quireline_rtf_pages and the quireline tool. Both readers see the same paper size and
margins: the ones each file states (RTF's defaults where it states none).
"""
import argparse
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile

WORDS = ("the of and to in is that for it as with was on be by this are from at or an which "
         "report printer page document preview value total customer invoice account delivered "
         "quantity reference number amount payment balance quarterly summary figure column row "
         "layout margin paragraph section heading table list item font size weight colour "
         "Müller Ångström café naïve façade résumé").split()


def sentence(rng, lo=6, hi=18):
    words = [rng.choice(WORDS) for _ in range(rng.randint(lo, hi))]
    words[0] = words[0].capitalize()
    return " ".join(words) + "."


def paragraph(rng, sentences=(2, 7)):
    return " ".join(sentence(rng) for _ in range(rng.randint(*sentences)))


def rtf_text(text):
    out = []
    for ch in text:
        code = ord(ch)
        if ch in "\\{}":
            out.append("\\" + ch)
        elif code < 128:
            out.append(ch)
        elif code < 256:
            out.append("\\'%02x" % code)
        else:
            out.append("\\u%d?" % (code if code < 32768 else code - 65536))
    return "".join(out)


# ---------------------------------------------------------------------------------------------
# The test files

def writer_output(work, tool, rng):
    """Our RTF writer: a text file converted by the quireline tool (Courier New 10 pt rows)."""
    txt = os.path.join(work, "writer-text.txt")
    with open(txt, "w", encoding="utf-8") as f:
        for i in range(900):
            line = "%5d  " % (i + 1) + " ".join(rng.choice(WORDS) for _ in range(rng.randint(2, 11)))
            f.write(line[:100] + "\n")
    out = os.path.join(work, "writer-text.rtf")
    subprocess.run([tool, "convert", txt, out], check=True, stdout=subprocess.DEVNULL)
    demo = os.path.join(work, "writer-demo.rtf")
    subprocess.run([tool, "demo", demo], check=True, stdout=subprocess.DEVNULL)
    return [out, demo]


def soffice_convert(work, source, target_ext, filter_name=None):
    fmt = target_ext if not filter_name else "%s:%s" % (target_ext, filter_name)
    subprocess.run(["soffice", "--headless", "--convert-to", fmt, "--outdir", work, source],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return os.path.splitext(os.path.join(work, os.path.basename(source)))[0] + "." + target_ext


def libreoffice_plain(work, rng):
    """LibreOffice's RTF of a plain text file."""
    txt = os.path.join(work, "lo-plain.txt")
    with open(txt, "w", encoding="utf-8") as f:
        for _ in range(120):
            f.write(paragraph(rng) + "\n")
    return soffice_convert(work, txt, "rtf", "Rich Text Format")


def libreoffice_styled(work, rng):
    """LibreOffice's RTF of styled text: headings, emphasis, lists and tables."""
    html = os.path.join(work, "lo-styled.html")
    parts = ["<html><body>"]
    for section in range(12):
        parts.append("<h1>Section %d</h1>" % (section + 1))
        parts.append("<p>%s <b>%s</b> <i>%s</i></p>" % (paragraph(rng), sentence(rng), sentence(rng)))
        parts.append("<ul>" + "".join("<li>%s</li>" % sentence(rng) for _ in range(rng.randint(3, 6))) + "</ul>")
        parts.append("<p>%s</p>" % paragraph(rng))
        parts.append("<ol>" + "".join("<li>%s</li>" % sentence(rng) for _ in range(rng.randint(3, 6))) + "</ol>")
        rows = "".join("<tr><td>%s</td><td>%d</td><td>%s</td></tr>" % (rng.choice(WORDS), rng.randint(1, 9999),
                                                                         sentence(rng, 3, 8))
                       for _ in range(rng.randint(3, 8)))
        parts.append('<table border="1"><tr><th>Name</th><th>Amount</th><th>Note</th></tr>%s</table>' % rows)
        parts.append("<h2>Notes</h2><p>%s</p><p>%s</p>" % (paragraph(rng), paragraph(rng)))
    parts.append("</body></html>")
    with open(html, "w", encoding="utf-8") as f:
        f.write("\n".join(parts))
    return soffice_convert(work, html, "rtf", "Rich Text Format")


def handwritten_long(work, rng, pages=300):
    """A long document in the style other word processors write, about `pages` pages."""
    path = os.path.join(work, "long.rtf")
    head = ("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033\\widowctrl"
            "{\\fonttbl{\\f0\\froman\\fcharset0 Times New Roman;}{\\f1\\fswiss\\fcharset0 Arial;}}"
            "{\\colortbl;\\red0\\green0\\blue0;\\red31\\green73\\blue125;}"
            "{\\*\\generator Hand written;}{\\info{\\title A long document}}"
            "\\paperw12240\\paperh15840\\margl1440\\margr1440\\margt1440\\margb1440\\deftab720\n")
    body = []
    # Roughly 48 lines of 12 pt text per page, 90 characters to a line.
    target_chars = pages * 46 * 88
    written = 0
    chapter = 0
    while written < target_chars:
        if written == 0 or rng.random() < 0.04:
            chapter += 1
            body.append("\\pard\\plain\\keepn\\widctlpar\\sb240\\sa120\\f1\\fs32\\b\\cf2 Chapter %d\\par\n" % chapter)
        text = paragraph(rng, (3, 9))
        written += len(text)
        body.append("\\pard\\plain\\widctlpar\\qj\\fi360\\sa120\\f0\\fs24 %s\\par\n" % rtf_text(text))
    with open(path, "w", encoding="ascii") as f:
        f.write(head + "".join(body) + "}")
    return path


def handwritten_mixed(work, rng):
    """Hand-written RTF with sizes, spacing and \\page breaks."""
    path = os.path.join(work, "mixed.rtf")
    head = ("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}{\\f1\\fswiss Arial;}"
            "{\\f2\\fmodern Courier New;}}\\paperw11906\\paperh16838\\margl1134\\margr1134\\margt1418\\margb1134\n")
    body = []
    for part in range(25):
        size = rng.choice((18, 20, 22, 24, 28))
        font = rng.choice((0, 1, 2))
        body.append("\\pard\\plain\\sb%d\\sa%d\\sl%d\\slmult1\\f%d\\fs%d %s\\par\n"
                    % (rng.choice((0, 120, 240)), rng.choice((0, 120, 200)), rng.choice((240, 276, 360)),
                       font, size, rtf_text(paragraph(rng, (4, 12)))))
        if part % 9 == 8:
            body.append("\\page\n")
    with open(path, "w", encoding="ascii") as f:
        f.write(head + "".join(body) + "}")
    return path


# ---------------------------------------------------------------------------------------------
# Pages of both readers

SEPARATORS = re.compile(r"[^\w]+")


def first_words(text, count):
    return " ".join([w for w in SEPARATORS.split(text) if w][:count])


def peer_pages(work, rtf, count):
    pdf = soffice_convert(work, rtf, "pdf")
    info = subprocess.run(["pdfinfo", pdf], check=True, capture_output=True, text=True).stdout
    pages = int(re.search(r"^Pages:\s+(\d+)", info, re.M).group(1))
    size = re.search(r"^Page size:\s+([\d.]+) x ([\d.]+)", info, re.M)
    firsts = []
    for page in range(1, pages + 1):
        text = subprocess.run(["pdftotext", "-f", str(page), "-l", str(page), "-layout", pdf, "-"],
                              check=True, capture_output=True, text=True).stdout
        firsts.append(first_words(text, count))
    return pages, firsts, (float(size.group(1)) * 20, float(size.group(2)) * 20)


# The margins LibreOffice gives a file that states none (RTF's own defaults are wider left and
# right); we use the same, so that both lay out the same page.
PEER_DEFAULT_MARGINS = ["1440", "1440", "1440", "1440"]


def our_pages(program, rtf, count):
    out = subprocess.run([program, rtf, "--words", str(count), "--default-margins"] + PEER_DEFAULT_MARGINS,
                         check=True, capture_output=True, text=True).stdout
    pages = int(re.search(r"^pages: (\d+)", out, re.M).group(1))
    firsts = [m.group(1).strip() for m in re.finditer(r"^page \d+: ?(.*)$", out, re.M)]
    size = re.search(r"^paper: (\d+) x (\d+)", out, re.M)
    return pages, [first_words(f, count) for f in firsts], (float(size.group(1)), float(size.group(2)))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--build", default="build")
    parser.add_argument("--work", help="folder for the files (a temporary one by default)")
    parser.add_argument("--words", type=int, default=3, help="words compared at the start of each page")
    parser.add_argument("--details", action="store_true", help="list the pages whose first words differ")
    args = parser.parse_args()
    program = os.path.join(args.build, "bench", "quireline_rtf_pages")
    tool = os.path.join(args.build, "apps", "quireline", "quireline")
    for needed in (program, tool):
        if not os.access(needed, os.X_OK):
            sys.exit("missing %s: build quireline_rtf_pages and quireline_tool first" % needed)
    for command in ("soffice", "pdftotext", "pdfinfo"):
        if not shutil.which(command):
            sys.exit("missing %s" % command)

    work = args.work or tempfile.mkdtemp(prefix="rtf-pages-")
    os.makedirs(work, exist_ok=True)
    rng = random.Random(20240301)
    files = writer_output(work, tool, rng)
    files += [libreoffice_plain(work, rng), libreoffice_styled(work, rng), handwritten_mixed(work, rng),
              handwritten_long(work, rng)]

    print("| file | pages (LibreOffice) | pages (ours) | difference | pages whose first %d words agree |"
          % args.words)
    print("|---|---:|---:|---:|---:|")
    for rtf in files:
        peer, peer_firsts, peer_size = peer_pages(work, rtf, args.words)
        ours, our_firsts, our_size = our_pages(program, rtf, args.words)
        if abs(peer_size[0] - our_size[0]) > 30 or abs(peer_size[1] - our_size[1]) > 30:
            print("note: %s: paper %s twips for LibreOffice, %s for us" % (os.path.basename(rtf), peer_size, our_size))
        agree = sum(1 for a, b in zip(peer_firsts, our_firsts) if a == b)
        print("| %s | %d | %d | %+.1f %% | %d of %d |" % (os.path.basename(rtf), peer, ours,
                                                        100.0 * (ours - peer) / peer, agree, min(peer, ours)))
        if args.details:
            for i, (a, b) in enumerate(zip(peer_firsts, our_firsts)):
                if a != b:
                    print("    page %d: LibreOffice \"%s\", ours \"%s\"" % (i + 1, a, b))
    print("files in %s" % work)


if __name__ == "__main__":
    main()
