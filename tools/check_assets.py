#!/usr/bin/python3
"""Checks the committed assets against the game and the generator.

    check_assets.py SOURCE_DIR WORK_DIR [--no-regen]

1. Every image and sound named by the generator or by a string literal in
   the game's sources is in assets/, matched without regard to case, and
   no two files there differ only in case.
2. Every image decodes, has the aspect of the size the game draws it at,
   and is fully opaque where the game draws it without blending; the glyph
   atlas, the light mask and the HUD frame keep their layouts.
3. Every sound decodes with the expected format and length; music loops
   join without a click.
4. The generator, run into WORK_DIR, reproduces the committed files:
   images pixel for pixel, WAV samples, and OGG audio (decoded; Vorbis
   bytes may differ between encoder builds).
Prints each failure and exits 1 if there was any.
"""
import os
import re
import subprocess
import sys
import tempfile
import wave

sys.dont_write_bytecode = True
import numpy as np  # noqa: E402
from PIL import Image  # noqa: E402

failures = []


def fail(msg):
    failures.append(msg)
    print("FAIL:", msg)


def game_names(src):
    """Asset names that appear as string literals in the game's code."""
    names = set()
    pat = re.compile(r'"([^"\\\n]*\.(?:png|ogg|wav))"', re.I)
    for top in ("engine", "game", "main"):
        for root, _, files in os.walk(os.path.join(src, top)):
            for f in files:
                if f.endswith((".cpp", ".h", ".hpp", ".cc")):
                    with open(os.path.join(root, f), encoding="utf-8", errors="replace") as fh:
                        names.update(pat.findall(fh.read()))
    # a format pattern ("LVL%d_TEX.png") is not a file name
    return {n for n in names if not any(c in n for c in "%{}*")}


def read_wav(path):
    with wave.open(path, "rb") as w:
        ch, width, rate, n = w.getnchannels(), w.getsampwidth(), w.getframerate(), w.getnframes()
        data = np.frombuffer(w.readframes(n), "<i2").reshape(-1, ch) if width == 2 else None
    return ch, width, rate, data


def decode_ogg(path, tmp):
    out = os.path.join(tmp, "decoded.wav")
    r = subprocess.run(["oggdec", "-Q", "-o", out, path], capture_output=True)
    if r.returncode != 0:
        return None
    return read_wav(out)


def main():
    src = os.path.abspath(sys.argv[1])
    work = os.path.abspath(sys.argv[2])
    regen = "--no-regen" not in sys.argv
    sys.path.insert(0, os.path.join(src, "tools"))
    import registry

    assets = os.path.join(src, "assets")
    listing = os.listdir(assets)
    by_lower = {}
    for f in listing:
        by_lower.setdefault(f.lower(), []).append(f)
    for low, fs in by_lower.items():
        if len(fs) > 1:
            fail("names differ only in case: %s" % fs)

    entries = {s.name.lower(): s for s in registry.IMAGES}
    sound_entries = {s.name.lower(): s for s in registry.SOUNDS}
    wanted = set(entries) | set(sound_entries) | {n.lower() for n in game_names(src)}
    for low in sorted(wanted):
        if low not in by_lower:
            fail("missing asset: %s" % low)
    print("%d asset names checked (%d images, %d sounds made by the generator)"
          % (len(wanted), len(entries), len(sound_entries)))

    # ---- images
    for low, s in entries.items():
        if low not in by_lower:
            continue
        path = os.path.join(assets, by_lower[low][0])
        try:
            img = Image.open(path)
            img.load()
        except Exception as e:  # noqa: BLE001
            fail("%s does not decode: %s" % (s.name, e))
            continue
        if img.format != "PNG":
            fail("%s is not a PNG" % s.name)
        w, h = img.size
        want = s.drawn[0] / s.drawn[1]
        if abs((w / h) / want - 1) > 0.01:
            fail("%s is %dx%d, aspect %.3f, drawn at %.3f" % (s.name, w, h, w / h, want))
        a = np.asarray(img.convert("RGBA"))
        if s.opaque and a[..., 3].min() != 255:
            fail("%s is drawn without blending but is not fully opaque" % s.name)
    check_layouts(assets, by_lower)

    # ---- sounds
    with tempfile.TemporaryDirectory() as tmp:
        for low, s in sound_entries.items():
            if low not in by_lower:
                continue
            path = os.path.join(assets, by_lower[low][0])
            if low.endswith(".wav"):
                ch, width, rate, data = read_wav(path)
                if (ch, width, rate) != (1, 2, 44100):
                    fail("%s: want 16-bit 44.1 kHz mono PCM, got %d ch %d bytes %d Hz" % (s.name, ch, width, rate))
                    continue
            else:
                with open(path, "rb") as fh:
                    head = fh.read(64)
                if not (head.startswith(b"OggS") and b"vorbis" in head):
                    fail("%s is not Ogg Vorbis" % s.name)
                    continue
                dec = decode_ogg(path, tmp)
                if dec is None:
                    fail("%s does not decode" % s.name)
                    continue
                ch, width, rate, data = dec
                want_ch = 2 if s.kind == "music" else ch
                if rate != 44100 or ch != want_ch:
                    fail("%s: %d Hz, %d channels" % (s.name, rate, ch))
            secs = len(data) / 44100.0
            lo, hi = s.length
            if not lo <= secs <= hi:
                fail("%s lasts %.2f s, want %g..%g" % (s.name, secs, lo, hi))
            if s.kind == "music":
                x = data.astype(np.float64)
                step = np.abs(np.diff(x, axis=0))
                jump = np.abs(x[0] - x[-1])
                limit = np.percentile(step, 99.9, axis=0) * 1.5 + 64
                if np.any(jump > limit):
                    fail("%s clicks at its loop point: jump %s, limit %s" % (s.name, jump, limit))
            peak = np.abs(data).max() / 32768.0
            if peak < 0.1 or peak > 0.99:
                fail("%s peaks at %.2f: too quiet or clipping" % (s.name, peak))

    # ---- the generator reproduces what is committed
    if regen:
        out = os.path.join(work, "assets-regenerated")
        os.makedirs(out, exist_ok=True)
        for f in os.listdir(out):
            os.remove(os.path.join(out, f))
        r = subprocess.run([sys.executable, os.path.join(src, "tools", "gen_assets.py"), "--out", out,
                            "--sheet", os.path.join(work, "contact_sheet.png")])
        if r.returncode != 0:
            fail("the generator failed (exit %d)" % r.returncode)
        compare(assets, by_lower, out, entries, sound_entries)

    if failures:
        print("%d failure(s)" % len(failures))
        return 1
    print("assets OK")
    return 0


def compare(assets, by_lower, out, entries, sound_entries):
    made = {f.lower(): f for f in os.listdir(out)}
    with tempfile.TemporaryDirectory() as tmp:
        for low in sorted(set(entries) | set(sound_entries)):
            if low not in made:
                fail("the generator did not make %s" % low)
                continue
            if low not in by_lower:
                continue
            a_path = os.path.join(assets, by_lower[low][0])
            b_path = os.path.join(out, made[low])
            if low.endswith(".png"):
                a = np.asarray(Image.open(a_path).convert("RGBA"))
                b = np.asarray(Image.open(b_path).convert("RGBA"))
                if a.shape != b.shape or not np.array_equal(a, b):
                    diff = "sizes differ" if a.shape != b.shape else \
                        "%d pixels differ" % int(np.any(a != b, axis=2).sum())
                    hint = " (previews are drawn from assets/Level1.txt ... Level6.txt)" if "peek" in low else ""
                    fail("%s is not what the generator makes (%s): run /usr/bin/python3 tools/gen_assets.py%s"
                         % (made[low], diff, hint))
            else:
                if low.endswith(".wav"):
                    da, db = read_wav(a_path)[3], read_wav(b_path)[3]
                else:
                    da, db = decode_ogg(a_path, tmp), decode_ogg(b_path, tmp)
                    da, db = (da[3] if da else None), (db[3] if db else None)
                if da is None or db is None or da.shape != db.shape:
                    fail("%s: regenerated sound differs in length or format" % made[low])
                    continue
                d = (da.astype(np.float64) - db.astype(np.float64))
                err = np.sqrt(np.mean(d * d)) / (np.sqrt(np.mean(da.astype(np.float64) ** 2)) + 1e-9)
                tol = 2.0 / 32768 if low.endswith(".wav") else 0.01
                if (low.endswith(".wav") and np.abs(d).max() > 2) or err > tol:
                    fail("%s is not what the generator makes (relative error %.4f)" % (made[low], err))


def check_layouts(assets, by_lower):
    def load(name):
        fs = by_lower.get(name.lower())
        return np.asarray(Image.open(os.path.join(assets, fs[0])).convert("RGBA")) if fs else None

    # glyph atlas: 26 x 3 square cells, each with a clear border; only the
    # cells the game uses carry a glyph
    a = load("lucida_console_f_tex.png")
    if a is not None:
        h, w = a.shape[:2]
        if w * 3 != h * 26:
            fail("glyph atlas is %dx%d, not 26 by 3 square cells" % (w, h))
        else:
            c = w // 26
            used = {(col, row) for row in (0, 2) for col in range(26)} | \
                   {(col, 1) for col in range(10)} | {(24, 1)}
            for row in range(3):
                for col in range(26):
                    cell = a[row * c:(row + 1) * c, col * c:(col + 1) * c, 3]
                    border = np.concatenate([cell[0], cell[-1], cell[:, 0], cell[:, -1]])
                    if border.max() != 0:
                        fail("glyph cell (%d,%d) touches its neighbours" % (col, row))
                    if ((col, row) in used) != (cell.max() > 0):
                        fail("glyph cell (%d,%d) is %s" % (col, row, "empty" if (col, row) in used else "not empty"))
    # light mask: clear at the centre and along +x, black behind and at every border
    m = load("VISIBILITY.png")
    if m is not None:
        h, w = m.shape[:2]
        al = m[..., 3]
        cx, cy = w // 2, h // 2
        if al[cy, cx] != 0 or al[cy, cx + w // 10] != 0:
            fail("light mask is not clear at its centre and along +x")
        if al[cy, cx - w // 10] != 255 or al[cy + h // 4, cx] != 255:
            fail("light mask is not dark behind and beside the torch")
        if min(al[0].min(), al[-1].min(), al[:, 0].min(), al[:, -1].min()) != 255:
            fail("light mask is not opaque at its borders")
    # HUD frame: a transparent window where the full bar sits, opaque where it slides
    f = load("LEATHER4.png")
    if f is not None:
        h, w = f.shape[:2]
        sx, sy = w / 800.0, h / 64.0
        win = f[int(15 * sy) + 1:int(49 * sy), int(633 * sx) + 1:int(747 * sx), 3]
        hid = f[int(15 * sy):int(49 * sy), int(519 * sx):int(633 * sx) - int(6 * sx), 3]
        if win.max() != 0:
            fail("HUD frame window is not transparent")
        if hid.min() != 255:
            fail("HUD frame is not opaque left of the window")
    # splash logo: everything inside the central 800 x 600 of its 934 x 672
    t = load("TeamLogo.png")
    if t is not None:
        h, w = t.shape[:2]
        s = w / 934.0
        lum = t[..., :3].max(axis=2).astype(np.int32) * t[..., 3] // 255
        inside = np.zeros(lum.shape, bool)
        inside[int(36 * s):int(636 * s), int(67 * s):int(867 * s)] = True
        if lum[~inside].max() > 8:
            fail("TeamLogo.png shows something outside the central 800 x 600")
    # menu title: the bottom quarter is below the screen edge
    e = load("EgyptMain.png")
    if e is not None and e[int(e.shape[0] * 0.75):, :, 3].max() > 8:
        fail("EgyptMain.png has content in its bottom quarter, which is off screen")
    b = load("Blackscreen.png")
    if b is not None and (b[..., :3].max() != 0 or b[..., 3].min() != 255):
        fail("Blackscreen.png is not opaque black")


if __name__ == "__main__":
    sys.exit(main())
