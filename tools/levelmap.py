"""Whole-level pictures for the people who design the levels: each level file
drawn as one image, every object in its own picture at its world size, with
what the level states add by themselves (the scripted stones and their paths,
the tutorial's signs, zones and gate block, the chase's trigger, boulder and
safety floor), the hero's start and the rectangle the camera can show.

    /usr/bin/python3 tools/levels.py --map [--out-dir build/maps]

The states' own numbers are copied into the tables below; the comment over
each says which file holds them, so keep the two together when one changes.
"""
import os

from PIL import Image, ImageDraw, ImageFont

from paint import SANS_BOLD
from previews import read_level

SCALE = 0.5                                  # image pixels per world unit
MARGIN = 80                                  # world units drawn round the camera's rectangle

# The camera's centre is clamped to this box (game/physics/TorchAndZones.cpp)
# and the view is 800 x 600 world units, so the camera can show this much.
CAMERA_CENTRE = (-1155, 1155, -250, 335)     # min x, max x, min y, max y
VIEW = (800, 600)
SHOWN = (CAMERA_CENTRE[0] - VIEW[0] / 2, CAMERA_CENTRE[1] + VIEW[0] / 2,
         CAMERA_CENTRE[2] - VIEW[1] / 2, CAMERA_CENTRE[3] + VIEW[1] / 2)

# type id -> (picture in assets/, drawn width, drawn height)
PICTURES = {
    2: ("VERTPLATFORMTEXT.png", 20, 100),
    3: ("HORIPLATFORMTEXT.png", 100, 20),
    4: ("HORIPLATFORMTEXT.png", 150, 20),
    5: ("HORIPLATFORMTEXT.png", 100, 20),
    8: ("CHARACTER.png", 50, 50),
    10: ("PORTAL_EXIT.png", 55, 55),
    12: ("POWERUP1.png", 30, 30),
    32: ("Battery_pow.png", 40, 40),
    33: ("DROPPING_PLATFORM.png", 20, 100),
    34: ("DROPPING_PLATFORM.png", 20, 100),
}
SPIKES = {6: (1, True), 7: (1, False), 27: (11, True), 28: (11, False)}   # count, points up
HERO, STONE, FALLING_BLOCK = 8, 5, 33

# The scripted stones: (start, path).  A bouncer's path is its axis and its
# two bounds, a circler's the corners it goes round in order.
# Level4: game/levels/Level_3.cpp and LevelPlatforms.cpp; Level5: Level_4.cpp
# and LevelPlatforms.cpp; Level6: Level_5.cpp (the fourth level's first stone).
BOUNCE_X_1 = ((-350, -400), ("x", -350, 109))
STONES = {
    "Level4": [BOUNCE_X_1,
               ((560, -200), ("x", 101, 560)),
               ((715, -400), ("x", 715, 980)),
               ((1415, -400), ("y", -450, 0))],
    "Level5": [((-200, -200), ("loop", (-200, -200), (-200, -320), (318, -320), (318, -30), (-200, -30),
                               (-200, -200)))],
    "Level6": [BOUNCE_X_1],
}

# Pictures and blocks the states place: (label, picture or None for black, centre, width, height).
# Level1: Level_0.cpp; Credits: game/frontend/Credits.cpp (quad half-sizes x 2 x scale).
EXTRAS = {
    "Level1": [("gate", "DROPPING_PLATFORM.png", (-1014, -495), 20, 100),
               ("", "tutorial1.png", (-1280, -400), 259.2, 160),
               ("", "tutorial2.png", (-850, -400), 259.2, 160),
               ("", "tutorial3.png", (-750, -200), 259.2, 160),
               ("", "Battery_pow.png", (530, -150), 40, 40)],
    "Level4": [("falls", "DROPPING_PLATFORM.png", (232, 0), 20, 100)],
    "Credits": [("", "credits%d.png" % (i + 1), (-1150 + 800 * i, -146), 801.6, 180) for i in range(4)]
    + [("", None, (0, -346), 16000, 248),                # the black strip over the band's lower edge
       ("", "Copyright.png", (-1100, -230), 425.6, 25.6),
       ("", "creditsaudio.png", (-270, -230), 334.4, 35.2),
       ("", "DROPPING_PLATFORM.png", (-1014, -495), 20, 100)],
}

# Rectangles the states test the hero's centre against: (label, x0, y0, x1, y1, colour).
# Level1: LevelTutorial.cpp; Level6: Level_5.cpp (the trigger pit is left of
# and below its corner, down to the safety floor).
ZONES = {
    "Level1": [("zone 1", -1550, -510, -1150, -400, (90, 200, 255)),
               ("zone 2", -900, -510, -600, -300, (90, 200, 255)),
               ("zone 3", -1000, -300, -800, -200, (90, 200, 255)),
               ("gate lifts", -1080, -515, -900, -455, (255, 170, 60))],
    "Level6": [("chase trigger", -1751, -545, -1114, -390, (255, 80, 60))],
}

# The sixth level's chase (Level_5.cpp): the boulder's start and where it stops,
# its size, the safety floor and where a catch puts the hero.
BOULDER_START, BOULDER_STOP_X, BOULDER_SIZE = (-1750, -380), 1058, (506, 298)
SAFETY_FLOOR, CATCH_RESTART = -545, (-1469, -183)

PATH_COLOUR = (255, 215, 90)
SHOWN_COLOUR = (120, 255, 140)


class Canvas:
    """An image of the world from x0..x1, y0..y1 (y up)."""

    def __init__(self, assets, x0, x1, y0, y1):
        self.assets, self.x0, self.y1 = assets, x0, y1
        self.img = Image.new("RGBA", (int((x1 - x0) * SCALE), int((y1 - y0) * SCALE)), (8, 8, 12, 255))
        self.draw = ImageDraw.Draw(self.img)
        self.font = ImageFont.truetype(SANS_BOLD, 14)
        self._pictures = {}
        self._labels = []

    def px(self, x, y):
        return (x - self.x0) * SCALE, (self.y1 - y) * SCALE

    def box(self, cx, cy, w, h):
        (ax, ay), (bx, by) = self.px(cx - w / 2, cy + h / 2), self.px(cx + w / 2, cy - h / 2)
        return ax, ay, bx, by

    def picture(self, name, cx, cy, w, h, opacity=1.0):
        if name not in self._pictures:
            self._pictures[name] = Image.open(os.path.join(self.assets, name)).convert("RGBA")
        ax, ay, bx, by = self.box(cx, cy, w, h)
        size = (max(1, round(bx - ax)), max(1, round(by - ay)))
        pic = self._pictures[name].resize(size, Image.LANCZOS)
        if opacity < 1:
            pic.putalpha(pic.getchannel("A").point(lambda a: int(a * opacity)))
        layer = Image.new("RGBA", self.img.size, (0, 0, 0, 0))
        layer.paste(pic, (round(ax), round(ay)))
        self.img = Image.alpha_composite(self.img, layer)
        self.draw = ImageDraw.Draw(self.img)

    def overlay(self, paint):
        """Draws translucent shapes: paint(draw) on a layer of its own."""
        layer = Image.new("RGBA", self.img.size, (0, 0, 0, 0))
        paint(ImageDraw.Draw(layer))
        self.img = Image.alpha_composite(self.img, layer)
        self.draw = ImageDraw.Draw(self.img)

    def label(self, x, y, text, colour):
        """Text with its top left at (x, y), drawn over everything by finish()."""
        self._labels.append((self.px(x, y), text, colour))

    def finish(self):
        for at, text, colour in self._labels:
            self.draw.rectangle(self.draw.textbbox(at, text, font=self.font), fill=(0, 0, 0, 255))
            self.draw.text(at, text, fill=colour + (255,), font=self.font)
        return self.img.convert("RGB")

    def dashed(self, a, b, colour, width=3):
        (ax, ay), (bx, by) = self.px(*a), self.px(*b)
        steps = max(1, int(max(abs(bx - ax), abs(by - ay)) / 8))
        for i in range(0, steps, 2):
            t0, t1 = i / steps, min(1, (i + 1) / steps)
            self.draw.line([(ax + (bx - ax) * t0, ay + (by - ay) * t0), (ax + (bx - ax) * t1, ay + (by - ay) * t1)],
                           fill=colour + (255,), width=width)


def spikes(canvas, kind, x, y):
    count, up = SPIKES[kind]
    left = x - 66 if count > 1 else x - 5.5           # a row is drawn from 66 left of its x
    for i in range(count):
        xa, ya = canvas.px(left + 11 * i, y - 11.5)
        xb, yb = canvas.px(left + 11 * i + 11, y + 11.5)
        tip, base = (yb, ya) if up else (ya, yb)
        canvas.draw.polygon([(xa, base), (xb, base), ((xa + xb) / 2, tip)], fill=(225, 225, 240, 255))


def grid(canvas, x0, x1, y0, y1):
    for x in range(int(x0 // 100 * 100), int(x1) + 1, 100):
        strong = x % 500 == 0
        canvas.draw.line([canvas.px(x, y0), canvas.px(x, y1)], fill=(60, 60, 70, 255) if strong else (32, 32, 40, 255))
        if strong:
            canvas.label(x + 4, y1 - 4, str(x), (150, 150, 160))
    for y in range(int(y0 // 100 * 100), int(y1) + 1, 100):
        strong = y % 500 == 0
        canvas.draw.line([canvas.px(x0, y), canvas.px(x1, y)], fill=(60, 60, 70, 255) if strong else (32, 32, 40, 255))
        if strong:
            canvas.label(x0 + 4, y + 16, str(y), (150, 150, 160))


def stone_paths(canvas, stones):
    for number, ((sx, sy), path) in enumerate(stones, 1):
        if path[0] == "loop":
            points = path[1:]
        elif path[0] == "x":
            points = [(path[1], sy), (path[2], sy)]
        else:
            points = [(sx, path[1]), (sx, path[2])]
        for a, b in zip(points, points[1:]):
            canvas.dashed(a, b, PATH_COLOUR)
        if path[0] != "loop":                                # the bounds it turns at
            for x, y in points:
                px, py = canvas.px(x, y)
                canvas.draw.ellipse([px - 5, py - 5, px + 5, py + 5], fill=PATH_COLOUR + (255,))
        canvas.picture(PICTURES[STONE][0], sx, sy, *PICTURES[STONE][1:])
        canvas.draw.rectangle(canvas.box(sx, sy, *PICTURES[STONE][1:]), outline=PATH_COLOUR + (255,), width=2)
        canvas.label(sx - 45, sy + 40, "stone %d starts" % number, PATH_COLOUR)


def chase(canvas):
    bw, bh = BOULDER_SIZE
    canvas.picture("boulder.png", *BOULDER_START, bw, bh)
    stop = (BOULDER_STOP_X, BOULDER_START[1])
    canvas.picture("boulder.png", *stop, bw, bh, opacity=0.35)
    canvas.dashed(BOULDER_START, stop, (255, 80, 60))
    canvas.label(stop[0] - 60, stop[1] + bh / 2 + 18, "boulder stops", (255, 120, 100))
    canvas.label(BOULDER_START[0] - 60, BOULDER_START[1] + bh / 2 + 18, "boulder start", (255, 120, 100))
    canvas.dashed((SHOWN[0], SAFETY_FLOOR), (SHOWN[1], SAFETY_FLOOR), (255, 80, 60), width=2)
    canvas.label(SHOWN[0] + 700, SAFETY_FLOOR - 6, "safety floor: a hero below it is put back up", (255, 120, 100))
    x, y = canvas.px(*CATCH_RESTART)
    canvas.draw.ellipse([x - 5, y - 5, x + 5, y + 5], outline=(255, 120, 100, 255), width=2)
    canvas.label(CATCH_RESTART[0] + 30, CATCH_RESTART[1] + 30, "caught: back here", (255, 120, 100))


def draw_level(assets, name):
    """The picture of assets/<name>.txt."""
    parked_boulder_left = BOULDER_START[0] - BOULDER_SIZE[0] / 2   # it waits out of sight
    x0, x1 = (parked_boulder_left if name == "Level6" else SHOWN[0]) - MARGIN, SHOWN[1] + MARGIN
    y0, y1 = SHOWN[2] - MARGIN, SHOWN[3] + MARGIN
    c = Canvas(assets, x0, x1, y0, y1)
    c.picture("BACKGROUND.png", 0, 0, 3100, 1100, opacity=0.3)
    grid(c, x0, x1, y0, y1)
    c.overlay(lambda d: [d.rectangle(c.box((a + b) / 2, (e + f) / 2, b - a, f - e), fill=col + (45,),
                                     outline=col + (220,), width=2)
                         for _, a, e, b, f, col in ZONES.get(name, [])])
    for label, a, e, b, f, col in ZONES.get(name, []):
        c.label(max(a, SHOWN[0]) + 25, f - 4, label, col)
    for label, picture, (cx, cy), w, h in EXTRAS.get(name, []):
        if picture:
            c.picture(picture, cx, cy, w, h)
        else:
            c.draw.rectangle(c.box(cx, cy, w, h), fill=(0, 0, 0, 255))
        if label:
            c.label(cx - w / 2, cy + h / 2 + 16, label, (255, 200, 120))
    objs = read_level(os.path.join(assets, name + ".txt"))
    start = None
    for kind, x, y in objs:
        if kind in SPIKES:
            spikes(c, kind, x, y)
        elif kind == HERO:
            start = (x, y)
        elif kind in PICTURES:
            c.picture(PICTURES[kind][0], x, y, *PICTURES[kind][1:])
        else:
            c.draw.rectangle(c.box(x, y, 20, 20), outline=(255, 0, 255, 255), width=2)
            c.label(x - 10, y + 26, "id %d?" % kind, (255, 0, 255))
    stone_paths(c, STONES.get(name, []))
    if name == "Level6":
        chase(c)
    if start:
        c.picture(PICTURES[HERO][0], *start, *PICTURES[HERO][1:])
        c.label(start[0] - 25, start[1] + 45, "start", (255, 255, 255))
    c.draw.rectangle(c.box((SHOWN[0] + SHOWN[1]) / 2, (SHOWN[2] + SHOWN[3]) / 2, SHOWN[1] - SHOWN[0],
                           SHOWN[3] - SHOWN[2]), outline=SHOWN_COLOUR + (255,), width=2)
    c.label(SHOWN[0] + 4, SHOWN[3] + 20, "%s: what the camera can show, x %d..%d, y %d..%d"
            % (name, SHOWN[0], SHOWN[1], SHOWN[2], SHOWN[3]), SHOWN_COLOUR)
    return c.finish()


def draw_all(assets, names, out_dir):
    os.makedirs(out_dir, exist_ok=True)
    for name in names:
        path = os.path.join(out_dir, name + ".png")
        draw_level(assets, name).save(path)
        print(path)
