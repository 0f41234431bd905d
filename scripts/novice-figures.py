#!/usr/bin/env python3
"""How far a new player gets: the novice bot (--bot novice) with each fighter over seeds 1-10, one life
each from the selection screen, counting the seeds on which it clears Harbour Street's first wave and the
whole street; then the full bot over seeds 1-20 (both levels complete?) and a run with nobody playing
(Harbour Street lost?). Goals: first wave on at least 8 of 10 seeds and the street on at least 5, for
each fighter; the full bot completes both levels on every seed; nobody playing loses.

    scripts/novice-figures.py [--app build/release/app/knockabout] [--seeds 10] [--full-seeds 20]

Prints a table (and the waves cleared per seed), and exits 1 when a goal is missed.
"""

import argparse
import concurrent.futures
import json
import os
import subprocess
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
FIGHTERS = ("Rook", "Vela", "Brick")
# Harbour Street's waves before the Docks; a run that completes the street has cleared them all.
FIRST_WAVE, STREET_GOAL = 8, 5


def run(app, *args):
    command = [app, "--headless", "--seconds", "1800", *args]
    out = subprocess.run(command, capture_output=True, text=True).stdout
    return json.loads(out.strip().splitlines()[-1])


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--app", default=os.path.join(ROOT, "build", "release", "app", "knockabout"))
    parser.add_argument("--seeds", type=int, default=10)
    parser.add_argument("--full-seeds", type=int, default=20)
    args = parser.parse_args()
    seeds = range(1, args.seeds + 1)
    with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
        novice = {(f, s): pool.submit(run, args.app, "--bot", "novice", "--fighter", f, "--seed", str(s),
                                      "--scene", "CharacterSelection")
                  for f in FIGHTERS for s in seeds}
        full = [pool.submit(run, args.app, "--bot", "--seed", str(s), "--scene", "CharacterSelection")
                for s in range(1, args.full_seeds + 1)]
        nobody = pool.submit(run, args.app, "--scene", "Game")
        novice = {key: future.result() for key, future in novice.items()}
        full = [future.result() for future in full]
        nobody = nobody.result()

    met = True
    first_goal = FIRST_WAVE * args.seeds // 10
    street_goal = STREET_GOAL * args.seeds // 10
    print("novice, seeds 1-%d   first wave   Harbour Street   waves cleared by seed" % args.seeds)
    for fighter in FIGHTERS:
        runs = [novice[(fighter, s)] for s in seeds]
        first = sum(1 for r in runs if r["waves_cleared"] >= 1)
        street = sum(1 for r in runs if r["levels_completed"] >= 1)
        met = met and first >= first_goal and street >= street_goal
        print("  %-18s %5d/%d %12d/%d     %s" % (fighter, first, args.seeds, street, args.seeds,
                                                " ".join(str(r["waves_cleared"]) for r in runs)))
    complete = [s for s, r in enumerate(full, 1) if r["outcome"] == "level_complete" and r["scene"] == "Level2"]
    print("full bot, seeds 1-%d: both levels on %d (missed: %s)"
          % (args.full_seeds, len(complete), " ".join(str(s) for s in range(1, args.full_seeds + 1)
                                                    if s not in complete) or "none"))
    print("nobody playing on Harbour Street: %s after %.0f s" % (nobody["outcome"], nobody["game_seconds"]))
    met = met and len(complete) == args.full_seeds and nobody["outcome"] == "game_over"
    print("goals %s" % ("met" if met else "missed"))
    return 0 if met else 1


if __name__ == "__main__":
    sys.exit(main())
