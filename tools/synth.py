"""The synthesiser the music and sound effects are made with.

A small additive synthesiser: sines from a table, exponential envelopes
from a table, noise from seeded RNGs, filters and reverb in the frequency
domain.  Music is rendered circularly (a note that runs past the end wraps
to the start, the reverb is a circular convolution), so each loop joins its
start without a click.  WAV effects are written as 16-bit mono PCM; OGG
files are encoded from a WAV with oggenc.
"""
import math
import os
import random
import shutil
import subprocess
import tempfile
import wave

import numpy as np

SR = 44100


# ------------------------------------------------------------------ primitives

_N = 1 << 14
_SIN = np.array([math.sin(2 * math.pi * i / _N) for i in range(_N + 1)], np.float64)
_EXP_MAX = 40.0
_EN = 1 << 16
_EXP = np.array([math.exp(-_EXP_MAX * i / _EN) for i in range(_EN + 1)], np.float64)


def tsin(cycles):
    """sin(2 pi x) by table lookup with linear interpolation."""
    x = np.mod(cycles, 1.0) * _N
    i = np.floor(x).astype(np.int64)
    f = x - i
    return _SIN[i] + (_SIN[i + 1] - _SIN[i]) * f


def texp(x):
    """exp(-x) for x >= 0 by table lookup (0 beyond 40)."""
    x = np.clip(x, 0.0, _EXP_MAX) * (_EN / _EXP_MAX)
    i = np.minimum(np.floor(x).astype(np.int64), _EN - 1)
    f = x - i
    return _EXP[i] + (_EXP[i + 1] - _EXP[i]) * f


def noise(n, seed):
    rnd = random.Random(seed)
    b = np.frombuffer(rnd.randbytes(2 * n), np.uint16).astype(np.float64)
    return b / 32767.5 - 1.0


def times(n):
    return np.arange(n, dtype=np.float64) / SR


def hz(midi):
    return 440.0 * 2.0 ** ((midi - 69) / 12.0)


def soft_clip(x):
    return x / (1.0 + np.abs(x))


def spectral(x, gain_fn):
    """Filter x (1-D, treated as circular) by a gain curve over frequency."""
    X = np.fft.rfft(x)
    f = np.arange(len(X), dtype=np.float64) * SR / len(x)
    return np.fft.irfft(X * gain_fn(f), len(x))


def lowpass_gain(fc, order=2):
    return lambda f: 1.0 / np.sqrt(1.0 + (f / fc) ** (2 * order))


def highpass_gain(fc, order=2):
    return lambda f: 1.0 / np.sqrt(1.0 + (fc / np.maximum(f, 1e-3)) ** (2 * order))


def bandpass_gain(fc, q):
    return lambda f: 1.0 / np.sqrt(1.0 + q * q * (f / fc - fc / np.maximum(f, 1e-3)) ** 2)


def reverb_ir(seconds, seed, damp=3000.0):
    n = int(seconds * SR)
    t = times(n)
    ir = noise(n, seed) * texp(t * (6.9 / seconds))
    ir = spectral(np.concatenate([ir, np.zeros(n)]), lowpass_gain(damp, 1))[:n]
    ir[0] = 0.0
    return ir / np.sqrt(np.sum(ir * ir))


def circ_convolve(x, ir):
    n = len(x)
    h = np.zeros(n)
    m = min(len(ir), n)
    h[:m] = ir[:m]
    return np.fft.irfft(np.fft.rfft(x) * np.fft.rfft(h), n)


def lin_convolve(x, ir):
    n = len(x) + len(ir)
    return np.fft.irfft(np.fft.rfft(x, n) * np.fft.rfft(ir, n), n)[:len(x) + len(ir) - 1]


def add_circ(buf, start, sig):
    """Add sig into buf at start, wrapping round the end."""
    n = len(buf)
    start %= n
    k = 0
    while k < len(sig):
        s = (start + k) % n
        m = min(len(sig) - k, n - s)
        buf[s:s + m] += sig[k:k + m]
        k += m


# ------------------------------------------------------------------ voices

def env_adsr(n, attack, release, hold=None):
    t = times(n)
    a = np.clip(t / max(attack, 1e-4), 0, 1)
    d = n / SR
    r = np.clip((d - t) / max(release, 1e-4), 0, 1)
    return a * r


def pluck(freq, dur, bright=0.6, decay=1.2, seed=0):
    """Plucked string (oud-like): harmonics that die faster the higher they are."""
    n = int(dur * SR)
    t = times(n)
    out = np.zeros(n)
    rnd = random.Random(seed)
    for k in range(1, 14):
        f = freq * k * (1 + 0.0004 * k * k)
        if f > SR * 0.45:
            break
        amp = (bright ** (k - 1)) / k ** 0.6 * (0.8 + 0.4 * rnd.random())
        # plucking a third of the way along weakens every third harmonic
        if k % 3 == 0:
            amp *= 0.3
        rate = (1.0 / decay) * (1 + 0.35 * (k - 1) ** 1.3)
        out += amp * tsin(f * t + rnd.random()) * texp(t * rate)
    att = np.clip(t / 0.004, 0, 1)
    return out * att * np.clip((dur - t) / 0.05, 0, 1)


def pad(freqs, dur, attack, release, detune=0.004, bright=0.35, seed=0):
    """Soft, slowly breathing chord of detuned saw-like partials."""
    n = int(dur * SR)
    t = times(n)
    out = np.zeros(n)
    rnd = random.Random(seed)
    for f0 in freqs:
        for dv in (-detune, 0.0, detune):
            ph = rnd.random()
            for k in range(1, 7):
                f = f0 * (1 + dv) * k
                if f > 6000:
                    break
                out += (bright ** (k - 1)) / k * tsin(f * t + ph * k)
    lfo = 0.85 + 0.15 * tsin(t * 0.13 + rnd.random())
    return out * env_adsr(n, attack, release) * lfo / (len(freqs) * 3)


def flute(freq, dur, seed=0, breath=0.2, vib=0.012):
    """Reed flute: a soft, slightly breathy tone whose vibrato grows in."""
    n = int(dur * SR)
    t = times(n)
    rnd = random.Random(seed)
    depth = vib * np.clip((t - 0.25) / 0.5, 0, 1)
    f = freq * (1 + depth * tsin(t * 5.2 + rnd.random()))
    ph = np.cumsum(f) / SR
    tone = tsin(ph) + 0.22 * tsin(2 * ph + 0.1) + 0.08 * tsin(3 * ph + 0.3)
    air = noise(n, seed + 17)
    air = spectral(np.concatenate([air, np.zeros(n)]), lambda f: bandpass_gain(freq * 2, 3.0)(f) ** 2)[:n]
    env = np.clip(t / 0.09, 0, 1) * np.clip((dur - t) / 0.25, 0, 1)
    swell = 0.85 + 0.15 * np.clip(t / 0.6, 0, 1)
    return (tone + breath * 3.0 * air) * env * swell


def bell(freq, dur, seed=0):
    """Small metal bell: inharmonic partials."""
    n = int(dur * SR)
    t = times(n)
    out = np.zeros(n)
    for ratio, amp, rate in [(1.0, 1.0, 1.2), (2.76, 0.5, 2.0), (5.40, 0.25, 3.5), (8.93, 0.12, 6.0),
                             (1.5, 0.2, 2.5)]:
        out += amp * tsin(freq * ratio * t) * texp(t * rate)
    return out * np.clip(t / 0.002, 0, 1)


def drum(dur, f0, f1, sweep, decay, noise_amt, seed, noise_fc=2000.0):
    """Hand drum: a sine that drops in pitch plus a short noise slap."""
    n = int(dur * SR)
    t = times(n)
    # frequency falls from f0 to f1: integrate for the phase
    freq = f1 + (f0 - f1) * texp(t * sweep)
    phase = np.cumsum(freq) / SR
    body = tsin(phase) * texp(t * decay)
    slap = noise(n, seed) * texp(t * decay * 6)
    slap = spectral(np.concatenate([slap, np.zeros(n)]), lowpass_gain(noise_fc, 2))[:n]
    return body + noise_amt * slap


def shaker(dur, seed):
    n = int(dur * SR)
    t = times(n)
    x = noise(n, seed) * texp(t * 40) * np.clip(t / 0.003, 0, 1)
    return spectral(np.concatenate([x, np.zeros(n)]), highpass_gain(5000, 2))[:n]


def drone(n, freqs, seed, bright=0.5, wobble=0.07):
    t = times(n)
    rnd = random.Random(seed)
    out = np.zeros(n)
    loop_s = n / SR
    for f0 in freqs:
        for k in range(1, 9):
            # slow beating whose period divides the loop, so it stays seamless
            beat = round(loop_s * rnd.uniform(0.05, 0.2)) / loop_s
            amp = bright ** (k - 1) / k
            # a whole number of cycles per loop
            f = round(f0 * k * loop_s) / loop_s
            out += amp * tsin(f * t + rnd.random()) * (1 - wobble + wobble * tsin(beat * t + rnd.random()))
    return out / len(freqs)


def wind(n, seed, loop=True, level=1.0):
    """Wind through the ruins: band-passed noise with slow swells."""
    x = noise(n, seed)
    x = spectral(x, lambda f: bandpass_gain(450, 1.2)(f) ** 2 * 0.8 + bandpass_gain(1300, 3)(f) ** 2 * 0.3)
    t = times(n)
    loop_s = n / SR
    c1 = max(1, round(loop_s / 11)) / loop_s
    c2 = max(1, round(loop_s / 7)) / loop_s
    swell = 0.55 + 0.3 * tsin(c1 * t + 0.2) + 0.15 * tsin(c2 * t + 0.7)
    return x * swell * level


# ------------------------------------------------------------------ output

def normalise(x, rms_db, peak=0.89):
    rms = math.sqrt(float(np.mean(x * x))) + 1e-12
    x = x * (10 ** (rms_db / 20.0) / rms)
    p = float(np.max(np.abs(x)))
    if p > peak:
        # gentle limiting of the few highest peaks, not a level change
        knee = peak * 0.7
        mag = np.abs(x)
        over = mag > knee
        x = np.where(over, np.sign(x) * (knee + (peak - knee) * soft_clip((mag - knee) / (peak - knee))), x)
    return x


def to_pcm(x):
    """Float channels (n, ch) in -1..1 to 16-bit little-endian bytes."""
    x = np.clip(x, -1.0, 1.0)
    q = np.floor(x * 32767.0 + 0.5).astype("<i2")
    return q.tobytes()


def write_wav(path, x):
    x = np.asarray(x)
    if x.ndim == 1:
        x = x[:, None]
    with wave.open(path, "wb") as w:
        w.setnchannels(x.shape[1])
        w.setsampwidth(2)
        w.setframerate(SR)
        w.writeframes(to_pcm(x))


def write_ogg(path, x, quality):
    enc = shutil.which("oggenc")
    if not enc:
        raise SystemExit("oggenc not found: install vorbis-tools")
    with tempfile.TemporaryDirectory() as d:
        tmp = os.path.join(d, "in.wav")
        write_wav(tmp, x)
        # fixed serial number so the same samples give the same file
        subprocess.run([enc, "-Q", "-q", str(quality), "--serial", "20260", "-o", path, tmp], check=True)
