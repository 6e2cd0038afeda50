"""The pictures of a level, drawn from code: the explorer and the ghost, the
torch light, platforms, pick-ups, the backdrop, the boulder and the
tutorial signs.

Each function under an @image makes one file; the decorator records its
pixel size, the size it is drawn at in the game (world units) and whether
the game draws it without blending (then it must be fully opaque).
"""
import numpy as np
from PIL import Image, ImageDraw

from catalogue import Catalogue, ImageEntry
from paint import *  # noqa: F401,F403
import scenes
from scenes import keycap, mouse_icon, stone_panel

image = Catalogue(ImageEntry)


# ====================================================================== hero

def _hero_layers(w, h, ghost=False):
    """The explorer, facing right, drawn into a w x h square (feet on the
    bottom edge, body in the middle third)."""
    S = w / 100.0  # design units: a 100 x 100 box

    def P(pts):
        return [(x * S, y * S) for x, y in pts]

    parts = []  # (colour, mask)

    def shape(colour, fn):
        parts.append((colour, mask(w, h, fn)))

    # scarf tail streaming behind (left); the ghost has lost it
    if not ghost:
        shape((150, 40, 28), lambda d, s: d.polygon(poly(P(
            [(47, 16.5), (39, 18.5), (32.5, 24.5), (34.5, 26), (40, 23), (46, 23)]), s), fill=255))
    # back leg
    shape((52, 38, 30), lambda d, s: d.polygon(poly(P(
        [(45, 66), (51, 66), (50, 93), (45, 93)]), s), fill=255))
    shape((36, 24, 16), lambda d, s: d.polygon(poly(P(
        [(44, 92), (51, 92), (52, 100), (42, 100), (42, 96)]), s), fill=255))
    # back arm (hangs behind)
    shape((120, 84, 54), lambda d, s: d.polygon(poly(P(
        [(45, 37), (49, 37), (47, 56), (43, 56)]), s), fill=255))
    # front leg, a half step forward
    shape((64, 47, 36), lambda d, s: d.polygon(poly(P(
        [(50, 66), (56, 66), (58, 93), (53, 93)]), s), fill=255))
    shape((40, 27, 18), lambda d, s: d.polygon(poly(P(
        [(52, 92), (59, 92), (63, 96), (63, 100), (52, 100)]), s), fill=255))
    # tunic
    shape((196, 158, 104), lambda d, s: d.polygon(poly(P(
        [(44, 33), (56, 33), (58, 50), (60, 70), (40, 70), (42, 50)]), s), fill=255))
    # tunic shading (back half)
    shape((150, 114, 72), lambda d, s: d.polygon(poly(P(
        [(44, 33), (48, 33), (46, 50), (44, 70), (40, 70), (42, 50)]), s), fill=255))
    # belt with a bronze buckle
    shape((92, 56, 26), lambda d, s: d.rectangle(poly(P([(41.5, 51), (58.5, 55)]), s), fill=255))
    shape((232, 176, 86), lambda d, s: d.rectangle(poly(P([(52, 50.5), (56, 55.5)]), s), fill=255))
    # satchel strap
    shape((110, 70, 36), lambda d, s: d.line(poly(P([(45, 34), (57, 52)]), s), fill=255,
                                             width=int(2.2 * S * s)))
    # satchel on the back hip
    shape((96, 60, 30), lambda d, s: d.rounded_rectangle(poly(P([(37.5, 49), (44, 61)]), s),
                                                         radius=1.5 * S * s, fill=255))
    shape((126, 84, 44), lambda d, s: d.rectangle(poly(P([(37.5, 49), (44, 53)]), s), fill=255))
    # neck and head
    shape((186, 128, 84), lambda d, s: d.rectangle(poly(P([(47.5, 26), (52.5, 34)]), s), fill=255))
    shape((204, 146, 98), lambda d, s: d.ellipse(poly(P([(43.5, 8), (58, 28.5)]), s), fill=255))
    # nose, pointing right
    shape((204, 146, 98), lambda d, s: d.polygon(poly(P(
        [(56.5, 16.5), (60.5, 21), (57, 22)]), s), fill=255))
    # head wrap over the crown and the back of the head, with a knot
    shape((170, 46, 32), lambda d, s: d.chord(poly(P([(42.5, 6), (58.5, 25)]), s),
                                               180, 360, fill=255))
    shape((170, 46, 32), lambda d, s: d.polygon(poly(P(
        [(42.5, 14), (46.5, 14), (47, 22), (43.5, 22)]), s), fill=255))
    shape((206, 76, 48), lambda d, s: d.polygon(poly(P(
        [(44.5, 9), (56, 10), (57.5, 13), (44, 12)]), s), fill=255))
    shape((150, 40, 28), lambda d, s: d.ellipse(poly(P([(40.5, 12.5), (44.5, 17)]), s), fill=255))
    # neck scarf
    shape((150, 40, 28), lambda d, s: d.polygon(poly(P(
        [(45, 27), (55, 27), (56, 31), (44, 31)]), s), fill=255))
    # eye and mouth
    shape((24, 16, 10), lambda d, s: d.ellipse(poly(P([(53.4, 16.3), (55.6, 18.9)]), s), fill=255))
    shape((120, 70, 50), lambda d, s: d.line(poly(P([(55, 24.2), (57.2, 24)]), s), fill=255,
                                             width=max(1, int(0.9 * S * s))))
    # front arm reaching down to the torch grip (the hand itself is the
    # torch-hand picture, drawn over the hip)
    shape((176, 136, 86), lambda d, s: d.polygon(poly(P(
        [(49.5, 35), (55, 35), (55.5, 47), (53.5, 61), (49, 60), (50.5, 47)]), s), fill=255))
    shape((150, 114, 72), lambda d, s: d.line(poly(P([(50.5, 47), (54.5, 47.5)]), s), fill=255,
                                              width=max(1, int(0.9 * S * s))))

    # silhouette for the outline
    sil = np.zeros((h, w), np.float32)
    for _, m in parts:
        sil = np.maximum(sil, marr(m))
    return parts, sil


def draw_hero(w, h, facing_right=True):
    parts, sil = _hero_layers(w, h)
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    # dark outline: the silhouette grown by a pixel
    grown = marr(to_img(sil).filter(ImageFilter_max(3)))
    img = over(img, rgba(INK, grown * 0.95))
    for colour, m in parts:
        img = over(img, rgba(colour, marr(m)))
    # torch-side rim light (front, right) and soft shading
    xx, yy = grid(w, h)
    rim = np.clip(sil - np.roll(sil, -2, axis=1), 0, 1)
    img = over(img, rgba((255, 200, 120), rim * 0.55))
    if not facing_right:
        img = img.transpose(Image.FLIP_LEFT_RIGHT)
    return img


def ImageFilter_max(size):
    from PIL import ImageFilter
    return ImageFilter.MaxFilter(size)


@image("CHARACTER.png", (100, 100), (50, 50))
def character(w, h):
    return draw_hero(w, h, True)


@image("character_left.png", (100, 100), (50, 50))
def character_left(w, h):
    return draw_hero(w, h, False)


@image("ghost.png", (100, 100), (50, 50))
def ghost(w, h):
    parts, sil = _hero_layers(w, h, ghost=True)
    xx, yy = grid(w, h)
    # the body thins out into wisps towards the feet
    fade = 1.0 - smoothstep(60, 100, yy) * (0.75 + 0.25 * noise(w, h, 6, 5))
    body = sil * fade
    glow = blur(body, 4) * 0.8
    img = rgba(TURQ_LIGHT, np.clip(glow, 0, 1) * 0.6)
    inner = np.clip(body * 0.55 + blur(body, 1.5) * 0.25, 0, 1)
    shade = mix((120, 220, 210), (235, 255, 250), smoothstep(0, 60, yy) * 0 + 0.3 + 0.7 * (1 - yy / h))
    img = over(img, rgba(shade, inner))
    # hollow eyes
    eye = marr(mask(w, h, lambda d, s: d.ellipse(poly([(52.5, 15.5), (56, 19.5)], s * w / 100), fill=255)))
    img = over(img, rgba(TURQ_DARK, eye * 0.9))
    return img


@image("torchlight.png", (30, 30), (15, 15))
def torchlight(w, h):
    S = w / 30.0
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))

    def layer(colour, fn, a=1.0):
        nonlocal img
        img = over(img, rgba(colour, marr(mask(w, h, fn)) * a))

    def R(x0, y0, x1, y1):
        return [(x0 * S, y0 * S), (x1 * S, y1 * S)]

    # bronze hand lamp along +x: grip from the centre, head and lens at the right
    layer(INK, lambda d, s: d.rounded_rectangle(poly(R(9, 11.5, 25.5, 18.5), s), radius=2 * s, fill=255))
    layer(INK, lambda d, s: d.polygon(poly([(19 * S, 9.5 * S), (28.5 * S, 8 * S), (28.5 * S, 22 * S), (19 * S, 20.5 * S)], s), fill=255))
    layer(BRONZE, lambda d, s: d.rounded_rectangle(poly(R(10, 12.5, 24, 17.5), s), radius=1.5 * s, fill=255))
    layer(BRONZE_LIGHT, lambda d, s: d.rectangle(poly(R(10.5, 13, 23.5, 14.2), s), fill=255))
    layer(BRONZE, lambda d, s: d.polygon(poly([(20 * S, 10.5 * S), (27.5 * S, 9 * S), (27.5 * S, 21 * S), (20 * S, 19.5 * S)], s), fill=255))
    layer(BRONZE_LIGHT, lambda d, s: d.polygon(poly([(20 * S, 10.5 * S), (27.5 * S, 9 * S), (27.5 * S, 11 * S), (20 * S, 12 * S)], s), fill=255))
    # glowing lens
    layer((255, 236, 170), lambda d, s: d.rectangle(poly(R(26.5, 9.8, 29, 20.2), s), fill=255))
    # hand: a fist around the grip at the image centre
    layer(INK, lambda d, s: d.ellipse(poly(R(9.5, 10, 19.5, 20), s), fill=255))
    layer((198, 140, 94), lambda d, s: d.ellipse(poly(R(10.5, 11, 18.5, 19), s), fill=255))
    layer((160, 104, 66), lambda d, s: d.line(poly([(13 * S, 12 * S), (13 * S, 18 * S)], s), fill=255, width=int(s * S)))
    layer((160, 104, 66), lambda d, s: d.line(poly([(15.5 * S, 11.5 * S), (15.5 * S, 18.5 * S)], s), fill=255, width=int(s * S)))
    # sleeve cuff trailing to the left
    layer(INK, lambda d, s: d.rectangle(poly(R(2, 11.5, 11, 18.5), s), fill=255))
    layer((176, 136, 86), lambda d, s: d.rectangle(poly(R(3, 12.5, 11, 17.5), s), fill=255))
    return img


@image("VISIBILITY.png", (1600, 1200), (2800, 2100))
def visibility(w, h):
    xx, yy = grid(w, h)
    cx, cy = w / 2.0, h / 2.0
    dx = xx - cx
    dy = yy - cy
    r = np.sqrt(dx * dx + dy * dy)
    half_w = w / 2.0
    # the cone: half-angle about 22 degrees, softened over a few degrees;
    # tan(angle) is compared instead of the angle itself
    tan_edge_in, tan_edge_out = 0.34, 0.46
    ratio = np.abs(dy) / np.maximum(dx, 1e-3)
    ang = np.where(dx > 0, 1.0 - smoothstep(tan_edge_in, tan_edge_out, ratio), 0.0)
    reach = 1.0 - smoothstep(0.30 * half_w, 0.47 * half_w, r)
    # light is brightest along the axis and near the torch
    cone = ang * reach
    # the small disc round the hero
    disc = 1.0 - smoothstep(0.012 * w, 0.02 * w, r)
    light = np.maximum(cone, disc)
    alpha = 1.0 - light
    # warm tint where the light fades out, black everywhere else
    warmth = np.clip(light * (1 - light) * 4, 0, 1)
    rgb = mix((0, 0, 0), (60, 30, 8), warmth)
    a = np.clip(alpha, 0, 1)
    a[0, :] = a[-1, :] = 1.0
    a[:, 0] = a[:, -1] = 1.0
    return rgba(rgb, a)


# ====================================================================== world

@image("BACKGROUND.png", (2046, 726), (3100, 1100))
def background(w, h):
    return scenes.ruins_backdrop(w, h, seed=11)


def _slab_rgb(w, h, seed, base, dark):
    rgb = sandstone(w, h, seed, base=base, dark=dark, cell=w / 5)
    return rgb


@image("HORIPLATFORMTEXT.png", (200, 40), (100, 20), opaque=True)
def hori_platform(w, h):
    xx, yy = grid(w, h)
    rgb = sandstone(w, h, 21, base=(196, 156, 104), dark=(120, 88, 56), cell=40)
    # bronze bands on the top and bottom edges (the slab looks the same upside down)
    band = ((yy < 6) | (yy > h - 6)).astype(np.float32)
    metal = ramp([(0, BRONZE_LIGHT), (0.5, BRONZE), (1, BRONZE_DARK)],
                 np.where(yy < h / 2, yy / 6, (h - yy) / 6))
    rgb = rgb * (1 - band[..., None]) + metal * band[..., None]
    # dark seams between band and stone, and joints between blocks
    seam = ((np.abs(yy - 6.5) < 1) | (np.abs(yy - (h - 6.5)) < 1)).astype(np.float32)
    joint = ((np.abs(xx - w / 2) < 1.2) & (yy > 6) & (yy < h - 6)).astype(np.float32)
    rgb = rgb * (1 - 0.75 * np.maximum(seam, joint)[..., None])
    # carved groove pattern: short vertical notches (no circles, stretch-safe)
    notch = (((xx % 25) < 2.5) & (yy > 13) & (yy < h - 13)).astype(np.float32)
    rgb = rgb * (1 - 0.35 * notch[..., None])
    # edges darker at the ends
    end = smoothstep(0, 6, np.minimum(xx, w - xx))
    rgb = rgb * (0.6 + 0.4 * end)[..., None]
    return rgba(rgb, np.ones((h, w), np.float32))


@image("VERTPLATFORMTEXT.png", (40, 200), (20, 100), opaque=True)
def vert_platform(w, h):
    xx, yy = grid(w, h)
    rgb = sandstone(w, h, 23, base=(186, 146, 96), dark=(104, 76, 48), cell=40)
    # fluted pillar: shading across the width like a round column
    u = (xx / w) * 2 - 1
    roundness = np.sqrt(np.clip(1 - u * u, 0, 1))
    flutes = 1 - 0.25 * (((xx + 2) % 10) < 2.5)
    rgb = rgb * (0.45 + 0.6 * roundness * flutes)[..., None]
    # bronze collars at both ends
    d_end = np.minimum(yy, h - yy)
    band = (d_end < 10).astype(np.float32)
    metal = ramp([(0, BRONZE_DARK), (0.3, BRONZE_LIGHT), (1, BRONZE)], d_end / 10)
    metal = metal * (0.55 + 0.55 * roundness)[..., None]
    rgb = rgb * (1 - band[..., None]) + metal * band[..., None]
    seam = (np.abs(d_end - 10.5) < 1).astype(np.float32)
    rgb = rgb * (1 - 0.8 * seam[..., None])
    return rgba(rgb, np.ones((h, w), np.float32))


@image("DROPPING_PLATFORM.png", (40, 200), (20, 100), opaque=True)
def dropping_platform(w, h):
    xx, yy = grid(w, h)
    rgb = sandstone(w, h, 29, base=(150, 92, 60), dark=(70, 40, 26), cell=30)
    d_end = np.minimum(yy, h - yy)
    d_side = np.minimum(xx, w - xx)
    # chipped bevelled edges
    edge = smoothstep(0, 5, np.minimum(d_end, d_side))
    rgb = rgb * (0.5 + 0.5 * edge)[..., None]
    # cracks: jagged dark lines, mirrored so both ends match
    img = rgba(rgb, np.ones((h, w), np.float32))
    crack = Image.new("L", (w * SS, h * SS), 0)
    d = ImageDraw.Draw(crack)
    pts = [(4, 18), (14, 30), (10, 44), (26, 58), (20, 74), (34, 88), (30, 100)]
    for mirror in (False, True):
        q = [(x * SS, (h - y if mirror else y) * SS) for x, y in pts]
        d.line(q, fill=255, width=int(1.6 * SS))
        d.line([(q[3][0], q[3][1]), (38 * SS, (h - 50 if mirror else 50) * SS)], fill=255, width=int(1.2 * SS))
    cm = marr(crack.reduce(SS))
    img = over(img, rgba((20, 10, 6), cm))
    img = over(img, rgba((230, 170, 120), np.roll(cm, 1, axis=1) * 0.35 * (1 - cm)))
    # iron clamps top and bottom
    clamp = ((d_end > 8) & (d_end < 14)).astype(np.float32)
    img = over(img, rgba((60, 50, 46), clamp))
    img = over(img, rgba((140, 120, 100), ((d_end > 8) & (d_end < 9.5)).astype(np.float32) * 0.8))
    return img


@image("PORTAL_EXIT.png", (110, 110), (55, 55))
def portal_exit(w, h):
    xx, yy = grid(w, h)
    cx, cy = w / 2, h / 2
    # tall oval gateway: rx 19, ry 46 (in pixels of 110)
    ex = (xx - cx) / 20.0
    ey = (yy - cy) / 50.0
    r = np.sqrt(ex * ex + ey * ey)
    swirl = noise(w, h, 9, 41) * 0.6 + noise(w, h, 4, 42) * 0.4
    core = 1 - smoothstep(0.0, 1.0, r)
    inside = (1 - smoothstep(0.92, 1.0, r))
    rgb = ramp([(0, (8, 40, 44)), (0.4, TURQ), (0.8, TURQ_LIGHT), (1.0, (255, 255, 240))],
               np.clip(core * 0.9 + swirl * 0.35, 0, 1))
    img = rgba((0, 0, 0), np.zeros((h, w), np.float32))
    glow = np.clip(1.3 - smoothstep(0.7, 1.45, r), 0, 1) * 0.55
    img = over(img, rgba(TURQ, glow))
    img = over(img, rgba(rgb, inside))
    # bronze frame round the gate
    ring = np.clip(1 - np.abs(r - 1.0) / 0.09, 0, 1)
    ring_rgb = ramp([(0, BRONZE_DARK), (0.5, BRONZE_LIGHT), (1, GOLD)], np.clip((cy - yy) / h + 0.5, 0, 1))
    img = over(img, rgba(INK, np.clip(1 - np.abs(r - 1.0) / 0.14, 0, 1)))
    img = over(img, rgba(ring_rgb, ring))
    # sparkles
    sp = smoothstep(0.93, 1.0, grain(w, h, 43)) * inside
    img = over(img, rgba((255, 255, 255), sp))
    return img


@image("POWERUP1.png", (60, 60), (30, 30))
def powerup(w, h):
    xx, yy = grid(w, h)
    c = w / 2
    r = np.sqrt((xx - c) ** 2 + (yy - c) ** 2) / (w / 2)
    img = rgba(GOLD, np.clip(1 - smoothstep(0.5, 1.0, r), 0, 1) * 0.5)
    # a golden orb with an open eye: the whole level comes into view
    orb = 1 - smoothstep(0.62, 0.68, r)
    shade = ramp([(0, (255, 244, 200)), (0.5, GOLD), (1, BRONZE)], np.clip(r / 0.66 + (yy - c) / w * 0.6, 0, 1))
    img = over(img, rgba(INK, 1 - smoothstep(0.68, 0.74, r)))
    img = over(img, rgba(shade, orb))
    S = w / 60
    eye = marr(mask(w, h, lambda d, s: d.polygon(poly(
        [(12 * S, 30 * S), (20 * S, 22 * S), (30 * S, 19.5 * S), (40 * S, 22 * S), (48 * S, 30 * S),
         (40 * S, 38 * S), (30 * S, 40.5 * S), (20 * S, 38 * S)], s), fill=255)))
    img = over(img, rgba(INK, eye))
    white = marr(mask(w, h, lambda d, s: d.polygon(poly(
        [(15 * S, 30 * S), (21 * S, 24.5 * S), (30 * S, 22.5 * S), (39 * S, 24.5 * S), (45 * S, 30 * S),
         (39 * S, 35.5 * S), (30 * S, 37.5 * S), (21 * S, 35.5 * S)], s), fill=255)))
    img = over(img, rgba(PALE, white))
    iris = marr(mask(w, h, lambda d, s: d.ellipse(poly([(24 * S, 24 * S), (36 * S, 36 * S)], s), fill=255)))
    img = over(img, rgba(TURQ, iris * white))
    pupil = marr(mask(w, h, lambda d, s: d.ellipse(poly([(27.5 * S, 27.5 * S), (32.5 * S, 32.5 * S)], s), fill=255)))
    img = over(img, rgba(INK, pupil))
    hl = marr(mask(w, h, lambda d, s: d.ellipse(poly([(31 * S, 26 * S), (33.5 * S, 28.5 * S)], s), fill=255)))
    img = over(img, rgba((255, 255, 255), hl))
    return img


def battery_icon(w, h, glow=True, seed=51):
    """Upright bronze battery cell with a lightning bolt."""
    S = w / 80.0
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    xx, yy = grid(w, h)
    if glow:
        r = np.sqrt(((xx - w / 2) / (w * 0.3)) ** 2 + ((yy - h / 2) / (h * 0.45)) ** 2)
        img = over(img, rgba(TURQ, np.clip(1 - smoothstep(0.4, 1.0, r), 0, 1) * 0.5))

    def m(fn):
        return marr(mask(w, h, fn))

    body = m(lambda d, s: d.rounded_rectangle(poly([(27 * S, 16 * S), (53 * S, 74 * S)], s), radius=4 * S * s, fill=255))
    cap = m(lambda d, s: d.rounded_rectangle(poly([(34 * S, 8 * S), (46 * S, 17 * S)], s), radius=2 * S * s, fill=255))
    outline = np.clip(blur(np.maximum(body, cap), 1.2 * S) * 3, 0, 1)
    img = over(img, rgba(INK, outline))
    u = np.clip((xx - 27 * S) / (26 * S), 0, 1)
    cyl = ramp([(0, BRONZE_DARK), (0.3, BRONZE_LIGHT), (0.55, BRONZE), (1, BRONZE_DARK)], u)
    img = over(img, rgba(cyl, body))
    img = over(img, rgba(ramp([(0, (90, 90, 90)), (0.35, (230, 230, 220)), (1, (70, 70, 70))], u), cap))
    # turquoise charge window
    win = m(lambda d, s: d.rounded_rectangle(poly([(31 * S, 24 * S), (49 * S, 66 * S)], s), radius=2 * S * s, fill=255))
    img = over(img, rgba(mix(TURQ_DARK, TURQ, smoothstep(66 * S, 24 * S, yy)), win))
    bolt = m(lambda d, s: d.polygon(poly([(43 * S, 27 * S), (34 * S, 47 * S), (40 * S, 47 * S), (37 * S, 63 * S),
                                          (47 * S, 41 * S), (41 * S, 41 * S), (45 * S, 27 * S)], s), fill=255))
    img = over(img, rgba(INK, np.clip(blur(bolt, 0.8 * S) * 2.5, 0, 1)))
    img = over(img, rgba((255, 246, 190), bolt))
    return img


@image("Battery_pow.png", (80, 80), (40, 40))
def battery_pow(w, h):
    return battery_icon(w, h)


@image("boulder.png", (1012, 596), (506, 298))
def boulder(w, h):
    return scenes.boulder(w, h)


# ------------------------------------------------------------------ tutorial signs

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
    return battery_icon(w, h, glow=False)


def portal_icon(w, h):
    p = portal_exit(110, 110)
    return p.resize((w, h), Image.LANCZOS)


@image("tutorial1.png", (648, 400), (259.2, 160))
def tutorial1(w, h):
    return sign(w, h, 1)


@image("tutorial2.png", (648, 400), (259.2, 160))
def tutorial2(w, h):
    return sign(w, h, 2)


@image("tutorial3.png", (648, 400), (259.2, 160))
def tutorial3(w, h):
    return sign(w, h, 3)

