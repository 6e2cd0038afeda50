"""Level previews for the level select: a lit map of the level under its
name and a one-line idea.  The map is drawn from the level's text file in
assets/ when it is there (so the preview matches the level), otherwise from
a sketch of the level's idea."""
import os

import numpy as np
from PIL import Image, ImageDraw

from paint import *  # noqa: F401,F403
import scenes

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

TITLES = {
    1: ("LEVEL 1 \u00b7 THE THRESHOLD", "learn to walk, jump and flip gravity"),
    2: ("LEVEL 2 \u00b7 DARK HALLS", "only your torch shows the way"),
    3: ("LEVEL 3 \u00b7 THE SPIKED GALLERY", "mind the spikes; 0 restarts"),
    4: ("LEVEL 4 \u00b7 MOVING STONES", "ride the moving platforms"),
    5: ("LEVEL 5 \u00b7 THE TURNING STONE", "a platform circles the chamber"),
    6: ("LEVEL 6 \u00b7 THE ROLLING STONE", "run: the boulder is coming"),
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
        o += [(8, -1450, -505), (34 - 1, -1014, -480), (4, -900, -260), (3, -250, -400), (3, 100, -300),
              (3, 530, -175), (32, 530, -150), (27, 200, -518), (10, 1400, -500)]
    elif k == 2:
        o += [(8, -1450, -505), (3, -1100, -380), (3, -800, -260), (3, -450, -150), (4, -100, -300),
              (3, 300, -200), (3, 700, -80), (3, 1050, 60), (27, -300, -518), (27, 500, -518),
              (32, -450, -125), (10, 1400, 200), (3, 1400, 160)]
    elif k == 3:
        o += [(8, -1450, -505), (27, -1000, -518), (27, -800, -518), (27, -600, -518), (28, -700, 518),
              (28, -300, 518), (3, -900, -350), (3, -500, -250), (3, -100, -150), (28, 100, 518),
              (27, 200, -518), (27, 400, -518), (3, 400, -300), (3, 800, -200), (32, 800, -175),
              (12, -100, -120), (10, 1400, -500)]
    elif k == 4:
        o += [(8, -1450, -505), (5, -120, -400), (5, 330, -200), (5, 850, -400), (5, 1415, -225),
              (33, 232, 0), (27, 0, -518), (27, 500, -518), (27, 850, -518), (10, 1400, 100), (3, 1400, 60)]
    elif k == 5:
        o += [(8, -1450, -505), (5, -200, -200), (3, -600, -300), (3, -900, -400), (4, 600, -100),
              (3, 900, 0), (27, 59, -518), (32, 59, -175), (10, 1400, 100), (3, 1400, 60)]
    else:
        o += [(8, -1469, -183), (3, -1469, -218), (5, -120, -400), (3, 300, -300), (3, 650, -200),
              (27, -700, -518), (10, 1450, -500)]
    return o


_cache = {}


def _tex(name, w, h):
    import images
    key = (name, w, h)
    if key not in _cache:
        for spec in images.REGISTRY:
            if spec.name == name:
                _cache[(name, 0, 0)] = _cache.get((name, 0, 0)) or spec.fn(*spec.px)
                _cache[key] = _cache[(name, 0, 0)].resize((max(1, w), max(1, h)), Image.LANCZOS)
    return _cache[key]


def render_map(mw, mh, objs, k):
    """The whole level (x -1550..1550, y -550..550) in mw x mh pixels."""
    sx = mw / 3100.0
    sy = mh / 1100.0

    def P(x, y):
        return (x + 1550) * sx, (550 - y) * sy

    img = _tex("BACKGROUND.png", mw, mh).copy()
    hero = None

    def put(name, x, y, w, h):
        nonlocal img
        px, py = P(x - w / 2, y + h / 2)
        t = _tex(name, max(1, int(round(w * sx))), max(1, int(round(h * sy))))
        img = paste_over(img, t, (int(round(px)), int(round(py))))

    spikes = Image.new("L", (mw * SS, mh * SS), 0)
    sd = ImageDraw.Draw(spikes)

    def spike(x, y, up):
        x0, y0 = P(x - 5.5, y - 11.5)
        x1, y1 = P(x + 5.5, y + 11.5)
        if up:
            sd.polygon([(x0 * SS, y0 * SS), (x1 * SS, y0 * SS), ((x0 + x1) / 2 * SS, y1 * SS)], fill=255)
        else:
            sd.polygon([(x0 * SS, y1 * SS), (x1 * SS, y1 * SS), ((x0 + x1) / 2 * SS, y0 * SS)], fill=255)

    extras = []
    if k == 4:
        extras = [(5, -120, -400), (5, 330, -200), (5, 850, -400), (5, 1415, -225), (33, 232, 0)]
    if k == 5:
        extras = [(5, -200, -200)]
    if k == 1:
        extras = [(33, -1014, -480), (32, 530, -150)]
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
            put("PORTAL_EXIT.png", x, y, 90, 90)
        elif t == 12:
            put("POWERUP1.png", x, y, 50, 50)
        elif t == 32:
            put("Battery_pow.png", x, y, 60, 60)
        elif t == 8:
            hero = (x, y)
    img = over(img, rgba((230, 230, 250), marr(spikes.reduce(SS))))
    if k == 6:
        b = _tex("boulder.png", int(506 * sx), int(298 * sy))
        px, py = P(-1250 - 253, -380 + 149)
        img = paste_over(img, b, (int(px), int(py)))
    if hero:
        put("CHARACTER.png", hero[0], hero[1], 80, 80)
    # darkness: a torch cone from the hero, and a glow at every portal
    xx, yy = grid(mw, mh)
    dark = np.ones((mh, mw), np.float32)
    if hero:
        hx, hy = P(*hero)
        dx, dy = xx - hx, yy - hy
        r = np.sqrt(dx * dx + dy * dy)
        ratio = np.abs(dy + dx * 0.15) / np.maximum(dx, 1e-3)
        cone = np.where(dx > 0, 1 - smoothstep(0.35, 0.5, ratio), 0) * (1 - smoothstep(mw * 0.25, mw * 0.4, r))
        dark = dark * (1 - cone) * smoothstep(mw * 0.02, mw * 0.05, r)
    for t, x, y in objs:
        if t == 10:
            px, py = P(x, y)
            r = np.sqrt((xx - px) ** 2 + (yy - py) ** 2)
            dark = dark * smoothstep(mw * 0.02, mw * 0.08, r)
    level = 0.55 if k == 1 else 0.8
    img = over(img, rgba((0, 0, 0), dark * level))
    return img


def preview(w, h, k):
    path = level_file(k)
    objs = read_level(path) if path else sketch(k)
    img = scenes.stone_panel(w, h, 170 + k, radius=22, border=12)
    mx0, my0 = 22, 74
    mw = w - 2 * mx0
    mh = int(round(mw * 1100 / 3100))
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
    cy = (my0 + mh + h) / 2
    img = over(img, fancy_text(w, h, idea, f2, (w / 2, cy), top=PALE, bottom=LIGHT_SAND, stroke=3, shadow=2))
    return img
