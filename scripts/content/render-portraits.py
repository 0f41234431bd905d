#!/usr/bin/env python3
"""Renders the interface's pictures into assets/Textures/:

- PortraitNAME.png (selection screen) and HUDNAME.png (the HUD card: face, name, room for the bar), from
  each fighter's own model: a throw-away assets folder with one small scene per fighter, the app run
  headless with --screenshot, the head and shoulders cropped out with ImageMagick;
- Circle.png and Ring.png (touch controls), BarFrame.png (health bars) and HandPointer.png (the "go on" hand), drawn with ImageMagick.

  render-portraits.py        (needs a built app under build/ and the imagemagick package)
"""

import copy
import json
import os
import subprocess
import sys
import tempfile

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
ASSETS = os.path.join(ROOT, "assets")
TEXTURES = os.path.join(ASSETS, "Textures")
BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
SYMBOLS = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"

# name, backdrop of the picture, accent of the HUD card
FIGHTERS = [("Rook", "#1d3a66", "#4a8ce8"), ("Vela", "#5a1e22", "#e8504a"), ("Brick", "#1e4a2a", "#4ac060")]


def find_app():
    builds = os.path.join(ROOT, "build")
    for d in sorted(os.listdir(builds)):
        path = os.path.join(builds, d, "app", "knockabout")
        if os.path.exists(path) and d == os.environ.get("KNOCKABOUT_BUILD", d):
            return path
    sys.exit("render-portraits: no built app under build/")


def magick(*args):
    # Without the date chunks a picture made again from the same model is the same file.
    subprocess.run(["convert", *args[:-1], "-strip", args[-1]], check=True)


def model_of(name):
    with open(os.path.join(ASSETS, "Resources", name + ".json")) as f:
        templ = json.load(f)
    model = copy.deepcopy(next(c for c in templ["children"] if c.get("name") == "Model"))
    # Only the pose: a model without its unit has nobody to take its clip events.
    model["components"] = [c for c in model["components"] if c["type"] == "Animator"]
    model["rotation"] = [0, -18, 0]
    return model


def portrait_scene(name, backdrop):
    return {"entities": [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 1.62, 3.6], "rotation": [4, 180, 0],
         "components": [{"type": "Camera", "fieldOfView": 24, "backgroundColor": backdrop + "ff"}]},
        {"name": "Key Light", "rotation": [30, 150, 0],
         "components": [{"type": "Light", "color": "#fff2e0ff", "intensity": 1.05, "ambient": "#505a70ff"}]},
        model_of(name)]}


def shoot(app, name, backdrop, work):
    assets = os.path.join(work, "assets")
    os.makedirs(os.path.join(assets, "scenes"), exist_ok=True)
    for item in os.listdir(ASSETS):
        if item != "scenes" and not os.path.exists(os.path.join(assets, item)):
            os.symlink(os.path.join(ASSETS, item), os.path.join(assets, item))
    with open(os.path.join(assets, "scenes", "Portrait.json"), "w") as f:
        json.dump(portrait_scene(name, backdrop), f)
    shot = os.path.join(work, name + ".png")
    run = subprocess.run([app, "--headless", "--assets", assets, "--scene", "Portrait", "--seconds", "0.25",
                          "--screenshot", shot], capture_output=True, text=True)
    if run.returncode != 0 or not os.path.exists(shot):
        sys.exit("render-portraits: the app failed for " + name + ":\n" + run.stderr)
    return shot


def portraits(app):
    work = tempfile.mkdtemp(prefix="kportrait")
    for name, backdrop, accent in FIGHTERS:
        shot = shoot(app, name, backdrop, work)
        face = os.path.join(work, name + "-face.png")
        # The head and shoulders sit in the middle of the 1280x720 frame.
        magick(shot, "-crop", "520x520+380+50", "+repage", "-resize", "256x256", face)
        # Selection picture: a soft light behind the head, the backdrop darkening to the rim.
        magick(face, "(", "-size", "256x256", "radial-gradient:#ffffff30-#00000060", ")", "-compose", "soft-light",
               "-composite", os.path.join(TEXTURES, "Portrait" + name + ".png"))
        # HUD card, 384x104: the head framed on the left, the name beside it, room below for the bar.
        head = os.path.join(work, name + "-head.png")
        magick(shot, "-crop", "300x300+490+50", "+repage", "-resize", "94x94", head)
        magick("-size", "384x104", "xc:none",
               "-fill", "#000000b8", "-draw", "roundrectangle 0,0 383,103 10,10",
               "-fill", accent, "-draw", "rectangle 2,2 101,101",
               head, "-geometry", "+5+5", "-composite",
               "-font", BOLD, "-pointsize", "34", "-fill", "#000000", "-annotate", "+116+43", name.upper(),
               "-fill", "#ffffff", "-annotate", "+114+41", name.upper(),
               os.path.join(TEXTURES, "HUD" + name + ".png"))


def controls():
    magick("-size", "256x256", "xc:none", "-fill", "white", "-draw", "circle 128,128 128,4",
           os.path.join(TEXTURES, "Circle.png"))
    magick("-size", "256x256", "xc:none", "-fill", "none", "-stroke", "white", "-strokewidth", "10",
           "-draw", "circle 128,128 128,10", os.path.join(TEXTURES, "Ring.png"))
    # A bar's outline, drawn over the bar: dark rim, a thin light line inside it.
    magick("-size", "256x24", "xc:none", "-fill", "none", "-stroke", "#000000", "-strokewidth", "4",
           "-draw", "rectangle 2,2 253,21", "-stroke", "#ffffff60", "-strokewidth", "1",
           "-draw", "rectangle 4,4 251,19", os.path.join(TEXTURES, "BarFrame.png"))
    # A white hand pointing right (the font's pointing-index sign) with "GO" under it, shadowed.
    magick("-size", "288x192", "xc:none",
           "-font", SYMBOLS, "-pointsize", "150", "-gravity", "north",
           "-fill", "#00000090", "-annotate", "+6-10", "\u261b", "-fill", "white", "-annotate", "+0-16", "\u261b",
           "-font", BOLD, "-pointsize", "54", "-gravity", "south",
           "-fill", "#00000090", "-annotate", "+4-2", "GO", "-fill", "#ffd23c", "-annotate", "+0+2", "GO",
           os.path.join(TEXTURES, "HandPointer.png"))


def main():
    os.makedirs(TEXTURES, exist_ok=True)
    controls()
    portraits(find_app())


if __name__ == "__main__":
    main()
