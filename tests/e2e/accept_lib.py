#!/usr/bin/env python3
"""Helpers of the keyboard acceptance run: the exact bytes of the files the game writes, composed
from their layouts.

  accept_lib.py settings KEY=VALUE ...
      The text of a settings file as the game writes it: the defaults of a first start with the
      given keys changed.
  accept_lib.py savegame OUT LEVEL_FILE LIVES OLDLIVES CLEVEL OLDLEVEL PVALUE EXTRA WRAP ENERGY SCORE RUN RANDOM
      Writes OUT, the saved game of a player with these fields (and no extra time) whose maze is the
      one of the level file LEVEL_FILE (version 3, 1591 bytes) with no pill eaten. RUN is the game's
      name and RANDOM the state of its rules' generator, numbers the game draws at random (see "run").
  accept_lib.py run SAVED_GAME
      Prints the game's name that the saved game holds and the state of its rules' generator, two
      numbers other than 0.
  accept_lib.py hiscore FILE NAME:SCORE:LEVEL:DATE ... (five entries) [runs=R0,R1,R2,R3,R4]
      Checks FILE byte by byte against a high-score table of these entries, with the games that
      made them when runs= gives them; a DATE of "?" stands for the date of the day the entry was
      made, whose text is read from the file, checked for its form ("MAR 07, 2018") and printed,
      one line per such entry.
"""
import re
import struct
import sys

SETTINGS_DEFAULTS = [
    ("vsync", 2), ("fullscreen", 1), ("shadows", 1), ("frequency", 0), ("sound_on", 1),
    ("music_on", 1), ("sound_volume", 7), ("music_volume", 5), ("opengl", 0), ("testbed", 0),
    ("difficulty", 1), ("user_levels", 1), ("suicide", 0),
]

HI_MAGIC = 0x01201965
LEVEL_V3_SIZE = 1591
MAPX, MAPY = 23, 17


def fail(text):
    sys.stderr.write("accept_lib: %s\n" % text)
    sys.exit(1)


def cmd_settings(args):
    values = dict(SETTINGS_DEFAULTS)
    for a in args:
        key, value = a.split("=", 1)
        if key not in values:
            fail("no settings key %s" % key)
        values[key] = int(value)
    text = "[settings]\n" + "".join("%s=%d\n" % (k, values[k]) for k, _ in SETTINGS_DEFAULTS)
    sys.stdout.write(text)


def saved_game(player, maze, random):
    """The bytes of a saved game: "VSAV", format version 2, then the player's, the maze's and the
    rules' generator's sections."""
    return (b"VSAV" + struct.pack("<H", 2) + b"PLYR" + struct.pack("<I", len(player)) + player +
            b"MAZE" + struct.pack("<I", len(maze)) + maze + b"RAND" + struct.pack("<IQ", 8, random))


def cmd_savegame(args):
    out, level_file = args[0], args[1]
    lives, oldlives, clevel, oldlevel, pvalue, extra, wrap, energy, score = map(int, args[2:11])
    run, random = int(args[11]), int(args[12])
    level = open(level_file, "rb").read()
    if len(level) != LEVEL_V3_SIZE or level[:5] != b"Kelpo" or level[5] != 3:
        fail("%s is not a level file of version 3" % level_file)
    player = struct.pack("<iiiiIiBiIBQ", lives, oldlives, clevel, oldlevel, pvalue, extra, wrap, energy, score,
                         0, run)
    assert len(player) == 42
    open(out, "wb").write(saved_game(player, level, random))


def cmd_run(args):
    data = open(args[0], "rb").read()
    if data[:4] != b"VSAV" or data[6:10] != b"PLYR":
        fail("%s is not a saved game of the current format" % args[0])
    run = struct.unpack("<Q", data[14 + 34:14 + 42])[0]
    if run == 0:
        fail("%s names no game" % args[0])
    # the rules' generator, the last section: after the player's (56 bytes) and the maze's (1599)
    at = 6 + 50 + 8 + LEVEL_V3_SIZE
    if data[at:at + 8] != b"RAND" + struct.pack("<I", 8) or len(data) != at + 16:
        fail("%s does not end with the rules' generator" % args[0])
    random = struct.unpack("<Q", data[at + 8:at + 16])[0]
    if random == 0:
        fail("%s holds a generator standing at 0" % args[0])
    print(run, random)


DATE_FORM = re.compile(rb"^(JAN|FEB|MAR|APR|MAY|JUN|JUL|AUG|SEP|OCT|NOV|DEC) (0[1-9]|[12][0-9]|3[01]), [0-9]{4}")


def cmd_hiscore(args):
    path, entries = args[0], args[1:]
    runs = None
    if entries and entries[-1].startswith("runs="):
        runs = [int(r) for r in entries.pop()[5:].split(",")]
    if len(entries) != 5:
        fail("a table has five entries")
    data = open(path, "rb").read()
    pos = 0

    def take(n, what):
        nonlocal pos
        if pos + n > len(data):
            fail("%s ends at byte %d inside %s" % (path, len(data), what))
        piece = data[pos:pos + n]
        pos += n
        return piece

    if take(4, "the magic number") != struct.pack("<I", HI_MAGIC):
        fail("%s does not begin with the magic number" % path)
    dates = []
    for place, entry in enumerate(entries):
        name, score, level, date = entry.split(":", 3)
        want_name = name.encode()
        head = "entry %d" % place
        n = struct.unpack("<I", take(4, head + " name length"))[0]
        if n != len(want_name):
            fail("%s, %s: name length %d, expected %d" % (path, head, n, len(want_name)))
        got = take(len(want_name), head + " name")
        if got != want_name:
            fail("%s, %s: name %r, expected %r" % (path, head, got, want_name))
        got_score, got_level = struct.unpack("<Ii", take(8, head + " score and level"))
        if (got_score, got_level) != (int(score), int(level)):
            fail("%s, %s: score %d level %d, expected %s %s" % (path, head, got_score, got_level, score, level))
        t = struct.unpack("<I", take(4, head + " date length"))[0]
        got = take(t, head + " date")
        if date == "?":
            if not DATE_FORM.fullmatch(got):
                fail("%s, %s: date %r is not of the form MAR 07, 2018" % (path, head, got))
            dates.append(got.decode())
        elif got != date.encode():
            fail("%s, %s: date %r, expected %r" % (path, head, got, date))
    if runs:
        want = b"RUNS" + b"".join(struct.pack("<Q", r) for r in runs)
        if data[pos:] != want:
            fail("%s: the games of the entries are %r, expected %r" % (path, data[pos:], want))
        pos = len(data)
    if pos != len(data):
        fail("%s has %d bytes after the fifth entry" % (path, len(data) - pos))
    for d in dates:
        print(d)


def main():
    commands = {"settings": cmd_settings, "savegame": cmd_savegame, "run": cmd_run, "hiscore": cmd_hiscore}
    if len(sys.argv) < 2 or sys.argv[1] not in commands:
        fail("usage: accept_lib.py " + "|".join(sorted(commands)) + " ...")
    commands[sys.argv[1]](sys.argv[2:])


main()
