#!/usr/bin/env python3
"""Helpers of the keyboard acceptance run: the exact bytes of the files the game writes, composed
from their layouts.

  accept_lib.py settings KEY=VALUE ...
      The text of a settings file as the game writes it: the defaults of a first start with the
      given keys changed.
  accept_lib.py savegame OUT LEVEL_FILE LIVES OLDLIVES CLEVEL OLDLEVEL PVALUE EXTRA WRAP ENERGY
      Writes OUT, the saved game (1204 bytes) of a player with these fields whose maze is the one of
      the level file LEVEL_FILE (version 3, 1591 bytes) with no pill eaten.
  accept_lib.py hiscore FILE NAME:SCORE:LEVEL:DATE ... (five entries)
      Checks FILE byte by byte against a high-score table of these entries; a DATE of "?" stands
      for the date of the day the entry was made, whose text is read from the file, checked for its
      form ("MAR 07, 2018") and printed, one line per such entry.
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
SAVE_SIZE = 1204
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


def cmd_savegame(args):
    out, level_file = args[0], args[1]
    lives, oldlives, clevel, oldlevel, pvalue, extra, wrap, energy = map(int, args[2:10])
    level = open(level_file, "rb").read()
    if len(level) != LEVEL_V3_SIZE or level[:5] != b"Kelpo" or level[5] != 3:
        fail("%s is not a level file of version 3" % level_file)
    cells = level[25:25 + MAPX * MAPY * 4]
    pills = struct.unpack("<H", level[1589:1591])[0]
    data = struct.pack("<iiiiIi", lives, oldlives, clevel, oldlevel, pvalue, extra)
    data += bytes((wrap,)) + struct.pack("<i", energy)
    for i in range(MAPX * MAPY):
        tile, is_pill, is_power = cells[4 * i:4 * i + 3]
        data += bytes((tile, 1 if is_pill else 0, 1 if is_power else 0))
    data += struct.pack("<H", pills)
    assert len(data) == SAVE_SIZE
    open(out, "wb").write(data)


DATE_FORM = re.compile(rb"^(JAN|FEB|MAR|APR|MAY|JUN|JUL|AUG|SEP|OCT|NOV|DEC) (0[1-9]|[12][0-9]|3[01]), [0-9]{4}")


def cmd_hiscore(args):
    path, entries = args[0], args[1:]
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
    if pos != len(data):
        fail("%s has %d bytes after the fifth entry" % (path, len(data) - pos))
    for d in dates:
        print(d)


def main():
    commands = {"settings": cmd_settings, "savegame": cmd_savegame, "hiscore": cmd_hiscore}
    if len(sys.argv) < 2 or sys.argv[1] not in commands:
        fail("usage: accept_lib.py " + "|".join(sorted(commands)) + " ...")
    commands[sys.argv[1]](sys.argv[2:])


main()
