"""Larger pictures: the ruins backdrop, carved glyphs, the boulder, the
tutorial signs and the full-screen cards."""
import math
import random

import numpy as np
from PIL import Image, ImageDraw

from paint import *  # noqa: F401,F403


# ------------------------------------------------------------------ glyphs

GLYPH_KINDS = ["eye", "loop", "bird", "water", "reed", "sun", "beetle", "feather",
               "steps", "hand", "snake", "jar"]


def draw_glyph(d, kind, cx, cy, size, width, fill=255):
    """A carved sign of our own, drawn with strokes in a size x size box."""
    s = size / 2.0
    W = max(1, int(width))

    def L(pts):
        d.line([(cx + x * s, cy + y * s) for x, y in pts], fill=fill, width=W, joint="curve")

    def E(x0, y0, x1, y1, filled=False):
        box = (cx + x0 * s, cy + y0 * s, cx + x1 * s, cy + y1 * s)
        if filled:
            d.ellipse(box, fill=fill)
        else:
            d.ellipse(box, outline=fill, width=W)

    if kind == "eye":
        L([(-0.9, 0.0), (-0.4, -0.35), (0.2, -0.4), (0.9, 0.0), (0.2, 0.35), (-0.4, 0.3), (-0.9, 0.0)])
        E(-0.2, -0.22, 0.22, 0.2, filled=True)
        L([(-0.2, 0.3), (-0.35, 0.85)])
        L([(0.1, 0.32), (0.5, 0.8), (0.75, 0.6)])
    elif kind == "loop":
        E(-0.35, -0.95, 0.35, -0.15)
        L([(0.0, -0.15), (0.0, 0.95)])
        L([(-0.65, 0.1), (0.65, 0.1)])
    elif kind == "bird":
        L([(-0.7, 0.9), (-0.2, 0.3), (0.5, 0.3), (0.7, -0.1), (0.45, -0.5), (0.25, -0.55), (0.0, -0.3),
           (-0.2, 0.3)])
        L([(0.45, -0.5), (0.95, -0.45)])
        L([(0.1, 0.3), (0.0, 0.95)])
        L([(0.35, 0.3), (0.35, 0.95)])
    elif kind == "water":
        for yy in (-0.45, 0.0, 0.45):
            L([(-0.9, yy), (-0.6, yy - 0.2), (-0.3, yy), (0.0, yy - 0.2), (0.3, yy), (0.6, yy - 0.2),
               (0.9, yy)])
    elif kind == "reed":
        L([(0.0, 0.95), (0.0, -0.5)])
        L([(0.0, -0.5), (-0.35, -0.95), (0.05, -0.7)])
        L([(0.0, -0.5), (0.35, -0.9)])
        L([(-0.4, 0.95), (0.4, 0.95)])
    elif kind == "sun":
        E(-0.45, -0.45, 0.45, 0.45)
        E(-0.12, -0.12, 0.12, 0.12, filled=True)
        for i in range(8):
            a = i * math.pi / 4
            L([(0.6 * math.cos(a), 0.6 * math.sin(a)), (0.92 * math.cos(a), 0.92 * math.sin(a))])
    elif kind == "beetle":
        E(-0.4, -0.6, 0.4, 0.75)
        E(-0.25, -0.9, 0.25, -0.55)
        L([(0.0, -0.55), (0.0, 0.75)])
        for yy in (-0.3, 0.1, 0.45):
            L([(-0.4, yy), (-0.8, yy - 0.2)])
            L([(0.4, yy), (0.8, yy - 0.2)])
    elif kind == "feather":
        L([(0.1, 0.95), (0.0, -0.9)])
        L([(0.0, -0.9), (0.4, -0.4), (0.35, 0.3), (0.08, 0.6)])
        for yy in (-0.5, -0.2, 0.1, 0.4):
            L([(0.03, yy + 0.15), (0.35, yy)])
    elif kind == "steps":
        L([(-0.9, 0.8), (-0.6, 0.8), (-0.6, 0.4), (-0.3, 0.4), (-0.3, 0.0), (0.0, 0.0), (0.0, -0.4),
           (0.3, -0.4), (0.3, -0.8), (0.9, -0.8)])
        L([(-0.9, 0.8), (0.9, 0.8), (0.9, -0.8)])
    elif kind == "hand":
        L([(-0.8, 0.2), (0.4, 0.2), (0.8, 0.0), (0.4, -0.25), (-0.8, -0.25)])
        L([(0.1, -0.25), (0.3, -0.6)])
        L([(-0.8, -0.4), (-0.8, 0.4)])
    elif kind == "snake":
        L([(-0.9, 0.7), (-0.3, 0.7), (-0.1, 0.4), (0.3, 0.4), (0.5, 0.0), (0.3, -0.4), (0.45, -0.75),
           (0.8, -0.8)])
        E(0.55, -0.95, 0.9, -0.65, filled=True)
    elif kind == "jar":
        L([(-0.25, -0.85), (0.25, -0.85)])
        L([(-0.2, -0.85), (-0.2, -0.6), (-0.55, -0.3), (-0.55, 0.5), (-0.3, 0.9), (0.3, 0.9), (0.55, 0.5),
           (0.55, -0.3), (0.2, -0.6), (0.2, -0.85)])
        L([(-0.55, 0.0), (0.55, 0.0)])


def glyph_row(w, h, y, size, spacing, seed, width, x0=0, x1=None, kinds=None):
    """A mask with a row of glyphs along y."""
    x1 = w if x1 is None else x1
    rnd = random.Random(seed)
    kinds = kinds or GLYPH_KINDS

    def fn(d, s):
        x = x0 + spacing / 2
        while x < x1 - spacing / 2 + 1:
            draw_glyph(d, rnd.choice(kinds), x * s, y * s, size * s, width * s)
            x += spacing
    return marr(mask(w, h, fn))


def carve(rgb, m, depth=1.0, light=(1, 1)):
    """Engrave mask m into an RGB surface: dark groove with a lit lower lip."""
    dark = np.clip(m, 0, 1)
    lip = np.clip(np.roll(np.roll(m, light[1], axis=0), light[0], axis=1) - m, 0, 1)
    rgb = rgb * (1 - 0.6 * depth * dark)[..., None]
    rgb = rgb + (np.clip(lip, 0, 1) * 0.18 * depth)[..., None]
    return rgb


# ------------------------------------------------------------------ ruins

def block_wall(w, h, seed, row_h, min_w, max_w, base, dark, mortar=3, carve_glyphs=True, holes_too=True):
    """A wall of sandstone blocks in staggered courses, as float RGB."""
    rnd = random.Random(seed)
    rgb = sandstone(w, h, seed, base=base, dark=dark, cell=w / 12)
    xx, yy = grid(w, h)
    factor = np.ones((h, w), np.float32)
    rows = int(math.ceil(h / row_h))
    y_off = (h - rows * row_h) / 2.0
    glyph_m = np.zeros((h, w), np.float32)
    holes = np.zeros((h, w), np.float32)
    for r in range(rows):
        y0 = y_off + r * row_h
        y1 = y0 + row_h
        x = -rnd.uniform(0, max_w)
        while x < w:
            bw = rnd.uniform(min_w, max_w)
            x0, x1 = x, x + bw
            x = x1
            xs0, xs1 = max(0, int(x0)), min(w, int(math.ceil(x1)))
            ys0, ys1 = max(0, int(y0)), min(h, int(math.ceil(y1)))
            if xs1 <= xs0 or ys1 <= ys0:
                continue
            sx, sy = xx[ys0:ys1, xs0:xs1], yy[ys0:ys1, xs0:xs1]
            dl, dr = sx - x0, x1 - sx
            dt, db = sy - y0, y1 - sy
            tone = rnd.uniform(0.75, 1.15)
            # bevel: lit from upper left, mortar gaps dark
            bev = 1.0 + 0.25 * (1 - smoothstep(0, 5, np.minimum(dl, dt))) \
                - 0.35 * (1 - smoothstep(0, 5, np.minimum(dr, db)))
            gap = smoothstep(mortar - 1, mortar + 1, np.minimum(np.minimum(dl, dr), np.minimum(dt, db)))
            factor[ys0:ys1, xs0:xs1] = tone * bev * (0.3 + 0.7 * gap)
            roll = rnd.random()
            if roll < 0.04 and holes_too:
                holes[ys0:ys1, xs0:xs1] = gap * 0.85
            elif carve_glyphs and roll < 0.16 and bw > row_h * 1.3:
                # a carved block: a small column of signs
                n = max(1, int((bw - 10) // (row_h * 0.7)))
                kinds = [rnd.choice(GLYPH_KINDS) for _ in range(n)]
                size = row_h * 0.55
                cx0 = (x0 + x1) / 2 - (n - 1) * size * 0.65
                bx0 = max(0, int(x0))
                local = Image.new("L", ((xs1 - bx0) * SS, (ys1 - ys0) * SS), 0)
                dd = ImageDraw.Draw(local)
                for k, kind in enumerate(kinds):
                    draw_glyph(dd, kind, (cx0 + k * size * 1.3 - bx0) * SS,
                               ((y0 + y1) / 2 - ys0) * SS, size * SS, max(2, row_h / 22) * SS)
                lm = marr(local.reduce(SS))
                glyph_m[ys0:ys1, bx0:xs1] = np.maximum(glyph_m[ys0:ys1, bx0:xs1], lm)
    rgb = rgb * factor[..., None]
    rgb = carve(rgb, glyph_m, 0.9, light=(1, 1))
    rgb = rgb * (1 - holes)[..., None]
    return rgb


def ruins_backdrop(w, h, seed):
    xx, yy = grid(w, h)
    # far wall of big blocks
    rgb = block_wall(w, h, seed, row_h=h / 11, min_w=h / 8, max_w=h / 3.5,
                     base=(120, 92, 62), dark=(54, 40, 28))
    # a carved frieze band across the middle of the wall
    band_h = h * 0.09
    cy = h / 2
    band = (np.abs(yy - cy) < band_h / 2).astype(np.float32)
    band_rgb = sandstone(w, h, seed + 5, base=(110, 84, 56), dark=(60, 44, 30), cell=60)
    edge = (np.abs(np.abs(yy - cy) - band_h / 2) < 2).astype(np.float32)
    rgb = rgb * (1 - band[..., None]) + band_rgb * band[..., None]
    rgb = rgb * (1 - 0.7 * edge)[..., None]
    gm = glyph_row(w, h, cy, band_h * 0.7, band_h * 0.95, seed + 6, max(2, band_h / 16))
    rgb = carve(rgb, gm * band, 1.0)
    # pillars standing in front, with capitals at both ends
    spacing = w / 6.0
    pw = h * 0.1
    for i in range(6):
        px = spacing * (i + 0.5)
        u = (xx - px) / (pw / 2)
        inside = (np.abs(u) < 1).astype(np.float32)
        roundness = np.sqrt(np.clip(1 - u * u, 0, 1))
        # flutes: shallow vertical grooves, each shaded like a little channel
        fu = ((u + 1) * 3.5) % 1.0
        flutes = 0.78 + 0.22 * np.sqrt(np.clip(1 - (2 * fu - 1) ** 2, 0, 1))
        streak = noise(w, h, 6, seed + 30 + i, cell_y=90)
        col_rgb = mix((70, 52, 34), (140, 108, 72), np.clip(0.35 + 0.5 * streak
                                                            + 0.3 * (fbm(w, h, 60, seed + 20 + i, 3) - 0.5), 0, 1))
        col_rgb = col_rgb * (0.3 + 0.8 * roundness * flutes)[..., None]
        dist_end = np.minimum(yy, h - yy)
        cap = ((dist_end < h * 0.07) & (np.abs(u) < 1.5)).astype(np.float32)
        cap_rgb = mix((110, 82, 54), (60, 44, 30), smoothstep(0, h * 0.07, dist_end)) \
            * (0.55 + 0.45 * np.sqrt(np.clip(1 - (u / 1.5) ** 2, 0, 1)))[..., None]
        # soft shadow cast on the wall
        sh = np.clip(1 - np.abs(u - 0.6) / 2.2, 0, 1) * 0.45
        rgb = rgb * (1 - sh)[..., None]
        rgb = rgb * (1 - inside[..., None]) + col_rgb * inside[..., None]
        rgb = rgb * (1 - cap[..., None]) + cap_rgb * cap[..., None]
    # dust and darkness towards the top and bottom, the same at both ends
    v = np.abs(yy - h / 2) / (h / 2)
    dim = 1 - 0.45 * smoothstep(0.5, 1.0, v)
    dim = dim * (1 - 0.25 * smoothstep(0.6, 1.0, np.abs(xx - w / 2) / (w / 2)))
    haze = fbm(w, h, w / 8, seed + 40, 3)
    dim = dim * (0.8 + 0.3 * haze)
    rgb = rgb * dim[..., None]
    return rgba(np.clip(rgb, 0, 1), np.ones((h, w), np.float32))


# ------------------------------------------------------------------ boulder

def boulder(w, h):
    xx, yy = grid(w, h)
    u = (xx - w / 2) / (w * 0.495)
    v = (yy - h / 2) / (h * 0.49)
    n = fbm(w, h, w / 5, 61, 3)
    # lumpy rounded outline filling most of the rectangle
    p = 3.0
    r = (np.abs(u) ** p + np.abs(v) ** p) ** (1 / p)
    r = r * (0.95 + 0.1 * n)
    shape = 1 - smoothstep(0.975, 0.995, r)
    nz = np.sqrt(np.clip(1 - np.clip(r, 0, 1) ** 2, 0, 1))
    # rough facets: the surface normal wobbles with two scales of noise
    bump = fbm(w, h, w / 7, 67, 3) - 0.5
    bump2 = fbm(w, h, w / 25, 68, 2) - 0.5
    nx = u * 0.8 + bump * 0.9 + bump2 * 0.3
    ny = v * 0.8 + np.roll(bump, 7, axis=0) * 0.9 + np.roll(bump2, 5, axis=1) * 0.3
    # light from the upper right, where the torch is
    lx, ly, lz = 0.55, -0.45, 0.7
    norm = np.sqrt(nx * nx + ny * ny + nz * nz) + 1e-6
    lam = np.clip((nx * lx + ny * ly + nz * lz) / norm, 0, 1)
    tone = fbm(w, h, w / 10, 62, 4)
    rock = mix((64, 50, 38), (168, 134, 96), smoothstep(0.25, 0.75, tone))
    rock = rock * (0.85 + 0.3 * grain(w, h, 65))[..., None]
    rgb = rock * (0.16 + 1.05 * lam)[..., None]
    # pits and a few long cracks
    pits = smoothstep(0.86, 0.93, noise(w, h, 7, 69)) * 0.35
    crev = fbm(w, h, w / 5, 63, 3)
    where = smoothstep(0.5, 0.62, noise(w, h, w / 4, 66))
    crack = smoothstep(0.018, 0.004, np.abs(crev - 0.5)) * where * 0.85
    rgb = rgb * (1 - np.maximum(pits, crack))[..., None]
    # carved band of old signs round its middle: it was once a sealing stone
    gm = glyph_row(w, h, h * 0.5, h * 0.18, h * 0.24, 64, max(3, h / 60), x0=w * 0.12, x1=w * 0.88)
    ring = (np.abs(yy - h * 0.5) < h * 0.14).astype(np.float32) * smoothstep(0.85, 0.7, np.abs(u))
    rgb = carve(rgb, gm * ring, 1.0, light=(-2, 2))
    # contact shadow along the outline
    rim = smoothstep(0.8, 0.99, r)
    rgb = rgb * (1 - 0.55 * rim)[..., None]
    return rgba(np.clip(rgb, 0, 1), shape)


# ------------------------------------------------------------------ signs

def stone_panel(w, h, seed, radius=None, border=None, face=((58, 44, 32), (30, 22, 16))):
    """A dark carved stone tablet with a bronze frame (opaque inside)."""
    radius = radius if radius is not None else min(w, h) * 0.06
    border = border if border is not None else max(4, min(w, h) * 0.035)
    img = plate(w, h, radius, face_top=face[0], face_bottom=face[1], border=border, seed=seed)
    xx, yy = grid(w, h)
    inner = marr(mask(w, h, lambda d, s: d.rounded_rectangle(
        (border * s, border * s, (w - border) * s, (h - border) * s),
        radius=max(0, radius - border) * s, fill=255)))
    tex = sandstone(w, h, seed, base=face[0], dark=face[1], cell=min(w, h) / 3)
    img = over(img, rgba(tex, inner * 0.6))
    # a thin inner gold line
    line = np.clip(inner - marr(mask(w, h, lambda d, s: d.rounded_rectangle(
        ((border + 5) * s, (border + 5) * s, (w - border - 5) * s, (h - border - 5) * s),
        radius=max(0, radius - border - 5) * s, fill=255))), 0, 1)
    line = line - np.clip(inner - marr(mask(w, h, lambda d, s: d.rounded_rectangle(
        ((border + 3) * s, (border + 3) * s, (w - border - 3) * s, (h - border - 3) * s),
        radius=max(0, radius - border - 3) * s, fill=255))), 0, 1)
    img = over(img, rgba(BRONZE_LIGHT, np.clip(line, 0, 1) * 0.8))
    return img


def keycap(w, h, label, f, lit=False):
    """A keyboard key drawn as a little bronze-edged cap, w x h."""
    img = plate(w, h, min(w, h) * 0.2, face_top=(236, 214, 170) if not lit else (255, 226, 150),
                face_bottom=(190, 160, 112) if not lit else (240, 180, 90),
                border=max(3, int(min(w, h) * 0.1)), seed=7)
    t = fancy_text(w, h, label, f, (w / 2, h / 2), top=SOOT, bottom=SOOT, outline=(250, 236, 200),
                   stroke=0, shadow=0)
    return over(img, t)


def mouse_icon(w, h, left_lit=False):
    S = w / 60.0
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    body = marr(mask(w, h, lambda d, s: d.rounded_rectangle(
        (6 * S * s, 4 * S * s, 54 * S * s, 76 * S * s), radius=22 * S * s, fill=255)))
    img = over(img, rgba(INK, np.clip(blur(body, 2 * S) * 3, 0, 1)))
    img = over(img, rgba((226, 204, 160), body))
    if left_lit:
        lb = marr(mask(w, h, lambda d, s: d.pieslice(
            (6 * S * s, 4 * S * s, 54 * S * s, 60 * S * s), 180, 270, fill=255)))
        img = over(img, rgba(FLAME, lb * body))
    line = marr(mask(w, h, lambda d, s: (
        d.line([(30 * S * s, 4 * S * s), (30 * S * s, 32 * S * s)], fill=255, width=int(2.5 * S * s)),
        d.line([(6 * S * s, 32 * S * s), (54 * S * s, 32 * S * s)], fill=255, width=int(2.5 * S * s)))))
    img = over(img, rgba(SOOT, line * body))
    return img


def sign(w, h, which):
    img = stone_panel(w, h, 70 + which)
    big = font(SANS_BOLD, 44)
    mid = font(SANS_BOLD, 36)
    keyf = font(SANS_BOLD, 34)
    small = font(SANS_BOLD, 30)

    def text(x, y, s, f=big, anchor="lm", top=PALE, bottom=GOLD):
        nonlocal img
        img = over(img, fancy_text(w, h, s, f, (x, y), top=top, bottom=bottom, anchor=anchor,
                                   stroke=3, shadow=3))

    def put(icon, x, y):
        nonlocal img
        img = paste_over(img, icon, (int(x), int(y)))

    if which == 1:
        text(w / 2, 60, "HOW TO MOVE", font(SERIF_BOLD, 44), "mm", GOLD, BRONZE_LIGHT)
        put(keycap(70, 70, "A", keyf), 40, 100)
        put(keycap(70, 70, "D", keyf), 120, 100)
        text(220, 135, "WALK")
        put(keycap(150, 70, "SPACE", font(SANS_BOLD, 26)), 40, 190)
        text(220, 225, "JUMP")
        put(mouse_icon(54, 72), 70, 280)
        text(220, 315, "AIM THE TORCH")
    elif which == 2:
        text(w / 2, 60, "WALLS AND GRAVITY", font(SERIF_BOLD, 40), "mm", GOLD, BRONZE_LIGHT)
        put(keycap(150, 70, "SPACE", font(SANS_BOLD, 26)), 40, 105)
        text(215, 125, "ON A WALL:", mid)
        text(215, 162, "WALL-JUMP", mid)
        put(mouse_icon(54, 72, left_lit=True), 70, 210)
        text(215, 232, "LEFT CLICK:", mid)
        text(215, 270, "FLIP GRAVITY", mid)
        text(w / 2, 340, "once every 2 seconds", small, "mm", LIGHT_SAND, SAND)
    else:
        text(w / 2, 60, "KEEP THE LIGHT", font(SERIF_BOLD, 44), "mm", GOLD, BRONZE_LIGHT)
        put(battery_icon_small(72, 72), 50, 100)
        text(150, 120, "THE TORCH DRAINS:", mid)
        text(150, 158, "PICK UP BATTERIES", mid)
        put(portal_icon(80, 96), 46, 205)
        text(150, 238, "REACH THE PORTAL", mid)
        text(150, 276, "TO LEAVE", mid)
        text(w / 2, 345, "avoid the spikes", small, "mm", LIGHT_SAND, SAND)
    return img


def battery_icon_small(w, h):
    import images
    return images.battery_icon(w, h, glow=False)


def portal_icon(w, h):
    import images
    p = images.portal_exit(110, 110)
    return p.resize((w, h), Image.LANCZOS)


# ------------------------------------------------------------------ cards

def vignette(w, h, strength=0.6, inner=0.5):
    xx, yy = grid(w, h)
    u = (xx - w / 2) / (w / 2)
    v = (yy - h / 2) / (h / 2)
    r = np.sqrt(u * u + v * v)
    return 1 - strength * smoothstep(inner, 1.45, r)


def papyrus(w, h, seed):
    xx, yy = grid(w, h)
    n = fbm(w, h, w / 6, seed, 4)
    fibres = noise(w, h, w / 4, seed + 1, cell_y=3) * 0.5 + noise(w, h, 3, seed + 2, cell_y=w / 4) * 0.5
    t = n * 0.6 + fibres * 0.4
    rgb = mix((176, 140, 88), (236, 210, 158), smoothstep(0.2, 0.8, t))
    return rgb


def help_scroll(w, h):
    S = w / 1600.0
    xx, yy = grid(w, h)
    x0, x1, y0, y1 = 150 * S, 1330 * S, 60 * S, 1140 * S
    sheet = ((xx > x0) & (xx < x1) & (yy > y0 + 30 * S) & (yy < y1 - 30 * S)).astype(np.float32)
    sheet = blur(sheet, 1.5)
    rgb = papyrus(w, h, 121)
    # burnt, darker edges
    ed = np.minimum(np.minimum(xx - x0, x1 - xx), np.minimum(yy - y0, y1 - yy))
    rgb = rgb * (0.55 + 0.45 * smoothstep(0, 90 * S, ed))[..., None]
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    img = over(img, rgba((0, 0, 0), np.clip(blur(sheet, 20 * S), 0, 1) * 0.7))
    img = over(img, rgba(rgb, sheet))
    # rolled ends: wooden rods with bronze caps at the top and bottom
    for cy in (y0 + 30 * S, y1 - 30 * S):
        rod = ((np.abs(yy - cy) < 30 * S) & (xx > x0 - 40 * S) & (xx < x1 + 40 * S)).astype(np.float32)
        v = (yy - cy) / (30 * S)
        rod_rgb = ramp([(0, (80, 50, 26)), (0.35, (200, 150, 96)), (1, (50, 30, 14))], np.clip((v + 1) / 2, 0, 1))
        capm = rod * ((xx < x0 + 10 * S) | (xx > x1 - 10 * S))
        img = over(img, rgba(INK, np.clip(blur(rod, 3 * S) * 2, 0, 1) * 0.9))
        img = over(img, rgba(rod_rgb, rod))
        img = over(img, rgba(ramp([(0, BRONZE_DARK), (0.35, GOLD), (1, BRONZE_DARK)], np.clip((v + 1) / 2, 0, 1)), capm))
    ink = (40, 22, 10)
    red = (140, 30, 16)

    def t(x, y, s, f, colour=ink, anchor="lm"):
        nonlocal img
        img = over(img, fancy_text(w, h, s, f, (x * S, y * S), top=colour, bottom=colour, outline=colour,
                                   stroke=0, shadow=0, anchor=anchor))
    title = font(SERIF_BOLD, int(84 * S))
    head = font(SERIF_BOLD, int(50 * S))
    body = font(SANS_BOLD, int(40 * S))
    t(740, 165, "HOW TO PLAY", title, red, "mm")
    t(250, 260, "Controls", head, red)
    rows = [("A / D", "walk left / right"), ("SPACE", "jump; at a wall: wall-jump"),
            ("MOUSE", "aim the torch"), ("LEFT CLICK", "flip gravity (every 2 s)"),
            ("ESC", "pause"), ("F1", "full screen"), ("0", "restart (some levels)")]
    y = 330
    for k, v in rows:
        t(270, y, k, body, ink)
        t(580, y, v, body, ink)
        y += 58
    t(250, 760, "In the ruins", head, red)
    import images
    icons = [(images.battery_icon(80, 80, glow=False), "battery: recharges the torch"),
             (spike_icon(80, 80), "spikes: cost a life"),
             (images.powerup(60, 60).resize((80, 80), Image.LANCZOS), "eye: shows the whole level a while"),
             (images.portal_exit(110, 110).resize((80, 80), Image.LANCZOS), "portal: the way out")]
    y = 830
    for icon, text in icons:
        ic = icon.resize((int(70 * S), int(70 * S)), Image.LANCZOS)
        img = paste_over(img, ic, (int(300 * S), int((y - 35) * S)))
        t(400, y, text, body, ink)
        y += 75
    return img


def spike_icon(w, h):
    m = marr(mask(w, h, lambda d, s: [d.polygon(poly([(x0, h * 0.9), (x0 + w * 0.16, h * 0.15),
                                                       (x0 + w * 0.32, h * 0.9)], s), fill=255)
                                      for x0 in (w * 0.02, w * 0.34, w * 0.66)]))
    img = rgba(INK, np.clip(blur(m, 1.5) * 3, 0, 1))
    return over(img, rgba((230, 230, 250), m))


def title_art(w, h):
    """GLOAM-WEND over a winged sun, all in the upper three quarters."""
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    S = w / 1600.0
    cy = h * 0.38
    # wings spreading from behind the title
    wing = marr(mask(w, h, lambda d, s: [d.polygon(poly(pts, s), fill=255) for pts in [
        [(w / 2, cy - 40 * S), (w / 2 - 760 * S, cy - 120 * S), (w / 2 - 700 * S, cy - 60 * S),
         (w / 2 - 740 * S, cy - 20 * S), (w / 2 - 650 * S, cy + 10 * S), (w / 2 - 680 * S, cy + 50 * S),
         (w / 2, cy + 40 * S)],
        [(w / 2, cy - 40 * S), (w / 2 + 760 * S, cy - 120 * S), (w / 2 + 700 * S, cy - 60 * S),
         (w / 2 + 740 * S, cy - 20 * S), (w / 2 + 650 * S, cy + 10 * S), (w / 2 + 680 * S, cy + 50 * S),
         (w / 2, cy + 40 * S)]]]))
    xx, yy = grid(w, h)
    feathers = 1 - 0.35 * ((np.abs(xx - w / 2) % (40 * S)) < 6 * S)
    img = over(img, rgba((0, 0, 0), np.clip(blur(wing, 10), 0, 1) * 0.7))
    img = over(img, rgba(mix(BRONZE_LIGHT, BRONZE_DARK, smoothstep(cy - 120 * S, cy + 60 * S, yy)) * feathers[..., None], wing * 0.95))
    disc = marr(mask(w, h, lambda d, s: d.ellipse(poly([(w / 2 - 120 * S, cy - 140 * S), (w / 2 + 120 * S, cy + 100 * S)], s), fill=255)))
    img = over(img, rgba(FLAME, np.clip(blur(disc, 30), 0, 1) * 0.6))
    img = over(img, rgba(mix((255, 230, 150), (220, 110, 30), smoothstep(cy - 140 * S, cy + 100 * S, yy)), disc))
    f = fit_font("GLOAM-WEND", SERIF_BOLD, w * 0.66, h * 0.4, int(190 * S), stroke=int(9 * S))
    img = over(img, fancy_text(w, h, "GLOAM-WEND", f, (w / 2, cy), top=(255, 250, 225), bottom=(230, 160, 60),
                               stroke=int(9 * S), shadow=int(8 * S), glow=(60, 25, 0), glow_radius=18, spacing=int(8 * S)))
    return img


def level_select_bg(w, h):
    xx, yy = grid(w, h)
    # light sandstone hall wall, calm, with a faint carved border
    rgb = block_wall(w, h, 131, row_h=h / 7, min_w=h / 4, max_w=h / 2, base=(232, 206, 160),
                     dark=(206, 176, 130), mortar=2, carve_glyphs=False, holes_too=False)
    rgb = rgb * 0.85 + col((236, 214, 170)) * 0.15
    border = 18
    d = np.minimum(np.minimum(xx, w - xx), np.minimum(yy, h - yy))
    band = (d < border).astype(np.float32)
    rgb = rgb * (1 - band[..., None]) + mix((120, 84, 48), (80, 54, 30), d / border) * band[..., None]
    gm = glyph_row(w, h, 9, 14, 22, 132, 1.8)
    gm2 = glyph_row(w, h, h - 9, 14, 22, 133, 1.8)
    rgb = rgb * (1 - 0.6 * np.maximum(gm, gm2))[..., None] + col(GOLD) * (0.6 * np.maximum(gm, gm2))[..., None]
    rgb = rgb * vignette(w, h, 0.35, 0.6)[..., None]
    return rgba(np.clip(rgb, 0, 1), np.ones((h, w), np.float32))


def end_card(w, h, won):
    xx, yy = grid(w, h)
    S = w / 1188.0
    if won:
        # dawn light pouring through a ruined doorway
        rgb = block_wall(w, h, 141, row_h=h / 10, min_w=h / 8, max_w=h / 3.5, base=(130, 96, 62),
                         dark=(60, 42, 28))
        door = (np.abs(xx - w / 2) < 190 * S) & (yy > 250 * S)
        glow_r = np.sqrt(((xx - w / 2) / (1.3 * w)) ** 2 + ((yy - 560 * S) / (0.9 * h)) ** 2)
        light = np.clip(1.1 - glow_r * 2.2, 0, 1)
        rgb = rgb * (0.35 + 0.9 * light)[..., None]
        sky = mix((255, 246, 210), (255, 170, 70), smoothstep(250 * S, 900 * S, yy))
        rgb = np.where(door[..., None], sky, rgb)
        jamb = ((np.abs(np.abs(xx - w / 2) - 205 * S) < 15 * S) & (yy > 235 * S)) | \
               ((np.abs(yy - 240 * S) < 15 * S) & (np.abs(xx - w / 2) < 220 * S))
        rgb = np.where(jamb[..., None], mix(BRONZE_DARK, BRONZE_LIGHT, 0.4 + 0.3 * noise(w, h, 20, 142)), rgb)
        img = rgba(np.clip(rgb, 0, 1).astype(np.float32), np.ones((h, w), np.float32))
        f = fit_font("LEVEL COMPLETE", SERIF_BOLD, w * 0.78, 140 * S, int(120 * S))
        img = over(img, fancy_text(w, h, "LEVEL COMPLETE", f, (w / 2, 150 * S), top=(255, 252, 230),
                                   bottom=GOLD, stroke=int(7 * S), shadow=int(6 * S), glow=(80, 30, 0), glow_radius=16))
        f2 = font(SERIF_BOLD, int(52 * S))
        img = over(img, fancy_text(w, h, "the way goes on", f2, (w / 2, 770 * S), top=(70, 36, 10),
                                   bottom=(40, 20, 6), outline=(255, 240, 200), stroke=int(3 * S), shadow=0))
        # the explorer's silhouette in the doorway
        import images
        hero = images.character(200, 200)
        sil = np.asarray(hero)[..., 3].astype(np.float32) / 255
        hero_sil = rgba((20, 12, 6), sil)
        img = paste_over(img, hero_sil.resize((int(230 * S), int(230 * S)), Image.LANCZOS),
                         (int(w / 2 - 115 * S), int(460 * S)))
        return img
    rgb = block_wall(w, h, 151, row_h=h / 10, min_w=h / 8, max_w=h / 3.5, base=(70, 58, 60), dark=(24, 20, 24))
    r = np.sqrt(((xx - w / 2) / w) ** 2 + ((yy - h * 0.55) / h) ** 2)
    rgb = rgb * (0.15 + 0.6 * np.clip(1 - r * 2.4, 0, 1))[..., None]
    img = rgba(np.clip(rgb, 0, 1).astype(np.float32), np.ones((h, w), np.float32))
    import images
    g = images.ghost(200, 200).resize((int(300 * S), int(300 * S)), Image.LANCZOS)
    img = paste_over(img, g, (int(w / 2 - 150 * S), int(330 * S)))
    f = fit_font("LEVEL LOST", SERIF_BOLD, w * 0.78, 140 * S, int(120 * S))
    img = over(img, fancy_text(w, h, "LEVEL LOST", f, (w / 2, 170 * S), top=(255, 200, 170), bottom=(200, 40, 20),
                               stroke=int(7 * S), shadow=int(6 * S), glow=(60, 0, 0), glow_radius=16))
    f2 = font(SERIF_BOLD, int(52 * S))
    img = over(img, fancy_text(w, h, "the darkness takes the ruins back", f2, (w / 2, 780 * S), top=PALE,
                               bottom=LIGHT_SAND, stroke=int(4 * S), shadow=int(3 * S)))
    return img


def credits_band(w, h):
    """One long carved band, cut into four panels by the caller."""
    xx, yy = grid(w, h)
    rgb = sandstone(w, h, 161, base=(84, 62, 40), dark=(36, 26, 18), cell=h)
    rails = (np.abs(yy - 10) < 6) | (np.abs(yy - (h * 0.92 - 10)) < 6)
    rgb = np.where(rails[..., None], mix(BRONZE_LIGHT, BRONZE_DARK, ((yy % 12) / 12)), rgb)
    gm = glyph_row(w, h, 34, 24, 40, 162, 3)
    rgb = rgb * (1 - 0.7 * gm)[..., None] + col(GOLD) * (0.7 * gm)[..., None]
    alpha = (yy < h * 0.92).astype(np.float32)
    img = rgba(np.clip(rgb, 0, 1).astype(np.float32), alpha)
    pw = w / 4
    big = font(SERIF_BOLD, 64)
    mid = font(SANS_BOLD, 40)
    small = font(SANS_BOLD, 32)
    lines = [
        [("GLOAM-WEND", big), ("a game by Velmont", mid), ("made by the Gloam-Wend team", small)],
        [("built on the Rook Engine", mid), ("code, levels, art and sound", small),
         ("all made here, from scratch", small)],
        [("made with", mid), ("SDL2  \u00b7  SDL2_image  \u00b7  SDL2_mixer  \u00b7  libpng", small),
         ("OpenGL  \u00b7  GLEW  \u00b7  FreeType  \u00b7  fontconfig  \u00b7  libvorbis", small)],
        [("art: Pillow and NumPy  \u00b7  type: DejaVu fonts", small),
         ("music and sounds synthesised in code", small),
         ("thank you for playing", mid)],
    ]
    for k, group in enumerate(lines):
        cx = pw * k + pw / 2
        ys = [100, 165, 220] if k == 0 else [105, 160, 215]
        for (text, f), y in zip(group, ys):
            top = PALE if f is not big else (255, 246, 210)
            img = over(img, fancy_text(w, h, text, f, (cx, y), top=top, bottom=GOLD, stroke=3, shadow=3))
    return img


def studio_card(w, h):
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    S = h / 356.0
    xx, yy = grid(w, h)
    # emblem: a bronze ring with a crescent over a keep
    cx, cy, R = 180 * S, h / 2, 140 * S
    r = np.sqrt((xx - cx) ** 2 + (yy - cy) ** 2) / R
    img = over(img, rgba(ramp([(0, GOLD), (0.5, BRONZE), (1, BRONZE_DARK)], yy / h), 1 - smoothstep(0.97, 1.0, r)))
    img = over(img, rgba(mix((40, 30, 22), (12, 9, 7), np.clip(r, 0, 1)), 1 - smoothstep(0.86, 0.89, r)))
    keep = marr(mask(w, h, lambda d, s: d.polygon(poly([
        (cx - 70 * S, cy + 80 * S), (cx - 70 * S, cy - 10 * S), (cx - 50 * S, cy - 10 * S), (cx - 50 * S, cy + 5 * S),
        (cx - 30 * S, cy + 5 * S), (cx - 30 * S, cy - 40 * S), (cx - 12 * S, cy - 40 * S), (cx - 12 * S, cy - 25 * S),
        (cx + 12 * S, cy - 25 * S), (cx + 12 * S, cy - 40 * S), (cx + 30 * S, cy - 40 * S), (cx + 30 * S, cy + 5 * S),
        (cx + 50 * S, cy + 5 * S), (cx + 50 * S, cy - 10 * S), (cx + 70 * S, cy - 10 * S), (cx + 70 * S, cy + 80 * S)], s),
        fill=255)))
    moon = marr(mask(w, h, lambda d, s: d.ellipse(poly([(cx + 25 * S, cy - 100 * S), (cx + 75 * S, cy - 50 * S)], s), fill=255)))
    moon_cut = marr(mask(w, h, lambda d, s: d.ellipse(poly([(cx + 38 * S, cy - 108 * S), (cx + 88 * S, cy - 58 * S)], s), fill=255)))
    img = over(img, rgba(mix(GOLD, BRONZE, smoothstep(cy - 40 * S, cy + 80 * S, yy)), keep))
    img = over(img, rgba(PALE, np.clip(moon - moon_cut, 0, 1)))
    door = marr(mask(w, h, lambda d, s: d.rectangle(poly([(cx - 10 * S, cy + 45 * S), (cx + 10 * S, cy + 80 * S)], s), fill=255)))
    img = over(img, rgba(INK, door))
    f = fit_font("VELMONT", SERIF_BOLD, w - 380 * S, 170 * S, int(150 * S))
    img = over(img, fancy_text(w, h, "VELMONT", f, (350 * S, h * 0.44), top=PALE, bottom=GOLD, anchor="lm",
                               stroke=int(5 * S), shadow=int(4 * S), spacing=0))
    f2 = font(SANS_BOLD, int(44 * S))
    img = over(img, fancy_text(w, h, "E A S T H O L M   S T U D I O", f2, (355 * S, h * 0.78), top=LIGHT_SAND,
                               bottom=SAND, anchor="lm", stroke=int(2 * S), shadow=0))
    return img


def team_logo(w, h):
    """The game's emblem: the explorer's torch lighting a colonnade, in a
    bronze medallion, with the title below.  All inside the central 800 x 600."""
    img = Image.new("RGBA", (w, h), (0, 0, 0, 255))
    R = 215
    cx, cy = w / 2, 70 + R
    D = 2 * R
    xx, yy = grid(D, D)
    floor_y = R + 95
    hx, hy = R - 120, floor_y - 62
    # torch beam from the hand, opening to the right and a little upward
    dx, dy = xx - hx, yy - hy
    ax, ay = 0.97, -0.24
    along = dx * ax + dy * ay
    across = np.abs(-dx * ay + dy * ax)
    beam = np.where(along > 0, 1 - smoothstep(0.32, 0.46, across / np.maximum(along, 1e-3)), 0)
    beam = beam * (1 - smoothstep(220, 420, along))
    rr = np.sqrt(dx * dx + dy * dy)
    beam = np.clip(np.maximum(beam, 1 - smoothstep(10, 45, rr)), 0, 1)
    wall = block_wall(D, D, 171, row_h=D / 9, min_w=D / 7, max_w=D / 3.5, base=(150, 116, 78),
                      dark=(70, 52, 34), carve_glyphs=True)
    scene = wall * (0.1 + 0.9 * beam)[..., None]
    # colonnade: three columns and a lintel on the right
    cols = marr(mask(D, D, lambda d, s: [
        d.rectangle(((x0) * s, (R - 130) * s, (x0 + 34) * s, floor_y * s), fill=255) for x0 in (R + 10, R + 90, R + 170)]
        + [d.rectangle(((R - 10) * s, (R - 160) * s, (R + 230) * s, (R - 130) * s), fill=255)]
        + [d.rectangle(((x0 - 8) * s, (R - 138) * s, (x0 + 42) * s, (R - 126) * s), fill=255) for x0 in (R + 10, R + 90, R + 170)]))
    u = np.clip(((xx - R - 10) % 80) / 34, 0, 1)
    shade = 0.5 + 0.5 * np.sqrt(np.clip(1 - (2 * u - 1) ** 2, 0, 1))
    col_rgb = sandstone(D, D, 172, base=(220, 180, 120), dark=(120, 90, 60), cell=60) * shade[..., None]
    lit = (0.12 + 1.0 * beam)[..., None]
    scene = scene * (1 - cols[..., None]) + col_rgb * lit * cols[..., None]
    fl = (yy > floor_y).astype(np.float32)
    scene = scene * (1 - fl[..., None]) + (sandstone(D, D, 173, base=(170, 130, 84), dark=(90, 66, 44), cell=40)
                                            * (0.05 + 0.8 * beam)[..., None]) * fl[..., None]
    disc = 1 - smoothstep(R - 22, R - 19, np.sqrt((xx - R) ** 2 + (yy - R) ** 2))
    inner = rgba(np.clip(scene, 0, 1).astype(np.float32), disc)
    import images
    hero = images.character(200, 200).resize((124, 124), Image.LANCZOS)
    inner = paste_over(inner, hero, (int(hx - 70), int(floor_y - 124)))
    hand = images.torchlight(30, 30).rotate(14, resample=Image.BICUBIC).resize((36, 36), Image.LANCZOS)
    inner = paste_over(inner, hand, (int(hx - 18), int(hy - 18)))
    inner_a = np.asarray(inner).copy()
    inner_a[..., 3] = (inner_a[..., 3] * disc).astype(np.uint8)
    inner = Image.fromarray(inner_a, "RGBA")
    # bronze ring
    ring_r = np.sqrt((xx - R) ** 2 + (yy - R) ** 2)
    ring = np.clip(1 - smoothstep(R - 2, R, ring_r), 0, 1) * smoothstep(R - 24, R - 21, ring_r)
    ring_img = rgba(ramp([(0, GOLD), (0.5, BRONZE), (1, BRONZE_DARK)], yy / D), ring)
    med = over(inner, ring_img)
    gx, gy = grid(w, h)
    gr = np.sqrt((gx - cx) ** 2 + (gy - cy) ** 2)
    glow = np.clip(1 - np.abs(gr - R + 8) / 40, 0, 1) ** 2
    img = over(img, rgba(FLAME, glow * 0.35))
    img = paste_over(img, med, (int(cx - R), int(cy - R)))
    f = fit_font("GLOAM-WEND", SERIF_BOLD, 700, 100, 104, stroke=6)
    img = over(img, fancy_text(w, h, "GLOAM-WEND", f, (w / 2, cy + R + 60), top=(255, 248, 220),
                               bottom=(230, 160, 60), stroke=6, shadow=5, glow=(70, 30, 0), glow_radius=14,
                               spacing=4))
    return img
