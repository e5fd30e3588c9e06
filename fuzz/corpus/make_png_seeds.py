#!/usr/bin/env python3
"""Writes the PNG seeds of the decoder's fuzz target: one small file per pixel layout the decoder
converts, and a few near-valid ones. Reuses the render tests' PNG writer; run from anywhere."""
import os
import shutil
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
FIXTURES = os.path.join(HERE, "..", "..", "tests", "fixtures", "png")
sys.dont_write_bytecode = True
sys.path.insert(0, FIXTURES)
from make_fixtures import chunk, png, rows  # noqa: E402


def write(name, data):
    with open(os.path.join(HERE, "png", name), "wb") as f:
        f.write(data)


def main():
    rgba = png(3, 2, 8, 6, rows([bytes((255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0))] * 2))
    write("rgba8.png", rgba)
    write("rgb16.png", png(2, 2, 16, 2, rows([bytes(range(12))] * 2)))
    # Grey with a transparent grey level, and RGB with a transparent colour.
    write("gray2_trns.png", png(4, 1, 2, 0, rows([bytes((0b00011011,))]), extra=chunk(b"tRNS", bytes((0, 1)))))
    write("rgb_trns.png", png(2, 1, 8, 2, rows([bytes((1, 2, 3, 4, 5, 6))]), extra=chunk(b"tRNS", bytes((0, 1, 0, 2, 0, 3)))))
    write("interlaced_gray_alpha.png", png(9, 9, 8, 4, rows([bytes(18)] * 9), interlace=1))
    # Every filter type once, on a 4-row RGBA picture.
    raw = b"".join(bytes((f,)) + bytes(range(f, f + 8)) for f in range(5))
    write("filters.png", png(2, 5, 8, 6, raw))
    # Near-valid: pixel data split over two IDAT chunks, a palette index past the palette, a
    # missing IEND, and too few rows.
    data = zlib.compress(rows([bytes(12)] * 2), 9)
    ihdr = rgba[8:8 + 25]
    write("two_idat.png", b"\x89PNG\r\n\x1a\n" + ihdr + chunk(b"IDAT", data[:5]) + chunk(b"IDAT", data[5:]) + chunk(b"IEND", b""))
    write("palette_overrun.png", png(2, 1, 8, 3, rows([bytes((0, 9))]), extra=chunk(b"PLTE", bytes(3))))
    write("no_iend.png", rgba[: -12])
    write("short_rows.png", png(3, 4, 8, 6, rows([bytes(12)])))
    # And a few of the render tests' fixtures as they are.
    for name in ("quad32_interlaced.png", "palette_trns.png", "gray_alpha16.png", "truncated.png", "huge_chunk.png"):
        shutil.copy(os.path.join(FIXTURES, name), os.path.join(HERE, "png", name))


if __name__ == "__main__":
    main()
