"""Carved stone and larger pictures: glyphs, the ruins backdrop, the boulder,
stone panels, keys and the mouse, the title, the level select backdrop, the
credits band and the studio card."""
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


# ------------------------------------------------------------------ cards

def vignette(w, h, strength=0.6, inner=0.5):
    xx, yy = grid(w, h)
    u = (xx - w / 2) / (w / 2)
    v = (yy - h / 2) / (h / 2)
    r = np.sqrt(u * u + v * v)
    return 1 - strength * smoothstep(inner, 1.45, r)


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


# The credits' walk in world units, as the game lays it out: the four band
# panels hang side by side, centres 800 apart from x -1150, each 801.6 wide;
# the hero walks right from x -1540 on a floor whose top is at -232, so his
# middle is at -207, and his torch lights a flat wedge ahead of him from
# that height down. Above the floor only the panels' last row shows (a black
# strip hides the rest of their lower edge), so the credits are one row of
# short lines there. A line is read while it lies whole between the hero and
# the right edge of the view, 400 ahead of him (the view stops at x -1155
# and 1155): no line is much wider than 170, which gives it over two
# seconds of the walk.
CREDIT_PANEL_X = [-1150 + 800 * k for k in range(4)]
CREDIT_PANEL_W = 801.6
CREDIT_ROW_BASELINE = 267   # band pixels: the text's ink fills rows 253..275
CREDIT_TYPE_SIZE = 9.6      # world units: what fits the row with room below for descenders
# The row as stretches of world x, each with its lines spread over it (half
# a gap at either end). The copyright notice comes first, left of the first
# stretch; the audio credit, a picture of its own, takes x -437.2..-102.8 in
# the second panel; the last line ends inside the view where it stops.
CREDIT_ROW = [
    (0, -996.0, -748.2, [("GLOAM-WEND", "title")]),
    (1, -749.8, -437.2, ["a game by Velmont", "made by the Gloam-Wend team"]),
    (1, -102.8, 51.8, ["built on the Rook Engine"]),
    (2, 50.2, 851.8, ["code, levels, art and sound", "all made here, from scratch",
                      "made with SDL2 \u00b7 SDL2_image", "SDL2_mixer \u00b7 libpng \u00b7 OpenGL"]),
    (3, 850.2, 1545.0, ["GLEW \u00b7 FreeType \u00b7 fontconfig", "libvorbis \u00b7 libogg",
                        "art: Pillow and NumPy", "type: DejaVu fonts", "thank you for playing"]),
]


def spread(widths, x0, x1):
    """Left ends of lines of these widths spread over x0..x1: equal gaps
    between them and half a gap at either end."""
    gap = (x1 - x0 - sum(widths)) / len(widths)
    if gap < 10:
        raise ValueError("credit lines too wide for their stretch: gaps of %.1f" % gap)
    lefts, x = [], x0 + gap / 2
    for width in widths:
        lefts.append(x)
        x += width + gap
    return lefts


def ink_width(text, f, stroke):
    l, _, r, _ = f.getbbox(text, stroke_width=stroke)
    return r - l


def credit_line(w, h, text, f, left, baseline, top, bottom, stroke, shadow):
    """One credit line with its ink starting at pixel `left`, on `baseline`."""
    l, _, r, _ = f.getbbox(text, stroke_width=stroke)
    return fancy_text(w, h, text, f, (left - l + (r - l) / 2, baseline), top=top, bottom=bottom,
                      stroke=stroke, shadow=shadow, anchor="ms")


def credits_band(w, h):
    """One long carved band, cut into four panels by the caller, with the
    credits in one row along its lit bottom edge."""
    xx, yy = grid(w, h)
    rgb = sandstone(w, h, 161, base=(84, 62, 40), dark=(36, 26, 18), cell=h)
    # rails along the top and over the row of credits
    rails = (np.abs(yy - 10) < 6) | (np.abs(yy - (CREDIT_ROW_BASELINE - 24)) < 4)
    rgb = np.where(rails[..., None], mix(BRONZE_LIGHT, BRONZE_DARK, ((yy % 12) / 12)), rgb)
    gm = glyph_row(w, h, 34, 24, 40, 162, 3)
    rgb = rgb * (1 - 0.7 * gm)[..., None] + col(GOLD) * (0.7 * gm)[..., None]
    alpha = (yy < h * 0.92).astype(np.float32)
    img = rgba(np.clip(rgb, 0, 1).astype(np.float32), alpha)
    pw = w / 4
    units = CREDIT_PANEL_W / pw  # world units per pixel
    size = round(CREDIT_TYPE_SIZE / units)
    fonts = {"title": font(SERIF_BOLD, round(size * 22 / 16)), "text": font(SANS_BOLD, size)}
    for panel, x0, x1, lines in CREDIT_ROW:
        lines = [line if isinstance(line, tuple) else (line, "text") for line in lines]
        widths = [ink_width(text, fonts[kind], 2) * units for text, kind in lines]
        panel_left = CREDIT_PANEL_X[panel] - CREDIT_PANEL_W / 2
        for (text, kind), left in zip(lines, spread(widths, x0, x1)):
            px = panel * pw + (left - panel_left) / units
            if kind == "title":  # capitals only: down to the others' descenders
                top, baseline = (255, 246, 210), CREDIT_ROW_BASELINE + 3
            else:
                top, baseline = PALE, CREDIT_ROW_BASELINE
            img = over(img, credit_line(w, h, text, fonts[kind], px, baseline, top, GOLD, 2, 2))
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


