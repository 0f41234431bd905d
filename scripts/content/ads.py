#!/usr/bin/env python3
"""Writes the house adverts, assets/ads/HouseAds.json: a card for each fighter in the fighter's own
colours with the fighter's portrait, and one for the second stage. Each card names its subject, so the
game can pass over the fighter in play and the stage being played.

  ads.py           (run again after the fighters' colours or portraits change)
"""

import json
import os

from ui import FIGHTERS, YELLOW

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
ASSETS = os.path.join(ROOT, "assets")

# A short two-note chime from the interface's sounds: an advert should not startle.
SOUND = "MenuConfirm"

# name -> (headline's line, the card's dark ground in the fighter's hue)
PITCHES = {
    "Rook": ("Steady hands, heavy hook.\nGood at everything.", "#10203aff"),
    "Vela": ("The fastest fist on the docks.\nHit first, hit often.", "#3a1018ff"),
    "Brick": ("He never blocks.\nHe never needs to.", "#143a1aff"),
}


def fighter_card(name, highlight):
    line, ground = PITCHES[name]
    return {"subject": name, "picture": "Portrait" + name, "title": "TRY " + name.upper(), "text": line,
            "background": ground, "accent": highlight, "textColor": "#ffffffff", "sound": SOUND}


def catalog():
    cards = [fighter_card(name, highlight) for name, _, highlight in FIGHTERS]
    # The second stage's scene: no teaser for the docks while on them or after them.
    cards.append({"subject": "Level2", "title": "NEXT STOP: THE DOCKS", "text": "Mind the gap in the quay.",
                  "background": "#0e2e34ff", "accent": YELLOW, "textColor": "#e8fff4ff", "sound": SOUND})
    return {"outputGroup": "SFX", "cards": cards}


def main():
    with open(os.path.join(ASSETS, "ads", "HouseAds.json"), "w") as f:
        json.dump(catalog(), f, indent=1, ensure_ascii=False)
        f.write("\n")


if __name__ == "__main__":
    main()
