#!/usr/bin/env python3
"""Writes RTF files of the shapes that test the reader and the layout at scale.

  rows   a table of N two-cell rows (a report exported as RTF)
  cells  one row of N cells
  tabs   one line of N tabs between short words
  word   one word of N characters

Usage: rtf-large-shapes.py SHAPE N OUT.rtf
       rtf-large-shapes.py --time TOOL DIR N [N ...]   (writes every shape at each size into
       DIR, converts each with `TOOL convert`, and prints the seconds per shape and size)
"""
import os
import subprocess
import sys
import time

HEAD = (b"{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}}"
        b"\\paperw12240\\paperh15840\\margl1440\\margr1440\\margt1440\\margb1440\n")


def rows(n, out):
    out.write(HEAD)
    for i in range(n):
        out.write(b"\\trowd\\trgaph108\\cellx3000\\cellx9360\\pard\\intbl row %d\\cell value %d\\cell\\row\n" % (i + 1, i + 1))
    out.write(b"\\pard after the table\\par}")


def cells(n, out):
    out.write(HEAD + b"\\trowd\\trgaph108\\cellx4000\\cellx9000\\pard\\intbl ")
    for i in range(n):
        out.write(b"c%d\\cell " % (i + 1))
    out.write(b"\\row\\pard after the row\\par}")


def tabs(n, out):
    out.write(HEAD + b"\\pard ")
    for i in range(n):
        out.write(b"t%d\\tab " % (i + 1))
    out.write(b"end\\par}")


def word(n, out):
    out.write(HEAD + b"\\pard ")
    chunk = b"abcdefghijklmnopqrstuvwxyz" * 4000
    left = n
    while left > 0:
        out.write(chunk[:min(left, len(chunk))])
        left -= len(chunk)
    out.write(b"\\par}")


SHAPES = {"rows": rows, "cells": cells, "tabs": tabs, "word": word}


def write(shape, n, path):
    with open(path, "wb") as out:
        SHAPES[shape](n, out)


def time_all(tool, folder, sizes):
    os.makedirs(folder, exist_ok=True)
    print("shape  size      seconds  exit")
    for shape in SHAPES:
        for n in sizes:
            rtf = os.path.join(folder, "%s-%d.rtf" % (shape, n))
            write(shape, n, rtf)
            start = time.monotonic()
            try:
                code = subprocess.run([tool, "convert", "-q", rtf, rtf[:-4] + ".pdf"], timeout=300).returncode
            except subprocess.TimeoutExpired:
                code = "timeout"
            print("%-6s %-9d %7.2f  %s" % (shape, n, time.monotonic() - start, code), flush=True)


if __name__ == "__main__":
    if len(sys.argv) >= 5 and sys.argv[1] == "--time":
        time_all(sys.argv[2], sys.argv[3], [int(a) for a in sys.argv[4:]])
    elif len(sys.argv) == 4 and sys.argv[1] in SHAPES:
        write(sys.argv[1], int(sys.argv[2]), sys.argv[3])
    else:
        sys.exit(__doc__)
