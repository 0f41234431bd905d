#!/usr/bin/env python3
"""Knockabout's levels as data: the two level scenes and the templates they use.

Writes assets/scenes/Game.json (Harbour Street), assets/scenes/Level2.json (The Docks) and, under
assets/Resources/, the game camera rig, the input manager, the game settings, the hit, dust, block,
pickup and debris effects, the weapons (pickups, hand models, broken ends), the knife projectile, the
health pickups and the breakable props. Run it from anywhere; the generated files are committed.

Scenes cannot instance templates, so the enemies of each wave are copies of the characters' templates
(assets/Resources/Thug.json ...) with their ids prefixed: run this again after scripts/content/characters.py
changes them (tests/e2e/LevelDataTest.cpp notices a stale copy).

World axes: x runs along the level (the player walks towards -x), y is up, z is depth (+z towards the
camera). The walkable band is z in [-2, 2] on ground whose top is y = 0.
"""

import copy
import json
import os
import math

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
ASSETS = os.path.join(ROOT, "assets")

# Walkable band and the walls around it. The game camera (CAMERA_* below) looks at it from the front.
BAND_BACK = -3.2
BAND_FRONT = 0.8
# A unit stops a capsule radius (0.36) plus its look-ahead (0.2) short of a wall.
WALL_BACK_Z = BAND_BACK - 0.56
WALL_FRONT_Z = BAND_FRONT + 0.56
# Shop fronts and the back of the quay stand just behind the back wall.
FACE_Z = WALL_BACK_Z - 0.45
# Street furniture behind the back wall, and on the kerb in front of the band.
BEHIND = WALL_BACK_Z - 0.2
KERB = BAND_FRONT + 0.6
RAIL_Z = WALL_BACK_Z - 0.1
MID = (BAND_BACK + BAND_FRONT) / 2
LEVEL_START_X = 2.0
LEVEL_END_X = -72.0

# The game camera: far back with a narrow view, so a fighter stands over a quarter of the picture's height
# across the whole band's depth, looking down on the street with the feet in the lower third and a jump's
# height above them. FRONT_HALF_WIDTH is half the picture's width at the band's front at 16:9.
CAMERA_FOV = 24.0
CAMERA_Z = MID + 14.2
CAMERA_HEIGHT = 3.5
# The rig's tilt (see CameraFollow.viewRotation): 180 tan(-2.7 degrees) looks down about 5.4 degrees.
CAMERA_VIEW_ANGLE = -8.4
FRONT_HALF_WIDTH = (CAMERA_Z - BAND_FRONT) * math.tan(math.radians(CAMERA_FOV / 2)) * 16 / 9

# Sounds the level data asks for (the audio player's list must hold them).
SOUNDS = set()


def sound(name):
    SOUNDS.add(name)
    return name


def r(v):
    return [round(float(c), 4) for c in v]


# --------------------------------------------------------------------------------------------------
# Entity helpers


def ent(name, pos=None, rot=None, scale=None, comps=None, children=None, **extra):
    e = {"name": name}
    for key in ("id", "tag", "layer", "active"):
        if key in extra:
            e[key] = extra[key]
    if pos is not None:
        e["position"] = r(pos)
    if rot is not None:
        e["rotation"] = r(rot)
    if scale is not None:
        e["scale"] = r(scale)
    if comps:
        e["components"] = comps
    if children:
        e["children"] = children
    return e


def renderer(color, mesh="Box", lit=True):
    c = {"type": "MeshRenderer", "mesh": mesh, "color": color}
    if not lit:
        c["lit"] = False
    return c


def box(name, pos, size, color, rot=None, lit=True):
    """A coloured box of the given full size (no collider)."""
    return ent(name, pos, rot, size, [renderer(color, "Box", lit)])


def cyl(name, pos, diameter, height, color, rot=None, mesh="Cylinder"):
    """A cylinder (or capsule) `height` long along its local y."""
    return ent(name, pos, rot, [diameter, height / 2.0, diameter], [renderer(color, mesh)])


def sphere(name, pos, size, color):
    return ent(name, pos, None, size if isinstance(size, list) else [size] * 3, [renderer(color, "Sphere")])


def solid(name, centre, size, layer, color=None, **extra):
    """A static box collider (with its box drawn when a colour is given)."""
    comps = [{"type": "BoxCollider", "size": [1, 1, 1]}]
    if color:
        comps.append(renderer(color))
    return ent(name, centre, None, size, comps, layer=layer, **extra)


def group(name, pos, children, rot=None):
    return ent(name, pos, rot, None, None, children)


# --------------------------------------------------------------------------------------------------
# Effects on the engine's particle systems


def particles(**fields):
    c = {"type": "ParticleSystem", "destroyWhenDone": True}
    c.update(fields)
    return c


def effect(name, systems, life):
    """An effect template: particle systems on children, removed after `life` seconds at the latest."""
    children = [ent(n, comps=[ps]) for n, ps in systems]
    return ent(name, comps=[{"type": "TimeToLive", "LifeTime": life}], children=children)


def hit_effect():
    sparks = particles(bursts=[{"time": 0, "count": 18}], duration=0.05, lifetimeMin=0.12, lifetimeMax=0.28,
                       speedMin=3.0, speedMax=7.0, coneAngle=180, sizeMin=0.05, sizeMax=0.12,
                       gravityFactor=0.6, sizeOverLife=[[0, 1], [1, 0.2]],
                       colorOverLife={"colors": [[0, "#fffbe0"], [0.4, "#ffd040"], [1, "#ff5010"]],
                                      "alphas": [[0, 1], [1, 0]]},
                       blend="Additive")
    flash = particles(bursts=[{"time": 0, "count": 1}], duration=0.05, lifetimeMin=0.09, lifetimeMax=0.09,
                      speedMin=0, speedMax=0, sizeMin=0.75, sizeMax=0.75, sizeOverLife=[[0, 0.6], [1, 1.3]],
                      colorOverLife={"colors": [[0, "#ffffff"], [1, "#ffe080"]], "alphas": [[0, 0.9], [1, 0]]},
                      blend="Additive")
    ring = particles(bursts=[{"time": 0, "count": 8}], duration=0.05, lifetimeMin=0.1, lifetimeMax=0.16,
                     speedMin=1.5, speedMax=2.5, coneAngle=180, sizeMin=0.22, sizeMax=0.3,
                     sizeOverLife=[[0, 1], [1, 0]],
                     colorOverLife={"colors": [[0, "#ffffff"], [1, "#ffb030"]], "alphas": [[0, 0.8], [1, 0]]},
                     blend="Additive")
    return effect("HitEffect", [("Flash", flash), ("Sparks", sparks), ("Ring", ring)], 0.6)


def block_effect():
    shield = particles(bursts=[{"time": 0, "count": 1}], duration=0.05, lifetimeMin=0.14, lifetimeMax=0.14,
                       speedMin=0, speedMax=0, sizeMin=0.9, sizeMax=0.9, sizeOverLife=[[0, 0.5], [1, 1.2]],
                       colorOverLife={"colors": [[0, "#e0f4ff"], [1, "#40a0ff"]], "alphas": [[0, 0.8], [1, 0]]},
                       blend="Additive")
    sparks = particles(bursts=[{"time": 0, "count": 12}], duration=0.05, lifetimeMin=0.1, lifetimeMax=0.22,
                       speedMin=2.0, speedMax=4.0, coneAngle=180, sizeMin=0.04, sizeMax=0.09,
                       sizeOverLife=[[0, 1], [1, 0]],
                       colorOverLife={"colors": [[0, "#ffffff"], [1, "#4080ff"]], "alphas": [[0, 1], [1, 0]]},
                       blend="Additive")
    return effect("BlockEffect", [("Shield", shield), ("Sparks", sparks)], 0.5)


def dust_effect():
    puff = particles(bursts=[{"time": 0, "count": 10}], duration=0.05, lifetimeMin=0.35, lifetimeMax=0.7,
                     speedMin=0.5, speedMax=1.6, direction=[0, 1, 0], coneAngle=80, radius=0.15,
                     sizeMin=0.22, sizeMax=0.4, gravityFactor=-0.04, sizeOverLife=[[0, 0.6], [1, 1.5]],
                     colorOverLife={"colors": [[0, "#d8d0c0"], [1, "#b0a898"]], "alphas": [[0, 0.55], [1, 0]]})
    return effect("DustEffect", [("Puff", puff)], 1.0)


def pickup_effect():
    glow = particles(bursts=[{"time": 0, "count": 16}], duration=0.05, lifetimeMin=0.3, lifetimeMax=0.6,
                     speedMin=1.0, speedMax=2.4, direction=[0, 1, 0], coneAngle=35, radius=0.2,
                     sizeMin=0.06, sizeMax=0.14, gravityFactor=-0.2, sizeOverLife=[[0, 1], [1, 0]],
                     colorOverLife={"colors": [[0, "#ffffc0"], [1, "#60ff80"]], "alphas": [[0, 1], [1, 0]]},
                     blend="Additive")
    return effect("PickupEffect", [("Glow", glow)], 0.8)


def debris_effect(name, chip_colors, dust_color, count, texture=""):
    # Chips fly to local -x: BreakableObject turns the debris so that is away from the attacker.
    chips = particles(bursts=[{"time": 0, "count": count}], duration=0.05, lifetimeMin=0.6, lifetimeMax=1.1,
                      speedMin=2.5, speedMax=5.5, direction=[-0.55, 1, 0], coneAngle=50, radius=0.3,
                      sizeMin=0.07, sizeMax=0.2, gravityFactor=1.0, sizeOverLife=[[0, 1], [0.8, 1], [1, 0]],
                      colorOverLife={"colors": [[0, chip_colors[0]], [1, chip_colors[1]]],
                                     "alphas": [[0, 1], [0.8, 1], [1, 0]]},
                      texture=texture)
    dust = particles(bursts=[{"time": 0, "count": 8}], duration=0.05, lifetimeMin=0.4, lifetimeMax=0.8,
                     speedMin=0.4, speedMax=1.2, direction=[0, 1, 0], coneAngle=90, radius=0.35,
                     sizeMin=0.35, sizeMax=0.6, gravityFactor=-0.05, sizeOverLife=[[0, 0.7], [1, 1.4]],
                     colorOverLife={"colors": [[0, dust_color], [1, dust_color]], "alphas": [[0, 0.5], [1, 0]]})
    return ent(name, comps=[{"type": "TimeToLive", "LifeTime": 1.5}],
               children=[ent("Chips", [0, 0.4, 0], comps=[chips]), ent("Dust", [0, 0.3, 0], comps=[dust])])


# --------------------------------------------------------------------------------------------------
# Weapons, pickups and the projectile


def blob_shadow(size):
    return ent("Shadow", [0, 0.015, 0], None, [size, 1, size],
               [{"type": "MeshRenderer", "mesh": "Plane", "texture": "Blob", "color": "#00000080", "lit": False}])


def item_root(name, model, pickup, shadow=0.6, collider=(0.3, 0.2, 0.3)):
    """A pickup lying on the ground: a small body on the item layer, so units pass through it."""
    return ent(name, comps=[
        {"type": "RigidBody", "mass": 0.3, "freezeRotation": True, "drag": 0.5},
        {"type": "BoxCollider", "center": [0, collider[1] / 2, 0], "size": list(collider), "friction": 1.0},
        pickup,
    ], children=([blob_shadow(shadow)] if shadow else []) + [model], layer="Item")


def bat_model(name):
    return group(name, [0, 0, 0], [
        cyl("Handle", [0, 0, 0.14], 0.05, 0.36, "#6b4423", rot=[90, 0, 0]),
        cyl("Knob", [0, 0, -0.05], 0.08, 0.04, "#4a2c14", rot=[90, 0, 0]),
        cyl("Barrel", [0, 0, 0.55], 0.1, 0.55, "#c08a4a", rot=[90, 0, 0]),
        cyl("Tip", [0, 0, 0.83], 0.1, 0.03, "#a87438", rot=[90, 0, 0]),
    ])


def pipe_model(name):
    return group(name, [0, 0, 0], [
        cyl("Tube", [0, 0, 0.38], 0.075, 0.95, "#8a9098", rot=[90, 0, 0]),
        cyl("Joint", [0, 0, 0.84], 0.11, 0.09, "#6a7078", rot=[90, 0, 0]),
        box("Tape", [0, 0, 0.02], [0.09, 0.09, 0.16], "#303030"),
    ])


def knife_model(name):
    return group(name, [0, 0, 0], [
        box("Grip", [0, 0, 0.05], [0.045, 0.045, 0.12], "#2a2a2a"),
        box("Guard", [0, 0, 0.115], [0.1, 0.03, 0.02], "#b09040"),
        box("Blade", [0, 0, 0.24], [0.02, 0.06, 0.24], "#e8eef4"),
    ])


def hand_template(name, model):
    """What the player holds: the model lies along the hand's +z, out of the fist."""
    return ent(name, children=[model])


def broken_template(name, pieces):
    """What is left when a weapon breaks: pieces that drop and go."""
    return ent(name, comps=[{"type": "TimeToLive", "LifeTime": 1.2}], children=[
        ent("Pieces", comps=[particles(bursts=[{"time": 0, "count": 10}], duration=0.05, lifetimeMin=0.5,
                                       lifetimeMax=0.9, speedMin=1.5, speedMax=3.5, coneAngle=60,
                                       sizeMin=0.06, sizeMax=0.14, gravityFactor=1.0, texture="",
                                       colorOverLife={"colors": [[0, pieces[0]], [1, pieces[1]]],
                                                      "alphas": [[0, 1], [0.8, 1], [1, 0]]})])])


def weapon_pickup(name, weapon, model, length, sfx="WeaponPickup"):
    pickup = {"type": "WeaponPickup", "weapon": weapon, "SFX": sound(sfx), "pickupEffect": "@PickupEffect",
              "pickUpRange": 1.1}
    # Lying flat along the level, raised so nothing sinks into the ground.
    lying = group("Model", [0.35, 0.06, 0], [model], rot=[0, -90, 0])
    item = item_root(name, lying, pickup, shadow=None, collider=(0.9, 0.12, 0.3))
    item["components"].append({"type": "Animator", "controller": "@PickupGlint"})
    item["children"] = floor_marker(length) + item["children"]
    return item


# A weapon on the floor must read at a phone's 854x480, where a pipe is a few grey pixels on a grey
# pavement: a dark pool under it outlines it on any light floor, and a white star flashes on its end.
GLINT_PERIOD = 1.6


def floor_marker(length):
    pool = ent("Outline", [0, 0.012, -0.1], None, [length + 0.35, 1, 0.55],
               [{"type": "MeshRenderer", "mesh": "Plane", "texture": "Circle", "color": "#101418d8", "lit": False}])
    star = group("Glint", [-0.3 * length, 0.14, 0.06], [
        box("GlintAcross", [0, 0, 0], [0.3, 0.035, 0.01], "#ffffff", lit=False),
        box("GlintUp", [0, 0, 0], [0.035, 0.3, 0.01], "#ffffff", lit=False),
    ])
    star["scale"] = [0.001, 0.001, 0.001]
    return [pool, star]


def glint_animation():
    """The glint grows, turns a quarter and shrinks in a quarter of a second, once every GLINT_PERIOD."""
    small, big = 0.001, 1.0
    keys = [[0, small], [0.12, big], [0.25, small], [GLINT_PERIOD, small]]
    clip = {"length": GLINT_PERIOD, "loop": True,
            "tracks": {"Glint": {"scale": {axis: keys for axis in ("x", "y", "z")},
                                 "rotation": {"z": [[0, 0], [0.25, 90], [GLINT_PERIOD, 90]]}}}}
    controller = {"parameters": [], "default": "Glint",
                  "states": [{"name": "Glint", "clip": "PickupGlint", "loop": True}], "transitions": []}
    return clip, controller


def weapon_record(name, uses, wear, attack, hand, end, breaks="WeaponBreak"):
    return {"weaponName": name, "playerHandPrefab": "@" + hand, "WeaponEndState": "@" + end,
            "timesToUse": uses, "degenerateType": wear, "damageObject": attack, "useSound": "",
            "breakSound": sound(breaks)}


def attack(trigger, damage, duration, hit_sfx, knock=False, size=1.1, dist=1.0, height=1.1):
    return {"animTrigger": trigger, "damage": damage, "duration": duration, "comboResetTime": 0.2,
            "hitSFX": sound(hit_sfx), "knockDown": knock, "slowMotionEffect": False, "DefenceOverride": False,
            "isGroundAttack": False, "CollSize": size, "collDistance": dist, "collHeight": height}


def weapons():
    bat = weapon_record("Bat", 3, "DEGENERATEONHIT", attack("WeaponSwing", 5, 0.5, "BatHit", knock=True, dist=1.1),
                        "HandBat", "BrokenBat")
    pipe = weapon_record("Pipe", 4, "DEGENERATEONUSE", attack("WeaponSwing", 4, 0.5, "PipeHit", dist=1.1),
                         "HandPipe", "BrokenPipe")
    knives = weapon_record("Throwing knives", 3, "DEGENERATEONUSE",
                           attack("WeaponThrow", 4, 0.45, "KnifeHit", size=0.8, dist=0.6), "HandKnives",
                           "BrokenKnives")
    return {
        "PickupBat": weapon_pickup("PickupBat", bat, bat_model("Bat"), 0.9),
        "PickupPipe": weapon_pickup("PickupPipe", pipe, pipe_model("Pipe"), 0.95),
        "PickupKnives": weapon_pickup("PickupKnives", knives, group("Knives", [0, 0, 0], [
            group("Knife1", [0, 0, -0.08], [knife_model("K")]),
            group("Knife2", [0.03, 0.03, 0.0], [knife_model("K")], rot=[0, 8, 0]),
            group("Knife3", [-0.02, 0.0, 0.08], [knife_model("K")], rot=[0, -6, 0])]), 0.4),
        "HandBat": hand_template("HandBat", bat_model("Bat")),
        "HandPipe": hand_template("HandPipe", pipe_model("Pipe")),
        "HandKnives": ent("HandKnives", children=[knife_model("Knife"),
                                                  ent("ThrowFrom", [0, 0, 0.2], comps=[{"type": "ProjectileSpawnPos"}])]),
        "BrokenBat": broken_template("BrokenBat", ["#c08a4a", "#6b4423"]),
        "BrokenPipe": broken_template("BrokenPipe", ["#9aa0a8", "#5a6068"]),
        "BrokenKnives": broken_template("BrokenKnives", ["#e8eef4", "#8090a0"]),
    }


def knife_projectile(name="KnifeProjectile", speed=12.0, size=(0.5, 0.6, 0.7), life=1.6, layer="PlayerProjectile",
                     **projectile):
    # Flies level along x: a blade with a grip in the middle, so it reads the same either way.
    spin = group("Blade", [0, 0, 0], [
        box("Edge", [0, 0, 0], [0.46, 0.05, 0.02], "#eef4fa"),
        box("Grip", [0, 0, 0], [0.12, 0.07, 0.045], "#2a2a2a"),
        box("Glint", [0, 0.02, 0], [0.3, 0.012, 0.025], "#ffffff", lit=False),
    ])
    trail = particles(rate=60, duration=2.0, loop=True, lifetimeMin=0.12, lifetimeMax=0.18, speedMin=0,
                      speedMax=0, sizeMin=0.12, sizeMax=0.16, sizeOverLife=[[0, 1], [1, 0]],
                      colorOverLife={"colors": [[0, "#ffffff"], [1, "#a0c0ff"]], "alphas": [[0, 0.6], [1, 0]]},
                      blend="Additive", destroyWhenDone=False)
    return ent(name, comps=[
        {"type": "RigidBody", "mass": 0.1, "useGravity": False, "freezeRotation": True},
        {"type": "BoxCollider", "size": list(size), "isTrigger": True},
        {"type": "Projectile", "speed": speed, "destroyOnHit": True,
         "damage": attack("", 4, 0.45, "KnifeHit", size=0.8, dist=0.6), **projectile},
        {"type": "TimeToLive", "LifeTime": life},
    ], children=[spin, ent("Trail", comps=[trail])], layer=layer)


def thrown_knife():
    # The knife thrower's: slower than a fighter's, so it can be seen coming and blocked, and thin, so a jump
    # clears it; it flies 8 m. The thrower hands it his own attack record when it leaves his hand.
    return knife_projectile("ThrownKnife", speed=8.0, size=(0.45, 0.25, 0.4), life=1.0, layer="EnemyProjectile",
                            targetTag="Player")


def health_pickups():
    soda = group("Can", [0, 0, 0], [
        cyl("Body", [0, 0.13, 0], 0.13, 0.26, "#d81e2a"),
        cyl("Band", [0, 0.14, 0], 0.135, 0.07, "#f4f4f4"),
        cyl("Top", [0, 0.265, 0], 0.11, 0.012, "#c0c4c8"),
    ])
    chicken = group("Chicken", [0, 0, 0], [
        cyl("Plate", [0, 0.015, 0], 0.62, 0.03, "#f2f2ee"),
        sphere("Roast", [0, 0.16, 0], [0.42, 0.26, 0.32], "#c0702a"),
        sphere("Crisp", [0.04, 0.23, 0.02], [0.26, 0.1, 0.2], "#d88a3a"),
        cyl("BoneL", [-0.24, 0.18, -0.07], 0.045, 0.16, "#f6f0e0", rot=[0, 0, 70]),
        cyl("BoneR", [-0.24, 0.18, 0.07], 0.045, 0.16, "#f6f0e0", rot=[0, 0, 70]),
        sphere("KnobL", [-0.31, 0.2, -0.07], 0.07, "#fffaf0"),
        sphere("KnobR", [-0.31, 0.2, 0.07], 0.07, "#fffaf0"),
    ])

    def pickup(name, hp, model, collider):
        comp = {"type": "HealthPickup", "RestoreHP": hp, "pickupSFX": sound("HealthPickup"),
                "pickupEffect": "@PickupEffect", "pickUpRange": 1.0}
        return item_root(name, model, comp, shadow=0.55, collider=collider)

    return {"PickupSoda": pickup("PickupSoda", 5, soda, (0.16, 0.27, 0.16)),
            "PickupChicken": pickup("PickupChicken", 15, chicken, (0.6, 0.3, 0.45))}


# --------------------------------------------------------------------------------------------------
# Breakable props


def crate_model():
    wood, dark = "#b98146", "#7a5028"
    return group("Model", [0, 0, 0], [
        box("Box", [0, 0.45, 0], [0.9, 0.9, 0.9], wood),
        box("SlatFront", [0, 0.45, 0.455], [0.92, 0.14, 0.02], dark),
        box("SlatBack", [0, 0.45, -0.455], [0.92, 0.14, 0.02], dark),
        box("BraceFront", [0, 0.45, 0.46], [0.14, 0.9, 0.02], dark, rot=[0, 0, 45]),
        box("Top", [0, 0.905, 0], [0.94, 0.03, 0.94], "#c8935a"),
        box("EdgeL", [0.45, 0.45, 0.45], [0.06, 0.92, 0.06], dark),
        box("EdgeR", [-0.45, 0.45, 0.45], [0.06, 0.92, 0.06], dark),
    ])


def barrel_model():
    wood, hoop = "#9a5e2e", "#3a3a40"
    return group("Model", [0, 0, 0], [
        cyl("Staves", [0, 0.5, 0], 0.68, 1.0, wood),
        cyl("Belly", [0, 0.5, 0], 0.74, 0.5, "#a8683a"),
        cyl("HoopTop", [0, 0.86, 0], 0.71, 0.07, hoop),
        cyl("HoopMid", [0, 0.5, 0], 0.76, 0.07, hoop),
        cyl("HoopLow", [0, 0.14, 0], 0.71, 0.07, hoop),
        cyl("Lid", [0, 1.0, 0], 0.62, 0.02, "#7a4a22"),
    ])


def bottle_crate_model():
    bottles = []
    for i in range(3):
        for j in range(2):
            x, z = -0.22 + i * 0.22, -0.1 + j * 0.2
            bottles.append(cyl("Bottle%d%d" % (i, j), [x, 0.42, z], 0.1, 0.3, "#3a8a4a"))
            bottles.append(cyl("Neck%d%d" % (i, j), [x, 0.62, z], 0.04, 0.1, "#2e6e3c"))
    return group("Model", [0, 0, 0], [
        box("Crate", [0, 0.18, 0], [0.8, 0.36, 0.52], "#e0a020"),
        box("Rim", [0, 0.37, 0], [0.82, 0.04, 0.54], "#c08010"),
    ] + bottles)


def breakable(name, model, size, sfx, debris, item=None, chance=100):
    comp = {"type": "BreakableObject", "hitSFX": sound(sfx), "destroyedGO": "@" + debris,
            "orientToImpactDir": True, "destroyOnHit": True}
    if item:
        comp["spawnItem"] = "@" + item
        comp["spawnChance"] = chance
    return ent(name, comps=[{"type": "BoxCollider", "center": [0, size[1] / 2, 0], "size": list(size)}, comp],
               children=[blob_shadow(max(size[0], size[2]) * 1.5), model], layer="DestroyableObject")


def props():
    return {
        "PropCrate": breakable("PropCrate", crate_model(), [0.9, 0.9, 0.9], "WoodBreak", "CrateDebris",
                               "PickupSoda", 50),
        "PropBarrel": breakable("PropBarrel", barrel_model(), [0.74, 1.0, 0.74], "WoodBreak", "BarrelDebris",
                                "PickupBat", 100),
        "PropBarrelChicken": breakable("PropBarrelChicken", barrel_model(), [0.74, 1.0, 0.74], "WoodBreak",
                                       "BarrelDebris", "PickupChicken", 50),
        "PropBottleCrate": breakable("PropBottleCrate", bottle_crate_model(), [0.8, 0.7, 0.52], "GlassBreak",
                                     "GlassDebris", "PickupSoda", 30),
        "CrateDebris": debris_effect("CrateDebris", ["#c8935a", "#7a5028"], "#c8b8a0", 26),
        "BarrelDebris": debris_effect("BarrelDebris", ["#a8683a", "#3a3a40"], "#b8a890", 22),
        "GlassDebris": debris_effect("GlassDebris", ["#c0ffd8", "#3a8a4a"], "#d0e0d8", 30),
    }


# --------------------------------------------------------------------------------------------------
# Global templates


def game_camera():
    # The player cannot leave the picture, and the current wave's area is a wall across the band: the view
    # offset shows the stretch up to that wall at the front of the band too, where the picture is narrowest,
    # with a little to spare, so nobody knocked towards the gate leaves the picture. With no smoothing in
    # height the picture stays level through jumps and knock-downs, which would otherwise push the units on
    # the ground out at the bottom.
    # A blow's shake swings mostly sideways, first along the blow. At the band's middle a metre of camera
    # movement moves the picture about 119 pixels: with the multiplier, and sampled at 60 frames a second, a
    # light blow's 0.12 jolts it about 2.6 px, a heavy blow's 0.36 about 8, a knock-down's landing about 6.6.
    shake = {"type": "CamShake",
             "camShakeX": [[0, 0], [0.04, 0.9], [0.1, -0.7], [0.18, 0.45], [0.28, -0.25], [0.38, 0.1], [0.5, 0]],
             "camShakeY": [[0, 0], [0.05, -0.5], [0.12, 0.4], [0.22, -0.22], [0.34, 0.1], [0.5, 0]],
             "camShakeZ": [[0, 0], [0.5, 0]],
             "multiplier": 0.25, "randomize": True, "time": 0.5}
    cam = ent("Main Camera", tag="MainCamera", comps=[
        {"type": "Camera", "fieldOfView": CAMERA_FOV, "nearClip": 0.3, "farClip": 300,
         "backgroundColor": "#8ec8ecff"},
        shake,
        {"type": "CamSlowMotionDelay", "slowMotionTimeScale": 0.2},
        {"type": "AudioListener"},
    ])
    follow = {"type": "CameraFollow", "distanceToTarget": CAMERA_Z, "heightOffset": -CAMERA_HEIGHT,
              "viewAngle": CAMERA_VIEW_ANGLE, "AdditionalOffset": [0, 0, 0], "FollowZAxis": False, "DampX": 3.0,
              "DampY": 0.0, "DampZ": 3.0, "MinLeft": LEVEL_START_X - 1.1 - FRONT_HALF_WIDTH,
              "MaxRight": LEVEL_END_X + 1.6 + FRONT_HALF_WIDTH, "UseWaveAreaCollider": True,
              "AreaColliderViewOffset": FRONT_HALF_WIDTH - 0.9}
    return ent("GameCamera", comps=[follow], children=[cam])


def input_manager():
    return ent("InputManager", comps=[
        # The keyboard's keys are the players' own (KeyBindings), not the scene's.
        {"type": "InputManager", "JoypadPunch": "joystick button 2", "JoypadKick": "joystick button 3",
         "JoypadDefend": "joystick button 1", "JoypadJump": "joystick button 0"},
        {"type": "InputDeviceSwitch", "device": "auto"},
    ])


def game_settings():
    return {"type": "GameSettings", "timeScale": 1.0, "framerate": 60, "showFPSCounter": False,
            "MusicVolume": 0.7, "SFXVolume": 0.9}


# --------------------------------------------------------------------------------------------------
# Enemies: copies of the characters' templates


def load_template(name):
    with open(os.path.join(ASSETS, "Resources", name + ".json")) as f:
        return json.load(f)


def prefixed_copy(templ, prefix):
    """The template with every id and every "#id" reference inside it prefixed, so copies don't clash."""
    t = copy.deepcopy(templ)
    ids = set()

    def collect(e):
        if "id" in e:
            ids.add(e["id"])
        for c in e.get("children", []):
            collect(c)

    def rename(v):
        if isinstance(v, str) and v.startswith("#") and v[1:] in ids:
            return "#" + prefix + v[1:]
        if isinstance(v, list):
            return [rename(x) for x in v]
        if isinstance(v, dict):
            return {k: rename(x) for k, x in v.items()}
        return v

    def apply(e):
        if "id" in e:
            e["id"] = prefix + e["id"]
        e["components"] = [rename(c) for c in e.get("components", [])]
        if not e["components"]:
            del e["components"]
        for c in e.get("children", []):
            apply(c)

    collect(t)
    apply(t)
    return t


def enemy(kind, prefix, x, z, pace=1.0, **ai_fields):
    """A copy of the enemy's template; `pace` stretches the time between its attacks, and `ai_fields` set
    fields of its EnemyAI."""
    e = prefixed_copy(load_template(kind), prefix)
    if "id" not in e:
        e["id"] = prefix + "unit"
    e["name"] = kind
    e["position"] = r([x, 0, z])
    e["active"] = False
    ai = next(c for c in e["components"] if c["type"] == "EnemyAI")
    if pace != 1.0:
        ai["attackInterval"] = round(ai["attackInterval"] * pace, 4)
    ai.update(ai_fields)
    return e


def placed(templ, x, z, yaw=0.0, name=None):
    e = copy.deepcopy(templ)
    e["position"] = r([x, 0, z])
    if yaw:
        e["rotation"] = [0, yaw, 0]
    if name:
        e["name"] = name
    return e


# --------------------------------------------------------------------------------------------------
# Level building blocks


def level_init(start_screen, music):
    return ent("Level", comps=[{"type": "LevelInit", "LevelMusic": sound(music), "showMenuAtStart": start_screen,
                                "playMusic": True, "createUI": True, "createInputManager": True,
                                "createAudioPlayer": True, "createGameCamera": True}])


def sun(rot, color, ambient, intensity=1.0):
    return ent("Sun", rot=rot, comps=[{"type": "Light", "color": color, "intensity": intensity,
                                        "ambient": ambient}])


def walls():
    """Invisible walls around the walkable band and at both ends."""
    length = LEVEL_START_X - LEVEL_END_X
    mid = (LEVEL_START_X + LEVEL_END_X) / 2
    return group("Walls", [0, 0, 0], [
        solid("WallBack", [mid, 1.5, WALL_BACK_Z - 0.2], [length + 2, 3, 0.4], "LevelWalls"),
        solid("WallFront", [mid, 1.5, WALL_FRONT_Z + 0.2], [length + 2, 3, 0.4], "LevelWalls"),
        solid("WallStart", [LEVEL_START_X + 0.2, 1.5, 0], [0.4, 3, 6], "LevelWalls"),
        solid("WallEnd", [LEVEL_END_X - 0.2, 1.5, 0], [0.4, 3, 6], "LevelWalls"),
    ])


def wave_area(index, x):
    """A thin box at the right-hand edge of a wave's stretch, across the whole band and into the walls on
    either side; off until its wave comes, a wall while it lasts."""
    depth = WALL_FRONT_Z - WALL_BACK_Z + 2.0
    return ent("Wave%dArea" % index, [x, 1.5, MID], id="area%d" % index, active=False, layer="LevelWalls",
               comps=[{"type": "BoxCollider", "size": [0.6, 3, depth], "enabled": False}])


# The stage banner (ui.py) closes 3.6 s into the level: the first wave stands still until then.
BANNER_SECONDS = 3.6


def wave_system(waves, **fields):
    comp = {"type": "EnemyWaveSystem", "MaxAttackers": 3, "EnemyWaves": [
        {"WaveName": "Wave %d" % (i + 1), "AreaCollider": {"ref": "#area%d" % (i + 1), "component": "BoxCollider"},
         "EnemyList": ["#" + e["id"] for e in enemies]} for i, (area_x, enemies) in enumerate(waves)],
            "activateSlowMotionOnLastHit": True, "effectDuration": 1.5}
    comp.update(fields)
    return ent("EnemyWaveSystem", comps=[comp])


def spawn_point(x, z):
    return ent("PlayerSpawnPoint", [x, 0, z], comps=[{"type": "PlayerSpawnPoint", "defaultPlayerPrefab": "@Rook"}])


def waves_block(waves):
    children = []
    for i, (area_x, enemies) in enumerate(waves):
        children.append(wave_area(i + 1, area_x))
    for i, (area_x, enemies) in enumerate(waves):
        children += enemies
    return children


# --------------------------------------------------------------------------------------------------
# Harbour Street

# The first street is where a new player learns: its enemies leave longer between their attacks.
HARBOUR_PACE = 1.8
# The Docks' crowds are bigger: a little more time between their attacks keeps them a fight, not a wall.
DOCKS_PACE = 1.2
# There the second attacker on a side goes round to the fighter's free side, and one behind his back
# leaves him three times the time to turn. (On Harbour Street, where a new player learns, it cost the novice
# bot about a quarter of its street clears over 30 seeds.)
DOCKS_CROWD = {"surroundTarget": True, "backAttackPace": 3.0}


def lamp_post(name, x, z, color="#2f3a44"):
    return group(name, [x, 0, z], [
        cyl("Base", [0, 0.25, 0], 0.28, 0.5, color),
        cyl("Pole", [0, 2.4, 0], 0.13, 4.4, color),
        box("Arm", [0, 4.45, 0.42], [0.08, 0.08, 0.9], color),
        box("Head", [0, 4.35, 0.85], [0.34, 0.18, 0.5], color),
        box("Glow", [0, 4.24, 0.85], [0.26, 0.05, 0.4], "#fff2b0", lit=False),
    ])


def window(name, x, y, w, h, frame, glass="#3d6488"):
    return group(name, [x, y, 0], [
        box("Frame", [0, 0, 0.03], [w + 0.18, h + 0.18, 0.06], frame),
        box("Glass", [0, 0, 0.07], [w, h, 0.04], glass),
        box("Shine", [-w * 0.22, h * 0.15, 0.095], [w * 0.12, h * 0.6, 0.01], "#7fa6c8", rot=[0, 0, -20]),
        box("Bar", [0, 0, 0.1], [w, 0.05, 0.02], frame),
        box("Sill", [0, -h / 2 - 0.12, 0.12], [w + 0.35, 0.1, 0.24], "#e8e2d6"),
    ])


def shop(name, x, width, floors, wall, trim, awning, sign, door="#5a3a2a", stripes="#ffffff", depth=6.0,
         letters="#ffffff", face_z=FACE_Z):
    """A building with a shop on the ground floor; its facade faces the street (+z) at face_z."""
    height = 3.9 + floors * 3.0
    kids = [
        box("Wall", [0, height / 2, -depth / 2], [width, height, depth], wall),
        box("Cornice", [0, height + 0.12, -depth / 2 + 0.12], [width + 0.3, 0.28, depth + 0.25], trim),
        box("Band", [0, 3.75, 0.05], [width + 0.1, 0.22, 0.12], trim),
        box("Plinth", [0, 0.25, 0.04], [width, 0.5, 0.1], "#5a5550"),
    ]
    # Shop front: big window and a door, an awning and a sign with blocks of lettering.
    door_x = width / 2 - 1.2
    win_w = width - 3.2
    kids += [
        box("ShopFrame", [-0.6, 1.6, 0.04], [win_w + 0.3, 2.3, 0.08], trim),
        box("ShopWindow", [-0.6, 1.65, 0.09], [win_w, 2.0, 0.04], "#24405a"),
        box("ShopShine", [-0.6 - win_w * 0.3, 1.8, 0.115], [0.25, 1.5, 0.01], "#5d86a8", rot=[0, 0, -18]),
        box("Counter", [-0.6, 0.85, 0.12], [win_w, 0.1, 0.1], trim),
        box("DoorFrame", [door_x, 1.2, 0.04], [1.25, 2.5, 0.08], trim),
        box("Door", [door_x, 1.15, 0.09], [1.0, 2.3, 0.04], door),
        box("DoorGlass", [door_x, 1.65, 0.115], [0.6, 0.8, 0.01], "#3d6488"),
        box("Handle", [door_x - 0.35, 1.1, 0.13], [0.06, 0.2, 0.04], "#d8c070"),
    ]
    aw = [box("Canvas", [0, 0, 0.55], [width - 0.5, 0.07, 1.1], awning)]
    n = int((width - 0.5) / 0.6)
    for i in range(0, n, 2):
        sx = -(width - 0.5) / 2 + 0.3 + i * 0.6
        aw.append(box("Stripe%d" % i, [sx, 0.04, 0.55], [0.3, 0.02, 1.1], stripes))
    aw.append(box("Valance", [0, -0.15, 1.1], [width - 0.5, 0.3, 0.04], awning))
    kids.append(group("Awning", [0, 3.05, 0.0], aw, rot=[18, 0, 0]))
    sign_w = min(width * 0.7, 5.5)
    sk = [box("Board", [0, 0, 0], [sign_w, 0.62, 0.12], sign)]
    count = int(sign_w / 0.42) - 1
    for i in range(count):
        lx = -sign_w / 2 + 0.42 + i * 0.42 - 0.1
        h = 0.32 if i % 3 else 0.38
        sk.append(box("Letter%d" % i, [lx, 0, 0.07], [0.26, h, 0.03], letters, lit=False))
    kids.append(group("Sign", [0, 4.35, 0.12], sk))
    # Upper floors: rows of windows.
    per_row = max(1, int(width / 2.3))
    step = width / per_row
    for f in range(floors):
        y = 5.4 + f * 3.0
        for i in range(per_row):
            wx = -width / 2 + step * (i + 0.5)
            kids.append(window("Window%d_%d" % (f, i), wx, y, 0.95, 1.45, trim))
    return group(name, [x, 0, face_z], kids)


def alley(name, x, width, face_z=FACE_Z):
    return group(name, [x, 0, face_z], [
        box("Back", [0, 3.5, -4.0], [width, 7, 0.3], "#3a3634"),
        box("Floor", [0, 0.01, -2.0], [width, 0.02, 4.0], "#55524e"),
        box("Bin", [0.2, 0.55, -2.5], [0.9, 1.1, 0.7], "#2f6a3a"),
        box("BinLid", [0.2, 1.13, -2.5], [0.95, 0.08, 0.75], "#245230"),
        box("Pipe", [-width / 2 + 0.2, 3.5, -3.7], [0.12, 7, 0.12], "#6a6a6a"),
    ])


def pavement(x0, x1, color, joint, kerb, road, line, z_back=FACE_Z - 1.0, z_front=BAND_FRONT + 0.9):
    """Pavement slabs with joints, a kerb and the road in front."""
    length = x0 - x1
    mid = (x0 + x1) / 2
    zc = (z_back + z_front) / 2
    kids = [
        solid("Ground", [mid, -0.5, zc], [length, 1.0, z_front - z_back], "Environment", color),
        box("Kerb", [mid, -0.06, z_front + 0.14], [length, 0.12, 0.28], kerb),
        box("KerbTop", [mid, -0.005, z_front + 0.14], [length, 0.01, 0.28], "#d8d4cc"),
        solid("Road", [mid, -0.6, z_front + 6.28], [length, 0.9, 12.0], "Environment", road),
    ]
    x = x0 - 1.5
    i = 0
    while x > x1:
        kids.append(box("Joint%d" % i, [x, 0.004, zc + 0.3], [0.04, 0.008, z_front - z_back - 0.6], joint))
        x -= 1.5
        i += 1
    kids.append(box("JointLong", [mid, 0.004, (BAND_BACK + BAND_FRONT) / 2], [length, 0.008, 0.04], joint))
    x = x0 - 2.0
    i = 0
    while x > x1:
        kids.append(box("Dash%d" % i, [x, -0.145, z_front + 4.2], [1.8, 0.01, 0.14], line, lit=False))
        x -= 4.0
        i += 1
    kids.append(box("RoadEdge", [mid, -0.145, z_front + 0.45], [length, 0.01, 0.1], "#e8c030", lit=False))
    return group("Street", [0, 0, 0], kids)


def bench(name, x, z):
    return group(name, [x, 0, z], [
        box("Seat", [0, 0.45, 0], [1.6, 0.08, 0.45], "#8a5a30"),
        box("Back", [0, 0.8, -0.2], [1.6, 0.35, 0.06], "#8a5a30"),
        box("LegL", [0.65, 0.22, 0], [0.08, 0.45, 0.4], "#2a2a2a"),
        box("LegR", [-0.65, 0.22, 0], [0.08, 0.45, 0.4], "#2a2a2a"),
    ])


def hydrant(name, x, z):
    return group(name, [x, 0, z], [
        cyl("Body", [0, 0.35, 0], 0.26, 0.7, "#d8262a"),
        sphere("Cap", [0, 0.72, 0], 0.26, "#d8262a"),
        cyl("Nozzle", [0, 0.45, 0.12], 0.1, 0.12, "#b81e22", rot=[90, 0, 0]),
    ])


def bollard(name, x, z, color="#303438", top="#e8c030"):
    return group(name, [x, 0, z], [
        cyl("Post", [0, 0.4, 0], 0.18, 0.8, color),
        cyl("Band", [0, 0.68, 0], 0.19, 0.08, top),
    ])


def phone_box(name, x, z):
    red = "#c81e24"
    return group(name, [x, 0, z], [
        box("Box", [0, 1.25, 0], [1.0, 2.5, 1.0], red),
        box("Roof", [0, 2.6, 0], [1.1, 0.2, 1.1], red),
        box("Glass", [0, 1.35, 0.51], [0.7, 1.7, 0.02], "#8ab0c8"),
        box("Sign", [0, 2.35, 0.52], [0.7, 0.14, 0.02], "#f4f4f4", lit=False),
    ])


def harbour_view(x0, x1):
    """The end of the street opens onto the harbour: railing, water, a moored boat, the far quay."""
    mid = (x0 + x1) / 2
    length = x0 - x1
    kids = [
        box("Water", [mid, -1.6, -30], [length + 40, 0.2, 52], "#2a6a9a"),
        box("QuayEdge", [mid, -0.8, RAIL_Z - 0.6], [length, 1.6, 1.4], "#8a8a84"),
        box("RailTop", [mid, 1.05, RAIL_Z], [length, 0.07, 0.07], "#1e4e6e"),
        box("RailMid", [mid, 0.6, RAIL_Z], [length, 0.05, 0.05], "#1e4e6e"),
    ]
    x = x0 - 0.5
    i = 0
    while x > x1:
        kids.append(box("Post%d" % i, [x, 0.55, RAIL_Z], [0.08, 1.1, 0.08], "#1e4e6e"))
        x -= 1.6
        i += 1
    # A fishing boat at its mooring and the far side of the harbour.
    boat_x = mid + 2
    kids += [
        box("Hull", [boat_x, -1.0, -9], [7.5, 1.6, 2.6], "#e8e4dc"),
        box("HullStripe", [boat_x, -0.55, -7.68], [7.5, 0.25, 0.04], "#c82828"),
        box("Cabin", [boat_x + 1.2, 0.4, -9], [2.4, 1.4, 1.9], "#f4f0e8"),
        box("CabinWindow", [boat_x + 1.2, 0.6, -8.04], [1.8, 0.5, 0.03], "#3d6488"),
        cyl("Mast", [boat_x - 1.5, 2.0, -9], 0.12, 5.0, "#d8d0c0"),
        box("FarQuay", [mid, -0.5, -40], [length + 120, 2.0, 6], "#8a8078"),
    ]
    far = [(-30, 8, "#d8b890"), (-22, 10, "#8aa0b8"), (-14, 9, "#c8a060"), (-6, 12, "#a86048"), (3, 7, "#d8d0c0"),
           (10, 10, "#7890a8"), (18, 8, "#b87848"), (26, 11, "#e0d0b0"), (34, 7, "#a87060"), (42, 9, "#90a890")]
    for i, (dx, h, c) in enumerate(far):
        kids.append(box("FarBuilding%d" % i, [mid + dx, h / 2 + 0.5, -44], [7, h, 5], c))
        for k in range(int(h / 2.5)):
            kids.append(box("FarWindows%d_%d" % (i, k), [mid + dx, 2.0 + k * 2.5, -41.45], [5.4, 0.7, 0.05],
                            shade(c, 0.7)))
    return group("HarbourView", [0, 0, 0], kids)


def sky_backdrop(color_top, color_low, x_mid=-35.0):
    return group("Sky", [0, 0, 0], [
        box("SkyHigh", [x_mid, 60, -90], [360, 100, 1], color_top, lit=False),
        box("SkyLow", [x_mid, 8, -89], [360, 16, 1], color_low, lit=False),
    ])


def harbour_street():
    T = props()
    W = weapons()
    H = health_pickups()
    street = pavement(LEVEL_START_X + 8, LEVEL_END_X - 10, "#b4b0a8", "#8e8a84", "#c4c0b8", "#43464c", "#f0f0f0")
    # Buildings behind the pavement, left to right as seen (towards -x).
    shop_fronts = [
        ("Cafe", 4.0, 8.0, 2, "#d9a441", "#f2e6c8", "#c8302c", "#7a1e1a", "#ffffff"),
        ("Barber", -4.7, 7.0, 3, "#5a8fa8", "#e6eef2", "#f4f4f4", "#c8302c", "#c8302c"),
        ("Grocer", -13.0, 8.5, 2, "#b85a48", "#efe2d0", "#3a8a4a", "#1f5a2e", "#ffffff"),
        ("Books", -22.9, 9.0, 2, "#7a6aa8", "#ece6f4", "#2c3e70", "#f2c230", "#f2c230"),
        ("Chips", -32.0, 7.0, 3, "#e0c8a0", "#8a3a2a", "#2a6ab8", "#ffffff", "#2a6ab8"),
        ("Pawn", -40.0, 7.5, 2, "#4f7a5a", "#e2eadc", "#d8a020", "#2a2a2a", "#f2c230"),
        ("Launderette", -49.5, 9.5, 2, "#d88a7a", "#f8efe6", "#40a0c0", "#ffffff", "#40a0c0"),
    ]
    kids = []
    for name, x, w, floors, wall, trim, awning, sign, letters in shop_fronts:
        kids.append(shop(name, x, w, floors, wall, trim, awning, sign, letters=letters))
    kids += [alley("Alley1", -8.85, 0.7), alley("Alley2", -18.15, 1.2), alley("Alley3", -36.25, 0.5),
             alley("Alley4", -44.5, 2.5)]
    # Past the launderette the street opens onto the harbour.
    kids.append(harbour_view(-54.6, -80))
    furniture = [
        lamp_post("Lamp1", -2.0, BEHIND), lamp_post("Lamp2", -17.5, BEHIND), lamp_post("Lamp3", -33.0, BEHIND),
        lamp_post("Lamp4", -48.0, BEHIND), lamp_post("Lamp5", -62.0, BEHIND),
        bench("Bench", -26.0, BEHIND + 0.05), hydrant("Hydrant", -11.0, BEHIND),
        phone_box("PhoneBox", -44.5, FACE_Z + 0.05),
        bollard("Bollard1", -55.0, BEHIND), bollard("Bollard2", -59.0, BEHIND), bollard("Bollard3", -67.0, BEHIND),
    ]
    breakables = [
        placed(T["PropCrate"], -7.0, MID - 1.5, name="Crate1"),
        placed(T["PropCrate"], -7.9, MID - 1.7, yaw=12, name="Crate2"),
        placed(T["PropBarrel"], -29.0, MID - 1.6, name="Barrel"),
        placed(T["PropCrate"], -38.0, MID - 1.6, yaw=-8, name="Crate3"),
        placed(T["PropCrate"], -57.0, MID + 1.4, yaw=20, name="Crate4"),
        placed(T["PropCrate"], -64.0, MID - 1.5, name="Crate5"),
    ]
    items = [placed(W["PickupPipe"], -41.5, MID + 0.8, name="Pipe")]

    # Each wave's enemies stand within sight (10 m) of where the player comes in: the spawn point, then the
    # gate of the wave before. One of the first comes from behind, so the fight opens on both sides.
    def foe(kind, prefix, x, z):
        return enemy(kind, prefix, x, z, HARBOUR_PACE)

    waves = [
        (-22.0, [foe("Thug", "w1a_", 0.5, MID - 0.6), foe("Thug", "w1b_", -11.0, MID + 1.2),
                 foe("Thug", "w1c_", -12.0, MID - 0.2)]),
        # From the second wave a knife thrower stands at the far end, and the crowd in front of him is
        # smaller, so a new player still gets through.
        (-45.0, [foe("Thug", "w2a_", -28.0, MID - 1.2), foe("Slasher", "w2c_", -31.0, MID),
                 foe("Thrower", "w2t_", -35.0, MID)]),
        (-68.0, [foe("Thug", "w3a_", -51.0, MID - 1.3), foe("Thug", "w3b_", -53.0, MID + 1.2),
                 foe("Bruiser", "w3e_", -53.5, MID + 0.6), foe("Thrower", "w3t_", -58.0, MID)]),
    ]
    entities = [
        level_init("StartScreenGame", "MusicHarbourStreet"),
        sun([48, 150, 0], "#fff1dcff", "#6a7488ff", 1.0),
        spawn_point(-3.0, MID),
        wave_system(waves, MaxAttackers=2, loadNewLevel=True, levelName="Level2", firstWaveDelay=BANNER_SECONDS),
        walls(),
        street,
        group("Buildings", [0, 0, 0], kids),
        group("StreetFurniture", [0, 0, 0], furniture),
        group("Breakables", [0, 0, 0], breakables),
        group("Items", [0, 0, 0], items),
        sky_backdrop("#8ec8ecff", "#cfe6f2ff"),
    ] + waves_block(waves)
    return {"entities": entities}


# --------------------------------------------------------------------------------------------------
# The Docks

QUAY_FRONT = BAND_FRONT + 0.9
WATER_Y = -1.3
# The gap in the quay: open to the water in front, ground behind it.
GAP_X0 = -41.0
GAP_X1 = -44.0
GAP_BACK = MID + 0.2
# The water in the gap is drawn high, so the camera sees it over the gap's far edge.
GAP_WATER_Y = -0.5


def quay(x0, x1, z0, z1, name, color="#a4a29a"):
    length = x0 - x1
    return solid(name, [(x0 + x1) / 2, -0.75, (z0 + z1) / 2], [length, 1.5, z1 - z0], "Environment", color)


def quay_ground():
    z_back = FACE_Z - 1.0
    x_start, x_end = LEVEL_START_X + 8, LEVEL_END_X - 10
    kids = [
        quay(x_start, GAP_X0, z_back, QUAY_FRONT, "QuayA"),
        quay(GAP_X1, x_end, z_back, QUAY_FRONT, "QuayB"),
        quay(GAP_X0, GAP_X1, z_back, GAP_BACK, "QuayBehindGap"),
        box("Water", [-35, WATER_Y - 0.1, 10], [200, 0.2, 60], "#2a6a9a"),
        box("Edge", [-35, -0.003, QUAY_FRONT - 0.12], [x_start - x_end, 0.01, 0.14], "#e8c030", lit=False),
    ]
    # Expansion joints in the concrete.
    x = x_start - 3.0
    i = 0
    while x > x_end:
        if not (GAP_X1 - 0.5 < x < GAP_X0 + 0.5):
            kids.append(box("Joint%d" % i, [x, 0.004, (z_back + QUAY_FRONT) / 2], [0.05, 0.008, QUAY_FRONT - z_back],
                            "#7e7c76"))
        x -= 4.0
        i += 1
    # Hazard stripes round the gap, and its broken edge dropping to the water.
    stripes = []
    for side, gx in (("L", GAP_X0), ("R", GAP_X1)):
        z = GAP_BACK
        j = 0
        while z < QUAY_FRONT - 0.1:
            stripes.append(box("Stripe%s%d" % (side, j), [gx + (0.12 if side == "R" else -0.12), 0.004, z + 0.2],
                               [0.22, 0.01, 0.3], "#f0c020" if j % 2 == 0 else "#202020", lit=False))
            z += 0.4
            j += 1
    x = GAP_X0 - 0.2
    j = 0
    while x > GAP_X1 + 0.1:
        stripes.append(box("StripeB%d" % j, [x, 0.004, GAP_BACK - 0.12], [0.3, 0.01, 0.22],
                           "#f0c020" if j % 2 == 0 else "#202020", lit=False))
        x -= 0.4
        j += 1
    kids += stripes
    kids += [
        box("GapFaceBack", [(GAP_X0 + GAP_X1) / 2, -0.7, GAP_BACK - 0.02], [GAP_X0 - GAP_X1, 1.4, 0.04], "#55534e"),
        box("GapWetLine", [(GAP_X0 + GAP_X1) / 2, GAP_WATER_Y + 0.12, GAP_BACK - 0.005],
            [GAP_X0 - GAP_X1, 0.2, 0.02], "#3a4a44"),
        box("GapWater", [(GAP_X0 + GAP_X1) / 2, GAP_WATER_Y, (GAP_BACK + QUAY_FRONT) / 2],
            [GAP_X0 - GAP_X1, 0.02, QUAY_FRONT - GAP_BACK], "#1e5a88", lit=False),
        box("Ripple1", [(GAP_X0 + GAP_X1) / 2 + 0.5, GAP_WATER_Y + 0.02, GAP_BACK + 0.8], [1.2, 0.01, 0.06], "#6aa6d0",
            lit=False),
        box("Ripple2", [(GAP_X0 + GAP_X1) / 2 - 0.6, GAP_WATER_Y + 0.02, GAP_BACK + 1.6], [0.9, 0.01, 0.06], "#6aa6d0",
            lit=False),
    ]
    return group("Quay", [0, 0, 0], kids)


def kill_box():
    # Under the gap and reaching out over the water in front: whatever falls in goes.
    return ent("KillBox", [(GAP_X0 + GAP_X1) / 2, -3.0, (GAP_BACK + QUAY_FRONT) / 2 + 1.0], comps=[
        {"type": "BoxCollider", "size": [GAP_X0 - GAP_X1 + 0.4, 2.4, QUAY_FRONT - GAP_BACK + 2.4], "isTrigger": True},
        {"type": "KillBox", "RestartOnPlayerKill": True, "RestartOnEnemyKill": False}])


CONTAINER_COLOURS = ["#c8342c", "#2c6ab8", "#2f8a4a", "#e07a20", "#7a3a8a", "#d8b020", "#3a9aa8", "#8a8a8a"]


def container(name, x, y, z, length, color, yaw=0.0):
    """A shipping container, its ribbed long side facing +z."""
    h, d = 2.6, 2.44
    dark = "#202020"
    kids = [
        box("Body", [0, h / 2, 0], [length, h, d], color),
        box("TopRail", [0, h - 0.06, d / 2 + 0.01], [length, 0.12, 0.04], dark),
        box("BottomRail", [0, 0.08, d / 2 + 0.01], [length, 0.16, 0.04], dark),
        box("PostL", [length / 2 - 0.08, h / 2, d / 2 + 0.015], [0.16, h, 0.05], dark),
        box("PostR", [-length / 2 + 0.08, h / 2, d / 2 + 0.015], [0.16, h, 0.05], dark),
    ]
    n = int(length / 0.7)
    for i in range(1, n):
        kids.append(box("Rib%d" % i, [-length / 2 + i * length / n, h / 2, d / 2 + 0.02], [0.12, h - 0.3, 0.03],
                        "#00000030" if False else shade(color, 0.82)))
    kids.append(box("Logo", [0, h * 0.62, d / 2 + 0.04], [length * 0.45, 0.4, 0.01], "#f0f0f0", lit=False))
    return group(name, [x, y, z], kids, rot=[0, yaw, 0] if yaw else None)


def shade(color, f):
    c = color.lstrip("#")
    rgb = [int(c[i:i + 2], 16) for i in (0, 2, 4)]
    return "#" + "".join("%02x" % max(0, min(255, int(v * f))) for v in rgb)


def container_stack(name, x0, x1, z, rows, seed):
    kids = []
    k = seed
    for row in range(rows):
        x = x0
        while x - 6.1 >= x1 - 0.01:
            length = 12.2 if (k % 3 == 0 and x - 12.2 >= x1 - 0.01) else 6.1
            if row == 0 or (k % 4) != 1:
                kids.append(container("C%d_%d" % (row, k), x - length / 2, row * 2.62, z - (row % 2) * 0.15,
                                      length, CONTAINER_COLOURS[(k * 5) % len(CONTAINER_COLOURS)]))
            x -= length + 0.15
            k += 1
    return group(name, [0, 0, 0], kids)


def gantry_crane(name, x, z, color="#e8a020"):
    """A dockside crane: four legs on the far pier, a cross beam, and the boom out over the water."""
    kids = []
    for lx in (-4.0, 4.0):
        for lz in (-3.0, 3.0):
            kids.append(box("Leg%d%d" % (lx, lz), [lx, 8.0, lz], [0.6, 16.0, 0.6], color))
        kids.append(box("Brace%d" % lx, [lx, 8.0, 0], [0.3, 0.3, 7.6], color, rot=[40, 0, 0]))
    kids += [
        box("Portal", [0, 16.3, 0], [9.0, 1.0, 7.0], color),
        box("Boom", [0, 17.2, 3.0], [1.4, 1.0, 18.0], color),
        box("BackReach", [0, 17.2, -9.0], [1.4, 1.0, 6.0], color),
        box("Cabin", [1.3, 16.0, 5.0], [1.6, 1.4, 1.8], "#f0f0ea"),
        box("CabinGlass", [1.3, 16.1, 5.91], [1.3, 0.7, 0.02], "#3d6488"),
        box("Tower", [0, 20.0, -2.0], [1.2, 5.0, 1.2], color),
        box("Stay", [0, 19.5, 4.0], [0.15, 0.15, 12.5], color, rot=[-22, 0, 0]),
        box("Counterweight", [0, 16.4, -11.0], [3.0, 2.2, 3.0], "#505050"),
        box("Cable", [0, 12.7, 10.0], [0.05, 8.0, 0.05], "#202020"),
        box("Spreader", [0, 8.6, 10.0], [3.0, 0.4, 1.2], "#d8b020"),
    ]
    return group(name, [x, 0, z], kids)


def ship(name, x, z, length):
    hull = "#1e3a5a"
    kids = [
        box("Hull", [0, 1.5, 0], [length, 6.0, 9.0], hull),
        box("Waterline", [0, -1.3, 4.52], [length, 0.6, 0.04], "#a02020"),
        box("Deck", [0, 4.55, 0], [length, 0.1, 9.0], "#5a5a5a"),
        box("Bridge", [length / 2 - 5, 8.5, 0], [7.0, 8.0, 8.0], "#f0f0ea"),
        box("BridgeWindows", [length / 2 - 5, 11.3, 4.02], [6.0, 0.8, 0.04], "#2a4460"),
        box("Funnel", [length / 2 - 6, 14.5, 0], [2.5, 4.0, 2.5], "#c82828"),
    ]
    x_c = length / 2 - 10.5
    k = 0
    while x_c > -length / 2 + 4:
        for row in range(2):
            kids.append(box("Box%d_%d" % (k, row), [x_c - 3.0, 5.9 + row * 2.6, 0], [6.0, 2.6, 8.0],
                            CONTAINER_COLOURS[(k * 3 + row) % len(CONTAINER_COLOURS)]))
        x_c -= 6.3
        k += 1
    return group(name, [x, 0, z], kids)


def warehouse(name, x0, x1, z):
    width = x0 - x1
    wall, trim = "#7d8c96", "#c8d0d4"
    kids = [
        box("Wall", [0, 4.5, -5.0], [width, 9.0, 10.0], wall),
        box("Roof", [0, 9.3, -5.0], [width + 0.4, 0.6, 10.4], "#5a646c"),
        box("Gutter", [0, 8.9, 0.1], [width + 0.4, 0.2, 0.25], trim),
        box("Sign", [0, 7.6, 0.06], [9.0, 1.2, 0.1], "#1e3a5a"),
    ]
    for i in range(7):
        kids.append(box("SignLetter%d" % i, [-3.6 + i * 1.2, 7.6, 0.13], [0.8, 0.7, 0.03], "#f0f0f0", lit=False))
    n = int(width / 0.8)
    for i in range(1, n):
        kids.append(box("Rib%d" % i, [-width / 2 + i * width / n, 4.5, 0.02], [0.1, 9.0, 0.04], shade(wall, 0.88)))
    for j, dx in enumerate([-width / 4, width / 4]):
        kids.append(box("DoorFrame%d" % j, [dx, 2.4, 0.06], [5.0, 4.8, 0.1], "#e0b020"))
        kids.append(box("RollerDoor%d" % j, [dx, 2.25, 0.1], [4.4, 4.5, 0.06], "#9aa0a4"))
        for k in range(9):
            kids.append(box("Slat%d_%d" % (j, k), [dx, 0.3 + k * 0.5, 0.14], [4.4, 0.05, 0.02], "#7a8084"))
    return group(name, [(x0 + x1) / 2, 0, z], kids)


def open_water(x0, x1):
    """A stretch where the back of the quay is its edge: railing, water, the far pier with cranes, a ship."""
    mid = (x0 + x1) / 2
    length = x0 - x1
    kids = [
        box("QuayFace", [mid, -0.7, FACE_Z + 0.1], [length, 1.4, 0.3], "#7e7c76"),
        box("FarPier", [mid, -0.8, -40.0], [length + 60, 1.6, 8.0], "#8e8c86"),
        box("Ripple1", [mid + 3, WATER_Y + 0.02, FACE_Z - 3.0], [4.0, 0.01, 0.1], "#6aa6d0", lit=False),
        box("Ripple2", [mid - 4, WATER_Y + 0.02, FACE_Z - 6.0], [5.0, 0.01, 0.1], "#6aa6d0", lit=False),
        box("Ripple3", [mid + 1, WATER_Y + 0.02, FACE_Z - 9.5], [6.0, 0.01, 0.12], "#6aa6d0", lit=False),
    ]
    x = x0 - 0.6
    i = 0
    while x > x1:
        kids.append(bollard("Bollard%d" % i, x, FACE_Z + 0.4, color="#2a2a2a", top="#2a2a2a"))
        x -= 5.0
        i += 1
    return group("OpenWater", [0, 0, 0], kids)


def pallet(name, x, z):
    wood = "#b08850"
    kids = []
    for i in range(5):
        kids.append(box("Top%d" % i, [-0.5 + i * 0.25, 0.13, 0], [0.18, 0.03, 1.0], wood))
    for i in range(3):
        kids.append(box("Block%d" % i, [0, 0.06, -0.4 + i * 0.4], [1.2, 0.12, 0.12], "#8a6838"))
    return group(name, [x, 0, z], kids)


def crate_stack(name, x, z):
    m = crate_model()
    return group(name, [x, 0, z], [
        group("A", [0, 0, 0], [copy.deepcopy(m)]), group("B", [0.95, 0, 0.05], [copy.deepcopy(m)], rot=[0, 6, 0]),
        group("C", [0.45, 0.9, 0], [copy.deepcopy(m)], rot=[0, -8, 0])])


def oil_drums(name, x, z):
    kids = []
    for i, (dx, dz, c) in enumerate([(0, 0, "#2c6ab8"), (0.65, 0.1, "#c8342c"), (0.3, -0.55, "#2c6ab8")]):
        kids.append(cyl("Drum%d" % i, [dx, 0.45, dz], 0.58, 0.9, c))
        kids.append(cyl("Rim%d" % i, [dx, 0.91, dz], 0.6, 0.03, "#303030"))
    return group(name, [x, 0, z], kids)


def the_docks():
    T = props()
    W = weapons()
    back = WALL_BACK_Z
    scenery = [
        container_stack("ContainersStart", LEVEL_START_X + 8, -14.5, FACE_Z - 1.3, 3, 1),
        open_water(-14.5, -30.0),
        gantry_crane("Crane1", -17.0, -40.0), gantry_crane("Crane2", -31.0, -40.0, "#d84a28"),
        ship("Ship", -24.0, -30.0, 60.0),
        warehouse("Warehouse", -30.0, -48.0, FACE_Z),
        container_stack("ContainersEnd", -48.0, LEVEL_END_X - 10, FACE_Z - 1.3, 2, 4),
        gantry_crane("Crane3", -62.0, -22.0),
        crate_stack("CrateStack1", -9.5, back - 0.8), oil_drums("Drums1", -27.0, back - 0.6),
        crate_stack("CrateStack2", -50.0, back - 0.9), oil_drums("Drums2", -66.0, back - 0.6),
        pallet("KnifePallet", -37.5, back - 0.35),
    ]
    knives = placed(W["PickupKnives"], -37.5, back - 0.25, name="Knives")
    knives["position"][1] = 0.16
    for c in knives["components"]:
        if c["type"] == "RigidBody":
            c["isKinematic"] = True
    breakables = [
        placed(T["PropCrate"], -8.0, MID - 1.5, name="Crate1"),
        placed(T["PropBarrelChicken"], -21.0, MID - 1.6, name="Barrel1"),
        placed(T["PropCrate"], -24.5, MID + 1.3, yaw=15, name="Crate2"),
        placed(T["PropBottleCrate"], -35.0, MID - 1.6, name="Bottles"),
        placed(T["PropCrate"], -47.0, MID - 1.6, yaw=-10, name="Crate3"),
        placed(T["PropBarrelChicken"], -56.0, MID - 1.5, name="Barrel2"),
        placed(T["PropCrate"], -61.0, MID + 1.2, name="Crate4"),
    ]
    def foe(kind, prefix, x, z):
        return enemy(kind, prefix, x, z, DOCKS_PACE, **DOCKS_CROWD)

    waves = [
        (-17.0, [foe("Thug", "w1a_", -9.0, MID - 1.0), foe("Thug", "w1b_", -11.0, MID + 1.2),
                 foe("Slasher", "w1c_", -12.0, MID), foe("Thug", "w1d_", 0.5, MID + 0.4)]),
        (-34.0, [foe("Thug", "w2a_", -23.0, MID - 1.2), foe("Slasher", "w2b_", -25.0, MID + 1.1),
                 foe("Slasher", "w2c_", -26.0, MID - 0.4), foe("Bruiser", "w2d_", -25.5, MID + 0.5),
                 foe("Thug", "w2e_", -13.0, MID)]),
        # Round the gap: two stand on the ledge behind it.
        (-52.0, [foe("Thug", "w3a_", -39.0, MID - 1.3), foe("Thug", "w3b_", -42.5, MID - 1.6),
                 foe("Slasher", "w3c_", -43.0, MID - 0.7), foe("Slasher", "w3d_", -38.0, MID + 0.6),
                 foe("Thug", "w3e_", -31.0, MID + 0.9)]),
        # The boss: at half his hit points he calls two thugs in; the level is won when he falls.
        (-69.0, [foe("Harbourmaster", "w4a_", -61.0, MID)]),
    ]
    entities = [
        level_init("StartScreenLevel2", "MusicTheDocks"),
        sun([40, 140, 0], "#ffe2bcff", "#6c6478ff", 1.0),
        spawn_point(-3.0, MID),
        wave_system(waves, loadNewLevel=False, firstWaveDelay=BANNER_SECONDS),
        walls(),
        quay_ground(),
        kill_box(),
        group("Scenery", [0, 0, 0], scenery),
        group("Breakables", [0, 0, 0], breakables),
        group("Items", [0, 0, 0], [knives]),
        sky_backdrop("#f2c894ff", "#fbe4c4ff"),
    ] + waves_block(waves)
    return {"entities": entities}


# --------------------------------------------------------------------------------------------------
# Output


def write_json(rel, data):
    path = os.path.join(ASSETS, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def main():
    resources = {
        "GameCamera": game_camera(),
        "InputManager": input_manager(),
        "GameSettings": game_settings(),
        "HitEffect": hit_effect(),
        "BlockEffect": block_effect(),
        "DustEffect": dust_effect(),
        "PickupEffect": pickup_effect(),
        "KnifeProjectile": knife_projectile(),
        "ThrownKnife": thrown_knife(),
    }
    resources.update(weapons())
    resources.update(health_pickups())
    resources.update(props())
    for name, data in resources.items():
        write_json(os.path.join("Resources", name + ".json"), data)
    clip, controller = glint_animation()
    write_json(os.path.join("Animation", "PickupGlint.clip.json"), clip)
    write_json(os.path.join("Animation", "PickupGlint.controller.json"), controller)
    write_json(os.path.join("scenes", "Game.json"), harbour_street())
    write_json(os.path.join("scenes", "Level2.json"), the_docks())
    with open(os.path.join(ROOT, "scripts", "content", "level-sound-names.txt"), "w") as f:
        f.write("\n".join(sorted(SOUNDS)) + "\n")


if __name__ == "__main__":
    main()
