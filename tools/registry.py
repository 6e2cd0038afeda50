"""Every image and sound of Gloam-Wend, in the order they are made, and how
one is written to a file."""
import os

import numpy as np
from PIL import Image, ImageDraw

import effects
import images
import images_ui
import music
from paint import SANS, flatten, font
from synth import SR, write_ogg, write_wav

IMAGES = images.image + images_ui.image
SOUNDS = music.sound + effects.sound


def make_image(args):
    entry_name, out = args
    entry = next(s for s in IMAGES if s.name == entry_name)
    img = entry.fn(*entry.px)
    assert img.size == entry.px, (entry.name, img.size, entry.px)
    img = img.convert("RGBA")
    if entry.opaque:
        img = flatten(img)
    # PNG bytes depend only on the pixels: no time stamps, fixed settings
    img.save(os.path.join(out, entry.name), optimize=False, compress_level=9)
    return "image %s %dx%d" % (entry.name, img.width, img.height)


def make_sound(args):
    name, out = args
    entry = next(s for s in SOUNDS if s.name == name)
    x = entry.fn()
    path = os.path.join(out, entry.name)
    if entry.name.lower().endswith(".wav"):
        write_wav(path, x)
    else:
        write_ogg(path, x, 3 if entry.kind == "music" else 4)
    return "sound %s %.2f s %s" % (entry.name, len(x) / SR, "stereo" if np.ndim(x) == 2 else "mono")


def contact_sheet(src, path):
    """All images on one sheet, each scaled into a cell on a checkerboard so
    transparency shows, with its name underneath."""
    cw, ch, cols = 240, 200, 10
    rows = (len(IMAGES) + cols - 1) // cols
    sheet = Image.new("RGBA", (cw * cols, ch * rows), (40, 40, 44, 255))
    d = ImageDraw.Draw(sheet)
    f = font(SANS, 11)
    for i, entry in enumerate(IMAGES):
        x0, y0 = (i % cols) * cw, (i // cols) * ch
        img = Image.open(os.path.join(src, entry.name)).convert("RGBA")
        s = min((cw - 10) / img.width, (ch - 30) / img.height)
        tw, th = max(1, int(img.width * s)), max(1, int(img.height * s))
        thumb = img.resize((tw, th), Image.LANCZOS if s < 1 else Image.NEAREST)
        bx, by = x0 + (cw - tw) // 2, y0 + 5 + (ch - 30 - th) // 2
        checker = Image.new("RGBA", (tw, th))
        cd = ImageDraw.Draw(checker)
        for yy in range(0, th, 8):
            for xx in range(0, tw, 8):
                c = (90, 90, 96, 255) if (xx // 8 + yy // 8) % 2 else (60, 60, 66, 255)
                cd.rectangle((xx, yy, xx + 7, yy + 7), fill=c)
        checker = Image.alpha_composite(checker, thumb)
        sheet.paste(checker, (bx, by))
        d.text((x0 + cw // 2, y0 + ch - 14), entry.name, font=f, fill=(230, 230, 230, 255),
               anchor="mm")
    sheet.convert("RGB").save(path, optimize=False, compress_level=9)
    print("contact sheet", path)
