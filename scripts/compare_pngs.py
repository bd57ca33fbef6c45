#!/usr/bin/env python3
"""Compares two folders of PNG pictures pixel by pixel, by file name.

  python3 scripts/compare_pngs.py BEFORE AFTER [BEFORE_AGAIN [AFTER_AGAIN]] [--english]

Prints how many pictures were compared, each one that differs (with how many pixels and the box
they lie in, or a different size), and those found in one folder only; exits 1 when any differ or
are missing. BEFORE_AGAIN, a second set taken from the same build as BEFORE (and AFTER_AGAIN, one
from the build of AFTER), names the pictures that differ from one run to the next (a focus frame,
a clock, an address, a layout that settles late): those are set aside as unsteady, not counted. --english compares only the English looks (names without an "ar" part: "x-wide.png",
not "x-ar-wide.png"). Only the standard library: PNG's non-interlaced 8- and 16-bit forms, grey,
grey with alpha, palette, RGB and RGBA, as Qt writes them.
"""

import os
import re
import struct
import sys
import zlib


def read_png(path):
    """(width, height, rows of RGBA tuples as bytes) of a PNG file."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("%s: not a PNG" % path)
    pos, idat, palette, trns = 8, [], None, None
    width = height = depth = colour = interlace = None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour, _c, _f, interlace = struct.unpack(">IIBBBBB", body)
        elif kind == b"PLTE":
            palette = [body[i:i + 3] for i in range(0, len(body), 3)]
        elif kind == b"tRNS":
            trns = body
        elif kind == b"IDAT":
            idat.append(body)
        elif kind == b"IEND":
            break
    if interlace:
        raise ValueError("%s: interlaced PNGs are not read" % path)
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[colour]
    if depth not in (8, 16) and colour != 3:
        raise ValueError("%s: %d-bit samples are not read" % (path, depth))
    bits = channels * depth
    stride = (width * bits + 7) // 8
    step = max(1, bits // 8)
    raw = zlib.decompress(b"".join(idat))
    rows, prev = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        if kind == 1:
            for i in range(step, stride):
                line[i] = (line[i] + line[i - step]) & 0xFF
        elif kind == 2:
            for i in range(stride):
                line[i] = (line[i] + prev[i]) & 0xFF
        elif kind == 3:
            for i in range(stride):
                left = line[i - step] if i >= step else 0
                line[i] = (line[i] + ((left + prev[i]) >> 1)) & 0xFF
        elif kind == 4:
            for i in range(stride):
                a = line[i - step] if i >= step else 0
                b = prev[i]
                c = prev[i - step] if i >= step else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 0xFF
        rows.append(bytes(line))
        prev = line
    return width, height, normalised(rows, width, depth, colour, palette, trns)


def normalised(rows, width, depth, colour, palette, trns):
    """The rows as RGBA bytes, 8 bits a sample, so two encodings of one picture compare equal."""
    out = []
    for line in rows:
        if colour == 3:
            per = 8 // depth if depth < 8 else 1
            px = bytearray()
            for x in range(width):
                if depth == 8:
                    index = line[x]
                else:
                    byte = line[x // per]
                    shift = 8 - depth * (x % per + 1)
                    index = (byte >> shift) & ((1 << depth) - 1)
                alpha = trns[index] if trns and index < len(trns) else 255
                px += palette[index] + bytes([alpha])
            out.append(bytes(px))
            continue
        if depth == 16:
            line = line[0::2]  # the high byte of each sample
        if colour == 6:
            out.append(line)
        elif colour == 2:
            px = bytearray(width * 4)
            px[0::4], px[1::4], px[2::4] = line[0::3], line[1::3], line[2::3]
            px[3::4] = b"\xff" * width
            out.append(bytes(px))
        elif colour == 0:
            px = bytearray(width * 4)
            px[0::4] = px[1::4] = px[2::4] = line
            px[3::4] = b"\xff" * width
            out.append(bytes(px))
        elif colour == 4:
            px = bytearray(width * 4)
            px[0::4] = px[1::4] = px[2::4] = line[0::2]
            px[3::4] = line[1::2]
            out.append(bytes(px))
    return out


def difference(a, b):
    """None when the two pictures are the same; else a few words on how they differ."""
    wa, ha, ra = a
    wb, hb, rb = b
    if (wa, ha) != (wb, hb):
        return "size %dx%d against %dx%d" % (wa, ha, wb, hb)
    count, box = 0, None
    for y, (la, lb) in enumerate(zip(ra, rb)):
        if la == lb:
            continue
        for x in range(wa):
            if la[4 * x:4 * x + 4] != lb[4 * x:4 * x + 4]:
                count += 1
                box = (x, y, x, y) if box is None else (min(box[0], x), min(box[1], y), max(box[2], x), max(box[3], y))
    if not count:
        return None
    return "%d pixel(s) differ, within x %d-%d, y %d-%d" % (count, box[0], box[2], box[1], box[3])


def same_pictures(a, b):
    return same_file(a, b) or difference(read_png(a), read_png(b)) is None


def same_file(a, b):
    if os.path.getsize(a) != os.path.getsize(b):
        return False
    with open(a, "rb") as fa, open(b, "rb") as fb:
        return fa.read() == fb.read()


def pictures(folder, english):
    names = {n for n in os.listdir(folder) if n.lower().endswith(".png")}
    if english:
        names = {n for n in names if not re.search(r"(^|[-_])ar([-_.]|$)", n)}
    return names


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    english = "--english" in sys.argv[1:]
    if len(args) not in (2, 3, 4):
        sys.exit(__doc__)
    before, after = args[:2]
    a, b = pictures(before, english), pictures(after, english)
    unsteady = set()
    for first, again in zip((before, after), args[2:]):
        names = pictures(first, english) & pictures(again, english)
        unsteady |= {n for n in names if not same_pictures(os.path.join(first, n), os.path.join(again, n))}
    differ = []
    for name in sorted((a & b) - unsteady):
        pa, pb = os.path.join(before, name), os.path.join(after, name)
        if same_file(pa, pb):
            continue  # the same bytes: no need to decode (Qt writes one picture one way)
        why = difference(read_png(pa), read_png(pb))
        if why:
            differ.append(name)
            print("differs: %s: %s" % (name, why))
    if unsteady:
        print("unsteady (differ between two sets of one build, not compared): %s" % " ".join(sorted(unsteady)))
    for name in sorted(a - b):
        print("only in %s: %s" % (before, name))
    for name in sorted(b - a):
        print("only in %s: %s" % (after, name))
    print("Compared %d picture(s): %d differ, %d in one folder only%s." % (
        len((a & b) - unsteady), len(differ), len(a ^ b), ", %d unsteady set aside" % len(unsteady) if unsteady else ""))
    sys.exit(1 if differ or (a ^ b) else 0)


if __name__ == "__main__":
    main()
