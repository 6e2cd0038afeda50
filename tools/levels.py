#!/usr/bin/python3
"""Writes the six built-in level files assets/Level1.txt .. Level6.txt, the credits' scene
Credits.txt and the main menu's Main_Menu.txt.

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


def wall_span(x, bottom, top):
    """Wall pieces covering bottom..top exactly: where wall_column stops short,
    one more piece ends at top, overlapping the one below it."""
    pieces = wall_column(x, bottom, top)
    last = (WALL, x, top - 50)
    return pieces if pieces[-1] == last else pieces + [last]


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


def spike_run(x0, count, surface, up):
    """`count` spike rows edge to edge from x0 rightward, on a floor whose
    top is `surface` (up) or under a ceiling whose bottom is `surface`."""
    place = spikes_on if up else spikes_under
    return [place(int(x0 + 60.5 + 121 * i), surface) for i in range(count)]


def level3():
    """The climb.  A low tunnel walked left from the start, a tower climbed
    by flipping, a low gallery walked right along the top, and the hall
    under it worked back west and east again to the portal.
    In the tunnel floor and roof take turns to carry a spike row and a wall,
    so each gate costs a flip.  The tower's ledges hang alternately from its
    two walls; an upside-down hero rises past a ledge's free end to the one
    above and turns back, and in each overlap he must drop onto the ledge
    below to pass a hanging wall and spikes, then flip up again before the
    spikes on that ledge's top, to be upside down at the next free end.
    Every storey turns him round, so no one-way walk climbs.  The top
    gallery is too low for walls: pairs of spike rows take turns on its
    ceiling and floor, with just room between them for a flip.  Its floor
    ends short of the east wall: the hero drops into the hall under it and
    works back west through floating ledges in three rows, never two
    neighbouring rows open at one x, so no fall is longer than the tower's.
    A wall shuts each band, so he changes band through the gaps: up by a flip, along the ceiling or
    under a ledge past spikes, down again, and at the west end down to the
    floor and back east under a ledge over a standing wall to the portal."""
    lo, roof = FLOOR_TOP, -340                             # the tunnel's floor and roof tops
    ceiling = 530                                          # the shell's ceiling: the top gallery's low roof
    band_left, band_right = -1300, -700                    # where each pair of ledges overlaps
    ledge_tops = [roof, -150, 40, 230, 420]                # R1, L2, R3, L4, R5 (R5 is the top gallery's floor)

    o = longs(-1550, 1550, lo)
    o += longs(-1550, 1550, ceiling + 20)
    for x in (-1540, 1540):
        o += wall_span(x, lo, ceiling)
    o += longs(band_left, 1550, roof)                      # the tunnel's roof, R1 in the tower
    o += longs(band_left, 1300, ledge_tops[4])             # R5: the top gallery's floor, open at its east end
    o += longs(-1550, band_right, ledge_tops[1])           # L2
    o += longs(band_left, -390, ledge_tops[2])             # R3, into the tower's wall
    o += longs(-1550, band_right, ledge_tops[3])           # L4
    o += wall_span(-400, roof, ledge_tops[4] - 20)         # the tower's east wall

    def gate(x, on_floor, bottom, top, step):
        """A spike row at x and a wall just past it (step: +-1, the way the
        hero goes) on the tunnel's floor (top `bottom`) or roof (bottom `top`)."""
        if on_floor:
            return [spikes_on(x, bottom)] + wall_column(x + 110 * step, bottom, bottom + 100)
        return [spikes_under(x, top)] + wall_column(x + 110 * step, top - 100, top)

    # the tunnel, walked left from the start: a floor gate first
    o.append((HERO, 1450, on(lo, 50)))
    for i, x in enumerate(range(1200, -1200, -340)):
        o += gate(x, i % 2 == 0, lo, roof - 20, -1)
    o.append((ZOOM, 0, on(lo, 30)))

    # the tower: four overlaps, walked right, left, right, left
    for n in range(4):
        lower_top, upper_bottom = ledge_tops[n], ledge_tops[n + 1] - 20
        step = 1 if n % 2 == 0 else -1
        entry = band_left if step > 0 else band_right
        at = lambda u: int(entry + step * u)
        o += wall_column(at(120), upper_bottom - 100, upper_bottom)       # hanging from the upper ledge,
                                                                          # clear of its spikes: no trap against it
        o += [spikes_under(at(u), upper_bottom) for u in (231, 352)]      # ... then its spikes
        o.append(spikes_on(at(556), lower_top))                           # the lower ledge's spikes
    o.append((BATTERY, -1450, on(ledge_tops[1], 40)))
    o.append((BATTERY, -600, ledge_tops[4] - 20 - 20))     # under R5, for the hero rising to it

    # the top gallery, walked right from the tower: a ceiling pair first
    top = ledge_tops[4]
    for i, x in enumerate(range(-1050, 1300, 302)):
        o += spike_run(x - 121, 2, ceiling if i % 2 == 0 else top, i % 2 == 1)
    o.append((BATTERY, 310, on(top, 40)))

    # the hall under the gallery, worked back west: rows of ledges at the
    # tower's heights; no two neighbouring rows are open at the same x
    rows = {ledge_tops[3]: [(-390, 0), (150, 600), (750, 1000), (1150, 1540)],
            ledge_tops[2]: [(-100, 1540)],
            ledge_tops[1]: [(-390, -50)]}
    for y, spans in rows.items():
        for x0, x1 in spans:
            o += longs(x0, x1, y)
    o += wall_span(490, ledge_tops[2], ledge_tops[3] - 20)   # shuts the middle band: up through the gap east of it
    o.append(spikes_on(566, ledge_tops[2]))                  # ... and no waiting at the wall
    o.append(spikes_under(820, ledge_tops[3] - 20))          # a flip short of the gap hits these
    o.append((BATTERY, 850, on(ledge_tops[2], 40)))
    o += wall_column(480, top - 120, top - 20)               # hangs from the ceiling: passed on the ledge below
    o.append(spikes_on(260, ledge_tops[3]))                  # ... then back to the ceiling over these
    o += wall_column(200, roof, roof + 200)                  # stands on the hall's floor: passed under the ledge
    o.append(spikes_under(380, ledge_tops[2] - 20))          # ... then down before these
    o.append((PORTAL, 560, on(roof, 55)))
    return o


def level4():
    """Moving stones.  The game's first stone carries the hero over the
    spiked pit; where it turns, under the second, he flips and hangs from
    the second's underside, which carries him on; where that one turns he
    flips down onto the third, which takes him to the island by the lift.
    The fourth lifts him up the stair to the upper hall, which he crosses
    back to the left flipping between floor and ceiling to the portal.  The
    falling block the game drops at (232, 0) lands on its own ledge below
    the hall's floor and rises to the floor's underside on each flip."""
    hall, hall_top = 90, 530                               # the upper hall's floor top and ceiling bottom
    o = longs(-1550, 1550, FLOOR_TOP) + longs(-1550, 1550, hall_top + 20)
    for x in (-1540, 1540):
        o += wall_span(x, FLOOR_TOP, hall_top)
    # below: the walkway, the pits the stones cross, the island and the lift
    o += longs(-1550, -405, -390)                          # the walkway, up to the first stone's left turn
    o.append((HERO, -1440, on(-390, 50)))
    o.append((BATTERY, -900, on(-390, 40)))
    o += [spikes_on(x, FLOOR_TOP) for x in (-339, -89, 161, 411)]   # the first pit, room to stand between
    o += wall_column(640, FLOOR_TOP, FLOOR_TOP + 100)      # between the pits, under the stones
    o += [spikes_on(x, FLOOR_TOP) for x in (726, 976, 1226)]        # the second pit
    o.append((PLATFORM, 232, -100))                        # the falling block's ledge
    o += [(WALL, 630, y) for y in (-100, -20, 30)]         # hangs from the hall's floor: no way along its underside
    o += [spikes_under(int(620 - 60.5 - 121 * i), hall - 20) for i in range(9)]   # ... nor a safe one over the first pit
    o.append((PLATFORM, 595, -420))                        # where the second stone turns, below it: on to the third
    o += longs(1040, 1360, -390)                           # the island the third stone reaches
    o.append((ZOOM, 1200, on(-390, 30)))
    o.append((LONG, 1415, 80))                             # over the lift: the hall is entered by the stair alone
    o += [(PLATFORM, 1310, -10), (PLATFORM, 1210, 35)]     # the stair from the lift's top up to the hall
    # the upper hall, crossed to the left
    o += longs(-1550, 1160, hall)
    o += spike_run(700, 2, hall, True)
    o += wall_column(400, hall_top - 300, hall_top)
    o.append((BATTERY, 250, on(hall, 40)))
    o += spike_run(-100, 2, hall, True)
    o += spike_run(-600, 2, hall_top, False)
    o += wall_column(-800, hall, hall + 200)
    o += spike_run(-1300, 2, hall_top, False)
    o.append((PORTAL, -1420, on(hall, 55)))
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
    nothing on it.  Its top (-232) is just under the one row of the credit
    pictures that shows above the black strip (y -222..-207, see
    scenes.CREDIT_ROW), level with the hero's torch, which lights that row
    ahead of him."""
    top = -232
    o = row(PLATFORM, -1550, 1700, top - 10, 100)
    o.append((HERO, -1540, on(top, 50)))
    return o


def main_menu():
    """The walkable main menu: a floor of long blocks between two walls, the
    hero at its left end; the game hangs the menu's bands over the floor."""
    o = [(WALL, -389, -80), (WALL, 392, -80)]
    o += [(LONG, x, -140) for x in (-325, -175, -25, 125, 275)]
    o.append((PLATFORM, 350, -140))
    o.append((HERO, -288, -105))
    return o


FILES = [("Level%d.txt" % n, make) for n, make in enumerate([level1, level2, level3, level4, level5, level6], 1)]
FILES.append(("Credits.txt", credits))
FILES.append(("Main_Menu.txt", main_menu))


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
