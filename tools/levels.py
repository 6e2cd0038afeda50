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


def wall_block(x0, count, bottom, top):
    """`count` wall columns side by side from x0 rightwards: a gate thick
    enough that a push cannot carry the hero through it."""
    return [w for i in range(count) for w in wall_column(x0 + 20 * i, bottom, top)]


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
    """The threshold.  Hop two spikes, walk under the lifting gate block,
    flip up to the ceiling past it and back down onto sign 3's ledge, then
    climb the long stair to the fixed battery and drop to the portal."""
    o = enclosure()
    o.append((HERO, -1450, on(FLOOR_TOP, 50)))            # sign 1's zone
    o += [(SPIKE_UP, -1330, -518), (SPIKE_UP, -1150, -518)]
    o.append((LONG, -900, -305))                           # sign 3's ledge, top -295
    o += longs(-925, -625, -90)                            # the ceiling the first flip reaches
    o += stairs(-600, -485, 7)
    o.append((LONG, 525, -187))                            # the fixed battery at (530,-150) rests on it
    o.append((SPIKE_UP, 1000, -518))
    o.append((PORTAL, 1350, on(FLOOR_TOP, 55)))
    return o


def level2():
    """Dark halls.  Two storeys joined by a hole; a wall on each storey is
    passed on the ceiling, and the upper storey's pit is the hole itself."""
    o = longs(-1550, 1550, FLOOR_TOP)
    o += longs(-1550, 1550, 60)                            # upper ceiling, bottom 40
    o += wall_column(-1540, FLOOR_TOP, 70)
    o += wall_column(1540, FLOOR_TOP, 70)
    o += longs(-1550, 1100, -240)                          # the slab between the storeys
    o += longs(1400, 1550, -240)                           # ... with the hole 1100..1400
    o.append((HERO, -1400, on(FLOOR_TOP, 50)))
    o.append((BATTERY, -1000, on(FLOOR_TOP, 40)))
    o += wall_column(-300, FLOOR_TOP, -330)                # lower wall, passed on the slab's underside
    o.append(spikes_on(-170, FLOOR_TOP))
    o.append((SPIKE_DOWN, 600, -272))
    o += wall_column(300, -240, -40)                       # upper wall, passed on the upper ceiling
    o.append(spikes_on(170, -240))
    o.append((ZOOM, 700, on(-240, 30)))
    o.append((BATTERY, -300, on(-240, 40)))
    o.append((PORTAL, -1400, on(-240, 55)))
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
    """The turning stone.  The start room's only way out is the push block
    in its wall, which lets the hero through eastwards and never back.  The
    corridor beyond climbs to the boarding ledge in the stone's chamber;
    the game's stone circles the chamber, and riding it along the bottom and
    up its right side is the only way into the narrow passage high in the
    chamber's east wall.  The passage ends over the east hall; from there
    the hero flips up and works back west along the top storey, between
    its ceiling and its floor, to the portal above the corridor."""
    corridor_roof, chamber_roof, passage_floor, passage_roof = -180, 170, -20, 55
    o = enclosure()

    # The start room (x -1530..-1110) and its door.
    o.append((HERO, -1400, on(FLOOR_TOP, 50)))
    o += wall_column(-1100, FLOOR_TOP + 100, 530)
    o.append((PUSH_BLOCK, -1100, on(FLOOR_TOP, 100)))     # one way: to the right
    o += [(PLATFORM, -1450, -380), (PLATFORM, -1250, -230), (PLATFORM, -1450, -80)]
    o.append((BATTERY, -1450, on(-80, 40)))

    # The corridor up to the boarding ledge.
    o += longs(-1110, -410, corridor_roof)                 # its roof, the top storey's west floor
    o += stairs(-1080, -486, 4)
    o += longs(-480, -255, -310)                           # the boarding ledge, level with the stone's bottom leg

    # The chamber (x -410..390): the stone's rectangle, its west wall over
    # the corridor's mouth, its roof, and the east wall with the passage.
    o += wall_column(-400, corridor_roof - 20, chamber_roof)
    o += longs(-410, 390, chamber_roof)
    # The east wall stands up to the passage's floor and hangs from the
    # chamber's roof to just over the passage's mouth, so neither a hero
    # sliding up or down it nor one jumping down from the roof reaches the
    # mouth; only the stone's top does.  It stands 9 units clear of the
    # stone, so a stone shoving a hero out to its right side leaves him
    # outside the wall, never in it.
    east = 389
    o += [(WALL, east, y) for y in range(-480, -20, 100)] + [(WALL, east, passage_floor - 50)]
    o += [(WALL, east, passage_roof - 20 + 50), (WALL, east, chamber_roof - 50)]
    o += longs(372, 1100, passage_floor)
    o += longs(390, 1100, passage_roof)

    # The east hall under the passage, open to the ceiling east of 1100.
    o += [spikes_on(x, FLOOR_TOP) for x in (700, 821)]
    o.append((BATTERY, 1350, on(FLOOR_TOP, 40)))

    # The top storey, west: ceiling and floor take turns to be barred.
    o += [spikes_under(x, 530) for x in (800, 921)]
    o += wall_column(600, 150, 530)                        # hangs from the ceiling: passed on the floor
    o += wall_column(150, chamber_roof, 330)               # stands on the chamber's roof: passed on the ceiling
    o += [spikes_under(x, 530) for x in (-200, -79)]
    o.append((ZOOM, -150, on(chamber_roof, 30)))
    o += wall_column(-700, 50, 530)                        # passed on the corridor's roof
    o.append((SPIKE_UP, -850, corridor_roof + 12))
    o.append((PORTAL, -1000, on(corridor_roof, 55)))
    return o


def level6():
    """The rolling stone.  The start ledge sits in a closed shaft over the
    parked boulder; the only way on is down into the pit, which sets it
    rolling along the low tunnel.  The tunnel's gates stand alternately on
    its floor (passed hanging from its roof) and hang from its roof (passed
    on the floor), so every gate costs a flip while the boulder gains; over
    the spiked stretch the game's bouncing stone is the only safe ground.
    Past the boulder's stop the hero falls up the end shaft into the middle
    storey, runs back west through its gates, falls up through the hole at
    its far end and runs east along the top storey to the portal."""
    tunnel_roof, middle_roof = -220, 60                    # tops of the two rows between the storeys
    o = enclosure()
    o.append((PLATFORM, -1469, -218))                      # start ledge, top -208, where a catch puts the hero
    o.append((HERO, -1469, -183))
    # Seals the start shaft down to a low doorway into the tunnel: whoever
    # passes under it is inside the trigger pit (left of -1114, below -390).
    o += wall_column(-1100, -380, 530)
    o += longs(-1110, 1330, tunnel_roof)                   # the tunnel's roof, the middle storey's floor
    o += longs(-940, 1550, middle_roof)                    # the middle storey's roof, with the hole west of -940

    # The tunnel (floor -530, roof -240), east while the boulder rolls.
    o.append((SPIKE_UP, -850, -518))
    # Its gates are four walls thick: the rolling boulder shoves a hero it
    # touches out to its face, and would carry him through a thin wall.
    o += wall_block(-630, 4, FLOOR_TOP, -330)              # floor gate: passed hanging from the roof
    o.append((LONG, -480, -400))                           # the stone's boarding ledge, top -390
    o += [spikes_on(x, FLOOR_TOP) for x in (-340, -219, -98, 23, 100)]
    o += [spikes_under(x, tunnel_roof - 20) for x in (-340, -219, -98, 23, 100)]
    o += wall_block(420, 4, -440, tunnel_roof - 20)        # roof gate: passed on the floor
    o += wall_block(700, 4, FLOOR_TOP, -330)
    o += wall_block(980, 4, -440, tunnel_roof - 20)
    o += wall_block(1180, 4, FLOOR_TOP, -330)              # the last gate; the boulder stops at 1311

    # The middle storey (floor -220, roof 40), west.
    o += [spikes_under(x, middle_roof - 20) for x in (1000, 1121)]
    o.append((BATTERY, 1100, on(tunnel_roof, 40)))
    o += wall_column(750, tunnel_roof, -30)
    o += wall_column(400, -150, middle_roof - 20)
    o += [spikes_on(x, tunnel_roof) for x in (-150, -29, 92)]
    o += wall_column(-350, -150, middle_roof - 20)
    o += [spikes_on(x, tunnel_roof) for x in (-840, -719, -598)]

    # The top storey (floor 60, ceiling 530), east to the portal.
    o += [spikes_under(x, 530) for x in (-640, -519, -398)]
    o += wall_column(0, middle_roof, 360)
    o += [spikes_under(x, 530) for x in (300, 421, 542)]
    o.append((ZOOM, 400, on(middle_roof, 30)))
    o += wall_column(800, 200, 530)
    o += [spikes_on(x, middle_roof) for x in (1000, 1121, 1242)]
    o.append((PORTAL, 1450, on(middle_roof, 55)))          # past where the boulder stops (right face 1311)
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
