"""Drawing helpers shared by the image generator.

Everything here is deterministic: noise comes from seeded Python RNGs, and
numpy is used only for plain arithmetic (add, multiply, divide, sqrt,
clip), whose results do not depend on the CPU's vector units.  Smooth
shapes are drawn four times larger and box-reduced.
"""
import math
import random

import numpy as np
from PIL import Image, ImageDraw, ImageFilter, ImageFont

FONT_DIR = "/usr/share/fonts/truetype/dejavu/"
SERIF_BOLD = FONT_DIR + "DejaVuSerif-Bold.ttf"
SERIF = FONT_DIR + "DejaVuSerif.ttf"
SANS_BOLD = FONT_DIR + "DejaVuSans-Bold.ttf"
SANS = FONT_DIR + "DejaVuSans.ttf"
MONO_BOLD = FONT_DIR + "DejaVuSansMono-Bold.ttf"

# The palette: near-black stone, warm sandstone, bronze, torch light, and a
# little faience turquoise for magic things (portal, zoom, battery charge).
INK = (11, 9, 7)
SOOT = (24, 18, 13)
UMBER = (46, 33, 22)
DARK_SAND = (92, 68, 44)
SAND = (176, 138, 92)
LIGHT_SAND = (226, 196, 146)
PALE = (246, 232, 200)
BRONZE_DARK = (74, 44, 18)
BRONZE = (150, 96, 40)
BRONZE_LIGHT = (214, 156, 78)
GOLD = (250, 204, 112)
FLAME = (255, 150, 50)
EMBER = (190, 70, 20)
TURQ = (64, 190, 176)
TURQ_LIGHT = (170, 245, 228)
TURQ_DARK = (18, 70, 70)
LAPIS = (40, 70, 130)
BLOOD = (150, 24, 16)

SS = 4  # supersampling factor for vector shapes

_font_cache = {}


def font(path, size):
    key = (path, int(size))
    if key not in _font_cache:
        _font_cache[key] = ImageFont.truetype(path, int(size))
    return _font_cache[key]


# ---------------------------------------------------------------- arrays

def to_arr(img):
    return np.asarray(img.convert("RGBA"), dtype=np.float32) / 255.0


def to_img(arr):
    a = np.clip(arr * 255.0 + 0.5, 0, 255).astype(np.uint8)
    if a.ndim == 2:
        return Image.fromarray(a, "L")
    return Image.fromarray(a, "RGBA" if a.shape[2] == 4 else "RGB")


def rgba(rgb, alpha):
    """Float RGB (h,w,3) or a colour tuple, and alpha (h,w) -> RGBA image."""
    alpha = np.asarray(alpha, dtype=np.float32)
    h, w = alpha.shape
    if isinstance(rgb, tuple):
        rgb = np.broadcast_to(np.array(rgb, np.float32) / 255.0, (h, w, 3))
    out = np.concatenate([rgb, alpha[..., None]], axis=2)
    return to_img(out)


def col(c):
    return np.array(c, np.float32) / 255.0


def mix(a, b, t):
    """Mix two colours (tuples or arrays) by t (scalar or array)."""
    a = col(a) if isinstance(a, tuple) else a
    b = col(b) if isinstance(b, tuple) else b
    t = np.asarray(t, np.float32)
    if t.ndim >= 2:
        t = t[..., None]
    return a + (b - a) * t


def ramp(stops, t):
    """Piecewise-linear colour ramp; stops = [(pos, colour), ...]."""
    t = np.asarray(t, np.float32)
    out = np.zeros(t.shape + (3,), np.float32)
    out[...] = col(stops[0][1])
    for (p0, c0), (p1, c1) in zip(stops, stops[1:]):
        sel = (t >= p0) & (t <= p1)
        u = np.clip((t - p0) / max(p1 - p0, 1e-6), 0, 1)
        val = mix(c0, c1, u)
        out[sel] = val[sel]
    out[t > stops[-1][0]] = col(stops[-1][1])
    return out


def smoothstep(e0, e1, x):
    t = np.clip((np.asarray(x, np.float32) - e0) / (e1 - e0), 0.0, 1.0)
    return t * t * (3.0 - 2.0 * t)


def grid(w, h):
    """Pixel-centre coordinates (x, y), y down."""
    ys, xs = np.mgrid[0:h, 0:w].astype(np.float32)
    return xs + 0.5, ys + 0.5


# ---------------------------------------------------------------- noise

def noise(w, h, cell, seed, wrap_x=False, cell_y=None):
    """Smooth value noise in 0..1: a random grid upscaled bicubically.
    With wrap_x the noise repeats seamlessly across the width."""
    cy = cell_y or cell
    rnd = random.Random(seed)
    gh = int(math.ceil(h / cy)) + 3
    if wrap_x:
        period = max(1, int(round(w / cell)))
        g = np.frombuffer(rnd.randbytes(period * gh), np.uint8).reshape(gh, period)
        g = np.tile(g, (1, 3))
        img = Image.fromarray(np.ascontiguousarray(g), "L").resize(
            (3 * w, h), Image.BICUBIC, box=(0, 1, 3 * period, 1 + h / cy))
        return np.asarray(img, np.float32)[:, w:2 * w] / 255.0
    gw = int(math.ceil(w / cell)) + 3
    g = np.frombuffer(rnd.randbytes(gw * gh), np.uint8).reshape(gh, gw)
    img = Image.fromarray(np.ascontiguousarray(g), "L").resize(
        (w, h), Image.BICUBIC, box=(1, 1, 1 + w / cell, 1 + h / cy))
    return np.asarray(img, np.float32) / 255.0


def fbm(w, h, cell, seed, octaves=4, wrap_x=False, aniso=1.0):
    total = np.zeros((h, w), np.float32)
    amp, norm = 1.0, 0.0
    for o in range(octaves):
        c = max(cell / (2 ** o), 1.0)
        total += amp * noise(w, h, c, seed * 31 + o, wrap_x=wrap_x, cell_y=c / aniso)
        norm += amp
        amp *= 0.5
    return total / norm


def grain(w, h, seed):
    rnd = random.Random(seed)
    return np.frombuffer(rnd.randbytes(w * h), np.uint8).reshape(h, w).astype(np.float32) / 255.0


# ---------------------------------------------------------------- shapes

def mask(w, h, draw_fn, ss=SS):
    """Anti-aliased L mask: draw_fn(draw, s) draws in white with coordinates scaled by s."""
    big = Image.new("L", (w * ss, h * ss), 0)
    draw_fn(ImageDraw.Draw(big), ss)
    return big.reduce(ss)


def marr(m):
    return np.asarray(m, np.float32) / 255.0


def poly(pts, s):
    return [(x * s, y * s) for x, y in pts]


def blur(m, r):
    if isinstance(m, np.ndarray):
        return marr(to_img(m).filter(ImageFilter.GaussianBlur(r)))
    return m.filter(ImageFilter.GaussianBlur(r))


def over(base, layer):
    """Alpha-composite layer over base (both RGBA images of the same size)."""
    return Image.alpha_composite(base, layer)


def paste_over(base, layer, xy):
    full = Image.new("RGBA", base.size, (0, 0, 0, 0))
    full.paste(layer, xy)
    return Image.alpha_composite(base, full)


def shade_rgb(rgb, factor):
    return rgb * np.asarray(factor, np.float32)[..., None]


def flatten(img, bg=INK):
    """Make an image fully opaque over a background colour."""
    base = Image.new("RGBA", img.size, bg + (255,))
    return Image.alpha_composite(base, img)


# ---------------------------------------------------------------- text

def fit_font(text, path, max_w, max_h, start=400, stroke=0):
    size = start
    while size > 4:
        f = font(path, size)
        l, t, r, b = f.getbbox(text, stroke_width=stroke)
        if r - l <= max_w and b - t <= max_h:
            return f
        size -= max(1, size // 20)
    return font(path, 4)


def text_mask(w, h, text, f, center, stroke=0, anchor="mm", spacing=0):
    m = Image.new("L", (w, h), 0)
    d = ImageDraw.Draw(m)
    if spacing:
        _spaced(d, text, f, center, stroke, spacing)
    else:
        d.text(center, text, font=f, fill=255, anchor=anchor,
               stroke_width=stroke, stroke_fill=255)
    return m


def _spaced(d, text, f, center, stroke, spacing):
    widths = [f.getlength(ch) for ch in text]
    total = sum(widths) + spacing * (len(text) - 1)
    x = center[0] - total / 2
    for ch, cw in zip(text, widths):
        d.text((x + cw / 2, center[1]), ch, font=f, fill=255, anchor="mm",
               stroke_width=stroke, stroke_fill=255)
        x += cw + spacing


def fancy_text(w, h, text, f, center, top=GOLD, bottom=BRONZE, outline=INK,
               stroke=None, shadow=2, glow=None, glow_radius=8, anchor="mm",
               spacing=0, shadow_alpha=0.8):
    """Text with a vertical gradient fill, a dark outline, a drop shadow and
    an optional glow, as an RGBA layer of size w x h."""
    if stroke is None:
        stroke = max(1, int(f.size / 14))
    fill_m = marr(text_mask(w, h, text, f, center, 0, anchor, spacing))
    out_m = marr(text_mask(w, h, text, f, center, stroke, anchor, spacing))
    ys = np.nonzero(out_m.max(axis=1) > 0)[0]
    y0, y1 = (ys[0], ys[-1]) if len(ys) else (0, h)
    _, yy = grid(w, h)
    t = np.clip((yy - y0) / max(1, y1 - y0), 0, 1)
    fill_rgb = mix(top, bottom, t)
    layer = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    if glow is not None:
        g = blur(out_m, glow_radius) * 0.9
        layer = over(layer, rgba(glow, np.clip(g * 1.6, 0, 1)))
    if shadow:
        sh = np.roll(np.roll(out_m, shadow, axis=0), shadow, axis=1)
        sh = blur(sh, max(1, shadow * 0.6)) * shadow_alpha
        layer = over(layer, rgba((0, 0, 0), sh))
    layer = over(layer, rgba(outline, out_m))
    layer = over(layer, rgba(fill_rgb, fill_m))
    return layer


# ---------------------------------------------------------------- stone

def sandstone(w, h, seed, base=SAND, dark=DARK_SAND, cell=None, strata=True,
              wrap_x=False):
    """Sandstone surface as float RGB in 0..1."""
    cell = cell or max(w, h) / 4
    n = fbm(w, h, cell, seed, 4, wrap_x=wrap_x)
    g = grain(w, h, seed + 7)
    t = n * 0.8 + g * 0.2
    if strata:
        s = noise(w, h, cell, seed + 3, wrap_x=wrap_x, cell_y=max(2.0, cell / 10))
        t = t * 0.7 + s * 0.3
    t = smoothstep(0.2, 0.8, t)
    return mix(dark, base, t)


def bevel_light(m, radius, strength=0.5, direction=(-1, -1)):
    """A cheap emboss: brighten edges facing the light, darken the others.
    m is an alpha mask array; returns a factor array around 1."""
    b = blur(m, radius)
    dx, dy = direction
    shifted = np.roll(np.roll(b, int(round(dy * radius * 0.7)), axis=0),
                      int(round(dx * radius * 0.7)), axis=1)
    return 1.0 + (b - shifted) * strength * 2.0


def plate(w, h, radius, rim=BRONZE, rim_light=BRONZE_LIGHT, face_top=UMBER,
          face_bottom=SOOT, border=None, seed=1, inset=None):
    """A bronze-rimmed plate with a dark face, for buttons and panels."""
    border = border if border is not None else max(2, int(min(w, h) * 0.08))
    inset = inset if inset is not None else border
    outer = marr(mask(w, h, lambda d, s: d.rounded_rectangle(
        (0, 0, w * s - 1, h * s - 1), radius=radius * s, fill=255)))
    r2 = max(0, radius - inset)
    inner = marr(mask(w, h, lambda d, s: d.rounded_rectangle(
        (inset * s, inset * s, (w - inset) * s - 1, (h - inset) * s - 1),
        radius=r2 * s, fill=255)))
    xx, yy = grid(w, h)
    n = fbm(w, h, max(8, min(w, h) / 2), seed, 3)
    # metal rim: vertical gradient with a bright upper edge
    t = yy / h
    rim_rgb = ramp([(0.0, rim_light), (0.45, rim), (1.0, BRONZE_DARK)], t)
    rim_rgb = shade_rgb(rim_rgb, 0.85 + 0.3 * n)
    face = mix(face_top, face_bottom, t) * (0.9 + 0.2 * n)[..., None]
    img = rgba(rim_rgb, outer)
    # dark outline around everything
    edge = np.clip(outer - marr(mask(w, h, lambda d, s: d.rounded_rectangle(
        (1.5 * s, 1.5 * s, (w - 1.5) * s, (h - 1.5) * s), radius=max(0, radius - 1.5) * s,
        fill=255))), 0, 1)
    img = over(img, rgba(INK, edge * 0.9))
    # recessed face, with an inner shadow on its upper edge
    img = over(img, rgba(face, inner))
    sh = np.clip(inner - np.roll(inner, max(1, int(inset // 2)), axis=0), 0, 1)
    img = over(img, rgba((0, 0, 0), blur(sh, max(1, inset / 3)) * 0.7))
    hl = np.clip(inner - np.roll(inner, -max(1, int(inset // 3)), axis=0), 0, 1)
    img = over(img, rgba(rim_light, hl * 0.5))
    return img


def star_points(cx, cy, r1, r2, n, rot=0.0):
    pts = []
    for i in range(2 * n):
        r = r1 if i % 2 == 0 else r2
        a = rot + math.pi * i / n
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts
