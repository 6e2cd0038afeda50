#!/usr/bin/python3
"""Makes every image and sound of Gloam-Wend from code.

    /usr/bin/python3 tools/gen_assets.py                 # everything into assets/
    /usr/bin/python3 tools/gen_assets.py --out DIR       # somewhere else
    /usr/bin/python3 tools/gen_assets.py --only images   # or: sounds
    /usr/bin/python3 tools/gen_assets.py --list          # names and sizes

Needs Debian's python3-pil, python3-numpy, fonts-dejavu-core and
vorbis-tools (oggenc).  The output is deterministic: running it again gives
the same PNG and WAV bytes, and OGG files from the same samples.  A contact
sheet of all images goes to tools/contact_sheet.png (or --sheet PATH).
"""
import argparse
import os
import sys
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import registry  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def make_all(entries, make_one, out, only=(), jobs=1):
    """Makes the entries of one kind (all, or those named in `only`) with
    `make_one`, on `jobs` worker processes."""
    only = {n.lower() for n in only}
    todo = [(s.name, out) for s in entries if not only or s.name.lower() in only]
    if jobs > 1 and len(todo) > 1:
        import multiprocessing
        with multiprocessing.get_context("fork").Pool(jobs) as pool:
            for line in pool.imap(make_one, todo):
                print(line, flush=True)
    else:
        for t in todo:
            print(make_one(t), flush=True)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=os.path.join(ROOT, "assets"))
    ap.add_argument("--only", choices=["images", "sounds"])
    ap.add_argument("--sheet", default=os.path.join(ROOT, "tools", "contact_sheet.png"),
                    help="contact sheet path ('' for none)")
    ap.add_argument("--list", action="store_true")
    ap.add_argument("--jobs", type=int, default=3, help="worker processes (default 3)")
    ap.add_argument("names", nargs="*", help="make only these files")
    args = ap.parse_args()

    if args.list:
        for entry in registry.IMAGES:
            print("image", entry.name, "%dx%d" % entry.px, "drawn %gx%g" % entry.drawn,
                  "opaque" if entry.opaque else "alpha")
        for entry in registry.SOUNDS:
            print("sound", entry.name, entry.kind, "%g-%g s" % entry.length)
        return 0

    os.makedirs(args.out, exist_ok=True)
    t0 = time.time()
    if args.only != "sounds":
        make_all(registry.IMAGES, registry.make_image, args.out, args.names, args.jobs)
        if args.sheet and not args.names:
            registry.contact_sheet(args.out, args.sheet)
    if args.only != "images":
        make_all(registry.SOUNDS, registry.make_sound, args.out, args.names, args.jobs)
    print("done in %.1f s" % (time.time() - t0))
    return 0


if __name__ == "__main__":
    sys.exit(main())
