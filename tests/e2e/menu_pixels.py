#!/usr/bin/env python3
# Counts pixels of a colour kind in rectangles of the logical 800 x 600 screen of a game screenshot,
# whatever the display's size and letterbox.  Usage: menu_pixels.py SHOT KIND X0,Y0,X1,Y1 ...
# Prints one count per rectangle (end exclusive), on one line.
import shutil
import struct
import subprocess
import sys
import zlib

KINDS = {
    "yellow": lambda r, g, b: r > 190 and g > 160 and b < 110,
    "white": lambda r, g, b: r > 200 and g > 200 and b > 200,
    "blue": lambda r, g, b: b > 150 and r < 100,
    "red": lambda r, g, b: r > 150 and g < 100 and b < 100,
    "green": lambda r, g, b: g > 150 and r < 100 and b < 100,
    "lit": lambda r, g, b: r + g + b > 60,
    "cyan": lambda r, g, b: 100 < r < 170 and g > 220 and b > 220,
}


def read_png_netpbm(path):
    # netpbm decodes in a blink what takes Python a second or more per screenshot
    data = subprocess.run(["pngtopnm", path], check=True, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL).stdout
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        start = pos
        while not data[pos:pos + 1].isspace():
            pos += 1
        fields.append(data[start:pos])
    pos += 1
    assert fields[0] == b"P6" and fields[3] == b"255", "an 8-bit PPM from pngtopnm"
    width, height = int(fields[1]), int(fields[2])
    stride = width * 3
    return width, height, 3, [data[pos + y * stride:pos + (y + 1) * stride] for y in range(height)]


def read_png(path):
    if shutil.which("pngtopnm"):
        return read_png_netpbm(path)
    data = open(path, "rb").read()
    pos, chunks = 8, []
    width = height = ctype = 0
    while pos < len(data):
        n, tag = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if tag == b"IHDR":
            width, height, depth, ctype = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and ctype in (2, 6), "8-bit RGB or RGBA screenshots only"
        elif tag == b"IDAT":
            chunks.append(body)
        pos += 12 + n
    bpp = 4 if ctype == 6 else 3
    raw = zlib.decompress(b"".join(chunks))
    stride = width * bpp
    rows, prev, i = [], bytearray(stride), 0
    for _ in range(height):
        f, line = raw[i], bytearray(raw[i + 1:i + 1 + stride])
        i += 1 + stride
        for k in range(stride):
            a = line[k - bpp] if k >= bpp else 0
            b = prev[k]
            c = prev[k - bpp] if k >= bpp else 0
            if f == 1:
                line[k] = (line[k] + a) & 255
            elif f == 2:
                line[k] = (line[k] + b) & 255
            elif f == 3:
                line[k] = (line[k] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[k] = (line[k] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return width, height, bpp, rows


def main():
    path, kind = sys.argv[1], sys.argv[2]
    width, height, bpp, rows = read_png(path)
    scale = min(width / 800.0, height / 600.0)
    ox, oy = (width - 800 * scale) / 2, (height - 600 * scale) / 2
    test = KINDS[kind]
    counts = []
    for rect in sys.argv[3:]:
        x0, y0, x1, y1 = map(int, rect.split(","))
        count = 0
        for y in range(int(oy + y0 * scale), int(oy + y1 * scale)):
            row = rows[y]
            for x in range(int(ox + x0 * scale), int(ox + x1 * scale)):
                r, g, b = row[x * bpp:x * bpp + 3]
                count += test(r, g, b)
        counts.append(str(count))
    print(" ".join(counts))


main()
