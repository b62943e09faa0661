#!/usr/bin/env python3
"""Writes the image target's seeds: small PNGs of every colour type, bit depth, filter,
interlace and ancillary chunk the decoder meets, JPEGs of every coding cjpeg makes
(libjpeg-turbo-progs), and a copy of each scrambled with the fuzz key ("keyed_" names),
as a data file holds its pictures: the target's keyed half then sees pictures, not noise.

    fuzzers/make_image_seeds.py fuzzers/corpus/image
"""
import os
import struct
import subprocess
import sys
import tempfile
import zlib

KEY = b"0123456789abcdef"  # the key fuzzers/image.cpp decodes its keyed half with


def scrambled(data):
    head, tail = data[:10], bytearray(data[10:])
    for i in range(len(tail)):
        tail[i] ^= KEY[i % len(KEY)]
    return head + bytes(tail)


def chunk(kind, body, crc=None):
    crc = zlib.crc32(kind + body) if crc is None else crc
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", crc & 0xFFFFFFFF)


def png(width, height, depth, colour, rows, extra=(), interlace=0, idat_parts=1, bad_crc=False):
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[colour]
    ihdr = struct.pack(">IIBBBBB", width, height, depth, colour, 0, 0, interlace)
    raw = zlib.compress(rows, 9)
    step = max(1, len(raw) // idat_parts + 1)
    idats = [raw[i:i + step] for i in range(0, len(raw), step)]
    out = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr)
    for kind, body in extra:
        out += chunk(kind, body)
    for n, part in enumerate(idats):
        out += chunk(b"IDAT", part, crc=0 if bad_crc and n == 0 else None)
    return out + chunk(b"IEND", b""), channels


def scanlines(width, height, bits_per_pixel, filters=(0,)):
    row_bytes = (width * bits_per_pixel + 7) // 8
    data = b""
    for y in range(height):
        data += bytes([filters[y % len(filters)]]) + bytes((x * 37 + y * 11) & 0xFF for x in range(row_bytes))
    return data


def pngs():
    seeds = {}
    for colour, depths in {0: (1, 2, 4, 8, 16), 2: (8, 16), 3: (1, 2, 4, 8), 4: (8, 16), 6: (8, 16)}.items():
        for depth in depths:
            channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[colour]
            extra = []
            if colour == 3:
                extra.append((b"PLTE", bytes((i * 7) & 0xFF for i in range(3 * 2 ** depth))))
                extra.append((b"tRNS", bytes([0, 128, 255])))
            if colour == 0:
                extra.append((b"tRNS", struct.pack(">H", 1)))
            if colour == 2:
                extra.append((b"tRNS", struct.pack(">HHH", 1, 2, 3)))
            rows = scanlines(4, 3, depth * channels, filters=(0, 1, 2, 3, 4))
            seeds["c%d_d%d.png" % (colour, depth)], _ = png(4, 3, depth, colour, rows, extra)
    adam7 = b""
    for x0, dx, y0, dy in ((0, 8, 0, 8), (4, 8, 0, 8), (0, 4, 4, 8), (2, 4, 0, 4), (0, 2, 2, 4), (1, 2, 0, 2),
                           (0, 1, 1, 2)):
        cols, rows = max(0, (5 - x0 + dx - 1) // dx), max(0, (5 - y0 + dy - 1) // dy)
        if cols and rows:
            adam7 += scanlines(cols, rows, 24, filters=(0, 1, 2, 3, 4))
    seeds["adam7.png"], _ = png(5, 5, 8, 2, adam7, interlace=1)
    ancillary = [(b"gAMA", struct.pack(">I", 45455)), (b"cHRM", struct.pack(">8I", *range(8))),
                 (b"sRGB", b"\x00"), (b"pHYs", struct.pack(">IIB", 2835, 2835, 1)),
                 (b"bKGD", struct.pack(">HHH", 1, 2, 3)), (b"sBIT", b"\x08\x08\x08"),
                 (b"tEXt", b"Title\x00quiz"), (b"zTXt", b"Note\x00\x00" + zlib.compress(b"text")),
                 (b"iTXt", b"Tag\x00\x00\x00vi\x00\x00xin"), (b"tIME", struct.pack(">HBBBBB", 2027, 1, 4, 5, 6, 7)),
                 (b"iCCP", b"icc\x00\x00" + zlib.compress(b"\x00" * 32))]
    seeds["ancillary.png"], _ = png(2, 2, 8, 2, scanlines(2, 2, 24), ancillary)
    seeds["split_idat.png"], _ = png(8, 8, 8, 6, scanlines(8, 8, 32, filters=(4, 3)), idat_parts=4)
    seeds["bad_crc.png"], _ = png(2, 2, 8, 6, scanlines(2, 2, 32), bad_crc=True)
    seeds["short_rows.png"], _ = png(6, 6, 8, 2, scanlines(6, 3, 24))
    return seeds


def jpegs():
    seeds = {}
    width, height = 12, 10
    pixels = bytes(channel for y in range(height) for x in range(width)
                   for channel in ((x * 20 + y * 7) & 0xFF, (y * 25) & 0xFF, (x * y * 3) & 0xFF))
    ppm = b"P6\n%d %d\n255\n" % (width, height) + pixels
    variants = {
        "gray.jpg": ["-grayscale"],
        "restart.jpg": ["-restart", "1B"],
        "arithmetic.jpg": ["-arithmetic"],
        "optimized.jpg": ["-optimize"],
        "sample_1x1.jpg": ["-sample", "1x1"],
        "sample_2x1.jpg": ["-sample", "2x1"],
        "progressive_gray.jpg": ["-progressive", "-grayscale"],
        "quality_100.jpg": ["-quality", "100"],
        "smooth.jpg": ["-smooth", "50", "-quality", "20"],
    }
    with tempfile.TemporaryDirectory() as tmp:
        source = os.path.join(tmp, "in.ppm")
        with open(source, "wb") as f:
            f.write(ppm)
        for name, options in variants.items():
            out = subprocess.run(["cjpeg", *options, source], check=True, capture_output=True).stdout
            seeds[name] = out
    return seeds


def main():
    target = sys.argv[1] if len(sys.argv) > 1 else "fuzzers/corpus/image"
    seeds = pngs()
    seeds.update(jpegs())
    for name in sorted(os.listdir(target)):
        if not name.startswith("keyed_"):
            with open(os.path.join(target, name), "rb") as f:
                seeds.setdefault(name, f.read())
    for name, data in sorted(seeds.items()):
        with open(os.path.join(target, name), "wb") as f:
            f.write(data)
        with open(os.path.join(target, "keyed_" + name), "wb") as f:
            f.write(scrambled(data))
    print("%d seeds and their scrambled copies in %s" % (len(seeds), target))


if __name__ == "__main__":
    main()
