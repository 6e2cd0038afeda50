"""Interface pictures: HUD, pause and option menus, the help scroll, main
menu, level select, editor buttons, win and lose cards, credits and splash."""
import math

import numpy as np
from PIL import Image, ImageDraw

from catalogue import Catalogue, ImageEntry
from paint import *  # noqa: F401,F403
import scenes
from scenes import block_wall
from images import battery_icon, character, ghost, portal_exit, powerup, torchlight
import previews

image = Catalogue(ImageEntry)


# ------------------------------------------------------------------ buttons

def button(w, h, label, face=(70, 50, 32), face2=(28, 20, 14), path=SERIF_BOLD, text_box=None,
           top=PALE, bottom=GOLD, radius=None, seed=3):
    """A bronze-framed stone button with an engraved gold label."""
    radius = radius if radius is not None else h * 0.22
    img = plate(w, h, radius, face_top=face, face_bottom=face2, border=max(3, int(h * 0.09)), seed=seed)
    bx0, by0, bx1, by1 = text_box or (0, 0, w, h)
    bw, bh = bx1 - bx0, by1 - by0
    f = fit_font(label, path, bw * 0.82, bh * 0.5, start=int(bh * 0.6), stroke=max(1, int(bh / 30)))
    t = fancy_text(w, h, label, f, ((bx0 + bx1) / 2, (by0 + by1) / 2 + bh * 0.02), top=top,
                   bottom=bottom, stroke=max(2, int(bh / 28)), shadow=max(1, int(bh / 30)))
    return over(img, t)


def lower_button(w, h, label, face_from=0.33):
    """Off-centre editor and load buttons: the face fills the lower part,
    the top band carries a small bronze crest."""
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    y0 = int(round(h * face_from))
    b = button(w, h - y0, label, text_box=(w * 0.08, 0, w * 0.92, h - y0))
    img.paste(b, (0, y0))
    # crest: a small winged-sun ornament above the face
    S = w / 140.0
    xx, yy = grid(w, h)
    cx, cy = w / 2, y0 * 0.55
    wing = marr(mask(w, h, lambda d, s: (
        d.polygon(poly([(cx - 40 * S, cy), (cx - 8 * S, cy - 7 * S), (cx - 8 * S, cy + 5 * S)], s), fill=255),
        d.polygon(poly([(cx + 40 * S, cy), (cx + 8 * S, cy - 7 * S), (cx + 8 * S, cy + 5 * S)], s), fill=255),
        d.ellipse(poly([(cx - 8 * S, cy - 8 * S), (cx + 8 * S, cy + 8 * S)], s), fill=255))))
    img = over(img, rgba(INK, np.clip(blur(wing, 1.5) * 3, 0, 1)))
    img = over(img, rgba(mix(GOLD, BRONZE, np.clip((yy - cy + 8 * S) / (16 * S), 0, 1)), wing))
    return img


for _name, _label in [("level_resume.png", "RESUME"), ("level_options.png", "OPTIONS"),
                      ("level_levels.png", "LEVELS"), ("level_help.png", "HELP"),
                      ("level_exit.png", "EXIT")]:
    image(_name, (200, 80), (100, 40))(lambda w, h, _l=_label: button(w, h, _l))

for _i in range(1, 7):
    image("LVL%d_TEX.png" % _i, (200, 80), (100, 40))(
        lambda w, h, _l="LEVEL %d" % _i: button(w, h, _l, face=(96, 70, 44), face2=(48, 34, 22)))

for _name, _label in [("START_TEX.png", "START"), ("CONTROL_TEX.png", "CONTROL"),
                      ("EXIT_TEX.png", "EXIT")]:
    image(_name, (260, 100), (130, 50))(
        lambda w, h, _l=_label: button(w, h, _l, face=(110, 80, 48), face2=(54, 38, 24),
                                       top=(255, 248, 220), bottom=(255, 200, 96)))

image("creditsbutton.png", (360, 100), (162, 45))(lambda w, h: button(w, h, "CREDITS"))
image("ConfirmationYes.png", (260, 100), (117, 45))(lambda w, h: button(w, h, "YES"))
image("ConfirmationNo.png", (260, 100), (117, 45))(lambda w, h: button(w, h, "NO"))

for _name, _label in [("SAVE.png", "SAVE"), ("CLEAR.png", "CLEAR"), ("PLAY.png", "PLAY"),
                      ("EXIT.png", "EXIT"), ("LOAD.png", "LOAD")]:
    image(_name, (140, 105), (70, 52.5))(lambda w, h, _l=_label: lower_button(w, h, _l))


@image("GE_BTN.png", (315, 105), (157.5, 52.5))
def ge_btn(w, h):
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    y0 = int(round(h * 0.29))
    x0, x1 = int(round(w * 0.14)), int(round(w * 0.86))
    b = button(x1 - x0, h - y0, "LEVEL EDITOR", path=SANS_BOLD)
    img.paste(b, (x0, y0))
    # a chisel and a set square above the plate
    t = fancy_text(w, h, "BUILD", font(SERIF_BOLD, int(y0 * 0.75)), (w / 2, y0 * 0.5),
                   top=GOLD, bottom=BRONZE_LIGHT, stroke=2, shadow=1)
    return over(img, t)


@image("Button_incr.png", (100, 40), (50, 20))
def button_incr(w, h):
    return sign_button(w, h, "+")


@image("Button_decr.png", (100, 40), (50, 20))
def button_decr(w, h):
    return sign_button(w, h, "-")


def sign_button(w, h, which):
    img = plate(w, h, h * 0.3, face_top=(96, 70, 44), face2=None, border=3) if False else \
        plate(w, h, h * 0.3, face_top=(96, 70, 44), face_bottom=(48, 34, 22), border=3)
    m = marr(mask(w, h, lambda d, s: (
        d.rectangle((w * 0.3 * s, h * 0.4 * s, w * 0.7 * s, h * 0.6 * s), fill=255),
        d.rectangle((w * 0.43 * s, h * 0.15 * s, w * 0.57 * s, h * 0.85 * s), fill=255)
        if which == "+" else None)))
    img = over(img, rgba(INK, np.clip(blur(m, 1.2) * 3, 0, 1)))
    img = over(img, rgba(GOLD, m))
    return img


# ------------------------------------------------------------------ HUD

def leather(w, h, seed):
    n = fbm(w, h, 40, seed, 4)
    g = grain(w, h, seed + 1)
    t = n * 0.75 + g * 0.25
    return mix((46, 26, 14), (104, 64, 34), smoothstep(0.25, 0.75, t))


@image("LEATHER4.png", (1600, 128), (800, 64))
def leather4(w, h):
    xx, yy = grid(w, h)
    sx, sy = w / 800.0, h / 64.0
    rgb = leather(w, h, 81)
    # raised edges and a stitched seam along top and bottom
    edge_d = np.minimum(yy, h - yy)
    rgb = rgb * (0.7 + 0.3 * smoothstep(0, 10 * sy, edge_d))[..., None]
    stitch = ((np.abs(edge_d - 4.5 * sy) < 1.6) & ((xx % 16) < 9)).astype(np.float32)
    img = rgba(rgb, np.ones((h, w), np.float32))
    img = over(img, rgba((214, 170, 110), stitch * 0.9))
    # the battery window at 633..747 x 15..49 (in 800 x 64 units), with a bronze bezel
    wx0, wx1, wy0, wy1 = 633 * sx, 747 * sx, 15 * sy, 49 * sy
    bez = 5 * sx
    frame = marr(mask(w, h, lambda d, s: d.rounded_rectangle(
        ((wx0 - bez) * s, (wy0 - bez) * s, (wx1 + bez) * s, (wy1 + bez) * s), radius=6 * sx * s, fill=255)))
    img = over(img, rgba(INK, np.clip(blur(frame, 3) * 1.5, 0, 1) * 0.8))
    img = over(img, rgba(ramp([(0, BRONZE_LIGHT), (0.5, BRONZE), (1, BRONZE_DARK)],
                              np.clip((yy - wy0 + bez) / (wy1 - wy0 + 2 * bez), 0, 1)), frame))
    # battery nub on the right of the window
    nub = marr(mask(w, h, lambda d, s: d.rectangle(
        ((wx1 + bez) * s, (wy0 + 9 * sy) * s, (wx1 + bez + 6 * sx) * s, (wy1 - 9 * sy) * s), fill=255)))
    img = over(img, rgba(BRONZE, nub))
    # a little bolt engraved left of the window, between compass and bar
    arr = np.asarray(img).copy()
    win = (xx >= wx0) & (xx < wx1) & (yy >= wy0) & (yy < wy1)
    arr[win] = 0
    return Image.fromarray(arr, "RGBA")


@image("BATTERY_BACKGROUND.png", (1600, 128), (800, 64))
def battery_background(w, h):
    xx, yy = grid(w, h)
    sx, sy = w / 800.0, h / 64.0
    rgb = mix((14, 10, 8), (30, 20, 16), fbm(w, h, 30, 83, 3))
    # empty cells: faint dividers and a dull red glow at the low end
    cells = ((xx / sx - 633) % 19 < 1.2).astype(np.float32) * 0.5
    rgb = rgb * (1 - cells)[..., None] + col((60, 40, 30)) * cells[..., None]
    low = np.clip(1 - np.abs(xx / sx - 640) / 40, 0, 1) * smoothstep(49, 15, np.abs(yy / sy - 32) * 2 + 15) * 0.35
    rgb = rgb + (col((120, 20, 10)) * low[..., None])
    return rgba(rgb, np.ones((h, w), np.float32))


def frieze(w, h, seed, variant):
    """A seamless carved band for the top of the screen.  The motif stays in
    the lower three quarters."""
    xx, yy = grid(w, h)
    top = h * 0.25
    body = (yy >= top).astype(np.float32)
    base = (90, 64, 40) if variant == 1 else (54, 62, 84)
    dark = (40, 28, 18) if variant == 1 else (22, 26, 40)
    rgb = sandstone(w, h, seed, base=base, dark=dark, cell=60, wrap_x=True)
    # bronze rails
    rail = ((np.abs(yy - (top + 5)) < 4) | (np.abs(yy - (h - 5)) < 4)).astype(np.float32)
    rail_rgb = ramp([(0, BRONZE_LIGHT), (1, BRONZE_DARK)], np.clip(((yy - top) % 10) / 10, 0, 1))
    rgb = rgb * (1 - rail[..., None]) + rail_rgb * rail[..., None]
    # the motif, period 100 px (16 repeats across 1600)
    period = 100
    gm = np.zeros((h, w), np.float32)
    cy = (top + 10 + h - 10) / 2
    size = (h - top - 24) * 0.9
    kinds = ["eye", "sun", "loop", "feather"] if variant == 1 else ["beetle", "reed", "bird", "water"]
    def fn(d, s):
        for i in range(w // period):
            k = kinds[i % len(kinds)]
            x = (i * period + period / 2) * s
            scenes.draw_glyph(d, k, x, cy * s, size * s, 3 * s)
            d.line([((i * period) * s, (top + 12) * s), ((i * period) * s, (h - 12) * s)], fill=255,
                   width=int(2 * s))
    gm = marr(mask(w, h, fn))
    ins = (yy > top + 10) & (yy < h - 10)
    if variant == 1:
        glyph_rgb = mix(GOLD, BRONZE, smoothstep(top, h, yy))
    else:
        glyph_rgb = mix(TURQ_LIGHT, TURQ, smoothstep(top, h, yy))
    rgb = scenes.carve(rgb, gm * ins * 0.3, 0.6)
    rgb = rgb * (1 - gm * ins)[..., None] + glyph_rgb * (gm * ins)[..., None]
    # a row of small triangles hanging from the upper rail
    tri = ((yy > top + 9) & (yy < top + 9 + 8 - np.abs((xx % 20) - 10) * 0.8)).astype(np.float32)
    rgb = rgb * (1 - 0.5 * tri)[..., None]
    alpha = body * 1.0
    # soft shadow above the band
    alpha = np.maximum(alpha, smoothstep(top - 10, top, yy) * 0.5)
    rgb = np.where(body[..., None] > 0, rgb, 0.0)
    return rgba(rgb.astype(np.float32), alpha)


image("egypt_design.png", (1600, 100), (800, 50))(lambda w, h: frieze(w, h, 91, 1))
image("egypt_design2.png", (1600, 100), (800, 50))(lambda w, h: frieze(w, h, 93, 2))


def ankh(w, h):
    S = w / 50.0
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    m = marr(mask(w, h, lambda d, s: (
        d.ellipse(poly([(15 * S, 3 * S), (35 * S, 24 * S)], s), outline=255, width=int(5.5 * S * s)),
        d.rectangle(poly([(21.5 * S, 22 * S), (28.5 * S, 48 * S)], s), fill=255),
        d.rectangle(poly([(6 * S, 21 * S), (44 * S, 28 * S)], s), fill=255))))
    out = np.clip(blur(m, 1.3 * S) * 3.5, 0, 1)
    xx, yy = grid(w, h)
    img = over(img, rgba(INK, out))
    img = over(img, rgba(ramp([(0, (255, 150, 120)), (0.5, (220, 50, 36)), (1, (120, 16, 10))], yy / h), m))
    hl = np.clip(m - np.roll(m, int(2 * S), axis=1), 0, 1)
    img = over(img, rgba((255, 210, 170), hl * 0.6))
    return img


image("ATTRI_HP_TEX.png", (50, 50), (25, 25))(ankh)
image("HEALTH_POINT.png", (50, 50), (25, 25))(ankh)


def dial(w, h, needle):
    xx, yy = grid(w, h)
    c = w / 2
    r = np.sqrt((xx - c) ** 2 + (yy - c) ** 2) / c
    img = rgba(INK, 1 - smoothstep(0.96, 1.0, r))
    ring = (1 - smoothstep(0.9, 0.94, r))
    img = over(img, rgba(ramp([(0, GOLD), (0.5, BRONZE), (1, BRONZE_DARK)], yy / h), ring))
    face = 1 - smoothstep(0.76, 0.8, r)
    img = over(img, rgba(mix((58, 44, 30), (18, 14, 10), np.clip(r, 0, 1)), face))
    # ticks every 45 degrees, a big one at the bottom
    ticks = Image.new("L", (w * SS, h * SS), 0)
    d = ImageDraw.Draw(ticks)
    for i in range(8):
        a = math.pi / 2 + i * math.pi / 4
        r0 = 0.6 if i % 2 == 0 else 0.66
        d.line([((c + r0 * c * math.cos(a)) * SS, (c + r0 * c * math.sin(a)) * SS),
                ((c + 0.74 * c * math.cos(a)) * SS, (c + 0.74 * c * math.sin(a)) * SS)],
               fill=255, width=int(w / 30 * SS))
    img = over(img, rgba(LIGHT_SAND, marr(ticks.reduce(SS))))
    if needle:
        S = w / 100.0
        down = marr(mask(w, h, lambda d, s: d.polygon(poly(
            [(50 * S, 88 * S), (42 * S, 50 * S), (58 * S, 50 * S)], s), fill=255)))
        up = marr(mask(w, h, lambda d, s: d.polygon(poly(
            [(50 * S, 22 * S), (44 * S, 50 * S), (56 * S, 50 * S)], s), fill=255)))
        img = over(img, rgba(INK, np.clip(blur(np.maximum(up, down), 1.5) * 3, 0, 1)))
        img = over(img, rgba((214, 204, 186), up))
        img = over(img, rgba(mix((255, 170, 70), (220, 60, 20), smoothstep(50 * S, 88 * S, yy)), down))
        hub = 1 - smoothstep(0.1, 0.14, r)
        img = over(img, rgba(GOLD, hub))
    return img


image("COMPASS.png", (100, 100), (50, 50))(lambda w, h: dial(w, h, True))
image("COMPASS_BG1.png", (100, 100), (50, 50))(lambda w, h: dial(w, h, False))


def tall_arrow(w, h, up):
    xx, yy = grid(w, h)
    S = w / 191.0
    head = 200 * S

    def fn(d, s):
        d.polygon(poly([(w / 2, 6 * S), (w - 6 * S, head), (w * 0.68, head), (w * 0.68, h - 6 * S),
                        (w * 0.32, h - 6 * S), (w * 0.32, head), (6 * S, head)], s), fill=255)
    m = marr(mask(w, h, fn))
    t = yy / h
    rgb = ramp([(0, (255, 250, 220)), (0.35, GOLD), (1, (150, 90, 30))], t)
    img = rgba(GOLD, np.clip(blur(m, 10 * S), 0, 1) * 0.6)
    img = over(img, rgba(INK, np.clip(blur(m, 2 * S) * 2, 0, 1) * 0.8))
    # chevrons cut into the shaft, all pointing the same way
    chev = np.zeros((h, w), np.float32)
    for k in range(4):
        y0 = head + 40 * S + k * 90 * S
        cm = marr(mask(w, h, lambda d, s, y0=y0: d.line(poly(
            [(w * 0.36, y0 + 30 * S), (w / 2, y0), (w * 0.64, y0 + 30 * S)], s), fill=255, width=int(12 * S * s))))
        chev = np.maximum(chev, cm)
    fill = m * (1 - 0.55 * chev) * (1 - 0.5 * t)
    img = over(img, rgba(rgb, fill))
    if not up:
        img = img.transpose(Image.FLIP_TOP_BOTTOM)
    return img


image("INVERTARROWUP.png", (191, 623), (95.5, 311.5))(lambda w, h: tall_arrow(w, h, True))
image("INVERTARROWDOWN.png", (191, 623), (95.5, 311.5))(lambda w, h: tall_arrow(w, h, False))


@image("damagefb.png", (400, 300), (800, 600))
def damagefb(w, h):
    xx, yy = grid(w, h)
    u = (xx - w / 2) / (w / 2)
    v = (yy - h / 2) / (h / 2)
    r = np.sqrt(u * u + v * v)
    a = smoothstep(0.35, 1.25, r)
    a = 0.35 + 0.65 * a
    return rgba((200, 10, 0), a)


@image("Blackscreen.png", (32, 24), (800, 600))
def blackscreen(w, h):
    return Image.new("RGBA", (w, h), (0, 0, 0, 255))


@image("CURSORTEX.png", (28, 28), (14, 14))
def cursor(w, h):
    xx, yy = grid(w, h)
    c = w / 2
    r = np.sqrt((xx - c) ** 2 + (yy - c) ** 2)
    ring = np.clip(1 - np.abs(r - 9) / 1.6, 0, 1)
    ring_out = np.clip(1 - np.abs(r - 9) / 3.0, 0, 1)
    cross = (((np.abs(xx - c) < 1.1) | (np.abs(yy - c) < 1.1)) & (r > 3.5) & (r < 13)).astype(np.float32)
    cross_out = (((np.abs(xx - c) < 2.2) | (np.abs(yy - c) < 2.2)) & (r > 2.5) & (r < 14)).astype(np.float32)
    dot = 1 - smoothstep(1.5, 2.6, r)
    img = rgba(INK, np.clip(np.maximum(np.maximum(ring_out, cross_out), 1 - smoothstep(2.6, 3.8, r)), 0, 1) * 0.85)
    img = over(img, rgba(GOLD, np.maximum(ring, cross * 0.9)))
    img = over(img, rgba((255, 250, 220), dot))
    return img


# ------------------------------------------------------------------ pause and options

@image("PauseFont.png", (400, 160), (200, 80))
def pause_font(w, h):
    f = fit_font("PAUSED", SERIF_BOLD, w * 0.9, h * 0.7, 200)
    return fancy_text(w, h, "PAUSED", f, (w / 2, h / 2), top=PALE, bottom=GOLD, stroke=5, shadow=4,
                      glow=(120, 60, 10), glow_radius=10)


@image("BACK_TEX.png", (164, 156), (82, 78))
def back_tex(w, h):
    xx, yy = grid(w, h)
    cx, cy = w / 2, h / 2
    r = np.sqrt(((xx - cx) / (w * 0.4)) ** 2 + ((yy - cy) / (h * 0.4)) ** 2)
    img = rgba(INK, 1 - smoothstep(0.97, 1.03, r))
    img = over(img, rgba(ramp([(0, GOLD), (0.5, BRONZE), (1, BRONZE_DARK)], yy / h), 1 - smoothstep(0.92, 0.97, r)))
    img = over(img, rgba(mix((70, 50, 32), (26, 18, 12), np.clip(r, 0, 1)), 1 - smoothstep(0.78, 0.83, r)))
    S = w / 164.0
    arrow = marr(mask(w, h, lambda d, s: d.polygon(poly(
        [(44 * S, 78 * S), (80 * S, 48 * S), (80 * S, 66 * S), (118 * S, 66 * S), (118 * S, 90 * S),
         (80 * S, 90 * S), (80 * S, 108 * S)], s), fill=255)))
    img = over(img, rgba(INK, np.clip(blur(arrow, 2) * 3, 0, 1)))
    img = over(img, rgba(mix(PALE, GOLD, smoothstep(48 * S, 108 * S, yy)), arrow))
    return img


@image("Options_menu.png", (753, 819), (451.8, 491.4))
def options_menu(w, h):
    img = scenes.stone_panel(w, h, 101, radius=30, border=17)
    f = font(SERIF_BOLD, 72)
    img = over(img, fancy_text(w, h, "OPTIONS", f, (w / 2, h * 0.12), top=PALE, bottom=GOLD, stroke=5,
                               shadow=5, spacing=10))
    # a bronze rule under the title, then a plain field
    xx, yy = grid(w, h)
    rule = ((np.abs(yy - h * 0.205) < 2.5) & (np.abs(xx - w / 2) < w * 0.36)).astype(np.float32)
    img = over(img, rgba(BRONZE_LIGHT, rule))
    dia = marr(mask(w, h, lambda d, s: d.polygon(poly(
        [(w / 2, h * 0.205 - 11), (w / 2 + 11, h * 0.205), (w / 2, h * 0.205 + 11), (w / 2 - 11, h * 0.205)], s),
        fill=255)))
    img = over(img, rgba(GOLD, dia))
    return img


@image("Option_fullscreen.png", (248, 208), (111.6, 93.6))
def option_fullscreen(w, h):
    img = plate(w, h, 24, face_top=(70, 50, 32), face_bottom=(28, 20, 14), border=8)
    S = w / 248.0
    # four corner brackets round a screen
    m = marr(mask(w, h, lambda d, s: [d.line(poly(seg, s), fill=255, width=int(9 * S * s), joint="curve") for seg in [
        [(70 * S, 70 * S), (70 * S, 40 * S), (100 * S, 40 * S)],
        [(148 * S, 40 * S), (178 * S, 40 * S), (178 * S, 70 * S)],
        [(70 * S, 100 * S), (70 * S, 130 * S), (100 * S, 130 * S)],
        [(148 * S, 130 * S), (178 * S, 130 * S), (178 * S, 100 * S)]]]))
    img = over(img, rgba(INK, np.clip(blur(m, 2) * 3, 0, 1)))
    img = over(img, rgba(GOLD, m))
    f = fit_font("FULL SCREEN", SANS_BOLD, w * 0.8, 34)
    return over(img, fancy_text(w, h, "FULL SCREEN", f, (w / 2, h * 0.81), stroke=3))


def volume_button(w, h, plus):
    img = plate(w, h, 20, face_top=(70, 50, 32), face_bottom=(28, 20, 14), border=7)
    S = w / 168.0
    m = marr(mask(w, h, lambda d, s: (
        d.polygon(poly([(34 * S, 34 * S), (48 * S, 34 * S), (68 * S, 18 * S), (68 * S, 76 * S),
                        (48 * S, 60 * S), (34 * S, 60 * S)], s), fill=255),
        d.rectangle(poly([(88 * S, 41 * S), (130 * S, 53 * S)], s), fill=255),
        d.rectangle(poly([(103 * S, 26 * S), (115 * S, 68 * S)], s), fill=255) if plus else None)))
    img = over(img, rgba(INK, np.clip(blur(m, 2) * 3, 0, 1)))
    img = over(img, rgba(GOLD, m))
    f = font(SANS_BOLD, int(22 * S))
    return over(img, fancy_text(w, h, "VOLUME", f, (w / 2, h * 0.8), stroke=2))


image("Option_volumeup.png", (168, 120), (75.6, 54))(lambda w, h: volume_button(w, h, True))
image("Option_volumedown.png", (168, 120), (75.6, 54))(lambda w, h: volume_button(w, h, False))


@image("ConfirmationBox.png", (990, 597), (594, 358.2))
def confirmation_box(w, h):
    img = scenes.stone_panel(w, h, 105, radius=30, border=17)
    f = font(SERIF_BOLD, 84)
    img = over(img, fancy_text(w, h, "ARE YOU SURE?", f, (w / 2, h * 0.36), top=PALE, bottom=GOLD,
                               stroke=5, shadow=5))
    xx, yy = grid(w, h)
    rule = ((np.abs(yy - h * 0.56) < 3) & (np.abs(xx - w / 2) < w * 0.3)).astype(np.float32)
    return over(img, rgba(BRONZE_LIGHT, rule))


def papyrus(w, h, seed):
    xx, yy = grid(w, h)
    n = fbm(w, h, w / 6, seed, 4)
    fibres = noise(w, h, w / 4, seed + 1, cell_y=3) * 0.5 + noise(w, h, 3, seed + 2, cell_y=w / 4) * 0.5
    t = n * 0.6 + fibres * 0.4
    rgb = mix((176, 140, 88), (236, 210, 158), smoothstep(0.2, 0.8, t))
    return rgb


def spike_icon(w, h):
    m = marr(mask(w, h, lambda d, s: [d.polygon(poly([(x0, h * 0.9), (x0 + w * 0.16, h * 0.15),
                                                       (x0 + w * 0.32, h * 0.9)], s), fill=255)
                                      for x0 in (w * 0.02, w * 0.34, w * 0.66)]))
    img = rgba(INK, np.clip(blur(m, 1.5) * 3, 0, 1))
    return over(img, rgba((230, 230, 250), m))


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
    icons = [(battery_icon(80, 80, glow=False), "battery: recharges the torch"),
             (spike_icon(80, 80), "spikes: cost a life"),
             (powerup(60, 60).resize((80, 80), Image.LANCZOS), "eye: shows the whole level a while"),
             (portal_exit(110, 110).resize((80, 80), Image.LANCZOS), "portal: the way out")]
    y = 830
    for icon, text in icons:
        ic = icon.resize((int(70 * S), int(70 * S)), Image.LANCZOS)
        img = paste_over(img, ic, (int(300 * S), int((y - 35) * S)))
        t(400, y, text, body, ink)
        y += 75
    return img


@image("howtoplay_scroll.png", (1600, 1200), (800, 600))
def howtoplay(w, h):
    return help_scroll(w, h)


# ------------------------------------------------------------------ main menu

@image("EgyptMain.png", (1600, 400), (800, 200))
def egypt_main(w, h):
    return scenes.title_art(w, h)


# ------------------------------------------------------------------ level select

@image("Level_selection_BG.png", (1000, 700), (800, 560))
def level_selection_bg(w, h):
    return scenes.level_select_bg(w, h)


@image("level_select_torch.png", (1000, 1000), (2000, 2000))
def level_select_torch(w, h):
    xx, yy = grid(w, h)
    s = w / 2000.0
    cx, cy = w / 2 + 87 * s, h / 2 + 81 * s
    r = np.sqrt((xx - cx) ** 2 + (yy - cy) ** 2) / s
    a = smoothstep(55, 150, r)
    rgb = mix((40, 22, 8), (0, 0, 0), smoothstep(80, 260, r))
    return rgba(rgb, a)


@image("STAT_BAR_TEX.png", (30, 100), (15, 50))
def stat_bar(w, h):
    xx, yy = grid(w, h)
    m = marr(mask(w, h, lambda d, s: d.rounded_rectangle((3 * s, 3 * s, (w - 3) * s, (h - 3) * s),
                                                         radius=6 * s, fill=255)))
    img = rgba(INK, np.clip(blur(m, 1.5) * 3, 0, 1))
    u = xx / w
    rgb = ramp([(0, (130, 80, 20)), (0.35, (255, 230, 150)), (0.6, GOLD), (1, (130, 80, 20))], u)
    rgb = rgb * (0.8 + 0.25 * (1 - yy / h))[..., None]
    return over(img, rgba(rgb, m))


@image("ATTRI_BATT_TEX.png", (180, 150), (90, 75))
def attri_batt(w, h):
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    icon = battery_icon(100, 100, glow=False).resize((96, 96), Image.LANCZOS)
    img.paste(icon, ((w - 96) // 2, 0))
    f = fit_font("BATTERY", SANS_BOLD, w * 0.95, 36)
    return over(img, fancy_text(w, h, "BATTERY", f, (w / 2, h * 0.82), top=SOOT, bottom=SOOT,
                                outline=PALE, stroke=3, shadow=0))


@image("Character_Attribute.png", (758, 68), (379, 34))
def character_attribute(w, h):
    f = fit_font("CHARACTER ATTRIBUTES", SERIF_BOLD, w * 0.96, h * 0.8, 80)
    return fancy_text(w, h, "CHARACTER ATTRIBUTES", f, (w / 2, h / 2), top=(70, 40, 16),
                      bottom=(30, 16, 6), outline=(250, 232, 190), stroke=3, shadow=0)


@image("level_selectbox.png", (912, 528), (456, 264))
def level_selectbox(w, h):
    outer = marr(mask(w, h, lambda d, s: d.rounded_rectangle((2 * s, 2 * s, (w - 2) * s, (h - 2) * s),
                                                             radius=30 * s, fill=255)))
    inner = marr(mask(w, h, lambda d, s: d.rounded_rectangle((16 * s, 16 * s, (w - 16) * s, (h - 16) * s),
                                                             radius=18 * s, fill=255)))
    ring = np.clip(outer - inner, 0, 1)
    xx, yy = grid(w, h)
    img = rgba(INK, np.clip(blur(ring, 2) * 2.5, 0, 1))
    rgb = ramp([(0, BRONZE_LIGHT), (0.5, BRONZE), (1, BRONZE_DARK)], yy / h)
    img = over(img, rgba(rgb, ring))
    groove = np.clip(marr(mask(w, h, lambda d, s: d.rounded_rectangle((8 * s, 8 * s, (w - 8) * s, (h - 8) * s),
                                                                      radius=24 * s, outline=255, width=3 * s))), 0, 1)
    img = over(img, rgba(BRONZE_DARK, groove))
    # corner studs
    for cx, cy in [(9, 9), (w - 9, 9), (9, h - 9), (w - 9, h - 9)]:
        st = marr(mask(w, h, lambda d, s, cx=cx, cy=cy: d.ellipse(((cx - 7) * s, (cy - 7) * s, (cx + 7) * s,
                                                                    (cy + 7) * s), fill=255)))
        img = over(img, rgba(GOLD, st))
    return img


@image("LevelSelLine.png", (690, 30), (328.9, 14.3))
def level_sel_line(w, h):
    xx, yy = grid(w, h)
    line = ((np.abs(yy - h / 2) < 3) & (xx > 10) & (xx < w - 10)).astype(np.float32)
    fade = smoothstep(0, 80, np.minimum(xx, w - xx))
    img = rgba(INK, np.clip(blur(line, 1.5) * 2, 0, 1) * fade)
    img = over(img, rgba(BRONZE, line * fade))
    dia = marr(mask(w, h, lambda d, s: d.polygon(poly(
        [(w / 2, 2), (w / 2 + 13, h / 2), (w / 2, h - 2), (w / 2 - 13, h / 2)], s), fill=255)))
    img = over(img, rgba(INK, np.clip(blur(dia, 1.5) * 3, 0, 1)))
    return over(img, rgba(GOLD, dia))


@image("SP.png", (132, 80), (46.2, 28))
def sp_badge(w, h):
    img = plate(w, h, h * 0.45, face_top=(120, 30, 20), face_bottom=(60, 12, 8), border=5)
    f = font(SERIF_BOLD, 50)
    return over(img, fancy_text(w, h, "SP", f, (w / 2, h / 2 + 1), top=PALE, bottom=GOLD, stroke=3))


@image("lucida_console_f_tex.png", (520, 60), (260, 30))
def glyph_font(w, h):
    """26 x 3 cells of 20 px: a-z; 1-9, 0 (space and '_' at 23 and 24); A-Z.
    Dark glyphs with a light outline, at least a pixel clear on every side."""
    cell = 20
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    f = font(MONO_BOLD, 17)
    rows = ["abcdefghijklmnopqrstuvwxyz", "1234567890", "ABCDEFGHIJKLMNOPQRSTUVWXYZ"]
    cells = [(c, 0, ch) for c, ch in enumerate(rows[0])] + \
            [(c, 1, ch) for c, ch in enumerate(rows[1])] + [(24, 1, "_")] + \
            [(c, 2, ch) for c, ch in enumerate(rows[2])]
    for c, r, ch in cells:
        g = Image.new("RGBA", (cell * 4, cell * 4), (0, 0, 0, 0))
        gd = ImageDraw.Draw(g)
        fb = font(MONO_BOLD, 60)
        y = cell * 2 + (3 if ch == "_" else 0)
        gd.text((cell * 2, y), ch, font=fb, anchor="mm", fill=(250, 238, 205, 255),
                stroke_width=9, stroke_fill=(250, 238, 205, 255))
        gd.text((cell * 2, y), ch, font=fb, anchor="mm", fill=(34, 20, 8, 255))
        g = g.reduce(4)
        # keep a clear margin of one pixel all round the cell
        a = np.asarray(g).copy()
        a[0, :, 3] = 0
        a[-1, :, 3] = 0
        a[:, 0, 3] = 0
        a[:, -1, 3] = 0
        img.paste(Image.fromarray(a, "RGBA"), (c * cell, r * cell))
    return img


@image("TEX_INDICATOR_TEX.png", (20, 20), (10, 10), opaque=True)
def tex_indicator(w, h):
    xx, yy = grid(w, h)
    inner = ((xx > 3) & (xx < w - 3) & (yy > 3) & (yy < h - 3)).astype(np.float32)
    rgb = mix(BRONZE_DARK, (40, 24, 10), 1 - inner)
    rgb = rgb * (1 - inner[..., None]) + mix(GOLD, BRONZE_LIGHT, yy / h) * inner[..., None]
    return rgba(rgb, np.ones((h, w), np.float32))


for _i, _name in enumerate(["peektutorial.png", "level2peek.png", "Level3peek.png", "level4peek.png",
                            "level5peek.png", "level6peek.png"]):
    image(_name, (616, 451), (308, 225.4))(lambda w, h, _k=_i + 1: previews.preview(w, h, _k))


# ------------------------------------------------------------------ win, lose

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
        hero = character(200, 200)
        sil = np.asarray(hero)[..., 3].astype(np.float32) / 255
        hero_sil = rgba((20, 12, 6), sil)
        img = paste_over(img, hero_sil.resize((int(230 * S), int(230 * S)), Image.LANCZOS),
                         (int(w / 2 - 115 * S), int(460 * S)))
        return img
    rgb = block_wall(w, h, 151, row_h=h / 10, min_w=h / 8, max_w=h / 3.5, base=(70, 58, 60), dark=(24, 20, 24))
    r = np.sqrt(((xx - w / 2) / w) ** 2 + ((yy - h * 0.55) / h) ** 2)
    rgb = rgb * (0.15 + 0.6 * np.clip(1 - r * 2.4, 0, 1))[..., None]
    img = rgba(np.clip(rgb, 0, 1).astype(np.float32), np.ones((h, w), np.float32))
    g = ghost(200, 200).resize((int(300 * S), int(300 * S)), Image.LANCZOS)
    img = paste_over(img, g, (int(w / 2 - 150 * S), int(330 * S)))
    f = fit_font("LEVEL LOST", SERIF_BOLD, w * 0.78, 140 * S, int(120 * S))
    img = over(img, fancy_text(w, h, "LEVEL LOST", f, (w / 2, 170 * S), top=(255, 200, 170), bottom=(200, 40, 20),
                               stroke=int(7 * S), shadow=int(6 * S), glow=(60, 0, 0), glow_radius=16))
    f2 = font(SERIF_BOLD, int(52 * S))
    img = over(img, fancy_text(w, h, "the darkness takes the ruins back", f2, (w / 2, 780 * S), top=PALE,
                               bottom=LIGHT_SAND, stroke=int(4 * S), shadow=int(3 * S)))
    return img


@image("WINSCREEN.png", (1188, 900), (871.2, 660))
def winscreen(w, h):
    return end_card(w, h, won=True)


@image("LOSESCREEN.png", (1188, 900), (871.2, 660))
def losescreen(w, h):
    return end_card(w, h, won=False)


# ------------------------------------------------------------------ credits

_band_cache = {}


def credits_panel(w, h, k):
    if "band" not in _band_cache:
        _band_cache["band"] = scenes.credits_band(w * 4, h)
    return _band_cache["band"].crop((w * k, 0, w * (k + 1), h))


for _k in range(4):
    image("credits%d.png" % (_k + 1), (1336, 300), (801.6, 180))(
        lambda w, h, _k=_k: credits_panel(w, h, _k))


@image("shimmeringexit.png", (212, 200), (137.8, 130))
def shimmering_exit(w, h):
    xx, yy = grid(w, h)
    cx = w / 2
    # an arched doorway full of light, standing on the bottom edge
    hw, top = w * 0.27, h * 0.12
    arch_y = top + hw
    inside = ((np.abs(xx - cx) < hw) & (yy > arch_y)) | \
        (((xx - cx) ** 2 + (yy - arch_y) ** 2) < hw * hw)
    door = blur(inside.astype(np.float32), 3)
    rgb = mix((255, 252, 236), GOLD, smoothstep(top, h, yy))
    # a soft halo round it
    halo = np.clip(1 - np.sqrt(((xx - cx) / (w * 0.5)) ** 2 + ((yy - h * 0.6) / (h * 0.62)) ** 2), 0, 1)
    img = rgba(GOLD, np.clip(halo * 1.2, 0, 1) * 0.7)
    img = over(img, rgba(rgb, door))
    frame = np.clip(blur(inside.astype(np.float32), 6) * 1.6, 0, 1) - door
    return over(img, rgba(BRONZE_LIGHT, np.clip(frame, 0, 1) * 0.9))


@image("shimmeringlight.png", (32, 220), (14.4, 99))
def shimmering_light(w, h):
    xx, yy = grid(w, h)
    u = np.abs(xx - w / 2) / (w / 2)
    a = (1 - smoothstep(0.0, 1.0, u)) * smoothstep(0, h * 0.3, yy) * (1 - smoothstep(h * 0.85, h, yy))
    a = a * (0.75 + 0.25 * noise(w, h, 10, 111, cell_y=40))
    return rgba(mix((255, 255, 240), GOLD, u), a)


# The two one-line credits hang over the start of the row of credits (see
# scenes.CREDIT_ROW), drawn at 0.4 units a pixel with the floor over their
# lower part: their text sits in the top 30 pixels, in the band's type size.
# The notice starts 255 right of the hero's start, so that his torch lights
# it whole for over two seconds; the audio credit is two lines.
CREDIT_SMALL_UNITS = 0.4
CREDIT_SMALL_BASELINE = 23


def credit_small_font():
    return font(SANS_BOLD, round(scenes.CREDIT_TYPE_SIZE / CREDIT_SMALL_UNITS))


@image("Copyright.png", (1064, 64), (425.6, 25.6))
def copyright_line(w, h):
    text = "\u00a9 2026 Velmont. Gloam-Wend and the Rook Engine."
    left = (-1285 - (-1100 - 425.6 / 2)) / CREDIT_SMALL_UNITS  # world x -1285
    return scenes.credit_line(w, h, text, credit_small_font(), left, CREDIT_SMALL_BASELINE,
                              PALE, LIGHT_SAND, 2, 0)


@image("creditsaudio.png", (836, 88), (334.4, 35.2))
def credits_audio(w, h):
    lines = ["Sounds synthesised in code", "played with SDL2_mixer"]
    f = credit_small_font()
    widths = [scenes.ink_width(text, f, 2) for text in lines]
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    for text, left, bottom in zip(lines, scenes.spread(widths, 0, w), (LIGHT_SAND, SAND)):
        img = over(img, scenes.credit_line(w, h, text, f, left, CREDIT_SMALL_BASELINE, PALE, bottom, 2, 0))
    return img


# ------------------------------------------------------------------ splash

@image("Velmont_Eastholm.png", (1220, 356), (610, 178))
def velmont(w, h):
    return scenes.studio_card(w, h)


@image("TeamLogo.png", (934, 672), (934, 672))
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
    hero = character(200, 200).resize((124, 124), Image.LANCZOS)
    inner = paste_over(inner, hero, (int(hx - 70), int(floor_y - 124)))
    hand = torchlight(30, 30).rotate(14, resample=Image.BICUBIC).resize((36, 36), Image.LANCZOS)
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
