#!/usr/bin/env python3
"""Checks of the mouse acceptance run: what a picture of the game shows, and the exact bytes of the
files the game writes, composed from their layouts.

  accept_mouse_check.py look SHOT PICTURES CHECK...
      Reads SHOT (the game's PNG screenshot, or a PPM picture of its window) once and runs every
      CHECK on the logical 800 x 600 screen inside it (scale and centring as the game computes
      them). PICTURES is the folder the pack was unpacked into. Prints one line per failed check,
      with what was measured, and exits 1 when any failed. The checks:
        pic:FILE@X,Y>=P            FILE drawn unscaled at (X, Y): at least P thousandths of its
        pic:FILE@X,Y:X0,Y0,X1,Y1>=P    opaque pixels (inside the rectangle, end exclusive, when
                                   given) are within 24 per channel of the shot
        btn:FILE@X,Y=S             the button picture FILE (three frames stacked: up, over, down)
                                   placed at (X, Y) shows frame S (0, 1 or 2; several digits for
                                   any of them; -1 for none): its opaque pixels are closest to
                                   that frame, and close
        n:KIND:X0,Y0,X1,Y1>=N      at least (or, with <=, at most) N pixels of KIND in the
        n:KIND:X0,Y0,X1,Y1<=N      rectangle
        eq:X0,Y0,X1,Y1@DX,DY       the rectangle looks the same as the one DX, DY away from it
  accept_mouse_check.py route LEVEL
      The pill cells Chompa eats from the start of the level file LEVEL when it sets off to the
      right wishing to go up: right until the cell above is open, then up until a wall. Prints
      "X,Y" pairs.
  accept_mouse_check.py savegame OUT LEVEL LIVES OLDLIVES CLEVEL OLDLEVEL PVALUE EXTRA WRAP ENERGY SCORE RUN RANDOM CELL...
      Writes OUT, the saved game of a player with these fields (and no extra time) whose maze is
      the one of LEVEL with the pills of the cells "X,Y" eaten. RUN is the game's name and RANDOM
      the state of its rules' generator, numbers the game draws at random (see "run").
  accept_mouse_check.py run SAVED_GAME
      Prints the game's name that the saved game holds and the state of its rules' generator, two
      numbers other than 0.
  accept_mouse_check.py hiscore OUT NAME:SCORE:LEVEL:DATE... (five entries) [runs=R0,R1,R2,R3,R4]
      Writes OUT, a high-score file of these entries, with the games that made them when runs=
      gives them.
  accept_mouse_check.py dates FILE
      Prints the date text of every entry of the high-score file FILE, one a line.
"""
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
    # the prompt's message, 0 255 0 over everything; the play screen behind it is dimmed
    "prompt_green": lambda r, g, b: g >= 230 and r <= 40 and b <= 40,
    "pill": lambda r, g, b: r > 230 and 200 < g < 250 and 150 < b < 220,  # the cream pills of level 1
    # The Hall of Fame's own colours, which its randomly tinted flares (every channel at least
    # 55 of 255 at full light) cannot give: red text 255 0 0, green text 45 255 45, the name-entry
    # box 0 96 0.
    "fame_red": lambda r, g, b: r > 230 and g < 40 and b < 40,
    "fame_green": lambda r, g, b: g >= 249 and abs(r - 45) <= 6 and abs(b - 45) <= 6,
    "entry": lambda r, g, b: r <= 3 and 93 <= g <= 99 and b <= 3,
    # its empty places (120 120 135) and level and date lines (160 200 255), which the flares,
    # dimmed under the table's panel, never reach
    "fame_grey": lambda r, g, b: 110 <= r <= 130 and 110 <= g <= 130 and 125 <= b <= 145,
    "fame_blue": lambda r, g, b: 145 <= r <= 175 and 185 <= g <= 215 and b >= 240,
    "lit": lambda r, g, b: r + g + b > 60,
    "dark": lambda r, g, b: r + g + b < 30,
}

MAPX, MAPY = 23, 17
LEVEL_SIZE = 1591  # version 3
HI_MAGIC = 0x01201965


def fail(text):
    sys.stderr.write("accept_mouse_check: %s\n" % text)
    sys.exit(2)


# ---------------------------------------------------------------- pictures

class Picture:
    """An RGB(A) picture: width, height, channels, and rows of bytes decoded when first asked for
    (a check that looks only at the top of a screen does not pay for the rest)."""

    def __init__(self, width, height, channels, rows=None, raw=None, path=""):
        self.width, self.height, self.channels = width, height, channels
        self.rows = rows if rows is not None else []
        self.raw, self.path = raw, path

    def row(self, y):
        while len(self.rows) <= y:
            self.rows.append(self.unfilter(len(self.rows)))
        return self.rows[y]

    def unfilter(self, y):
        bpp, stride = self.channels, self.width * self.channels
        prev = self.rows[y - 1] if y else bytes(stride)
        i = y * (stride + 1)
        f = self.raw[i]
        line = bytearray(self.raw[i + 1:i + 1 + stride])
        if f == 1:
            for k in range(bpp, stride):
                line[k] = (line[k] + line[k - bpp]) & 255
        elif f == 2:
            line = bytearray((a + b) & 255 for a, b in zip(line, prev))
        elif f == 3:
            for k in range(stride):
                left = line[k - bpp] if k >= bpp else 0
                line[k] = (line[k] + ((left + prev[k]) >> 1)) & 255
        elif f == 4:
            for k in range(stride):
                a = line[k - bpp] if k >= bpp else 0
                b = prev[k]
                c = prev[k - bpp] if k >= bpp else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[k] = (line[k] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        elif f != 0:
            fail("%s: unknown row filter %d" % (self.path, f))
        return bytes(line)

    def rgb(self, x, y):
        i = x * self.channels
        row = self.row(y)
        return row[i], row[i + 1], row[i + 2]

    def alpha(self, x, y):
        return self.row(y)[x * self.channels + 3] if self.channels == 4 else 255


def read_png(path):
    # netpbm decodes in a blink what takes Python a second per screenshot
    if shutil.which("pngtopnm"):
        return read_png_netpbm(path)
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        fail("%s is not a PNG file" % path)
    pos, chunks = 8, []
    width = height = ctype = 0
    while pos < len(data):
        n, tag = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if tag == b"IHDR":
            width, height, depth, ctype, _, _, interlace = struct.unpack(">IIBBBBB", body[:13])
            if depth != 8 or ctype not in (2, 6) or interlace:
                fail("%s: only 8-bit RGB or RGBA pictures without interlacing are read" % path)
        elif tag == b"IDAT":
            chunks.append(body)
        pos += 12 + n
    return Picture(width, height, 4 if ctype == 6 else 3, raw=zlib.decompress(b"".join(chunks)), path=path)


class NetpbmPicture:
    """A PNG picture decoded by netpbm: RGB rows and, when it has one, an alpha channel."""

    def __init__(self, rgb, alpha):
        self.width, self.height, self.rows = rgb.width, rgb.height, rgb.rows
        self.alpha_rows = alpha.rows if alpha else None

    def rgb(self, x, y):
        row = self.rows[y]
        return row[3 * x], row[3 * x + 1], row[3 * x + 2]

    def alpha(self, x, y):
        return self.alpha_rows[y][x] if self.alpha_rows else 255


def netpbm(args):
    run = subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    if run.returncode != 0:
        fail("%s failed" % " ".join(args))
    return run.stdout


def read_png_netpbm(path):
    head = open(path, "rb").read(26)
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        fail("%s is not a PNG file" % path)
    has_alpha = head[25] in (4, 6)
    rgb = parse_pnm(netpbm(["pngtopnm", path]), path)
    alpha = parse_pnm(netpbm(["pngtopnm", "-alpha", path]), path) if has_alpha else None
    return NetpbmPicture(rgb, alpha)


def parse_pnm(data, path):
    """An 8-bit binary PPM (P6) or PGM (P5) picture."""
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        start = pos
        while not data[pos:pos + 1].isspace():
            pos += 1
        fields.append(data[start:pos])
    pos += 1
    if fields[0] not in (b"P6", b"P5") or fields[3] != b"255":
        fail("%s is not an 8-bit binary PPM or PGM picture" % path)
    channels = 3 if fields[0] == b"P6" else 1
    width, height = int(fields[1]), int(fields[2])
    stride = width * channels
    rows = [data[pos + y * stride:pos + (y + 1) * stride] for y in range(height)]
    return Picture(width, height, channels, rows)


def read_ppm(path):
    picture = parse_pnm(open(path, "rb").read(), path)
    if picture.channels != 3:
        fail("%s is not a PPM picture" % path)
    return picture


def read_picture(path):
    return read_ppm(path) if path.endswith(".ppm") else read_png(path)


class Screen:
    """The logical 800 x 600 screen inside a shot of any size, letterboxed as the game does it."""

    def __init__(self, shot):
        self.shot = shot
        self.scale = min(shot.width / 800.0, shot.height / 600.0)
        self.ox = (shot.width - 800 * self.scale) / 2
        self.oy = (shot.height - 600 * self.scale) / 2

    def rgb(self, lx, ly):
        x = min(self.shot.width - 1, int(self.ox + (lx + 0.5) * self.scale))
        y = min(self.shot.height - 1, int(self.oy + (ly + 0.5) * self.scale))
        return self.shot.rgb(x, y)


# ---------------------------------------------------------------- checks

def opaque_points(picture, top, height, px, py, rect, step=1):
    """(logical x, logical y, picture x, picture y) of the opaque pixels of rows top..top+height,
    every STEP-th pixel of every STEP-th row."""
    x0, y0, x1, y1 = rect if rect else (0, 0, 800, 600)
    for sy in range(0, height, step):
        ly = py + sy
        if not (y0 <= ly < y1 and 0 <= ly < 600):
            continue
        for sx in range(0, picture.width, step):
            lx = px + sx
            if x0 <= lx < x1 and 0 <= lx < 800 and picture.alpha(sx, top + sy) == 255:
                yield lx, ly, sx, top + sy


def check_picture(screen, picture, px, py, rect):
    same = total = 0
    # whole-screen pictures are sampled: every third pixel of every third row is plenty
    step = 3 if picture.width * picture.height > 40000 else 1
    for lx, ly, sx, sy in opaque_points(picture, 0, picture.height, px, py, rect, step):
        a, b = screen.rgb(lx, ly), picture.rgb(sx, sy)
        total += 1
        same += max(abs(a[0] - b[0]), abs(a[1] - b[1]), abs(a[2] - b[2])) <= 24
    return 1000 * same // total if total else 0


def button_frame(screen, picture, px, py):
    """The frame of a button picture that the screen shows at (px, py), and the mean differences."""
    h = picture.height // 3
    # every second pixel of every second row tells the three frames apart as well as all of them
    step = 2 if picture.width * h > 2000 else 1
    points = [p for p in opaque_points(picture, 0, h, px, py, None, step)
              if all(picture.alpha(p[2], p[3] + k * h) == 255 for k in (1, 2))]
    means = []
    for k in range(3):
        diff = 0
        for lx, ly, sx, sy in points:
            a, b = screen.rgb(lx, ly), picture.rgb(sx, sy + k * h)
            diff += abs(a[0] - b[0]) + abs(a[1] - b[1]) + abs(a[2] - b[2])
        means.append(diff / (3.0 * max(1, len(points))))
    best = min(range(3), key=lambda k: means[k])
    # a frame counts only when it is close and clearly closer than the other two
    others = sorted(means)[1]
    if means[best] > 12 or others - means[best] < 4:
        return -1, means
    return best, means


def parse_rect(text):
    return tuple(int(v) for v in text.split(","))


def cmd_look(args):
    shot, pictures = read_picture(args[0]), args[1]
    screen = Screen(shot)
    cache = {}

    def picture(name):
        if name not in cache:
            cache[name] = read_png("%s/%s" % (pictures, name))
        return cache[name]

    failed = 0
    for check in args[2:]:
        kind, _, rest = check.partition(":")
        if kind == "pic":
            term, _, limit = rest.partition(">=")
            name, _, where = term.partition("@")
            pos, _, rect = where.partition(":")
            px, py = parse_rect(pos)
            value = check_picture(screen, picture(name), px, py, parse_rect(rect) if rect else None)
            ok = value >= int(limit)
            measured = "%d thousandths match" % value
        elif kind == "btn":
            term, _, want = rest.partition("=")
            name, _, pos = term.partition("@")
            px, py = parse_rect(pos)
            value, means = button_frame(screen, picture(name), px, py)
            ok = str(value) in want.split(",") if want.startswith("-") else str(value) in want
            measured = "frame %d (mean differences %s)" % (value, ", ".join("%.1f" % m for m in means))
        elif kind == "n":
            name, _, term = rest.partition(":")
            at_most = "<=" in term
            rect, _, limit = term.partition("<=" if at_most else ">=")
            x0, y0, x1, y1 = parse_rect(rect)
            test = KINDS[name]
            value = sum(test(*screen.rgb(x, y)) for y in range(y0, y1) for x in range(x0, x1))
            ok = value <= int(limit) if at_most else value >= int(limit)
            measured = "%d pixels" % value
        elif kind == "eq":
            rect, _, shift = rest.partition("@")
            x0, y0, x1, y1 = parse_rect(rect)
            dx, dy = parse_rect(shift)
            value = sum(max(abs(a - b) for a, b in zip(screen.rgb(x, y), screen.rgb(x + dx, y + dy))) > 24
                        for y in range(y0, y1) for x in range(x0, x1))
            ok = value == 0
            measured = "%d pixels differ" % value
        else:
            fail("unknown check %s" % check)
        if not ok:
            print("%s: %s" % (check, measured))
            failed += 1
    return 1 if failed else 0


# ---------------------------------------------------------------- files

def read_level(path):
    data = open(path, "rb").read()
    if len(data) != LEVEL_SIZE or data[:5] != b"Kelpo" or data[5] != 3:
        fail("%s is not a version 3 level file" % path)
    cells = [[data[25 + 4 * (y * MAPX + x):25 + 4 * (y * MAPX + x) + 4] for x in range(MAPX)] for y in range(MAPY)]
    return data, cells


def is_open(cells, x, y):
    c = cells[y][x]
    return c[0] == 0 or c[1] != 0


def cmd_route(args):
    data, cells = read_level(args[0])
    x, y = data[8], data[9]
    eaten = []
    # right until a turn up fits (taken only at a cell's centre), then up until the next cell is a wall
    while not is_open(cells, x, y - 1):
        if x + 1 >= MAPX or not is_open(cells, x + 1, y):
            fail("Chompa meets a wall before it can turn up")
        x += 1
        if cells[y][x][1]:
            eaten.append((x, y))
    while y > 0 and is_open(cells, x, y - 1):
        y -= 1
        if cells[y][x][1]:
            eaten.append((x, y))
    print(" ".join("%d,%d" % c for c in eaten))
    return 0


def cmd_savegame(args):
    out, level = args[0], args[1]
    lives, oldlives, clevel, oldlevel, pvalue, extra, wrap, energy, score, run, random = (int(v) for v in args[2:13])
    eaten = {parse_rect(c) for c in args[13:]}
    data, cells = read_level(level)
    player = struct.pack("<iiiiIiBiIBQ", lives, oldlives, clevel, oldlevel, pvalue, extra, wrap, energy, score,
                         0, run)
    maze = bytearray(data)
    pills = struct.unpack("<H", data[1589:1591])[0]
    for (x, y) in eaten:
        if not cells[y][x][1]:
            fail("no pill to eat at %d,%d" % (x, y))
        at = 25 + 4 * (y * MAPX + x)
        maze[at:at + 3] = bytes(3)  # an eaten pill leaves bare floor
        pills -= 1
    maze[1589:1591] = struct.pack("<H", pills)
    body = (b"VSAV" + struct.pack("<H", 2) + b"PLYR" + struct.pack("<I", len(player)) + player +
            b"MAZE" + struct.pack("<I", len(maze)) + bytes(maze) + b"RAND" + struct.pack("<IQ", 8, random))
    open(out, "wb").write(body)
    return 0


def cmd_run(args):
    data = open(args[0], "rb").read()
    if data[:4] != b"VSAV" or data[6:10] != b"PLYR":
        fail("%s is not a saved game of the current format" % args[0])
    run = struct.unpack("<Q", data[14 + 34:14 + 42])[0]
    if run == 0:
        fail("%s names no game" % args[0])
    # the rules' generator, the last section: after the player's (56 bytes) and the maze's (1599)
    at = 6 + 50 + 8 + 1591
    if data[at:at + 8] != b"RAND" + struct.pack("<I", 8) or len(data) != at + 16:
        fail("%s does not end with the rules' generator" % args[0])
    random = struct.unpack("<Q", data[at + 8:at + 16])[0]
    if random == 0:
        fail("%s holds a generator standing at 0" % args[0])
    print(run, random)
    return 0


def cmd_hiscore(args):
    out = struct.pack("<I", HI_MAGIC)
    runs = None
    if args and args[-1].startswith("runs="):
        runs = [int(r) for r in args.pop()[5:].split(",")]
    if len(args) != 6:
        fail("a high-score table has five entries")
    for entry in args[1:]:
        name, score, level, date = entry.split(":", 3)
        n, d = name.encode(), date.encode()
        out += struct.pack("<I", len(n)) + n + struct.pack("<Ii", int(score), int(level))
        out += struct.pack("<I", len(d)) + d
    if runs:
        out += b"RUNS" + b"".join(struct.pack("<Q", r) for r in runs)
    open(args[0], "wb").write(out)
    return 0


def cmd_dates(args):
    data = open(args[0], "rb").read()
    pos = 4
    for _ in range(5):
        n = struct.unpack("<I", data[pos:pos + 4])[0]
        pos += 4 + n + 8
        t = struct.unpack("<I", data[pos:pos + 4])[0]
        print(data[pos + 4:pos + 4 + t].decode("latin-1"))
        pos += 4 + t
    return 0


COMMANDS = {"look": cmd_look, "route": cmd_route, "savegame": cmd_savegame, "run": cmd_run, "hiscore": cmd_hiscore,
            "dates": cmd_dates}

if __name__ == "__main__":
    if len(sys.argv) < 2 or sys.argv[1] not in COMMANDS:
        fail("usage: see the top of this file")
    sys.exit(COMMANDS[sys.argv[1]](sys.argv[2:]))
