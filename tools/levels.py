#!/usr/bin/python3
"""Writes the six built-in level files assets/Level1.txt .. Level6.txt and the credits' scene Credits.txt.

    /usr/bin/python3 tools/levels.py            # write them all
    /usr/bin/python3 tools/levels.py --check    # exit 1 if a file differs
    /usr/bin/python3 tools/levels.py --map      # a picture of each file in build/maps/

A level file is three lines per object (type id, x, y), each line ending in
CR LF, as the editor writes them.  The numbers below are world units, y up.

Measured with the shared player physics (walk 150 u/s, jump 200 u/s):
a standing jump rises about 55 and a running jump carries about 120 across,
so gaps stay at or under 80 and steps at or under 45.  A gravity flip holds
the hero for a second, then he falls toward the other side at about 370
u/s^2 and drifts about 60 sideways while a direction is held.
"""
import argparse
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

WALL, PLATFORM, LONG, SPIKE_UP, SPIKE_DOWN, HERO = 2, 3, 4, 6, 7, 8
PORTAL, ZOOM, SPIKES_UP, SPIKES_DOWN, BATTERY = 10, 12, 27, 28, 32
FALLING_BLOCK, PUSH_BLOCK = 33, 34

FLOOR_TOP = -530          # every level's bottom floor; the sixth level's safety floor matches it


def row(kind, x0, x1, y, width):
    """Platforms of one kind edge to edge from x0 to x1; the last one is moved
    back to end at x1, overlapping its neighbour."""
    objs = []
    x = x0 + width / 2
    while x - width / 2 < x1:
        objs.append((kind, int(min(x, x1 - width / 2)), y))
        x += width
    return objs


def longs(x0, x1, top):
    """A run of long platforms whose top is at `top` (the last may overhang x1)."""
    return row(LONG, x0, x1, top - 10, 150)


def wall_column(x, bottom, top):
    """Wall pieces stacked from bottom to top (multiples of 100)."""
    return [(WALL, x, min(y, top - 50)) for y in range(bottom + 50, top, 100)]


def enclosure(ceiling_bottom=530):
    """Floor, ceiling and both side walls: no flip or fall leaves the level."""
    objs = longs(-1550, 1550, FLOOR_TOP)
    objs += longs(-1550, 1550, ceiling_bottom + 20)
    objs += wall_column(-1540, FLOOR_TOP, ceiling_bottom)
    objs += wall_column(1540, FLOOR_TOP, ceiling_bottom)
    return objs


def on(top, size):
    """y of an object of the given height standing on a surface at `top`."""
    return int(top + size / 2)


def spikes_on(x, top):
    return (SPIKES_UP, x, int(top + 11.5))


def spikes_under(x, bottom):
    return (SPIKES_DOWN, x, int(bottom - 11.5) - 1)


def stairs(x0, top0, count, rise=44):
    """Long platforms edge to edge going right and up from x0, the first top
    at top0.  Treads of 150 leave room to jump well before the next riser: a
    hero pressed against a riser is grounded only every other frame."""
    return [(LONG, x0 + 75 + 150 * i, top0 + rise * i - 10) for i in range(count)]


def level1():
    """The threshold.  Hop a spike and a kerb, stand by the gate until it
    lifts, flip up through the hole in the shelf, drop beside it to sign 3, climb to
    the top storey and cross it by flipping over a pillar, drop to the last
    hall, wall-jump up the step and walk back left to the portal.

    The start room is shut above: its ceiling, the lintel, the gate's cap
    and the guard leave no way on but under the lifted gate, and the only
    way out of sign 2's room is the hole inside sign 3's zone."""
    shelf = -295                                           # start room's ceiling, sign 3's floor
    slab = 90                                              # the top storey's floor
    o = enclosure()
    o.append((HERO, -1450, on(FLOOR_TOP, 50)))            # sign 1's zone
    o.append((SPIKE_UP, -1370, on(FLOOR_TOP, 23)))
    o.append((PLATFORM, -1200, FLOOR_TOP + 25))            # a kerb to hop, top -495
    o += longs(-1550, -890, shelf)                         # the shelf, with a hole at -890..-810
    o += longs(-810, -480, shelf)                          # in signs 2 and 3's zones; it runs on through the wall,
                                                           # so its end cannot push the hero into the wall
    o.append((WALL, -1135, -370))                          # shuts the start room above the lintel
    o.append((PLATFORM, -1075, -415))                      # the lintel: too low to flip over the gate
    o.append((PLATFORM, -1031, -368))                      # the gate's cap: it lifts to bottom -478
    o.append((WALL, -993, -375))                           # the guard on the gate's far side
    o += wall_column(-550, FLOOR_TOP, slab - 20)           # sign 2's room and the hall end here
    o += wall_column(-1000, -175, slab - 20)               # stops the ceiling walk: drop to sign 3
    o += longs(-1000, 1400, slab)                          # the top storey; its end is the way down
    o += wall_column(-700, 230, 530)                       # hanging walls: no walking the ceiling
    o.append((SPIKE_UP, -400, on(slab, 23)))
    o += wall_column(-100, slab, slab + 300)               # the pillar, passed on the ceiling
    o += wall_column(450, 230, 530)
    o.append((SPIKE_UP, 750, on(slab, 23)))
    o.append((ZOOM, 1050, on(slab, 30)))
    # the last hall, walked back left under the top storey
    o.append((SPIKE_UP, 1150, on(FLOOR_TOP, 23)))
    # The step (top -450): too tall for one jump, too low to walk under;
    # jump, then jump again off its side.
    o += [(PLATFORM, 850, -480), (PLATFORM, 850, -460)]
    o += longs(300, 800, -450)                             # the plateau under the battery
    o += [spikes_under(x, slab - 20) for x in (700, 821, 942, 1063)]   # no walking the ceiling over the step
    o.append((LONG, 530, -115))                            # flip up under it to take the battery
    o.append((SPIKE_UP, 0, on(FLOOR_TOP, 23)))
    o.append((PORTAL, -450, on(FLOOR_TOP, 55)))
    return o


def level2():
    """Dark halls.  Three storeys walked right, left and right again, joined
    by a hole at the far end of each floor.  In every storey the floor and
    the ceiling take turns to carry spikes and walls, so the hero flips
    between them all the way; no one-way walk gets past the first hole."""
    low, mid = -230, 70                                    # tops of the two slabs between the storeys
    o = enclosure()
    o += longs(-1550, 1300, low) + row(PLATFORM, 1420, 1550, low - 10, 100)    # the first storey's hole: 1300..1420
    o += row(PLATFORM, -1550, -1420, mid - 10, 100) + longs(-1300, 1550, mid)  # the second's: -1420..-1300
    o.append((HERO, -1450, on(FLOOR_TOP, 50)))
    # the first storey, walked right
    o.append(spikes_on(-1000, FLOOR_TOP))
    o += wall_column(-650, -450, low - 20)                 # hanging: back down to pass under
    o.append(spikes_under(-350, low - 20))
    o += wall_column(-50, FLOOR_TOP, -330)                 # standing: over it on the ceiling
    o.append(spikes_under(300, low - 20))
    o.append(spikes_on(650, FLOOR_TOP))
    o += wall_column(1000, -450, low - 20)
    o.append((BATTERY, 1200, on(FLOOR_TOP, 40)))
    # the second storey, walked left
    o.append(spikes_under(1000, mid - 20))
    o += wall_column(700, low, -30)
    o.append(spikes_under(350, mid - 20))
    o.append(spikes_on(0, low))
    o += wall_column(-350, -150, mid - 20)
    o.append(spikes_on(-700, low))
    o.append((ZOOM, -1000, mid - 20 - 15))                 # under the ceiling, for the hero walking it
    # the third storey, walked right to the portal
    o.append(spikes_under(-1000, 530))
    o.append(spikes_on(-600, mid))
    o += wall_column(-200, mid, 370)
    o.append(spikes_under(200, 530))
    o.append(spikes_on(600, mid))
    o += wall_column(950, 230, 530)
    o.append((BATTERY, 700, on(mid, 40)))
    o.append((PORTAL, 1400, on(mid, 55)))
    return o


def level3():
    """The spiked gallery.  A low corridor whose floor and ceiling take turns
    to carry spike rows; flip between them in the clear stretches."""
    o = longs(-1550, 1550, FLOOR_TOP)
    o += longs(-1550, 1550, -310)                          # gallery ceiling, bottom -330
    o += wall_column(-1540, FLOOR_TOP, -330)
    o += wall_column(1540, FLOOR_TOP, -330)
    o.append((HERO, -1450, on(FLOOR_TOP, 50)))
    o += [spikes_on(x, FLOOR_TOP) for x in (-1110, -989, -868)]
    o += [spikes_under(x, -330) for x in (-510, -389, -268)]
    o += [spikes_on(x, FLOOR_TOP) for x in (91, 212, 333, 454)]
    o += [spikes_under(x, -330) for x in (811, 932, 1053)]
    o.append((BATTERY, -90, on(FLOOR_TOP, 40)))
    o.append((ZOOM, 1250, on(FLOOR_TOP, 30)))
    o.append((PORTAL, 1420, on(FLOOR_TOP, 55)))
    return o


def level4():
    """Moving stones.  The game's first bouncer crosses the left pit, the
    third the right pit, the fourth lifts to the high ledge; from the ledge
    below it the hero drops onto the second, which ferries him back left
    above the pits to the portal.  The falling block the
    game drops at (232, 0) lands in a cage and shifts on each flip."""
    o = enclosure()
    o += longs(-1550, -505, -390)                          # the walkway the hero starts on
    o.append((PLATFORM, -455, -400))                       # ... up to x -405
    o.append((HERO, -1400, on(-390, 50)))
    o += [spikes_on(x, FLOOR_TOP) for x in (-339, -218, -97, 24)]
    o += longs(165, 615, -390)                             # first island
    o.append((PLATFORM, 610, -400))                        # ... up to x 660
    o += [spikes_on(x, FLOOR_TOP) for x in (725, 846, 967)]
    o += longs(1035, 1335, -390)                           # second island
    o.append((PLATFORM, 1310, -400))                       # ... up to x 1360
    o += [(PLATFORM, 232, -100), (PLATFORM, 232, 70)]      # the falling block's cage
    o += longs(1000, 1300, 10)                             # the high ledge the lift reaches
    o.append((PLATFORM, 1310, 0))                          # ... up to x 1360
    o += longs(500, 1000, -100)                            # the ledge the second stone passes under
    o += longs(-255, 45, -190)                             # the portal's ledge
    o.append((BATTERY, 400, on(-390, 40)))
    o.append((PORTAL, -180, on(-190, 55)))
    return o


def level5():
    """The turning stone.  Past the push block and up the stair to the
    boarding ledge; the game's platform circles the chamber and carries the
    hero up its right side, where he walks off onto the high walkway whose
    far end holds the portal."""
    walkway = -60                                          # below the platform's top leg, so it can be walked onto
    o = enclosure()
    o.append((HERO, -1400, on(FLOOR_TOP, 50)))
    o.append((BATTERY, -1300, on(FLOOR_TOP, 40)))
    o.append((PUSH_BLOCK, -1150, on(FLOOR_TOP, 100)))      # one way: to the right
    o += stairs(-1000, -486, 4)
    o.append((LONG, -330, -320))                           # boarding ledge, top -310
    o += longs(370, 1500, walkway)                         # high walkway
    o.append((PLATFORM, 1480, walkway - 10))
    o += [spikes_on(x, FLOOR_TOP) for x in (480, 601, 1200, 1321)]   # below it, for a fall
    o += [(FALLING_BLOCK, 745, on(FLOOR_TOP, 100)), (FALLING_BLOCK, 1045, on(FLOOR_TOP, 100))]
    o.append((BATTERY, 1000, on(walkway, 40)))
    o.append((PORTAL, 1440, on(walkway, 55)))
    return o


def level6():
    """The rolling stone.  Start on the ledge above the parked boulder, drop
    into the pit that sets it rolling, run right under the swinging platform,
    climb the stair above the boulder's reach and run on to the portal past
    where it stops."""
    o = enclosure()
    o.append((PLATFORM, -1469, -218))                      # start ledge, top -208, where a catch puts the hero
    o.append((HERO, -1469, -183))
    o.append((PLATFORM, -900, -520))                       # a kerb to hop
    o.append((SPIKE_UP, -650, -518))
    o.append((BATTERY, -200, on(FLOOR_TOP, 40)))
    o += stairs(100, -486, 7)                              # up to top -222, above the boulder (top -231)
    o += longs(1150, 1450, -222)
    o.append((PLATFORM, 1480, -232))
    o.append((PORTAL, 1450, on(-222, 55)))                 # past where the boulder stops (right face 1311)
    return o


def credits():
    """The credits' walk.  The hero starts at the left end and walks right on
    his own at 100 u/s, never jumping; the game fades to black once he is past
    x 1490, so the floor runs on unbroken past that for the whole fade, with
    nothing on it.  Its top (-35) stays just above the band of credit pictures
    the game lays below it (y -236..-56), which the downward torch lights."""
    top = -35
    o = row(PLATFORM, -1550, 1700, top - 10, 100)
    o.append((HERO, -1450, on(top, 50)))
    return o


FILES = [("Level%d.txt" % n, make) for n, make in enumerate([level1, level2, level3, level4, level5, level6], 1)]
FILES.append(("Credits.txt", credits))


def encode(objs):
    return b"".join(b"%d\r\n%d\r\n%d\r\n" % (t, x, y) for t, x, y in objs)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=os.path.join(ROOT, "assets"))
    ap.add_argument("--check", action="store_true", help="compare instead of writing")
    ap.add_argument("--map", action="store_true", help="draw each file in --out as one picture instead of writing")
    ap.add_argument("--out-dir", default=os.path.join(ROOT, "build", "maps"), help="where --map puts its pictures")
    args = ap.parse_args()
    if args.map:
        import levelmap
        levelmap.draw_all(args.out, [name[:-4] for name, _ in FILES], args.out_dir)
        return 0
    stale = []
    for name, make in FILES:
        path = os.path.join(args.out, name)
        data = encode(make())
        if args.check:
            with open(path, "rb") as fh:
                if fh.read() != data:
                    stale.append(path)
        else:
            with open(path, "wb") as fh:
                fh.write(data)
    for path in stale:
        print("differs from tools/levels.py:", path)
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main())
