#!/usr/bin/python3
"""Writes the hand-made seeds of the fuzz targets into fuzz/<target>/corpus/.

The targets read their settings with FuzzedDataProvider, which takes integers
from the end of the input and text from the front; each seed below is built
in that layout. Inputs the fuzzer found (crashes included) are added to the
corpus folders beside these files and kept.
"""
import pathlib

HERE = pathlib.Path(__file__).resolve().parent


def write(target, name, data):
    folder = HERE / target / "corpus"
    folder.mkdir(parents=True, exist_ok=True)
    (folder / name).write_bytes(data)


def level(objects, line_end="\r\n"):
    return "".join(f"{t}{line_end}{x}{line_end}{y}{line_end}" for t, x, y in objects).encode()


# level_file: the file, then (read from the end) the caller, two bytes of
# instances already in the table and the slots the state keeps free
def level_seed(name, body, caller, prefill=(0, 0), keep=30):
    write("level_file", name, body + bytes([keep, prefill[0], prefill[1], caller]))


SMALL = [(4, -1450, -540), (8, -1450, -505), (2, -1540, -490), (3, -1300, -400), (10, 1400, -500),
         (12, 0, 0), (32, 100, -200), (27, 300, -518), (6, 500, -518), (33, -1014, -495)]
level_seed("builtin_level", level(SMALL), 0)
level_seed("scene_bare_lf", level(SMALL, "\n"), 1)
level_seed("user_level", level(SMALL), 2)
level_seed("editor_two_players", level(SMALL + [(8, 0, 0)]), 3, keep=40)
level_seed("near_full_table", level(SMALL * 3), 2, prefill=(0x07, 0xD0))
level_seed("bad_ids_and_numbers", b"100\r\n1\r\n1\r\n-1\r\n2\r\n2\r\n99999999999\r\n-99999999999\r\n3\r\n"
           b"8\r\n+5x\r\n  -7\r\n", 0)
level_seed("cr_only", b"8\r-100\r20\r3\r3\r-50\r", 0)
level_seed("long_line", b"2\n" + b"9" * 1200 + b"\n5\n8\n1\n1\n", 2)
level_seed("no_line_end", b"8", 0)
# the shipped level files, as their own state reads them and as the editor's LOAD
for shipped in sorted((HERE.parent / "assets").glob("*.txt")):
    scene = shipped.stem in ("Main_Menu", "Credits")
    level_seed("shipped_" + shipped.stem, shipped.read_bytes(), 1 if scene else 0, keep=20 if scene else 40)
    level_seed("editor_" + shipped.stem, shipped.read_bytes(), 3)


# progress: the file, then (read from the end) the flags, battery and health
# points already in memory, and the won level (modulo 6) with where the file is
# (the byte divided by 6, modulo 3: 0 the file, 1 no file, 2 a folder)
def progress_seed(name, body, flags=0, battery=0, health=0, won=0, place=0):
    write("progress", name, body + bytes([won + 6 * place, health, battery, flags]))


progress_seed("default", b"000000\r\n0\r\n0", won=2)
progress_seed("all_done", b"111111\r\n3\r\n3", 0x15, 1, 2, won=5)
progress_seed("bare_lf", b"110100\n2\n1", won=4)
progress_seed("trailing_line_end", b"111111\r\n1\r\n\r\n2\r\n", won=1)
progress_seed("short_flags", b"1101\r\n1\r\n0", 0x3F, 3, 3, won=5)
progress_seed("bad_digits", b"1x0100\r\n7\r\nh", won=1)
progress_seed("cr_only", b"110000\r1\r1", won=3)
progress_seed("empty", b"", 0x2A, 2, 1)
progress_seed("no_file", b"000000\r\n0\r\n0", place=1)
progress_seed("folder_in_place", b"000000\r\n0\r\n0", won=3, place=2)

# name_entry: a list of steps read from the end; each is a step byte (its
# value modulo 10) and its own bytes
KEYS = ([chr(c) for c in range(ord("A"), ord("Z") + 1)] + [chr(c) for c in range(ord("0"), ord("9") + 1)] +
        ["LSHIFT", "RSHIFT", "MINUS", "SPACE", "BACK", "SHIFT", "RETURN", "ESCAPE", "CONTROL", "LBUTTON", "F1",
         "PERIOD", "SLASH", "BACKSLASH", "SEMICOLON", "DECIMAL", "DIVIDE"])


def steps(*items):
    taken = []  # in the order the target takes them from the end
    for item in items:
        if item == "frame":
            taken += [4]
        elif item == "focus":
            taken += [6]
        elif item == "enter":
            taken += [9]
        elif item.startswith("fill "):
            count = int(item.split()[1])
            taken += [8, count >> 8, count & 0xFF, 1]
        else:
            key, _, how = item.partition(" ")
            taken += [0, 1 if how == "down" else 0, KEYS.index(key)]
    return bytes(reversed(taken))


def press(key):
    return [f"{key} down", "frame", f"{key} up", "frame"]


def typing(text):
    items = ["frame"]
    for c in text:
        items += press(c.upper() if c.isalnum() else {" ": "SPACE", ".": "PERIOD", "/": "SLASH"}[c])
    return items


write("name_entry", "type_a_name", steps(*typing("ruins 2")))
write("name_entry", "past_the_limit", steps(*typing("abcdefghijklmnopqrstu")))
write("name_entry", "dot_and_slash", steps(*typing("a./b")))
write("name_entry", "shift_and_underscore",
      steps("frame", "LSHIFT down", "S down", "frame", "S up", "MINUS down", "frame", "MINUS up", "LSHIFT up", "frame"))
write("name_entry", "backspace_and_focus",
      steps(*typing("ab"), *press("BACK"), "focus", "frame", "focus", "frame", *press("C")))
write("name_entry", "full_table", steps("frame", "fill 2047", *typing("xy"), "focus", "frame", "focus", "frame",
                                        *press("Z"), "enter", "focus", *typing("q")))
