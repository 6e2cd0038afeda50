"""Level previews for the level select: a lit map of the level under its
name and a one-line idea.  The map is drawn from the level's text file in
assets/ when it is there (so the preview matches the level), otherwise from
a sketch of the level's idea."""
import math
import os

import numpy as np
from PIL import Image, ImageDraw

from paint import *  # noqa: F401,F403
import images
import scenes

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

TITLES = {
    1: ("LEVEL 1 \u00b7 THE THRESHOLD", "jump, pass the gate, flip and wall-jump"),
    2: ("LEVEL 2 \u00b7 DARK HALLS", "three storeys: floor or ceiling, both bite"),
    3: ("LEVEL 3 \u00b7 THE SPIKED GALLERIES", "flip up the tower, then back down through the ledges"),
    4: ("LEVEL 4 \u00b7 MOVING STONES", "flip from stone to stone, then back across the hall"),
    5: ("LEVEL 5 \u00b7 THE TURNING STONE", "through the block, then ride the circling stone"),
    6: ("LEVEL 6 \u00b7 THE ROLLING STONE", "flip through the gates: the boulder is coming"),
}


def level_file(k):
    want = ("level%d.txt" % k)
    d = os.path.join(ROOT, "assets")
    if os.path.isdir(d):
        for n in sorted(os.listdir(d)):
            if n.lower() == want:
                return os.path.join(d, n)
    return None


def read_level(path):
    vals = []
    with open(path, "rb") as fh:
        for line in fh.read().decode("ascii", "replace").splitlines():
            line = line.strip()
            try:
                vals.append(int(line.split()[0]) if line else 0)
            except (ValueError, IndexError):
                vals.append(0)
    return [tuple(vals[i:i + 3]) for i in range(0, len(vals) - 2, 3)]


def enclosure():
    objs = []
    for x in range(-1475, 1550, 150):
        objs.append((4, x, -540))
        objs.append((4, x, 540))
    for y in range(-480, 500, 100):
        objs.append((2, -1540, y))
        objs.append((2, 1540, y))
    return objs


def sketch(k):
    """A rough layout showing the level's idea, used until its file exists."""
    o = enclosure()
    if k == 1:
        o += [(8, -1450, -505), (3, -1250, -440), (4, -900, -335), (4, -750, -335), (2, -600, -480),
              (3, -450, -420), (3, -250, -330), (3, -50, -240), (27, -250, -518), (27, -130, -518),
              (3, 530, -185), (3, 300, -260), (10, 900, -500), (3, 900, -400)]
    elif k == 2:
        o += [(8, -1300, -505), (3, -1250, -420), (3, -1050, -320), (4, -820, -230), (2, -700, -480),
              (27, -900, -518), (27, -600, -518), (3, -550, -330), (3, -350, -200), (32, -350, -170),
              (4, -100, -300), (28, -1000, 518), (3, 300, -200), (3, 700, -80), (10, 1400, 200), (3, 1400, 160)]
    elif k == 3:
        o += [(8, -1450, -505), (27, -1200, -518), (27, -1000, -518), (27, -800, -518), (27, -600, -518),
              (3, -1150, -400), (3, -950, -300), (28, -900, -223), (3, -700, -380), (6, -700, -358),
              (3, -500, -280), (28, -1100, 518), (28, -700, 518), (12, -950, -250), (3, -300, -360),
              (27, -300, -338), (32, -500, -250), (10, 1400, -500)]
    elif k == 4:
        o += [(8, -520, -505), (4, -1200, -440), (4, -650, -400), (27, 0, -518), (27, 500, -518),
              (27, 850, -518), (27, -200, -518), (3, 232, -360), (10, 1400, 100), (3, 1400, 60)]
    elif k == 5:
        o += [(8, -380, -505), (3, -1200, -430), (3, -950, -330), (3, -600, -300), (4, 600, -100),
              (27, 0, -518), (27, 120, -518), (32, 59, -175), (3, 900, 0), (10, 1400, 100), (3, 1400, 60)]
    else:
        o += [(8, -1469, -183), (3, -1469, -218), (3, -900, -420), (3, -650, -330), (3, 300, -300),
              (3, 650, -200), (27, -700, -518), (10, 1450, -500)]
    return o


# things the game adds or moves by itself: (type, x, y) and dashed paths
def game_extras(k):
    if k == 1:
        return [(33, -1014, -480), (32, 530, -150)], []
    if k == 4:
        return [(5, -120, -400), (5, 330, -200), (5, 850, -400), (5, 1415, -225), (33, 232, 0)], \
            [[(-350, -400), (109, -400)], [(101, -200), (560, -200)], [(715, -400), (980, -400)],
             [(1415, -450), (1415, 0)]]
    if k == 5:
        return [(5, -200, -200)], [[(-200, -30), (-200, -320), (318, -320), (318, -30), (-200, -30)]]
    if k == 6:
        return [(5, -120, -400)], [[(-350, -400), (109, -400)], [(-1000, -380), (-400, -380)]]
    return [], []


_cache = {}


def _tex(name, w, h):
    key = (name, w, h)
    if key not in _cache:
        for spec in images.image:
            if spec.name == name:
                _cache[(name, 0, 0)] = _cache.get((name, 0, 0)) or spec.fn(*spec.px)
                _cache[key] = _cache[(name, 0, 0)].resize((max(1, w), max(1, h)), Image.LANCZOS)
    return _cache[key]


def window_for(objs, k, aspect):
    """The part of the level the preview shows, 700 units tall: where the
    most is going on, with the hero's start in it if possible."""
    hero = next(((x, y) for t, x, y in reversed(objs) if t == 8), None)
    wh = 700.0
    ww = wh * aspect
    inner = [(x, y) for t, x, y in objs if abs(x) < 1500 and abs(y) < 500]
    best = None
    for x0 in np.arange(-1550, 1550 - ww + 1, 25.0):
        for y0 in np.arange(-550, 550 - wh + 1, 25.0):
            score = sum(1 for x, y in inner if x0 <= x <= x0 + ww and y0 <= y <= y0 + wh)
            if hero and x0 + 50 <= hero[0] <= x0 + ww - 50 and y0 + 25 <= hero[1] <= y0 + wh - 50:
                score += 1000
            # prefer the lower part of the level, where the floor is
            score -= y0 / 2000.0
            if best is None or score > best[0]:
                best = (score, x0, y0)
    return best[1], best[2], ww, wh


def render_map(mw, mh, objs, k):
    extras, paths = game_extras(k)
    x0w, y0w, ww, wh = window_for(list(objs) + extras, k, mw / mh)
    s = mw / ww

    def P(x, y):
        return (x - x0w) * s, (y0w + wh - y) * s

    bg = _tex("BACKGROUND.png", int(round(3100 * s)), int(round(1100 * s)))
    bx, by = P(-1550, 550)
    img = Image.new("RGBA", (mw, mh), (0, 0, 0, 255))
    img.paste(bg, (int(round(bx)), int(round(by))))
    # the backdrop a little darker than in play, so the level reads at this size
    img = over(img, rgba((0, 0, 0), np.full((mh, mw), 0.35, np.float32)))
    hero = None

    def put(name, x, y, w, h):
        nonlocal img
        px, py = P(x - w / 2, y + h / 2)
        t = _tex(name, max(1, int(round(w * s))), max(1, int(round(h * s))))
        img = paste_over(img, t, (int(round(px)), int(round(py))))

    spikes = Image.new("L", (mw * SS, mh * SS), 0)
    sd = ImageDraw.Draw(spikes)

    def spike(x, y, up):
        xa, ya = P(x - 5.5, y - 11.5)
        xb, yb = P(x + 5.5, y + 11.5)
        if up:
            sd.polygon([(xa * SS, ya * SS), (xb * SS, ya * SS), ((xa + xb) / 2 * SS, yb * SS)], fill=255)
        else:
            sd.polygon([(xa * SS, yb * SS), (xb * SS, yb * SS), ((xa + xb) / 2 * SS, ya * SS)], fill=255)

    if k == 1:
        for name, cx, cy in [("tutorial1.png", -1280, -400), ("tutorial2.png", -850, -400),
                             ("tutorial3.png", -750, -200)]:
            put(name, cx, cy, 259.2, 160)
    pm = Image.new("L", (mw * SS, mh * SS), 0)
    pd = ImageDraw.Draw(pm)
    for path in paths:
        for (xa, ya), (xb, yb) in zip(path, path[1:]):
            n = max(1, int(math.hypot(xb - xa, yb - ya) / 30))
            for i in range(n):
                if i % 2 == 0:
                    p0 = P(xa + (xb - xa) * i / n, ya + (yb - ya) * i / n)
                    p1 = P(xa + (xb - xa) * (i + 1) / n, ya + (yb - ya) * (i + 1) / n)
                    pd.line([(p0[0] * SS, p0[1] * SS), (p1[0] * SS, p1[1] * SS)], fill=255, width=3 * SS)
    img = over(img, rgba(GOLD, marr(pm.reduce(SS)) * 0.8))
    glows = []
    for t, x, y in list(objs) + extras:
        if t == 2:
            put("VERTPLATFORMTEXT.png", x, y, 20, 100)
        elif t in (3, 5):
            put("HORIPLATFORMTEXT.png", x, y, 100, 20)
        elif t == 4:
            put("HORIPLATFORMTEXT.png", x, y, 150, 20)
        elif t in (33, 34):
            put("DROPPING_PLATFORM.png", x, y, 20, 100)
        elif t in (6, 7):
            spike(x, y, t == 6)
        elif t in (27, 28):
            for i in range(11):
                spike(x - 60.5 + 5.5 + 11 * i, y, t == 27)
        elif t == 10:
            put("PORTAL_EXIT.png", x, y, 55, 55)
            glows.append((x, y, 90))
        elif t == 12:
            put("POWERUP1.png", x, y, 30, 30)
            glows.append((x, y, 40))
        elif t == 32:
            put("Battery_pow.png", x, y, 40, 40)
            glows.append((x, y, 50))
        elif t == 8:
            hero = (x, y)
    img = over(img, rgba((230, 230, 250), marr(spikes.reduce(SS))))
    if k == 6:
        put("boulder.png", -1250, -380, 506, 298)
    if hero:
        put("CHARACTER.png", hero[0], hero[1], 50, 50)
        put("torchlight.png", hero[0] + 4, hero[1] - 8, 15, 15)
    # darkness: the torch cone from the hero, and light round the things that glow
    xx, yy = grid(mw, mh)
    dark = np.ones((mh, mw), np.float32)
    if hero:
        hx, hy = P(*hero)
        dx, dy = (xx - hx) / s, (yy - hy) / s
        r = np.sqrt(dx * dx + dy * dy)
        ratio = np.abs(dy) / np.maximum(dx, 1e-3)
        cone = np.where(dx > 0, 1 - smoothstep(0.36, 0.5, ratio), 0) * (1 - smoothstep(420, 650, r))
        disc = 1 - smoothstep(40, 60, r)
        dark = dark * (1 - np.maximum(cone, disc))
    for x, y, rad in glows:
        px, py = P(x, y)
        r = np.sqrt((xx - px) ** 2 + (yy - py) ** 2) / s
        dark = dark * smoothstep(rad * 0.5, rad * 1.6, r)
    level = 0.4 if k == 1 else 0.6
    img = over(img, rgba((0, 0, 0), dark * level))
    return img


def preview(w, h, k):
    path = level_file(k)
    objs = read_level(path) if path else sketch(k)
    img = scenes.stone_panel(w, h, 170 + k, radius=22, border=12)
    mx0, my0 = 22, 74
    mw = w - 2 * mx0
    mh = h - my0 - 74
    m = render_map(mw, mh, objs, k)
    frame = Image.new("RGBA", (mw + 8, mh + 8), (0, 0, 0, 0))
    fd = ImageDraw.Draw(frame)
    fd.rectangle((0, 0, mw + 7, mh + 7), fill=BRONZE_DARK + (255,))
    fd.rectangle((2, 2, mw + 5, mh + 5), fill=BRONZE_LIGHT + (255,))
    img = paste_over(img, frame, (mx0 - 4, my0 - 4))
    img = paste_over(img, m, (mx0, my0))
    title, idea = TITLES[k]
    f = fit_font(title, SERIF_BOLD, w * 0.9, 40, 40)
    img = over(img, fancy_text(w, h, title, f, (w / 2, 42), top=PALE, bottom=GOLD, stroke=3, shadow=3))
    f2 = fit_font(idea, SANS_BOLD, w * 0.9, 34, 32)
    cy = my0 + mh + (h - my0 - mh) / 2 - 2
    img = over(img, fancy_text(w, h, idea, f2, (w / 2, cy), top=PALE, bottom=LIGHT_SAND, stroke=3, shadow=2))
    return img
