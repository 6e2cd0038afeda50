"""The four music loops.  Each is an exact number of bars, rendered
circularly so that its end flows into its start."""
import math
import random

import numpy as np

from catalogue import Catalogue, SoundEntry
from synth import (SR, times, tsin, texp, noise, spectral, lowpass_gain, highpass_gain,
                   bandpass_gain, reverb_ir, circ_convolve, add_circ, normalise, soft_clip, hz,
                   pluck, pad, bell, flute, drum, shaker, drone, wind)

sound = Catalogue(SoundEntry)

# the "hijaz" mode on D: D Eb F# G A Bb C
HIJAZ = [0, 1, 4, 5, 7, 8, 10]


def deg(d, root=50):
    """Scale degree d (0 = root, may be negative or past 7) to a MIDI note."""
    octave, k = divmod(d, 7)
    return root + 12 * octave + HIJAZ[k]


class Mix:
    def __init__(self, seconds):
        self.n = int(round(seconds * SR))
        self.l = np.zeros(self.n)
        self.r = np.zeros(self.n)

    def add(self, t, sig, gain=1.0, pan=0.0):
        a = (pan + 1) * math.pi / 4
        start = int(round(t * SR))
        add_circ(self.l, start, sig * gain * math.cos(a))
        add_circ(self.r, start, sig * gain * math.sin(a))

    def add_full(self, sig, gain=1.0, pan=0.0):
        self.add(0.0, sig, gain, pan)

    def reverb(self, seconds, wet, seed, damp=3500.0):
        irl = reverb_ir(seconds, seed, damp)
        irr = reverb_ir(seconds, seed + 1, damp)
        self.l = self.l + wet * circ_convolve(self.l, irl)
        self.r = self.r + wet * circ_convolve(self.r, irr)

    def out(self, rms_db):
        st = np.stack([self.l, self.r], axis=1)
        # no DC, no rumble below 30 Hz
        st[:, 0] = spectral(st[:, 0], highpass_gain(30, 2))
        st[:, 1] = spectral(st[:, 1], highpass_gain(30, 2))
        return normalise(st, rms_db, 0.89)


# ------------------------------------------------------------------ menu

@sound("ANCIENT RUINS - NewAge MSCNEW2_33.ogg", "music", (30, 90))
def ancient_ruins():
    bpm = 60
    beat = 60.0 / bpm
    bars = 16
    m = Mix(bars * 4 * beat)
    rnd = random.Random(101)
    # drone on D and A, and wind
    m.add_full(drone(m.n, [hz(38), hz(45)], 102, bright=0.45), 0.3)
    w = wind(m.n, 103)
    m.add_full(w, 0.12, -0.4)
    m.add_full(np.roll(w, m.n // 3), 0.12, 0.4)
    # pads: D, Eb, C minor, D (four bars each)
    chords = [[50, 54, 57], [51, 55, 58], [48, 51, 55], [50, 54, 57]]
    for i, ch in enumerate(chords):
        m.add(i * 16 * beat, pad([hz(c) for c in ch], 16 * beat + 3, 3.0, 3.5, seed=110 + i), 0.45)
    # frame drum: a low "dum" on 1, a light "tek" on the and of 3
    for b in range(bars):
        t0 = b * 4 * beat
        m.add(t0, drum(0.9, 110, 55, 30, 6, 0.25, 120 + b), 0.5)
        m.add(t0 + 2.5 * beat, drum(0.25, 420, 300, 50, 30, 0.7, 140 + b, 5000), 0.12, 0.3)
        if b % 2 == 1:
            m.add(t0 + 3 * beat, drum(0.6, 120, 60, 30, 8, 0.2, 160 + b), 0.3)
        for s in range(8):
            m.add(t0 + s * beat / 2, shaker(0.1, 180 + b * 8 + s), 0.025 if s % 2 else 0.045, 0.5)
    # oud melody: two phrases, the second answering the first, over bars 2-15
    phrase_a = [(0, 4, 1.0), (1, 0.5, 0.5), (2, 0.5, 0.5), (3, 1, 1.5), (2, 1, 0.5), (1, 2, 1.0),
                (0, 3, 2.0)]
    phrase_b = [(4, 0, 1.0), (5, 1, 0.5), (4, 1.5, 0.5), (3, 2, 1.0), (2, 3, 1.0), (1, 4, 1.0),
                (2, 5, 0.5), (1, 5.5, 0.5), (0, 6, 2.0)]
    t = 4 * beat
    for rep, phrase in enumerate([phrase_a, phrase_b, phrase_a, phrase_b]):
        base = t + rep * 12 * beat
        for d, at, length in phrase:
            if rep < 2:
                note = deg(d, 50)
                m.add(base + at * beat, pluck(hz(note), 2.5, 0.55, 1.0, seed=rep * 50 + int(at * 10)), 0.45,
                      -0.25 + 0.1 * rep)
            else:
                # the reed flute takes the tune an octave up
                note = deg(d + 7, 50)
                m.add(base + at * beat, flute(hz(note), length * beat + 0.2, seed=rep * 50 + int(at * 10)),
                      0.22, 0.15)
    # a low answering pluck every other bar
    for b in range(0, bars, 2):
        m.add(b * 4 * beat + 1.0 * beat, pluck(hz(38), 3.0, 0.4, 1.6, seed=300 + b), 0.28, 0.2)
    m.reverb(3.5, 0.45, 190)
    return m.out(-20)


# ------------------------------------------------------------------ level ambience

@sound("SCI-FI-AMBIENCE_GEN-HDF-20485.ogg", "music", (30, 90))
def level_ambience():
    seconds = 48.0
    m = Mix(seconds)
    rnd = random.Random(201)
    m.add_full(drone(m.n, [hz(26), hz(33), hz(38)], 202, bright=0.55, wobble=0.15), 0.55)
    w = wind(m.n, 203)
    m.add_full(w, 0.3, -0.5)
    m.add_full(np.roll(w, m.n // 2 + 12345), 0.3, 0.5)
    # deep rumbles
    for i in range(4):
        t = (i * 12 + 3) % seconds
        n = int(6 * SR)
        rum = spectral(noise(n, 210 + i), lowpass_gain(90, 3)) * np.clip(times(n) / 2.0, 0, 1) \
            * np.clip((6 - times(n)) / 3.0, 0, 1)
        m.add(t, rum, 1.6)
    # distant metal and water drips
    for i in range(14):
        t = rnd.uniform(0, seconds)
        if rnd.random() < 0.5:
            m.add(t, bell(hz(rnd.choice([74, 77, 81, 86])), 3.0), 0.06, rnd.uniform(-0.8, 0.8))
        else:
            f = rnd.uniform(900, 1600)
            n = int(0.25 * SR)
            tt = times(n)
            drip = tsin(np.cumsum(f * (1 + 0.8 * texp(tt * 30))) / SR) * texp(tt * 25)
            m.add(t, drip, 0.05, rnd.uniform(-0.9, 0.9))
    # a few slow, far-off oud notes
    for i, d in enumerate([0, 1, 4, 3, 1, 0]):
        m.add(4 + i * 8, pluck(hz(deg(d, 50)), 4.0, 0.45, 1.6, seed=220 + i), 0.16, -0.3 + 0.12 * i)
    m.reverb(5.0, 0.6, 290, 2500)
    return m.out(-23)


# ------------------------------------------------------------------ chase

@sound("ULTIMATE CHALLENGE - Corporate MSCSPR1_61.ogg", "music", (30, 90))
def chase():
    bpm = 140
    beat = 60.0 / bpm
    bars = 32
    m = Mix(bars * 4 * beat)
    # big drums: kick on 1 and 3, taiko-like hits, toms rolling into each fourth bar
    for b in range(bars):
        t0 = b * 4 * beat
        for q in (0, 2):
            m.add(t0 + q * beat, drum(0.5, 150, 48, 40, 9, 0.3, 400 + b * 4 + q), 0.9)
        m.add(t0 + 1 * beat, drum(0.3, 260, 170, 40, 16, 0.9, 500 + b, 4000), 0.35, -0.2)
        m.add(t0 + 3 * beat, drum(0.3, 260, 170, 40, 16, 0.9, 600 + b, 4000), 0.35, 0.2)
        m.add(t0 + 3.5 * beat, drum(0.3, 240, 160, 40, 16, 0.9, 650 + b, 4000), 0.22, 0.2)
        for s in range(8):
            m.add(t0 + s * beat / 2, shaker(0.08, 700 + b * 8 + s), 0.12 if s % 2 else 0.07, 0.4)
        if b % 4 == 3:
            for k, f in enumerate([200, 180, 160, 140, 120, 100]):
                m.add(t0 + (2 + k / 3) * beat, drum(0.35, f * 1.5, f, 30, 10, 0.4, 800 + b * 6 + k), 0.4,
                      -0.6 + 0.24 * k)
    # driving bass: eighths on D with turns to Eb
    bass_pat = [0, 0, 0, 1, 0, 0, -1, 0]
    for b in range(bars):
        for s, d in enumerate(bass_pat):
            note = deg(d, 38)
            m.add(b * 4 * beat + s * beat / 2, pluck(hz(note), 0.4, 0.7, 0.25, seed=900 + s), 0.55)
    # riff: sixteenths on the oud, two bars, answered up a fourth in bars 9-16 and 25-32
    riff = [0, 1, 2, 1, 0, 1, 2, 3, 4, 3, 2, 1, 2, 1, 0, -1,
            0, 1, 2, 3, 4, 5, 4, 3, 2, 3, 4, 3, 2, 1, 0, 0]
    for b in range(0, bars, 2):
        if b < 4:
            continue
        lift = 3 if (8 <= b < 16 or 24 <= b) else 0
        for s, d in enumerate(riff):
            m.add(b * 4 * beat + s * beat / 4, pluck(hz(deg(d + lift, 62)), 0.35, 0.6, 0.3, seed=1000 + s),
                  0.22 if s % 4 else 0.3, 0.3)
    # rising string pad stabs per four bars
    for b in range(0, bars, 4):
        ch = [[50, 54, 57], [51, 55, 58], [48, 51, 55], [50, 53, 58]][(b // 4) % 4]
        m.add(b * 4 * beat, pad([hz(c + 12) for c in ch], 4 * 4 * beat, 0.6, 1.0, bright=0.5, seed=1100 + b), 0.35)
    m.reverb(1.8, 0.25, 1190)
    return m.out(-18)


# ------------------------------------------------------------------ credits

@sound("LOST CIVILIZATION - NewAge MSCNEW2_41.ogg", "music", (35, 90))
def lost_civilization():
    bpm = 80
    beat = 60.0 / bpm
    bars = 16
    m = Mix(bars * 4 * beat)
    m.add_full(drone(m.n, [hz(38), hz(45)], 301, bright=0.35, wobble=0.05), 0.3)
    m.add_full(wind(m.n, 302), 0.1)
    # warm chords, D major colour: D, Bm, G, A, then D, G, Em, A
    chords = [[50, 54, 57, 62], [47, 50, 54, 59], [43, 47, 50, 55], [45, 49, 52, 57],
              [50, 54, 57, 62], [43, 47, 50, 55], [40, 43, 47, 52], [45, 49, 52, 57]]
    for i, ch in enumerate(chords):
        m.add(i * 2 * 4 * beat, pad([hz(c) for c in ch], 8 * beat + 2.5, 1.5, 2.5, bright=0.3, seed=310 + i), 0.5)
        # arpeggio in eighths on the harp
        arp = [ch[0] + 12, ch[1] + 12, ch[2] + 12, ch[3] + 12, ch[2] + 12, ch[1] + 12, ch[2] + 12, ch[3] + 12]
        for s in range(16):
            m.add(i * 8 * beat + s * beat / 2, pluck(hz(arp[s % 8]), 1.8, 0.35, 0.9, seed=320 + s), 0.12,
                  -0.4 + 0.05 * (s % 8))
    # a simple melody on top, first half then its answer
    mel = [(66, 0, 2), (69, 2, 2), (71, 4, 3), (69, 7, 1), (66, 8, 4), (64, 12, 4),
           (62, 16, 2), (64, 18, 2), (66, 20, 3), (64, 23, 1), (62, 24, 3), (61, 27, 1), (62, 28, 4)]
    for half in range(2):
        for note, at, length in mel:
            t = (half * 32 + at) * beat
            if half == 0:
                # first time round on the harp, with a bell
                m.add(t, pluck(hz(note + 12), length * beat + 1.5, 0.5, 1.4, seed=340 + at), 0.22, 0.2)
                m.add(t, bell(hz(note + 12), 2.0), 0.03, 0.3)
            else:
                # then sung by the reed flute
                m.add(t, flute(hz(note + 12), length * beat + 0.15, seed=360 + at), 0.18, 0.1)
    m.reverb(4.0, 0.5, 390)
    return m.out(-20)
