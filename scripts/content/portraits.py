#!/usr/bin/env python3
"""Renders the fighters' portraits for the selection screen and the HUD from their own models.

Writes assets/Textures/PortraitNAME.png (256 x 256): the model in its idle guard, turned a little
towards the camera, on a dark backdrop of its own colour. Needs a built app (see preview.py).
"""

import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
BACKDROPS = {"Rook": "#142a5cff", "Vela": "#5c1420ff", "Brick": "#17451fff"}


def main():
    out_dir = os.path.join(ROOT, "assets", "Textures")
    os.makedirs(out_dir, exist_ok=True)
    for name, backdrop in BACKDROPS.items():
        shot = os.path.join(tempfile.mkdtemp(prefix="kportrait"), name + ".png")
        subprocess.run([sys.executable, os.path.join(HERE, "preview.py"), shot, "--units", name, "--yaw", "335",
                        "--distance", "1.9", "--height", "1.9", "--time", "0.3", "--background", backdrop],
                       check=True)
        # The head and shoulders: a square above the middle of the 1280 x 720 frame.
        subprocess.run(["convert", shot, "-gravity", "center", "-crop", "540x540+0-80", "+repage", "-resize",
                        "256x256", "-strip", os.path.join(out_dir, "Portrait" + name + ".png")], check=True)


if __name__ == "__main__":
    main()
