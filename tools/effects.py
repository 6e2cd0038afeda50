"""Short sound effects."""
import random

import numpy as np

from catalogue import Catalogue, SoundEntry
from synth import (SR, times, tsin, texp, noise, spectral, lowpass_gain, highpass_gain,
                   bandpass_gain, reverb_ir, lin_convolve, normalise, soft_clip)

sound = Catalogue(SoundEntry)


def _fade(x, fade_in=0.002, fade_out=0.02):
    n = len(x)
    t = times(n)
    d = n / SR
    return x * np.clip(t / fade_in, 0, 1) * np.clip((d - t) / fade_out, 0, 1)


def _formants(f0, t, formants, n_harm=40, phase=None):
    """A voiced sound: harmonics of f0 (array over time) weighted by formant peaks."""
    if phase is None:
        phase = np.cumsum(f0) / SR
    out = np.zeros(len(t))
    for k in range(1, n_harm + 1):
        fk = f0 * k
        gain = np.zeros(len(t))
        for fc, bw, amp in formants:
            gain += amp / (1.0 + ((fk - fc) / bw) ** 2)
        gain = gain * (fk < SR * 0.45)
        out += gain / k ** 0.5 * tsin(phase * k)
    return out


@sound("PopVocal CTE02_09.6.wav", "effect", (0.05, 0.3))
def pop_vocal():
    # a short, bright "hup": pitch jumps up, mouth opens from "oo" to "ah"
    d = 0.2
    n = int(d * SR)
    t = times(n)
    f0 = 260 + 200 * (1 - texp(t * 30)) + 30 * tsin(t * 18)
    open_ = np.clip(t / 0.06, 0, 1)
    # formants that move: evaluate in short overlapping slices of one phase
    phase = np.cumsum(f0) / SR
    voice = np.zeros(n)
    step = 441
    for s in range(0, n, step):
        e = min(n, s + step + 441)
        o = float(open_[s])
        seg = _formants(f0[s:e], t[s:e], [(350 + 450 * o, 90, 1.0), (800 + 500 * o, 120, 0.6),
                                         (2500, 200, 0.25)], 30, phase=phase[s:e])
        w = np.ones(e - s)
        w[:441] = np.linspace(0, 1, 441) if s > 0 else 1
        if e < n:
            w[-441:] = np.linspace(1, 0, 441)
        voice[s:e] += seg * w
    env = np.clip(t / 0.006, 0, 1) * texp(t * 16)
    pop = noise(n, 1) * texp(t * 500) * 0.2
    pop = spectral(np.concatenate([pop, np.zeros(n)]), lowpass_gain(3000))[:n]
    x = voice * env + pop
    return normalise(_fade(x, 0.001, 0.03), -14, 0.7)


@sound("SCI-FI-PASS-BY_GEN-HDF-20746.ogg", "effect", (0.3, 1.0))
def flip_whoosh():
    # air rushing past while the world turns: a swept band of noise that
    # moves from left to right, with a falling then rising tone under it
    d = 0.85
    n = int(d * SR)
    t = times(n)
    src = noise(n, 11)
    block, hop = 2048, 512
    out = np.zeros(n + block)
    win = 0.5 - 0.5 * tsin(np.arange(block) / block + 0.25)
    for s in range(0, n, hop):
        seg = np.zeros(block)
        m = min(block, n - s)
        seg[:m] = src[s:s + m]
        u = s / n
        fc = 250 + 2800 * (4 * u * (1 - u))
        seg = np.fft.irfft(np.fft.rfft(seg * win) * bandpass_gain(fc, 3.0)(np.arange(block // 2 + 1) * SR / block) ** 2, block)
        out[s:s + block] += seg
    x = out[:n] * (1 / 1.5)
    env = np.clip(t / 0.3, 0, 1) ** 1.5 * np.clip((d - t) / 0.35, 0, 1)
    x = x * env
    tone_f = 180 + 140 * (2 * t / d - 1) ** 2
    tone = tsin(np.cumsum(tone_f) / SR) * 0.25 * env
    mono = x + tone
    pan = np.clip(t / d, 0, 1)
    left = mono * np.sqrt(1 - pan * 0.8)
    right = mono * np.sqrt(0.2 + pan * 0.8)
    st = np.stack([left, right], axis=1)
    return normalise(st, -15, 0.7)


@sound("HUMAN-SCREAM_GEN-HDF-15252.wav", "effect", (0.5, 1.2))
def scream():
    d = 0.8
    n = int(d * SR)
    t = times(n)
    rnd = random.Random(21)
    # pitch jumps up, holds with a strained wobble, and falls away
    f0 = 420 + 260 * np.clip(t / 0.06, 0, 1) - 330 * np.clip((t - 0.4) / 0.4, 0, 1) ** 1.5
    f0 = f0 * (1 + 0.025 * tsin(t * 7.5) + 0.012 * noise(n, 22))
    voice = _formants(f0, t, [(850, 110, 1.0), (1250, 130, 0.7), (2800, 250, 0.35), (3500, 300, 0.2)], 24)
    breath = spectral(noise(n, 23), bandpass_gain(2000, 1.0)) * 0.08
    env = np.clip(t / 0.03, 0, 1) * np.clip((d - t) / 0.3, 0, 1) ** 1.3
    x = soft_clip((voice + breath) * env * 1.6)
    ir = reverb_ir(0.6, 24, 2500)
    wet = lin_convolve(x, ir)[:n]
    return normalise(_fade(x + 0.25 * wet, 0.002, 0.05), -14, 0.7)


@sound("RockImpact CTE02_24.1.wav", "effect", (0.4, 1.0))
def rock_impact():
    d = 0.75
    n = int(d * SR)
    t = times(n)
    freq = 38 + 60 * texp(t * 25)
    thud = tsin(np.cumsum(freq) / SR) * texp(t * 7)
    crunch = noise(n, 31) * texp(t * 18)
    crunch = spectral(np.concatenate([crunch, np.zeros(n)]), lowpass_gain(900, 2))[:n]
    # grit: small stones that keep falling for a moment
    grit = np.zeros(n)
    rnd = random.Random(32)
    for _ in range(40):
        s = int(rnd.uniform(0.01, 0.45) * SR)
        m = min(n - s, 600)
        tt = times(m)
        grit[s:s + m] += rnd.uniform(0.1, 0.4) * noise(m, rnd.randrange(1 << 30)) * texp(tt * 120) \
            * texp(np.array([s / SR * 5.0]))[0]
    grit = spectral(np.concatenate([grit, np.zeros(n)]), bandpass_gain(2500, 0.8))[:n]
    x = 1.0 * thud + 0.8 * crunch + 0.5 * grit
    ir = reverb_ir(0.8, 33, 1500)
    x = x + 0.2 * lin_convolve(x, ir)[:n]
    return normalise(_fade(x, 0.001, 0.1), -12, 0.75)


@sound("Electricity_Spark_Activate.ogg", "effect", (0.3, 0.8))
def spark():
    d = 0.65
    n = int(d * SR)
    t = times(n)
    # crackle: sparse sharp clicks, dense at first
    rnd = random.Random(41)
    cr = np.zeros(n)
    for _ in range(90):
        u = rnd.random() ** 2
        s = int(u * 0.5 * SR)
        m = min(n - s, 200)
        cr[s:s + m] += rnd.choice((-1, 1)) * rnd.uniform(0.3, 1.0) * texp(times(m) * 900)
    cr = spectral(np.concatenate([cr, np.zeros(n)]), highpass_gain(1800, 2))[:n]
    # mains buzz ring-modulated, and a rising charge-up whine
    buzz = np.zeros(n)
    for k in range(1, 16, 2):
        buzz += tsin(120 * k * t) / k
    buzz = buzz * (0.5 + 0.5 * tsin(t * 37)) * texp(t * 6)
    f = 400 * 2 ** (t / d * 2.2)
    whine = tsin(np.cumsum(f) / SR) * np.clip(t / 0.1, 0, 1) * 0.5
    whine += 0.25 * tsin(np.cumsum(f * 2.01) / SR) * np.clip(t / 0.1, 0, 1)
    x = 0.9 * cr + 0.35 * buzz + 0.35 * whine * np.clip((d - t) / 0.25, 0, 1)
    x = soft_clip(x * 1.4)
    return normalise(_fade(x, 0.001, 0.08), -15, 0.7)
