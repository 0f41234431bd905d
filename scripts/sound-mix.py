#!/usr/bin/env python3
"""Measures the game's sound mix on a bot run's captured sound (--audio-out).

The bot plays the same run three times, deterministically, into WAV files: once as shipped (the mix),
once with only the music sounding and once with only the hits (the sound entries named ...Hit), each
from a copy of assets/ with the other entries' volumes at 0. The stems line up sample for sample, so:

  hits    every hit's onset in the hits stem; its loudest 50 ms RMS within 150 ms of it, and its peak
  music   the music stem's RMS over the run, from two seconds on (the music starts after one)
  ratio   hits over music: the median hit's loudest RMS less the music's RMS, in dB
  mix     the shipped mix's samples past the mixer's soft knee (0.9) and sox's stats of it

50 ms is sox's own window for "RMS Pk": about what an ear takes for a blow's loudness.

With --duck it plays the whole game instead, until the level-complete screen, and compares the music
stem's level during the level-complete sting with the second before it and the seconds after it.

    scripts/sound-mix.py [--app build/release/app/knockabout] [--assets DIR] [--scene Game] [--seed 1]
                         [--seconds 60] [--duck] [--keep DIR]
"""

import argparse
import array
import json
import math
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import wave

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
ASSETS = os.path.join(ROOT, "assets")
RATE = 44100
KNEE = 0.9
STINGS = ("@GameOverSting", "@LevelCompleteSting")


def db(v):
    return 20.0 * math.log10(v) if v > 0.0 else -math.inf


def stem_assets(assets, tmp, name, keep_entry, keep_stings):
    """A copy of `assets` where only the audio player's entries `keep_entry` accepts (and the screens'
    stings when `keep_stings`) make a sound."""
    folder = os.path.join(tmp, name)
    shutil.copytree(assets, folder)
    player_path = os.path.join(folder, "Resources", "AudioPlayer.json")
    with open(player_path) as f:
        player = json.load(f)
    for component in player["components"]:
        for item in component.get("AudioList", []):
            if not keep_entry(item["name"]):
                item["volume"] = 0.0
    with open(player_path, "w") as f:
        json.dump(player, f)
    ui_path = os.path.join(folder, "Resources", "UI.json")
    with open(ui_path) as f:
        ui = json.load(f)

    def silence_stings(node):
        if isinstance(node, dict):
            if node.get("type") == "AudioSource" and node.get("clip") in STINGS and not keep_stings:
                node["volume"] = 0.0
            for value in node.values():
                silence_stings(value)
        elif isinstance(node, list):
            for value in node:
                silence_stings(value)

    silence_stings(ui)
    with open(ui_path, "w") as f:
        json.dump(ui, f)
    return folder


def record(app, assets, out, args):
    command = [app, "--headless", "--bot", "--seed", str(args.seed), "--audio-out", out, "--assets", assets]
    command += ["--scene", "CharacterSelection", "--seconds", "1800"] if args.duck else \
        ["--scene", args.scene, "--seconds", str(args.seconds)]
    run = subprocess.run(command, capture_output=True, text=True)
    if run.returncode != 0:
        sys.exit("%s failed (%d): %s" % (" ".join(command), run.returncode, run.stderr[-2000:]))
    return json.loads(run.stdout)


def read(path):
    """The WAV's left and right samples, full scale 1."""
    with wave.open(path) as w:
        assert w.getnchannels() == 2 and w.getsampwidth() == 2 and w.getframerate() == RATE
        samples = array.array("h", w.readframes(w.getnframes()))
    if sys.byteorder == "big":
        samples.byteswap()
    scale = 1.0 / 32768.0
    left = [s * scale for s in samples[0::2]]
    right = [s * scale for s in samples[1::2]]
    return left, right


def window(stem, start, length):
    """RMS and peak of frames [start, start + length)."""
    left, right = stem
    end = min(len(left), start + length)
    if end <= start:
        return 0.0, 0.0
    l, r = left[start:end], right[start:end]
    square = (sum(v * v for v in l) + sum(v * v for v in r)) / (2 * (end - start))
    peak = max(max(map(abs, l)), max(map(abs, r)))
    return math.sqrt(square), peak


def onsets(stem, threshold=0.05, block=441):
    """Frames where a sound starts: a 10 ms block past `threshold` after 30 ms below half of it."""
    left, right = stem
    found = []
    quiet = 0
    for start in range(0, len(left) - block, block):
        peak = max(max(map(abs, left[start:start + block])), max(map(abs, right[start:start + block])))
        if peak >= threshold and quiet >= 3:
            found.append(start)
        quiet = quiet + 1 if peak < threshold / 2 else 0
    return found


def median_db(values):
    return db(statistics.median(values)) if values else -math.inf


def sox_stats(path):
    return subprocess.run(["sox", path, "-n", "stats"], capture_output=True, text=True).stderr


def loudest(stem, at, length, within):
    """The loudest `length`-frame RMS starting in [at, at + within), in 10 ms steps."""
    return max(window(stem, start, length)[0] for start in range(at, at + within, RATE // 100))


def measure_mix(stems, mix_path):
    music, hits = stems["music"], stems["hits"]
    short = RATE // 20
    # The music starts a second into the level: its level from two seconds on.
    music_rms = window(music, 2 * RATE, len(music[0]))[0]
    music_loudest = loudest(music, 2 * RATE, short, len(music[0]) - 2 * RATE - short)
    events = onsets(hits)
    hit_rms = [loudest(hits, at, short, 3 * short) for at in events]
    hit_peak = [window(hits, at, 3 * short)[1] for at in events]
    print("hits: %d, loudest 50 ms RMS %.1f dBFS, peak %.1f dBFS (medians)"
          % (len(events), median_db(hit_rms), median_db(hit_peak)))
    print("music: RMS %.1f dBFS, loudest 50 ms RMS %.1f dBFS, peak %.1f dBFS"
          % (db(music_rms), db(music_loudest), db(window(music, 0, len(music[0]))[1])))
    print("hits over music: %.1f dB" % (median_db(hit_rms) - db(music_rms)))
    mix = read(mix_path)
    bent = sum(1 for v in mix[0] + mix[1] if abs(v) >= KNEE)
    print("mix: %d samples past the soft knee (%.1f dBFS)" % (bent, db(KNEE)))
    for line in sox_stats(mix_path).splitlines():
        if line.startswith(("Pk lev dB", "RMS lev dB", "Pk count")):
            print("  sox " + line.strip())


def measure_duck(stems):
    music, stings = stems["music"], stems["stings"]
    starts = onsets(stings)
    if not starts:
        sys.exit("no sting in the run")
    at = starts[-1]
    before = window(music, at - RATE, RATE)[0]
    during = window(music, at + RATE // 10, RATE // 2)[0]
    after = window(music, at + 2 * RATE, RATE // 2)[0]
    print("level-complete sting at %.2f s: music %.1f dBFS before, %.1f during (%+.1f dB), %.1f after (%+.1f dB)"
          % (at / RATE, db(before), db(during), db(during) - db(before), db(after), db(after) - db(before)))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--app", default=os.path.join(ROOT, "build", "release", "app", "knockabout"))
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--scene", default="Game")
    parser.add_argument("--seconds", type=float, default=60.0)
    parser.add_argument("--duck", action="store_true", help="measure the music's duck under the last sting")
    parser.add_argument("--assets", default=ASSETS, help="the assets folder to measure (default: assets/)")
    parser.add_argument("--keep", help="keep the WAV files in this folder")
    args = parser.parse_args()
    tmp = tempfile.mkdtemp(prefix="sound-mix-")
    try:
        is_music = lambda name: "Music" in name
        if args.duck:
            kinds = {"music": stem_assets(args.assets, tmp, "music", is_music, False),
                     "stings": stem_assets(args.assets, tmp, "stings", lambda name: False, True)}
        else:
            kinds = {"mix": args.assets, "music": stem_assets(args.assets, tmp, "music", is_music, False),
                     "hits": stem_assets(args.assets, tmp, "hits", lambda name: name.endswith("Hit"), False)}
        paths = {}
        for kind, assets in kinds.items():
            paths[kind] = os.path.join(args.keep or tmp, kind + ".wav")
            summary = record(args.app, assets, paths[kind], args)
        print("seed %d, %s, %.0f s of %s (%s)" % (args.seed, summary["fighter"], summary["game_seconds"],
                                                  summary["scene"], summary["outcome"]))
        stems = {kind: read(path) for kind, path in paths.items() if kind != "mix"}
        if args.duck:
            measure_duck(stems)
        else:
            measure_mix(stems, paths["mix"])
    finally:
        shutil.rmtree(tmp)


if __name__ == "__main__":
    main()
