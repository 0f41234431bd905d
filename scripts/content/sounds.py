#!/usr/bin/env python3
"""Knockabout's sounds and music as synthesis descriptions.

Writes one assets/Audio/NAME.sound.json per clip and the "AudioPlayer" template
(assets/Resources/AudioPlayer.json), whose list names every sound the game asks for, with its clips (one
picked at random per play), volume and throttle. Run it from anywhere; the generated files are committed.

The sounds are built from pitch sweeps for the thump of a hit and the kick drum, short noise bursts
through a low-pass for the smack, noise through a swept band-pass for the whoosh of a swing, and "grain"
sequences of 10 ms notes at random pitches for crunch, rumble and tinkle. Raw white noise reaches up to
22 kHz and turns hissy when heard hundreds of times, so every noise layer is filtered. Every clip's peak stays under 0.9 so that
the synthesiser's final clamp never cuts; the mixer's group and entry volumes then set the balance.

The music loops are 8 bars at 120 bpm. One sixteenth is 5512.1 samples long, so every note of every
layer starts on a whole sample and the layers end together on the loop point, with no drift.
"""

import json
import math
import os
import random

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
ASSETS = os.path.join(ROOT, "assets")
RATE = 44100

CLIPS = {}
ENTRIES = []


def r4(v):
    return round(v, 4)


def tone(wave, freq, end=None, dur=0.1, vol=1.0, a=0.002, d=0.0, s=1.0, r=0.02, start=0.0, **extra):
    """One tone; `end` sweeps the pitch to it."""
    t = {"waveform": wave, "frequency": r4(freq), "duration": r4(dur), "volume": r4(vol),
         "attack": r4(a), "decay": r4(d), "sustain": r4(s), "release": r4(r)}
    if end:
        t["frequencyEnd"] = r4(end)
    if start:
        t["start"] = round(start, 6)
    t.update(extra)
    return t


def seq(wave, notes, step, vol=1.0, a=0.002, d=0.0, s=1.0, r=0.01, start=0.0, **extra):
    """A sequence of notes (names, Hz or "-"), `step` seconds each."""
    t = {"waveform": wave, "notes": notes, "noteLength": step, "volume": r4(vol),
         "attack": r4(a), "decay": r4(d), "sustain": r4(s), "release": r4(r)}
    if start:
        t["start"] = round(start, 6)
    t.update(extra)
    return t


def grains(rng, lo, hi, count, vol, start=0.0, wave="triangle", step=0.01, fade=3, gap=0.0):
    """Crunch: `count` 10 ms notes at random pitches from `lo` to `hi` Hz, fading in `fade` steps."""
    layers = []
    per = max(1, count // fade)
    at = start
    for i in range(fade):
        notes = [r4(rng.uniform(lo, hi)) if rng.random() >= gap else "-" for _ in range(per)]
        layers.append(seq(wave, notes, step, vol * (1.0 - i / fade), a=0.0005, d=step * 0.8, s=0.2,
                          r=0.002, start=at, seed=rng.randint(1, 99999)))
        at += per * step
    return layers


def noise(dur, vol, a=0.0005, d=None, s=0.0, r=0.005, start=0.0, seed=1, cutoff=4000):
    """A burst of noise under `cutoff` Hz, decaying over `d` (the whole length by default)."""
    return tone("noise", 1000, dur=dur, vol=vol, a=a, d=d if d is not None else dur * 0.8, s=s, r=r,
                start=start, seed=seed, filter="lowpass", cutoff=cutoff)


def clip(name, layers, peak=0.85):
    """A clip of mixed layers, scaled so that its loudest sample reaches `peak`."""
    CLIPS[name] = ({"layers": layers}, peak)
    return name


def entry(name, clips, volume=1.0, throttle=0.0, loop=False):
    ENTRIES.append({"name": name, "volume": r4(volume), "MinTimeBetweenCall": throttle, "loop": loop,
                    "clip": ["@" + c for c in clips]})


# --------------------------------------------------------------------------------------------------
# Hits


def hit(name, seed, low, high, length, smack, crunch, weight):
    """A landed blow: a falling thump for the weight, a noise smack for the skin, a mid knock between."""
    rng = random.Random(seed)
    p = rng.uniform(0.92, 1.08)
    layers = [
        tone("sine", high * p, low * p, dur=length, vol=0.85, a=0.001, d=length * 0.55, s=0.25,
             r=length * 0.35),
        noise(smack, 0.42, seed=seed),
        tone("triangle", 520 * p, 190 * p, dur=0.05, vol=0.35, a=0.0005, d=0.045, s=0.0, r=0.005),
    ]
    layers += grains(rng, 180, 700, crunch, 0.12, start=0.004, wave="square")
    if weight:
        layers.append(tone("sine", 80 * p, 36 * p, dur=length * 1.2, vol=0.5, a=0.002, d=length * 0.7,
                           s=0.3, r=length * 0.4))
    return clip(name, layers)


def blade(name, seed):
    rng = random.Random(seed)
    p = rng.uniform(0.95, 1.05)
    layers = [
        tone("sine", 190 * p, 55 * p, dur=0.14, vol=0.7, a=0.001, d=0.08, s=0.2, r=0.05),
        noise(0.05, 0.38, seed=seed),
        tone("saw", 1900 * p, 950 * p, dur=0.09, vol=0.16, a=0.001, d=0.08, s=0.0, r=0.01),
        tone("sine", 2637 * p, dur=0.28, vol=0.12, a=0.001, d=0.25, s=0.0, r=0.03),
        tone("sine", 3951 * p, dur=0.2, vol=0.07, a=0.001, d=0.18, s=0.0, r=0.02),
    ]
    return clip(name, layers)


def build_hits():
    entry("PunchHit", [hit("PunchHit%d" % i, 10 + i, 48, 175, 0.15, 0.035, 4, False) for i in (1, 2, 3)],
          1.0, 0.05)
    entry("PunchHitHeavy",
          [hit("PunchHitHeavy%d" % i, 20 + i, 40, 150, 0.26, 0.06, 9, True) for i in (1, 2, 3)], 1.0, 0.05)
    entry("KickHit", [hit("KickHit%d" % i, 30 + i, 42, 135, 0.18, 0.05, 5, False) for i in (1, 2, 3)],
          1.0, 0.05)
    entry("KickHitHeavy",
          [hit("KickHitHeavy%d" % i, 40 + i, 36, 125, 0.3, 0.07, 10, True) for i in (1, 2, 3)], 1.0, 0.05)
    entry("SlashHit", [blade("SlashHit%d" % i, 50 + i) for i in (1, 2)], 1.0, 0.05)
    entry("KnifeHit", [blade("KnifeHit%d" % i, 55 + i) for i in (1, 2)], 1.0, 0.05)
    entry("BatHit", [hit("BatHit%d" % i, 60 + i, 60, 240, 0.2, 0.04, 12, True) for i in (1, 2)], 1.0, 0.05)
    pipe = []
    for i in (1, 2):
        rng = random.Random(70 + i)
        p = rng.uniform(0.95, 1.05)
        pipe.append(clip("PipeHit%d" % i, [
            tone("sine", 160 * p, 45 * p, dur=0.18, vol=0.75, a=0.001, d=0.1, s=0.2, r=0.06),
            noise(0.04, 0.35, seed=70 + i),
            tone("sine", 1245 * p, dur=0.4, vol=0.16, a=0.001, d=0.38, s=0.0, r=0.02),
            tone("sine", 1871 * p, dur=0.3, vol=0.1, a=0.001, d=0.28, s=0.0, r=0.02),
        ]))
    entry("PipeHit", pipe, 1.0, 0.05)
    entry("EnemyGroundPunchHit",
          [hit("GroundPunchHit%d" % i, 80 + i, 34, 120, 0.24, 0.05, 8, True) for i in (1, 2)], 1.0, 0.05)
    # A blocked blow: a dull knock with a short ring, clearly not flesh.
    block = []
    for i in (1, 2):
        p = (0.96, 1.04)[i - 1]
        block.append(clip("DefendHit%d" % i, [
            tone("sine", 150 * p, 72 * p, dur=0.13, vol=0.55, a=0.001, d=0.07, s=0.35, r=0.05),
            tone("square", 330 * p, 262 * p, dur=0.06, vol=0.16, a=0.001, d=0.05, s=0.0, r=0.01),
            tone("sine", 988 * p, dur=0.16, vol=0.26, a=0.001, d=0.15, s=0.0, r=0.01),
            tone("sine", 1480 * p, dur=0.1, vol=0.12, a=0.001, d=0.09, s=0.0, r=0.01),
            noise(0.02, 0.22, seed=90 + i),
        ]))
    entry("DefendHit", block, 1.0, 0.05)


# --------------------------------------------------------------------------------------------------
# Swings, throws, steps and falls


def whoosh(name, seed, high, low, length):
    """Air past a fist: noise through a band-pass falling with the swing, over a soft falling hum."""
    return clip(name, [
        tone("noise", 1000, dur=length, vol=1.0, a=length * 0.45, d=0.0, s=1.0, r=length * 0.5, seed=seed,
             filter="bandpass", cutoff=high * 4.5, cutoffEnd=low * 4, resonance=0.8),
        tone("sine", high, low, dur=length, vol=0.25, a=length * 0.4, d=0.0, s=1.0, r=length * 0.5, noise=0.3,
             seed=seed + 1, filter="lowpass", cutoff=1200),
    ], peak=0.4)


def build_moves():
    entry("PunchSwing", [whoosh("PunchSwing%d" % i, 100 + i, 420 + 40 * i, 180, 0.12) for i in (1, 2)],
          0.75, 0.04)
    entry("PunchSwingHeavy", [whoosh("PunchSwingHeavy%d" % i, 110 + i, 300 + 30 * i, 110, 0.2)
                              for i in (1, 2)], 0.8, 0.04)
    entry("KickSwing", [whoosh("KickSwing%d" % i, 120 + i, 340 + 30 * i, 140, 0.15) for i in (1, 2)],
          0.75, 0.04)
    entry("KickSwingHeavy", [whoosh("KickSwingHeavy%d" % i, 130 + i, 260 + 30 * i, 90, 0.24)
                             for i in (1, 2)], 0.8, 0.04)
    entry("WeaponSwing", [whoosh("WeaponSwing%d" % i, 140 + i, 240 + 20 * i, 80, 0.26) for i in (1, 2)],
          0.8, 0.04)
    entry("KnifeSwing", [clip("KnifeSwing%d" % i, [
        tone("noise", 1000, dur=0.11, vol=1.0, a=0.04, d=0.0, s=1.0, r=0.06, seed=150 + i,
             filter="bandpass", cutoff=5200 + 300 * i, cutoffEnd=2600, resonance=1.3),
        tone("sine", 900 + 60 * i, 500, dur=0.11, vol=0.3, a=0.04, d=0.0, s=1.0, r=0.06, noise=0.3,
             seed=151 + i, filter="lowpass", cutoff=2500),
        tone("sine", 3136 + 100 * i, dur=0.09, vol=0.06, a=0.03, d=0.05, s=0.0, r=0.01, start=0.03),
    ], peak=0.4) for i in (1, 2)], 0.75, 0.04)
    # A spinning blade: short bursts getting quieter as it flies off.
    spin = [seq("noise", [1000, "-"] * 6, 0.022, 0.6, a=0.004, d=0.012, s=0.2, r=0.004, seed=160,
                filter="bandpass", cutoff=3500, resonance=1.2)]
    entry("KnifeThrow", [clip("KnifeThrow", [
        tone("noise", 1000, dur=0.16, vol=1.0, a=0.05, d=0.0, s=1.0, r=0.09, seed=161,
             filter="bandpass", cutoff=3200, cutoffEnd=1400, resonance=1.1),
        tone("sine", 700, 350, dur=0.16, vol=0.3, a=0.05, d=0.0, s=1.0, r=0.09, noise=0.3, seed=162,
             filter="lowpass", cutoff=1800),
    ] + spin, peak=0.4)], 0.75, 0.04)
    steps = []
    for i in (1, 2, 3):
        p = (1.0, 0.92, 1.07)[i - 1]
        steps.append(clip("FootStep%d" % i, [
            tone("sine", 130 * p, 65 * p, dur=0.06, vol=0.7, a=0.001, d=0.045, s=0.0, r=0.01),
            noise(0.018, 0.2, seed=170 + i, cutoff=1800),
            tone("triangle", 420 * p, 260 * p, dur=0.025, vol=0.14, a=0.0005, d=0.02, s=0.0, r=0.004),
        ]))
    entry("FootStep", steps, 0.3, 0.12)
    falls = []
    for i in (1, 2):
        rng = random.Random(180 + i)
        p = rng.uniform(0.94, 1.06)
        falls.append(clip("BodyFall%d" % i, [
            tone("sine", 110 * p, 38 * p, dur=0.26, vol=0.85, a=0.001, d=0.15, s=0.25, r=0.09),
            noise(0.03, 0.2, seed=180 + i),
        ] + grains(rng, 70, 260, 12, 0.16, start=0.005) + [
            # The second, smaller bump of the body settling.
            tone("sine", 95 * p, 45 * p, dur=0.12, vol=0.4, a=0.001, d=0.08, s=0.1, r=0.03, start=0.13),
        ]))
    entry("BodyFall", falls, 0.85, 0.1)
    entry("Drop", falls, 0.85, 0.1)


def build_spin():
    """The desperation spin: two long whooshes one after the other, over a low rising roar."""
    turns = [tone("noise", 1000, dur=0.22, vol=1.0, a=0.09, d=0.0, s=1.0, r=0.11, seed=190 + i,
                  start=0.22 * i, filter="bandpass", cutoff=1500 + 400 * i, cutoffEnd=700, resonance=0.9)
             for i in (0, 1)]
    roar = tone("saw", 70, 140, dur=0.45, vol=0.3, a=0.05, d=0.0, s=1.0, r=0.15, noise=0.4, seed=193,
                filter="lowpass", cutoff=600)
    entry("SpinSwing", [clip("SpinSwing", turns + [roar], peak=0.5)], 0.85, 0.1)


def build_dash_and_grab():
    """The dash punch's lunge out of a run, the knee, the throw's heave and the thrown body's landing."""
    # Two quick scuffs of the feet pushing off, under a short rising rush of air.
    entry("DashSwing", [clip("DashSwing", [
        tone("sine", 150, 70, dur=0.05, vol=0.6, a=0.001, d=0.04, s=0.0, r=0.01),
        noise(0.03, 0.22, seed=240, cutoff=2500),
        tone("sine", 165, 75, dur=0.05, vol=0.5, a=0.001, d=0.04, s=0.0, r=0.01, start=0.085),
        noise(0.03, 0.18, seed=241, cutoff=2500, start=0.085),
        tone("noise", 1000, dur=0.2, vol=0.7, a=0.06, d=0.0, s=1.0, r=0.12, seed=242, start=0.02,
             filter="bandpass", cutoff=900, cutoffEnd=2400, resonance=0.8),
    ], peak=0.45)], 0.75, 0.04)
    # A knee into the body: deep and dull, little smack of skin.
    entry("KneeHit", [hit("KneeHit%d" % i, 245 + i, 34, 120, 0.24, 0.025, 5, True) for i in (1, 2)],
          1.0, 0.05)
    # The heave: a strained low push rising as the body is lifted, then the long rush of the fling.
    entry("ThrowHeave", [clip("ThrowHeave", [
        tone("saw", 85, 120, dur=0.22, vol=0.6, a=0.03, d=0.0, s=1.0, r=0.08, noise=0.35, seed=250,
             filter="lowpass", cutoff=500),
        tone("noise", 1000, dur=0.3, vol=1.0, a=0.12, d=0.0, s=1.0, r=0.15, seed=251, start=0.12,
             filter="bandpass", cutoff=1800, cutoffEnd=700, resonance=0.9),
    ], peak=0.45)], 0.85, 0.1)
    # A thrown body hitting the street: a heavier fall than a knock-down's, with a bounce and a scrape.
    lands = []
    for i in (1, 2):
        rng = random.Random(255 + i)
        p = rng.uniform(0.94, 1.06)
        lands.append(clip("ThrownLand%d" % i, [
            tone("sine", 95 * p, 30 * p, dur=0.34, vol=0.9, a=0.001, d=0.2, s=0.25, r=0.12),
            noise(0.05, 0.3, seed=255 + i, cutoff=3000),
        ] + grains(rng, 60, 300, 18, 0.2, start=0.005) + [
            tone("sine", 85 * p, 38 * p, dur=0.14, vol=0.5, a=0.001, d=0.09, s=0.1, r=0.04, start=0.17),
            noise(0.16, 0.1, a=0.01, seed=258 + i, cutoff=1800, start=0.2),
        ]))
    entry("ThrownLand", lands, 0.9, 0.1)


# --------------------------------------------------------------------------------------------------
# Voices


def voice(name, seed, f0, f1, length, vowel, breath=0.06):
    """A short vocal sound: a triangle voice with a buzz, two harmonics near the vowel's formants."""
    layers = [
        tone("triangle", f0, f1, dur=length, vol=0.55, a=0.012, d=length * 0.3, s=0.7, r=length * 0.45),
        tone("square", f0, f1, dur=length, vol=0.12, a=0.012, d=length * 0.3, s=0.6, r=length * 0.45,
             duty=0.22, noise=0.12, seed=seed),
        noise(min(0.05, length * 0.4), breath, a=0.004, seed=seed + 1),
    ]
    for formant, level in ((vowel[0], 0.2), (vowel[1], 0.08)):
        n = max(2, round(formant / f0))
        layers.append(tone("sine", f0 * n, f1 * n, dur=length, vol=level, a=0.015, d=length * 0.3, s=0.6,
                           r=length * 0.45))
    return clip(name, layers)


UH = (600, 1100)
AH = (750, 1250)
OH = (500, 900)
EH = (550, 1800)

# Pitch of each fighter's voice, low for Brick and high for Vela.
FIGHTERS = {"Rook": 135.0, "Vela": 280.0, "Brick": 96.0}


def build_voices():
    entry("JumpVoice", [voice("JumpVoice%d" % i, 200 + i, 175 * k, 235 * k, 0.12, UH)
                        for i, k in ((1, 1.0), (2, 1.12))], 0.6, 0.1)
    entry("LandVoice", [clip("LandVoice", [
        tone("sine", 120, 55, dur=0.09, vol=0.6, a=0.001, d=0.06, s=0.1, r=0.02),
        noise(0.02, 0.14, seed=210),
        tone("triangle", 150, 125, dur=0.08, vol=0.3, a=0.008, d=0.03, s=0.6, r=0.04, start=0.005),
    ])], 0.5, 0.1)
    for fighter, f in FIGHTERS.items():
        hurts = [voice("%sHurt1" % fighter, 300, f * 1.05, f * 0.85, 0.2, UH),
                 voice("%sHurt2" % fighter, 301, f * 1.15, f * 0.9, 0.17, EH)]
        entry(fighter + "Hurt", hurts, 0.85, 0.15)
        death = [
            tone("triangle", f * 1.2, f * 0.55, dur=0.75, vol=0.5, a=0.015, d=0.2, s=0.75, r=0.4),
            tone("square", f * 1.2, f * 0.55, dur=0.75, vol=0.1, a=0.015, d=0.2, s=0.6, r=0.4, duty=0.22,
                 noise=0.15, seed=310),
            tone("sine", f * 1.2 * round(AH[0] / f), f * 0.55 * round(AH[0] / f), dur=0.75, vol=0.18, a=0.02,
                 d=0.2, s=0.6, r=0.4),
            noise(0.06, 0.06, a=0.005, seed=311),
        ]
        entry(fighter + "Death", [clip(fighter + "Death", death)], 0.9, 0.3)
    # Enemies' last groan, with the thud of their fall.
    groans = []
    for i in (1, 2):
        f = (118.0, 104.0)[i - 1]
        groans.append(clip("EnemyDeath%d" % i, [
            tone("triangle", f, f * 0.5, dur=0.6, vol=0.5, a=0.015, d=0.15, s=0.7, r=0.3),
            tone("square", f, f * 0.5, dur=0.6, vol=0.1, a=0.015, d=0.15, s=0.6, r=0.3, duty=0.2, noise=0.2,
                 seed=320 + i),
            tone("sine", f * round(OH[0] / f), f * 0.5 * round(OH[0] / f), dur=0.6, vol=0.15, a=0.02, d=0.15,
                 s=0.6, r=0.3),
        ]))
    entry("EnemyDeath", groans, 0.8, 0.1)


def build_boss():
    """The Harbourmaster's own: a long low roar as he comes on and before he charges, and the slam of his
    fists into the quay, a deep thud under a crunch of stone."""
    f = 62.0
    roar = [
        tone("saw", f, f * 1.35, dur=0.95, vol=0.5, a=0.08, d=0.3, s=0.8, r=0.45, noise=0.35, seed=400,
             filter="lowpass", cutoff=900, cutoffEnd=500, resonance=1.4),
        tone("square", f * 2, f * 2.6, dur=0.95, vol=0.14, a=0.1, d=0.3, s=0.7, r=0.45, duty=0.3, noise=0.3,
             seed=401, filter="bandpass", cutoff=AH[0], resonance=2.0),
        tone("triangle", f * 0.5, f * 0.62, dur=0.95, vol=0.45, a=0.06, d=0.3, s=0.8, r=0.45),
        noise(0.5, 0.12, a=0.05, seed=402, cutoff=1400),
    ]
    entry("BossRoar", [clip("BossRoar", roar)], 1.0, 0.5)
    rng = random.Random(410)
    slam = [
        tone("sine", 95, 28, dur=0.6, vol=0.9, a=0.001, d=0.35, s=0.25, r=0.25),
        tone("sine", 160, 45, dur=0.25, vol=0.5, a=0.001, d=0.15, s=0.1, r=0.08),
        noise(0.12, 0.5, seed=411, cutoff=2200),
    ] + grains(rng, 120, 520, 24, 0.18, start=0.01, wave="square")
    entry("BossSlam", [clip("BossSlam", slam)], 1.0, 0.2)


# --------------------------------------------------------------------------------------------------
# Props, items and the interface


def build_props():
    woods = []
    for i in (1, 2):
        rng = random.Random(400 + i)
        woods.append(clip("WoodBreak%d" % i, [
            noise(0.03, 0.45, seed=400 + i),
            tone("sine", 120, 48, dur=0.16, vol=0.6, a=0.001, d=0.1, s=0.15, r=0.05),
        ] + grains(rng, 120, 480, 27, 0.3, start=0.005, fade=3)
          + grains(rng, 600, 1100, 8, 0.12, start=0.04, gap=0.5, fade=2)
          # A plank clattering down after the break.
          + [tone("triangle", 330 + 40 * i, 300, dur=0.05, vol=0.18, a=0.001, d=0.04, s=0.0, r=0.005,
                  start=0.22),
             tone("triangle", 280 + 30 * i, 250, dur=0.04, vol=0.12, a=0.001, d=0.03, s=0.0, r=0.005,
                  start=0.3)]))
    entry("WoodBreak", woods, 0.9, 0.05)
    glass = []
    for i in (1, 2):
        rng = random.Random(420 + i)
        # A shower of shards: overlapping runs of short high rings, thinning out, over a hiss.
        shards = [seq("sine", [r4(rng.uniform(2500, 7500)) if rng.random() < 0.7 else "-" for _ in range(20)],
                      0.015, 0.2 * (1.0 - k / 4), a=0.0005, d=0.012, s=0.1, r=0.003, start=start,
                      seed=rng.randint(1, 99999))
                  for k, start in enumerate((0.004, 0.03, 0.09, 0.17))]
        glass.append(clip("GlassBreak%d" % i, [
            noise(0.04, 0.35, seed=420 + i, cutoff=9000),
            noise(0.2, 0.06, a=0.002, d=0.18, seed=430 + i, cutoff=12000),
            tone("sine", 180, 70, dur=0.08, vol=0.35, a=0.001, d=0.05, s=0.1, r=0.02),
        ] + shards))
    entry("GlassBreak", glass, 0.85, 0.05)
    rng = random.Random(440)
    entry("WeaponBreak", [clip("WeaponBreak", [
        noise(0.035, 0.45, seed=440),
        tone("sine", 150, 50, dur=0.14, vol=0.55, a=0.001, d=0.09, s=0.15, r=0.04),
        tone("sine", 1318, 1108, dur=0.3, vol=0.14, a=0.001, d=0.28, s=0.0, r=0.02),
    ] + grains(rng, 300, 1400, 15, 0.22, start=0.004, wave="square")
      + [tone("triangle", 520, 470, dur=0.04, vol=0.16, a=0.001, d=0.03, s=0.0, r=0.005, start=0.2),
         tone("triangle", 450, 420, dur=0.04, vol=0.1, a=0.001, d=0.03, s=0.0, r=0.005, start=0.28)])],
        0.9, 0.05)
    entry("Pickup", [clip("Pickup", [
        tone("triangle", 420, 840, dur=0.08, vol=0.5, a=0.004, d=0.03, s=0.6, r=0.03),
        noise(0.02, 0.08, a=0.004, seed=450),
    ])], 0.6, 0.1)
    entry("WeaponPickup", [clip("WeaponPickup", [
        tone("square", 660, dur=0.03, vol=0.12, a=0.001, d=0.02, s=0.0, r=0.005, duty=0.3),
        tone("sine", 2093, dur=0.2, vol=0.3, a=0.001, d=0.18, s=0.0, r=0.02, start=0.01),
        tone("sine", 3136, dur=0.14, vol=0.16, a=0.001, d=0.12, s=0.0, r=0.02, start=0.01),
        tone("sine", 2637, dur=0.18, vol=0.2, a=0.001, d=0.16, s=0.0, r=0.02, start=0.06),
    ])], 0.7, 0.1)
    entry("HealthPickup", [clip("HealthPickup", [
        seq("triangle", ["G5", "B5", "D6", "G6:2"], 0.055, 0.5, a=0.003, d=0.03, s=0.6, r=0.02),
        seq("square", ["G5", "B5", "D6", "G6:2"], 0.055, 0.08, a=0.003, d=0.03, s=0.5, r=0.02, duty=0.25),
        seq("sine", ["-", "G4", "-", "D5:2"], 0.055, 0.25, a=0.003, d=0.04, s=0.5, r=0.02),
    ])], 0.7, 0.1)


def beep(notes, step, duty=0.25):
    return [seq("square", notes, step, 0.22, a=0.002, d=step * 0.5, s=0.5, r=min(0.02, step * 0.3), duty=duty),
            seq("triangle", notes, step, 0.5, a=0.002, d=step * 0.5, s=0.6, r=min(0.02, step * 0.3))]


def build_interface():
    entry("MenuSelect", [clip("MenuSelect", beep(["B5"], 0.06))], 0.6)
    entry("MenuConfirm", [clip("MenuConfirm", beep(["E5", "B5:2"], 0.06))], 0.65)
    entry("ButtonStart", [clip("ButtonStart", beep(["C5", "E5", "G5", "C6:3"], 0.055, duty=0.3))],
          0.65)
    # The hand pointer's "GO": two quick bright beeps, quiet enough to repeat every pulse.
    entry("GoBeep", [clip("GoBeep", beep(["A5", "-", "E6:2"], 0.05))], 0.45)
    # The screens' stings, played by an audio source on each screen as it shows (scripts/content/ui.py).
    # Game over falls a semitone at a time onto a long low note; the level's end climbs to a held chord.
    entry("GameOverSting", [clip("GameOverSting", [
        seq("square", ["G4", "F#4", "F4", "E4:4"], 0.13, 0.3, a=0.004, d=0.08, s=0.7, r=0.12, duty=0.5),
        seq("triangle", ["G3", "F#3", "F3", "E3:4"], 0.13, 0.7, a=0.004, d=0.08, s=0.8, r=0.12),
        tone("sine", 82.4, dur=0.52, vol=0.5, a=0.01, d=0.3, s=0.4, r=0.12, start=0.39)])])
    entry("LevelCompleteSting", [clip("LevelCompleteSting", [
        seq("square", ["C5", "E5", "G5", "C6:6"], 0.085, 0.22, a=0.003, d=0.06, s=0.6, r=0.1, duty=0.3),
        seq("triangle", ["C5", "E5", "G5", "C6:6"], 0.085, 0.5, a=0.003, d=0.06, s=0.7, r=0.1),
        seq("triangle", ["-", "-", "-", "E5:6"], 0.085, 0.35, a=0.01, d=0.1, s=0.7, r=0.1),
        seq("triangle", ["-", "-", "-", "G4:6"], 0.085, 0.35, a=0.01, d=0.1, s=0.7, r=0.1),
        tone("sine", 130.8, dur=0.5, vol=0.5, a=0.01, d=0.3, s=0.5, r=0.1, start=0.255)])])



# --------------------------------------------------------------------------------------------------
# Music

STEP = 5512.1 / RATE  # one sixteenth at 120 bpm, a whole number of samples per note
# The kick drum stays soft: the low end belongs to the hits' thump, which must stand out of the music.
KICK = 0.3
BAR = 16


def step_time(i):
    # A third of a sample past the note's first sample, so the engine's rounding down lands on it.
    return (i * 5512 + 0.3) / RATE


NOTE = {"C": 0, "C#": 1, "Db": 1, "D": 2, "D#": 3, "Eb": 3, "E": 4, "F": 5, "F#": 6, "Gb": 6, "G": 7,
        "G#": 8, "Ab": 8, "A": 9, "A#": 10, "Bb": 10, "B": 11}
NAMES = ["C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"]


def transpose(note, semis):
    letter = note[:-1]
    octave = int(note[-1])
    n = NOTE[letter] + octave * 12 + semis
    return NAMES[n % 12] + str(n // 12)


def bass_bar(root, pattern):
    """One bar of bass from a 16-step pattern: R root, O octave, F fifth, b flat seventh, - rest."""
    offsets = {"R": 0, "O": 12, "F": 7, "b": 10, "f": -5}
    return [transpose(root, offsets[c]) if c in offsets else "-" for c in pattern]


def arp_bar(chord, pattern):
    """One bar of arpeggio: digits index the chord's notes, - rests."""
    return [chord[int(c)] if c.isdigit() else "-" for c in pattern]


def kick(at, vol):
    return tone("sine", 150, 44, dur=0.17, vol=vol, a=0.001, d=0.1, s=0.25, r=0.05, start=step_time(at))


def music(name, bars, bass_patterns, arp_patterns, kicks, snares, hats, open_hats, lead_bars, fill):
    """A loop of len(bars) bars; each bar is (bass root, chord notes)."""
    bass = []
    arp = []
    for i, (root, chord) in enumerate(bars):
        bass += bass_bar(root, bass_patterns[i % len(bass_patterns)])
        arp += arp_bar(chord, arp_patterns[i % len(arp_patterns)]) if i in lead_bars else ["-"] * BAR
    steps = len(bars) * BAR
    layers = [
        seq("triangle", bass, STEP, 0.55, a=0.003, d=0.07, s=0.55, r=0.02),
        seq("square", bass, STEP, 0.13, a=0.003, d=0.05, s=0.35, r=0.02, duty=0.3),
        seq("triangle", arp, STEP, 0.1, a=0.004, d=0.06, s=0.3, r=0.02),
        seq("square", arp, STEP, 0.03, a=0.004, d=0.05, s=0.2, r=0.02, duty=0.15),
    ]
    hat_notes = [1000 if (i % BAR) in hats else "-" for i in range(steps)]
    open_notes = [1000 if (i % BAR) in open_hats else "-" for i in range(steps)]
    # The last bar's snare fill leads back to the top of the loop.
    hits = [(i % BAR) in snares or (i >= steps - BAR and (i % BAR) in fill) for i in range(steps)]
    snare_notes = [1000 if hit else "-" for hit in hits]
    snare_body = ["G3" if hit else "-" for hit in hits]
    layers += [
        seq("noise", hat_notes, STEP, 0.1, a=0.0005, d=0.02, s=0.0, r=0.004, seed=501, filter="highpass",
            cutoff=7000),
        seq("noise", open_notes, STEP, 0.08, a=0.001, d=0.08, s=0.1, r=0.02, seed=502, filter="highpass",
            cutoff=6000),
        seq("noise", snare_notes, STEP, 0.3, a=0.0008, d=0.1, s=0.05, r=0.015, seed=503, filter="bandpass",
            cutoff=2200, resonance=0.6),
        seq("triangle", snare_body, STEP, 0.3, a=0.0008, d=0.06, s=0.0, r=0.01),
    ]
    for b in range(len(bars)):
        for s in kicks[b % len(kicks)]:
            layers.append(kick(b * BAR + s, KICK))
    return clip(name, layers, 0.8)


def build_music():
    em = ["E4", "G4", "B4", "E5"]
    c = ["C4", "E4", "G4", "C5"]
    d = ["D4", "F#4", "A4", "D5"]
    am = ["A3", "C4", "E4", "A4"]
    b7 = ["B3", "D#4", "F#4", "A4"]
    harbour = music(
        "MusicHarbourStreet",
        [("E2", em), ("E2", em), ("C2", c), ("D2", d), ("E2", em), ("E2", em), ("A2", am), ("B2", b7)],
        ["R-RO-R-FR-RO-FO-", "R-RO-R-FR-Rb-OF-"],
        ["0-12-3-21-0-2-1-", "0123-2-10-12-3-2"],
        [(0, 8, 10), (0, 7, 8, 14)], (4, 12), (0, 2, 4, 6, 8, 10, 12, 14), (6, 14),
        {2, 3, 4, 5, 6, 7}, (13, 14, 15))
    dm = ["D4", "F4", "A4", "D5"]
    f = ["F3", "A3", "C4", "F4"]
    g = ["G3", "B3", "D4", "G4"]
    e = ["E3", "G#3", "B3", "E4"]
    am2 = ["A3", "C4", "E4", "A4"]
    docks = music(
        "MusicTheDocks",
        [("A1", am2), ("A1", am2), ("F1", f), ("G1", g), ("A1", am2), ("A1", am2), ("D2", dm), ("E2", e)],
        ["R-R-O-R-R-R-F-O-", "R-R-O-R-R-bRF-Of"],
        ["0-1-2-3-2-1-0-1-", "3-2-1-0-1-2-3---"],
        [(0, 6, 8), (0, 6, 10, 11)], (4, 12), (0, 2, 3, 4, 6, 8, 10, 11, 12, 14), (2, 10),
        {1, 3, 4, 5, 6, 7}, (10, 13, 14, 15))
    cmaj = ["C4", "E4", "G4", "B4"]
    am7 = ["A3", "C4", "E4", "G4"]
    fmaj = ["F3", "A3", "C4", "E4"]
    g6 = ["G3", "B3", "D4", "E4"]
    menu = music(
        "MusicMenu",
        [("C2", cmaj), ("C2", cmaj), ("A1", am7), ("A1", am7), ("F1", fmaj), ("F1", fmaj), ("G1", g6), ("G1", g6)],
        ["R---O---R---F---", "R---O---R-F-O---"],
        ["0-1-2-3-2-1-0---", "0-2-1-3-2---1---"],
        [(0, 8), (0, 8, 10)], (12,), (0, 4, 8, 12), (14,),
        {0, 1, 2, 3, 4, 5, 6, 7}, (12, 14, 15))
    # The music sits about 10 dB under the hits as the game camera hears them from 14 m back
    # (scripts/sound-mix.py measures it on a bot run): there to be heard, yet every blow stands out of it.
    # The selection screen plays "MenuMusic" when the list has it.
    entry("MenuMusic", [menu], 0.53)
    # "Music" is the level music the bootstrap plays unless its scene names another.
    entry("Music", [harbour], 0.38)
    entry("MusicHarbourStreet", [harbour], 0.38)
    entry("MusicTheDocks", [docks], 0.3)


# --------------------------------------------------------------------------------------------------
# The engine's synthesiser, sample for sample, to find each mix's peak before it is scaled.


class Noise:
    def __init__(self, seed):
        self.state = (int(seed) | 1) & 0xFFFFFFFF

    def next(self):
        self.state = (self.state * 1664525 + 1013904223) & 0xFFFFFFFF
        return (self.state >> 8) / 8388608.0 - 1.0


class StateVariable:
    """The synthesiser's two-pole filter in trapezoidal form."""

    def __init__(self):
        self.ic1 = 0.0
        self.ic2 = 0.0

    def process(self, kind, x, cutoff, q):
        g = math.tan(math.pi * min(cutoff, 0.45 * RATE) / RATE)
        k = 1.0 / q
        a1 = 1.0 / (1.0 + g * (g + k))
        a2 = g * a1
        a3 = g * a2
        v3 = x - self.ic2
        v1 = a1 * self.ic1 + a2 * v3
        v2 = self.ic2 + a2 * self.ic1 + a3 * v3
        self.ic1 = 2.0 * v1 - self.ic1
        self.ic2 = 2.0 * v2 - self.ic2
        if kind == "lowpass":
            return v2
        if kind == "highpass":
            return x - k * v1 - v2
        return k * v1


def render_tone(t, freq, end, length, start, noise, out):
    count = int(length * RATE)
    if len(out) < start + count:
        out.extend([0.0] * (start + count - len(out)))
    wave = t.get("waveform", "sine")
    duty = t.get("duty", 0.5)
    mix = t.get("noise", 0.0)
    vol = t.get("volume", 1.0)
    a, d = t.get("attack", 0.005), t.get("decay", 0.0)
    sus, rel = t.get("sustain", 1.0), t.get("release", 0.02)
    kind = t.get("filter")
    cut, cut_end, q = t.get("cutoff", 1000.0), t.get("cutoffEnd", 0.0), t.get("resonance", 0.7071)
    svf = StateVariable()
    phase = 0.0
    two_pi = 2.0 * math.pi
    for i in range(count):
        time = i / RATE
        f = freq * (end / freq) ** (time / length) if end else freq
        phase += f / RATE
        phase -= math.floor(phase)
        if wave == "sine":
            s = math.sin(two_pi * phase)
        elif wave == "square":
            s = ((1.0 - duty) if phase < duty else -duty) / max(duty, 1.0 - duty)
        elif wave == "triangle":
            s = 1.0 - 4.0 * abs(phase - 0.5)
        elif wave == "saw":
            s = 2.0 * phase - 1.0
        else:
            s = noise.next()
        if mix > 0.0:
            s = s * (1.0 - mix) + noise.next() * mix
        if kind:
            fc = cut * (cut_end / cut) ** (time / length) if cut_end else cut
            s = svf.process(kind, s, fc, q)
        level = sus
        if time < a:
            level = time / a
        elif time < a + d:
            level = 1.0 + (sus - 1.0) * (time - a) / d
        if rel > 0.0 and time > length - rel:
            level *= max(0.0, (length - time) / rel)
        out[start + i] += s * level * vol


def note_hz(name):
    letter, rest = name[0], name[1:]
    semis = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}[letter]
    if rest[0] in "#b":
        semis += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return 440.0 * 2.0 ** (((int(rest) - 4) * 12 + semis - 9) / 12.0)


def render_layer(t, out):
    noise = Noise(t.get("seed", 1))
    start = int(t.get("start", 0.0) * RATE)
    if "notes" not in t:
        render_tone(t, t["frequency"], t.get("frequencyEnd", 0.0), t["duration"], start, noise, out)
        return
    at = start
    for n in t["notes"]:
        steps = 1.0
        hz = 0.0
        if isinstance(n, str):
            if ":" in n:
                n, held = n.split(":")
                steps = float(held)
            hz = note_hz(n) if n != "-" else 0.0
        else:
            hz = float(n)
        length = t["noteLength"] * steps
        if hz > 0.0:
            render_tone(t, hz, 0.0, length, at, noise, out)
        at += int(length * RATE)
        if len(out) < at:
            out.extend([0.0] * (at - len(out)))


def scaled(description, peak, name):
    out = []
    for layer in description["layers"]:
        render_layer(layer, out)
    gain = peak / max(abs(v) for v in out)
    if gain <= 1.0:
        return dict(description, volume=round(gain, 4))
    # Too quiet even at full volume: the layers themselves get louder.
    layers = [dict(layer, volume=round(layer["volume"] * gain, 4)) for layer in description["layers"]]
    if any(layer["volume"] > 1.0 for layer in layers):
        raise SystemExit("%s: too quiet to reach a peak of %.2f" % (name, peak))
    return dict(description, layers=layers, volume=1.0)


# --------------------------------------------------------------------------------------------------


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(json.dumps(data, indent=1) + "\n")


def build_thrower_sounds():
    """The knife thrower's own: a grunt and a whoosh as the knife leaves his hand, whirring as it spins
    away; a short bright stab with a thud under it when it lands, unlike a slash's long scrape."""
    whirr = [seq("noise", [1000, "-"] * 5, 0.02, 0.5, a=0.003, d=0.01, s=0.2, r=0.004, seed=175, start=0.16,
                 filter="bandpass", cutoff=4800, resonance=1.4)]
    entry("ThrowerThrow", [clip("ThrowerThrow%d" % i, [
        tone("saw", 240 + 20 * i, 170, dur=0.12, vol=0.35, a=0.01, d=0.05, s=0.5, r=0.04, seed=170 + i,
             filter="lowpass", cutoff=1200),
        tone("noise", 1000, dur=0.14, vol=1.0, a=0.03, d=0.0, s=1.0, r=0.08, seed=172 + i, start=0.05,
             filter="bandpass", cutoff=4200, cutoffEnd=1800, resonance=1.2),
    ] + whirr, peak=0.4) for i in (1, 2)], 0.75, 0.04)
    knife_hit = []
    for i in (1, 2):
        p = (0.97, 1.03)[i - 1]
        knife_hit.append(clip("ThrowerKnifeHit%d" % i, [
            tone("sine", 230 * p, 80 * p, dur=0.1, vol=0.7, a=0.001, d=0.06, s=0.2, r=0.03),
            tone("noise", 1000, dur=0.035, vol=0.8, a=0.0005, d=0.03, s=0.0, r=0.005, seed=176 + i,
                 filter="bandpass", cutoff=6500, resonance=1.0),
            tone("sine", 3322 * p, dur=0.16, vol=0.14, a=0.001, d=0.15, s=0.0, r=0.01, start=0.005),
            tone("sine", 4986 * p, dur=0.1, vol=0.07, a=0.001, d=0.09, s=0.0, r=0.01, start=0.005),
        ]))
    entry("ThrowerKnifeHit", knife_hit, 1.0, 0.05)


def main():
    build_thrower_sounds()
    build_hits()
    build_moves()
    build_spin()
    build_dash_and_grab()
    build_voices()
    build_boss()
    build_props()
    build_interface()
    build_music()
    audio = os.path.join(ASSETS, "Audio")
    for name, (description, peak) in CLIPS.items():
        write(os.path.join(audio, name + ".sound.json"), scaled(description, peak, name))
    write(os.path.join(ASSETS, "Resources", "AudioPlayer.json"), {
        "name": "AudioPlayer",
        "components": [
            {"type": "AudioSource", "outputGroup": "SFX"},
            {"type": "AudioPlayer", "AudioList": ENTRIES},
        ],
    })
    print("%d clips, %d entries" % (len(CLIPS), len(ENTRIES)))


if __name__ == "__main__":
    main()
