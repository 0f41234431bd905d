#!/usr/bin/env python3
"""Renders the characters off-screen so their looks and clips can be checked by eye.

  preview.py OUT.png [--clip CLIP] [--time T] [--yaw DEG] [--units Rook,Vela,...]
  preview.py OUT.png --fight Rook,Thug --time 4     (the real templates, spawned and left to play)

Builds a throw-away assets folder that links to the project's and adds one preview scene (and, for a
clip, a controller playing only that clip), then runs the app headless with --screenshot.
"""

import argparse
import copy
import json
import os
import subprocess
import sys
import tempfile

from scene_ids import renamed

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
ASSETS = os.path.join(ROOT, "assets")
UNITS = ["Rook", "Vela", "Brick", "Thug", "Slasher", "Bruiser"]


def find_app():
    for d in sorted(os.listdir(os.path.join(ROOT, "build"))):
        path = os.path.join(ROOT, "build", d, "app", "knockabout")
        if os.path.exists(path) and d == os.environ.get("KNOCKABOUT_BUILD", d):
            return path
    sys.exit("no built app under build/")


def find(entity, name):
    if entity.get("name") == name:
        return entity
    for child in entity.get("children", []):
        found = find(child, name)
        if found:
            return found
    return None


def stage(distance, height, background):
    pitch = 5 if height is None else 10
    y = 1.0 + distance * 0.08 if height is None else height
    return [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, y, distance],
         "rotation": [pitch, 180, 0],
         "components": [{"type": "Camera", "fieldOfView": 40, "backgroundColor": background}]},
        {"name": "Sun", "rotation": [45, 150, 0],
         "components": [{"type": "Light", "color": "#fff4e6ff", "intensity": 0.95, "ambient": "#606878ff"}]},
        {"name": "Floor", "layer": "Environment", "position": [0, -0.5, 0], "scale": [40, 1, 8],
         "components": [{"type": "MeshRenderer", "mesh": "Box", "color": "#8c9480ff"},
                        {"type": "BoxCollider"}]},
    ]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("out")
    ap.add_argument("--clip", default="")
    ap.add_argument("--time", type=float, default=0.5)
    ap.add_argument("--yaw", type=float, default=None)
    ap.add_argument("--units", default=",".join(UNITS))
    ap.add_argument("--fight", default="")
    ap.add_argument("--distance", type=float, default=7.5)
    ap.add_argument("--height", type=float, default=None)
    ap.add_argument("--background", default="#30384aff")
    ap.add_argument("--hold", default="", help="a hand-model template put in the right hand")
    args = ap.parse_args()

    tmp = tempfile.mkdtemp(prefix="kpreview")
    for item in os.listdir(ASSETS):
        if item not in ("scenes", "Animation"):
            os.symlink(os.path.join(ASSETS, item), os.path.join(tmp, item))
    os.makedirs(os.path.join(tmp, "scenes"))
    anim = os.path.join(tmp, "Animation")
    os.makedirs(anim)
    for f in os.listdir(os.path.join(ASSETS, "Animation")):
        os.symlink(os.path.join(ASSETS, "Animation", f), os.path.join(anim, f))

    entities = stage(args.distance, args.height, args.background)
    if args.fight:
        names = args.fight.split(",")
        for i, n in enumerate(names):
            entities.append({"name": "Spawn" + n, "position": [1.2 - 2.4 * i, 0, 0],
                             "components": [{"type": "PlayerSpawnPoint", "defaultPlayerPrefab": "@" + n}]})
    else:
        if args.clip:
            with open(os.path.join(anim, "Preview.controller.json"), "w") as f:
                json.dump({"parameters": [], "states": [{"name": "P", "clip": args.clip, "loop": True}]}, f)
        names = args.units.split(",")
        step = 1.6
        for i, n in enumerate(names):
            with open(os.path.join(ASSETS, "Resources", n + ".json")) as f:
                model = copy.deepcopy(json.load(f)["children"][0])
            model = renamed(model, str(i))
            model["components"] = [c for c in model["components"] if c["type"] == "Animator"]
            if args.clip:
                model["components"][0]["controller"] = "@Preview"
            if args.hold:
                with open(os.path.join(ASSETS, "Resources", args.hold + ".json")) as f:
                    held = json.load(f)
                find(model, "HandR")["children"].append(held)
            if args.yaw is not None:
                model["rotation"] = [0, args.yaw, 0]
            model["position"] = [(i - (len(names) - 1) / 2.0) * -step, 0, 0]
            entities.append(model)
    with open(os.path.join(tmp, "scenes", "Preview.json"), "w") as f:
        json.dump({"entities": entities}, f)
    run = subprocess.run([find_app(), "--headless", "--assets", tmp, "--scene", "Preview", "--seconds",
                          str(args.time), "--screenshot", args.out], capture_output=True, text=True)
    # A model shown without its unit's logic has nobody to take its clip events.
    sys.stderr.write("".join(l + "\n" for l in run.stderr.splitlines()
                             if "no component of" not in l and not l.startswith("render:")))
    sys.exit(run.returncode)


if __name__ == "__main__":
    main()
