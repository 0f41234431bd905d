#!/usr/bin/env python3
"""Knockabout's characters as data: the three fighters and three enemy kinds.

Writes, from the tables below, each unit's template (assets/Resources/NAME.json), its animator
controller (assets/Animation/NAME.controller.json), the clips the controllers play
(assets/Animation/*.clip.json) and scripts/content/sound-names.txt, the sound names the
characters ask for. Run it from anywhere; the generated files are committed.

Every model shares one skeleton of named parts (Body, Hips, Torso, Head, ArmL/R, ForearmL/R, HandL/R,
LegL/R, ShinL/R), so the clips are shared too; only proportions, colours and attack lists differ.
Model axes: +z is where the character faces, +y up. A rotation of -x swings a limb forward, +x bends a
knee; the fighters' models are turned 270 degrees and the enemies' 90 degrees so that the way their
roots look (the player along (0, 0, -facing), an enemy along (0, 0, facing)) shows them facing along x.
"""

import json
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
ASSETS = os.path.join(ROOT, "assets")

SOUNDS = set()


def sound(name):
    SOUNDS.add(name)
    return name


# --------------------------------------------------------------------------------------------------
# Models


def box(name, size, pos, color, rot=None, mesh="Box"):
    scale = list(size)
    if mesh in ("Capsule", "Cylinder"):
        scale = [size[0], size[1] / 2.0, size[2]]
    e = {"name": name, "position": [round(v, 4) for v in pos],
         "scale": [round(v, 4) for v in scale],
         "components": [{"type": "MeshRenderer", "mesh": mesh, "color": color}]}
    if rot:
        e["rotation"] = rot
    return e


def joint(name, pos, children, ident=None):
    e = {"name": name, "position": [round(v, 4) for v in pos], "children": children}
    if ident:
        e["id"] = ident
    return e


def arm(side, look):
    s = -1 if side == "L" else 1
    b = look["build"]
    sleeve = look.get("sleeve", look["top"])
    fore = look.get("forearm", look["skin"])
    hand_children = [box("Fist" + side, [b["fs"]] * 3, [0, 0, 0.01], look.get("glove", look["skin"]))]
    if side == "R" and look.get("knife"):
        hand_children += [box("KnifeGrip", [0.05, 0.05, 0.14], [0, 0, 0.1], "#3a2a1aff"),
                          box("KnifeBlade", [0.04, 0.1, 0.4], [0, 0, 0.36], "#eef6ffff")]
    upper = 0.28
    fore_len = 0.26
    return joint("Arm" + side, [s * b["sw"], b["ch"] - 0.07, 0], [
        box("UpperArm" + side, [b["at"], upper + 0.04, b["at"]], [0, -upper / 2, 0], sleeve),
        joint("Forearm" + side, [0, -upper, 0], [
            box("ForearmMesh" + side, [b["at"] * 0.9, fore_len, b["at"] * 0.9], [0, -fore_len / 2, 0], fore),
            joint("Hand" + side, [0, -fore_len - b["fs"] * 0.4, 0], hand_children,
                  ident="hand" + side.lower()),
        ]),
    ])


def leg(side, look):
    s = -1 if side == "L" else 1
    b = look["build"]
    hip_y = -0.05
    thigh = 0.42
    shin = b["hh"] + hip_y - thigh - 0.1
    return joint("Leg" + side, [s * b["hw"], hip_y, 0], [
        box("Thigh" + side, [b["lt"], thigh + 0.04, b["lt"] * 1.05], [0, -thigh / 2, 0], look["pants"]),
        joint("Shin" + side, [0, -thigh, 0], [
            box("ShinMesh" + side, [b["lt"] * 0.92, shin + 0.02, b["lt"] * 0.95], [0, -shin / 2, 0],
                look["pants"]),
            box("Foot" + side, [b["lt"] * 1.05, 0.11, 0.3], [0, -shin - 0.045, 0.05], look["shoes"]),
        ]),
    ])


def head(look):
    b = look["build"]
    hs = b["hs"]
    top = 0.05 + hs * 1.05
    parts = [
        box("Neck", [0.13, 0.1, 0.13], [0, 0.03, 0], look["skin"]),
        box("HeadMesh", [hs, hs * 1.05, hs * 0.95], [0, 0.05 + hs * 0.525, 0], look["skin"]),
        box("EyeL", [0.05, 0.06, 0.04], [-hs * 0.22, 0.05 + hs * 0.6, hs * 0.47], "#101018ff"),
        box("EyeR", [0.05, 0.06, 0.04], [hs * 0.22, 0.05 + hs * 0.6, hs * 0.47], "#101018ff"),
        box("Nose", [0.05, 0.07, 0.06], [0, 0.05 + hs * 0.48, hs * 0.5], look["skin"]),
    ]
    hair = look.get("hair")
    style = look.get("hairStyle", "short")
    if style == "short":
        parts += [box("Hair", [hs * 1.06, hs * 0.3, hs * 1.02], [0, top - hs * 0.12, -0.01], hair),
                  box("HairBack", [hs * 1.06, hs * 0.6, hs * 0.3], [0, top - hs * 0.35, -hs * 0.38], hair)]
    elif style == "ponytail":
        parts += [box("Hair", [hs * 1.08, hs * 0.32, hs * 1.04], [0, top - hs * 0.12, -0.01], hair),
                  box("HairBack", [hs * 1.08, hs * 0.7, hs * 0.3], [0, top - hs * 0.4, -hs * 0.4], hair),
                  box("HairTie", [0.08, 0.08, 0.08], [0, top - hs * 0.3, -hs * 0.6], look["top"]),
                  box("Ponytail", [0.12, 0.46, 0.12], [0, top - hs * 0.8, -hs * 0.78], hair,
                      rot=[25, 0, 0], mesh="Capsule")]
    elif style == "mohawk":
        parts += [box("Mohawk", [0.07, hs * 0.45, hs * 1.05], [0, top + hs * 0.12, -0.02], hair)]
    elif style == "cap":
        parts += [box("Cap", [hs * 1.1, hs * 0.3, hs * 1.05], [0, top - hs * 0.08, -0.01], hair),
                  box("CapPeak", [hs * 0.9, 0.04, hs * 0.4], [0, top - hs * 0.2, hs * 0.6], hair)]
    if look.get("beard"):
        parts += [box("Beard", [hs * 1.02, hs * 0.3, hs * 0.5], [0, 0.05 + hs * 0.16, hs * 0.27],
                      look["beard"])]
    if look.get("band"):
        parts += [box("Headband", [hs * 1.08, 0.06, hs * 1.02], [0, 0.05 + hs * 0.82, 0], look["band"])]
    return joint("Head", [0, b["ch"] + 0.01, 0], parts)


def torso(look):
    b = look["build"]
    cw, ch, cd = b["cw"], b["ch"], b["cd"]
    parts = [box("Chest", [cw, ch, cd], [0, ch / 2, 0], look["top"])]
    style = look.get("topStyle")
    if style == "jacket":
        parts += [box("Shirt", [cw * 0.34, ch * 0.8, 0.04], [0, ch * 0.55, cd / 2], look["shirt"]),
                  box("Collar", [cw * 0.9, 0.07, cd * 1.04], [0, ch - 0.02, 0], look["top"])]
    elif style == "vest":
        parts += [box("Shirt", [cw * 0.4, ch * 0.9, 0.04], [0, ch * 0.52, cd / 2], look["shirt"])]
    elif style == "stripe":
        parts += [box("Stripe", [cw * 1.02, 0.08, cd * 1.02], [0, ch * 0.6, 0], look["shirt"])]
    elif style == "hoodie":
        parts += [box("Hood", [cw * 0.7, ch * 0.4, cd * 0.5], [0, ch * 0.92, -cd * 0.45], look["top"]),
                  box("Pocket", [cw * 0.6, ch * 0.26, 0.04], [0, ch * 0.26, cd / 2], look["shirt"])]
    parts += [box("Belt", [cw * 0.92, 0.07, cd * 0.96], [0, 0.02, 0], look.get("belt", "#202020ff")),
              head(look), arm("L", look), arm("R", look)]
    return joint("Torso", [0, 0.06, 0], parts)


def model_tree(look):
    b = look["build"]
    hips = joint("Hips", [0, b["hh"], 0], [
        box("Pelvis", [b["hw"] * 2 + b["lt"], 0.2, b["cd"] * 0.85], [0, -0.04, 0], look["pants"]),
        torso(look), leg("L", look), leg("R", look)], ident="hips")
    return [joint("Body", [0, 0, 0], [hips])]


def shadow(size):
    return {"name": "Shadow", "position": [0, 0.02, 0], "scale": [size, 1, size],
            "components": [{"type": "MeshRenderer", "mesh": "Plane", "texture": "Blob",
                            "color": "#000000ff", "lit": False},
                           {"type": "SimpleBlobShadow", "FollowBone": "#hips", "BlobShadowSize": size,
                            "DistanceScale": 2, "Yoffset": 0.02, "GroundLayerMask": ["Environment"],
                            "followTerrainRotation": False, "rayDist": 10}]}


# --------------------------------------------------------------------------------------------------
# Poses and clips. A pose maps "Part.rx" (rotation x, degrees) or "Part.py" (position y) to a value.

STANCE = {
    "Body.py": 0.0, "Body.pz": 0.0, "Body.rx": 0.0,
    "Torso.rx": 6.0, "Torso.ry": 12.0, "Head.rx": -4.0, "Head.ry": -10.0,
    "ArmL.rx": -35.0, "ArmL.rz": -12.0, "ForearmL.rx": -100.0,
    "ArmR.rx": -20.0, "ArmR.rz": 12.0, "ForearmR.rx": -115.0,
    "LegL.rx": -14.0, "ShinL.rx": 12.0, "LegR.rx": 12.0, "ShinR.rx": 10.0,
}


def pose(base=None, **over):
    p = dict(STANCE if base is None else base)
    for k, v in over.items():
        p[k.replace("_", ".", 1)] = v
    return p


def crouch(depth, base=None, **over):
    """The stance lowered by bending the knees; depth in metres."""
    bend = min(depth * 190.0, 80.0)
    p = pose(base, Body_py=-depth, LegL_rx=-14.0 - bend, ShinL_rx=12.0 + bend * 1.6,
             LegR_rx=12.0 - bend * 0.8, ShinR_rx=10.0 + bend * 1.4)
    for k, v in over.items():
        p[k.replace("_", ".", 1)] = v
    return p


CHANNELS = {"rx": ("rotation", "x"), "ry": ("rotation", "y"), "rz": ("rotation", "z"),
            "px": ("position", "x"), "py": ("position", "y"), "pz": ("position", "z")}

CLIPS = {}


def clip(name, keys, events=(), loop=False, length=None):
    """keys: list of (time, pose); each channel gets a curve through every key."""
    channels = []
    for _, p in keys:
        for c in p:
            if c not in channels:
                channels.append(c)
    tracks = {}
    for c in channels:
        part, ch = c.split(".")
        prop, axis = CHANNELS[ch]
        curve = []
        for t, p in keys:
            curve.append([round(t, 4), round(p.get(c, STANCE.get(c, 0.0)), 4)])
        tracks.setdefault(part, {}).setdefault(prop, {})[axis] = curve
    data = {"length": round(length if length is not None else keys[-1][0], 4), "loop": loop}
    if events:
        data["events"] = sorted(
            [dict(e, time=round(e["time"], 4)) for e in events], key=lambda e: e["time"])
    data["tracks"] = tracks
    CLIPS[name] = data
    return name


def ev(t, method, **arg):
    e = {"time": t, "method": method}
    e.update(arg)
    return e


def sfx(t, name):
    return ev(t, "PlaySFX", string=sound(name))


# ---- locomotion and reactions, shared by every unit


def common_clips():
    idle = [(0.0, pose()),
            (0.5, pose(Body_py=-0.03, Torso_rx=9.0, ArmL_rx=-38.0, ArmR_rx=-23.0, ShinL_rx=17.0,
                       ShinR_rx=15.0, LegL_rx=-16.0)),
            (1.0, pose())]
    clip("UnitIdle", idle, loop=True)
    # Street thugs keep a lower, looser guard than the fighters.
    loose = pose(ArmL_rx=-25.0, ArmL_rz=-14.0, ForearmL_rx=-75.0, ArmR_rx=-12.0, ArmR_rz=14.0, ForearmR_rx=-65.0,
                 Torso_rx=8.0, Head_rx=2.0)
    clip("EnemyIdle", [(0.0, loose),
                       (0.6, pose(loose, Body_py=-0.025, Torso_rx=11.0, Torso_ry=16.0, ArmL_rx=-30.0,
                                  ForearmL_rx=-82.0, ShinL_rx=16.0, ShinR_rx=14.0)),
                       (1.2, loose)], loop=True)

    def walk_keys(reverse=False):
        a = pose(LegL_rx=-30.0, ShinL_rx=8.0, LegR_rx=26.0, ShinR_rx=30.0, ArmL_rx=-22.0, ArmR_rx=-34.0,
                 Body_py=0.0)
        m1 = pose(LegL_rx=0.0, ShinL_rx=5.0, LegR_rx=-5.0, ShinR_rx=55.0, Body_py=0.035,
                  ArmL_rx=-30.0, ArmR_rx=-28.0)
        b = pose(LegL_rx=26.0, ShinL_rx=30.0, LegR_rx=-30.0, ShinR_rx=8.0, ArmL_rx=-40.0, ArmR_rx=-16.0,
                 Body_py=0.0)
        m2 = pose(LegL_rx=-5.0, ShinL_rx=55.0, LegR_rx=0.0, ShinR_rx=5.0, Body_py=0.035,
                  ArmL_rx=-34.0, ArmR_rx=-22.0)
        seq = [a, m1, b, m2, a]
        if reverse:
            seq = list(reversed(seq))
        return [(i * 0.15, p) for i, p in enumerate(seq)]

    clip("FighterWalk", walk_keys(), events=[sfx(0.0, "FootStep"), sfx(0.3, "FootStep")], loop=True)
    clip("UnitWalk", walk_keys(), loop=True)
    clip("UnitWalkBack", walk_keys(reverse=True), loop=True)

    clip("FighterJump", [(0.0, crouch(0.12)),
                         (0.12, pose(LegL_rx=-50.0, ShinL_rx=80.0, LegR_rx=-10.0, ShinR_rx=60.0,
                                     ArmL_rx=-150.0, ForearmL_rx=-40.0, ArmR_rx=-60.0, Torso_rx=-4.0)),
                         (0.3, pose(LegL_rx=-60.0, ShinL_rx=95.0, LegR_rx=-20.0, ShinR_rx=80.0,
                                    ArmL_rx=-120.0, ForearmL_rx=-60.0, ArmR_rx=-50.0, Torso_rx=4.0))])
    clip("FighterFall", [(0.0, pose(LegL_rx=-60.0, ShinL_rx=95.0, LegR_rx=-20.0, ShinR_rx=80.0,
                                    ArmL_rx=-120.0, ForearmL_rx=-60.0, ArmR_rx=-50.0, Torso_rx=4.0)),
                         (0.3, pose(LegL_rx=-30.0, ShinL_rx=40.0, LegR_rx=0.0, ShinR_rx=30.0,
                                    ArmL_rx=-80.0, ArmL_rz=-45.0, ArmR_rx=-40.0, ArmR_rz=45.0))])
    clip("FighterLand", [(0.0, crouch(0.2, Torso_rx=20.0)), (0.08, crouch(0.24, Torso_rx=22.0)),
                         (0.18, pose())])

    clip("UnitHit1", [(0.0, pose()),
                      (0.06, pose(Torso_rx=-22.0, Head_rx=-30.0, ArmL_rx=-10.0, ArmL_rz=-35.0,
                                  ArmR_rx=-5.0, ArmR_rz=35.0, ForearmL_rx=-40.0, ForearmR_rx=-40.0,
                                  Body_pz=-0.05)),
                      (0.25, pose(Torso_rx=-12.0, Head_rx=-12.0, ArmL_rx=-20.0, ArmR_rx=-15.0)),
                      (0.45, pose())])
    clip("UnitHit2", [(0.0, pose()),
                      (0.06, crouch(0.08, Torso_rx=32.0, Head_rx=22.0, ArmL_rx=-50.0, ForearmL_rx=-80.0,
                                    ArmR_rx=-60.0, ForearmR_rx=-90.0, Body_pz=-0.05)),
                      (0.25, crouch(0.05, Torso_rx=22.0, Head_rx=12.0)),
                      (0.45, pose())])

    lying = pose(Body_rx=-90.0, Body_py=0.2, Body_pz=0.85, Torso_rx=0.0, Torso_ry=0.0, Head_rx=-5.0,
                 Head_ry=25.0, ArmL_rx=-10.0, ArmL_rz=-70.0, ForearmL_rx=-20.0, ArmR_rx=-20.0,
                 ArmR_rz=60.0, ForearmR_rx=-30.0, LegL_rx=-10.0, ShinL_rx=15.0, LegR_rx=-30.0,
                 ShinR_rx=50.0)
    flying = pose(Body_rx=-35.0, Body_py=0.0, Torso_rx=-15.0, Head_rx=-30.0, ArmL_rx=-150.0, ArmL_rz=-30.0,
                  ForearmL_rx=-30.0, ArmR_rx=-130.0, ArmR_rz=30.0, ForearmR_rx=-20.0, LegL_rx=-45.0,
                  ShinL_rx=40.0, LegR_rx=-20.0, ShinR_rx=60.0)
    clip("UnitKnockDownUp", [(0.0, pose(Torso_rx=-20.0, Head_rx=-30.0)), (0.3, flying)])
    clip("UnitKnockDownDown", [(0.0, flying),
                               (0.3, pose(flying, Body_rx=-70.0, Body_py=0.15, Body_pz=0.5,
                                          ArmL_rx=-170.0, ArmR_rx=-160.0, LegL_rx=-60.0))])
    bounce = pose(lying, Body_py=0.3, LegL_rx=-40.0, LegR_rx=-55.0, ArmL_rz=-95.0, ArmR_rz=90.0, Head_rx=-20.0)
    clip("UnitLanding", [(0.0, bounce), (0.12, lying), (0.2, pose(lying, Body_py=0.24)), (0.3, lying)])
    clip("UnitLying", [(0.0, lying), (0.6, pose(lying, Torso_rx=3.0, Head_rx=-10.0)), (1.2, lying)],
         loop=True)
    clip("UnitGroundHit", [(0.0, lying),
                           (0.06, pose(lying, Body_py=0.32, Torso_rx=25.0, Head_rx=20.0, LegL_rx=-60.0,
                                       LegR_rx=-70.0, ArmL_rz=-30.0, ArmR_rz=30.0)),
                           (0.2, pose(lying, Body_py=0.22)), (0.35, lying)])

    def standup(length):
        sit = pose(Body_rx=0.0, Body_py=-0.72, Body_pz=0.3, Torso_rx=-30.0, Torso_ry=0.0, Head_rx=15.0,
                   ArmL_rx=35.0, ArmL_rz=-15.0, ForearmL_rx=-10.0, ArmR_rx=35.0, ArmR_rz=15.0, ForearmR_rx=-10.0,
                   LegL_rx=-85.0, ShinL_rx=60.0, LegR_rx=-70.0, ShinR_rx=100.0)
        kneel = pose(Body_rx=0.0, Body_py=-0.45, Body_pz=0.1, Torso_rx=40.0, Head_rx=-10.0,
                     ArmL_rx=-40.0, ForearmL_rx=-30.0, ArmR_rx=-10.0, ForearmR_rx=-20.0,
                     LegL_rx=-95.0, ShinL_rx=140.0, LegR_rx=20.0, ShinR_rx=110.0)
        f = length / 0.8
        return [(0.0, lying), (0.22 * f, sit), (0.45 * f, kneel), (0.65 * f, crouch(0.15, Torso_rx=18.0)),
                (0.8 * f, pose())]

    clip("FighterStandUp", standup(0.8))
    clip("UnitStandUp", standup(1.0))

    falling_death = [(0.0, pose(Torso_rx=-20.0, Head_rx=-35.0, ArmL_rz=-30.0, ArmR_rz=30.0)),
                     (0.2, pose(Body_rx=-30.0, Torso_rx=-20.0, Head_rx=-35.0, LegL_rx=-30.0, ShinL_rx=40.0,
                                ArmL_rx=-120.0, ArmR_rx=-110.0, Body_pz=0.2)),
                     (0.45, pose(lying, Body_py=0.28, LegL_rx=-40.0, LegR_rx=-50.0, ArmL_rz=-95.0,
                                 ArmR_rz=90.0)),
                     (0.6, pose(lying, Head_ry=40.0, ArmL_rz=-80.0))]
    clip("UnitDeath", falling_death, events=[sfx(0.45, "BodyFall")])

    guard = pose(Body_py=-0.05, Torso_rx=12.0, Torso_ry=20.0, Head_rx=8.0, ArmL_rx=-60.0, ArmL_rz=-8.0,
                 ForearmL_rx=-125.0, ArmR_rx=-55.0, ArmR_rz=8.0, ForearmR_rx=-130.0, ShinL_rx=22.0, ShinR_rx=20.0)
    clip("FighterDefend", [(0.0, guard), (0.6, pose(guard, Body_py=-0.06)), (1.2, guard)], loop=True)
    clip("UnitDefend", [(0.0, guard), (0.06, pose(guard, Body_pz=-0.08, Torso_rx=2.0)), (0.3, guard),
                        (0.45, pose())])

    clip("FighterPickup", [(0.0, pose()), (0.15, crouch(0.38, Torso_rx=40.0, Head_rx=10.0, ArmR_rx=-50.0,
                                                         ForearmR_rx=-10.0, ArmL_rx=-20.0)),
                           (0.3, pose())])

    # Bat or pipe: raised over the shoulder, brought down in front; as long as the weapons' records.
    swing = [(0.0, pose()),
             (0.14, pose(ArmR_rx=-170.0, ArmR_rz=20.0, ForearmR_rx=-70.0, HandR_rx=-20.0, Torso_ry=40.0,
                         Torso_rx=-6.0, ArmL_rx=-40.0)),
             (0.22, pose(ArmR_rx=-80.0, ArmR_rz=5.0, ForearmR_rx=-10.0, HandR_rx=60.0, Torso_ry=-20.0,
                         Torso_rx=18.0, LegL_rx=-30.0, ShinL_rx=25.0)),
             (0.32, pose(ArmR_rx=-30.0, ForearmR_rx=-15.0, HandR_rx=70.0, Torso_ry=-30.0, Torso_rx=22.0,
                         LegL_rx=-30.0)),
             (0.5, pose())]
    clip("FighterWeaponSwing", swing, events=[sfx(0.12, "WeaponSwing"), ev(0.22, "Check4Hit")])
    throw = [(0.0, pose()),
             (0.14, pose(ArmR_rx=-160.0, ArmR_rz=10.0, ForearmR_rx=-90.0, HandR_rx=-20.0, Torso_ry=45.0,
                         Torso_rx=-8.0)),
             (0.2, pose(ArmR_rx=-95.0, ForearmR_rx=-5.0, HandR_rx=40.0, Torso_ry=-25.0, Torso_rx=14.0,
                        LegL_rx=-28.0)),
             (0.45, pose())]
    clip("FighterWeaponThrow", throw, events=[sfx(0.14, "KnifeThrow"),
                                              ev(0.2, "SpawnProjectile", string=KNIFE_PROJECTILE)])


KNIFE_PROJECTILE = "KnifeProjectile"


# ---- attacks: each returns (keys, impact time) for a clip of the given length


def jab(side, length, reach=1.0):
    s = side
    other = "L" if s == "R" else "R"
    twist = -30.0 if s == "R" else 25.0
    f = length / 0.3
    out = pose(**{"Arm%s_rx" % s: -88.0, "Arm%s_rz" % s: 0.0, "Forearm%s_rx" % s: -6.0,
                  "Arm%s_rx" % other: -45.0, "Forearm%s_rx" % other: -120.0},
               Torso_ry=twist * reach, Torso_rx=12.0, Head_ry=-5.0, LegL_rx=-26.0, ShinL_rx=18.0, Body_pz=0.06)
    wind = pose(**{"Arm%s_rx" % s: -30.0, "Forearm%s_rx" % s: -125.0}, Torso_ry=-twist * 0.4)
    return [(0.0, pose()), (0.06 * f, wind), (0.13 * f, out), (0.19 * f, out), (length, pose())], 0.13 * f


def hook(side, length):
    s = side
    sign = 1.0 if s == "R" else -1.0
    f = length / 0.45
    wind = pose(**{"Arm%s_rx" % s: -40.0, "Arm%s_rz" % s: sign * 70.0, "Forearm%s_rx" % s: -95.0},
                Torso_ry=sign * 45.0, Torso_rx=4.0, Body_py=-0.05)
    hit = pose(**{"Arm%s_rx" % s: -85.0, "Arm%s_rz" % s: sign * 60.0, "Forearm%s_rx" % s: -75.0},
               Torso_ry=-sign * 55.0, Torso_rx=14.0, LegL_rx=-28.0, ShinL_rx=20.0, Body_pz=0.08, Body_py=-0.04)
    follow = pose(hit, Torso_ry=-sign * 65.0, **{"Arm%s_rz" % s: sign * 40.0})
    return [(0.0, pose()), (0.12 * f, wind), (0.2 * f, hit), (0.3 * f, follow), (length, pose())], 0.2 * f


def uppercut(side, length):
    s = side
    f = length / 0.45
    wind = crouch(0.14, **{"Arm%s_rx" % s: 10.0, "Forearm%s_rx" % s: -100.0}, Torso_rx=24.0, Torso_ry=30.0)
    hit = pose(**{"Arm%s_rx" % s: -150.0, "Arm%s_rz" % s: 0.0, "Forearm%s_rx" % s: -50.0},
               Torso_rx=-14.0, Torso_ry=-20.0, Head_rx=-14.0, Body_py=0.04, LegL_rx=-22.0, ShinL_rx=6.0,
               LegR_rx=20.0, ShinR_rx=4.0)
    return [(0.0, pose()), (0.12 * f, wind), (0.21 * f, hit), (0.3 * f, hit), (length, pose())], 0.21 * f


def front_kick(side, length, high=False):
    s = side
    other = "L" if s == "R" else "R"
    f = length / 0.35
    chamber = pose(**{"Leg%s_rx" % s: -75.0, "Shin%s_rx" % s: 100.0, "Leg%s_rx" % other: 5.0,
                      "Shin%s_rx" % other: 10.0}, Torso_rx=-8.0)
    kick = pose(**{"Leg%s_rx" % s: -110.0 if high else -88.0, "Shin%s_rx" % s: 4.0, "Leg%s_rx" % other: 8.0,
                   "Shin%s_rx" % other: 8.0},
                Torso_rx=-24.0 if high else -16.0, Head_rx=10.0, ArmL_rx=-20.0, ArmR_rx=-10.0, Body_pz=0.05)
    return [(0.0, pose()), (0.1 * f, chamber), (0.16 * f, kick), (0.23 * f, kick), (0.28 * f, chamber),
            (length, pose())], 0.16 * f


def roundhouse(side, length):
    s = side
    other = "L" if s == "R" else "R"
    sign = 1.0 if s == "R" else -1.0
    f = length / 0.45
    chamber = pose(**{"Leg%s_rx" % s: -60.0, "Leg%s_rz" % s: sign * 40.0, "Shin%s_rx" % s: 110.0,
                      "Leg%s_rx" % other: 5.0}, Torso_ry=sign * 30.0, Torso_rx=-6.0)
    kick = pose(**{"Leg%s_rx" % s: -85.0, "Leg%s_rz" % s: sign * 35.0, "Shin%s_rx" % s: 5.0,
                   "Leg%s_rx" % other: 6.0, "Shin%s_rx" % other: 5.0},
                Torso_ry=-sign * 25.0, Torso_rx=-28.0, Torso_rz=-sign * 18.0, Head_rx=16.0,
                ArmL_rx=-30.0, ArmL_rz=-40.0, ArmR_rx=-30.0, ArmR_rz=40.0, Body_pz=0.05)
    return [(0.0, pose()), (0.12 * f, chamber), (0.2 * f, kick), (0.3 * f, kick), (0.37 * f, chamber),
            (length, pose())], 0.2 * f


def low_kick(side, length):
    s = side
    f = length / 0.28
    kick = pose(**{"Leg%s_rx" % s: -45.0, "Shin%s_rx" % s: 6.0}, Torso_rx=-4.0, Body_py=-0.03)
    return [(0.0, pose()), (0.07 * f, pose(**{"Leg%s_rx" % s: -30.0, "Shin%s_rx" % s: 70.0})),
            (0.12 * f, kick), (0.18 * f, kick), (length, pose())], 0.12 * f


def jump_kick(length):
    tuck = pose(LegL_rx=-60.0, ShinL_rx=110.0, LegR_rx=-70.0, ShinR_rx=100.0, ArmL_rx=-60.0, ArmR_rx=-40.0)
    kick = pose(LegR_rx=-95.0, ShinR_rx=0.0, LegL_rx=-30.0, ShinL_rx=110.0, Torso_rx=-26.0, Head_rx=18.0,
                ArmL_rx=20.0, ArmL_rz=-50.0, ArmR_rx=30.0, ArmR_rz=50.0, ForearmL_rx=-30.0, ForearmR_rx=-30.0)
    return [(0.0, tuck), (0.1, kick), (length, pose(kick, LegR_rx=-90.0))], 0.1


def ground_punch(length):
    f = length / 0.4
    low = crouch(0.45, Torso_rx=55.0, Head_rx=-20.0, ArmR_rx=-30.0, ArmR_rz=5.0, ForearmR_rx=-10.0,
                 ArmL_rx=-30.0, LegR_rx=40.0, ShinR_rx=110.0)
    wind = crouch(0.4, Torso_rx=40.0, ArmR_rx=-140.0, ForearmR_rx=-90.0, LegR_rx=40.0, ShinR_rx=110.0)
    return [(0.0, pose()), (0.12 * f, wind), (0.2 * f, low), (0.28 * f, low), (length, pose())], 0.2 * f


def ground_kick(length):
    f = length / 0.4
    raised = pose(LegR_rx=-80.0, ShinR_rx=80.0, Torso_rx=-10.0, ArmL_rx=-50.0, ArmR_rx=-40.0)
    stomp = pose(LegR_rx=-42.0, ShinR_rx=5.0, Torso_rx=8.0, Head_rx=20.0, Body_py=-0.05, LegL_rx=10.0,
                 ShinL_rx=25.0)
    return [(0.0, pose()), (0.12 * f, raised), (0.2 * f, stomp), (0.3 * f, stomp), (length, pose())], 0.2 * f


def slash(length, backhand=False):
    f = length / 0.5
    sign = -1.0 if backhand else 1.0
    wind = pose(ArmR_rx=-90.0 if backhand else -60.0, ArmR_rz=sign * 80.0, ForearmR_rx=-60.0,
                Torso_ry=sign * 50.0, Torso_rx=0.0)
    cut = pose(ArmR_rx=-95.0, ArmR_rz=-sign * 10.0, ForearmR_rx=-10.0, Torso_ry=-sign * 45.0, Torso_rx=18.0,
               LegL_rx=-30.0, ShinL_rx=20.0, Body_pz=0.1)
    return [(0.0, pose()), (0.22 * f, wind), (0.3 * f, cut), (0.38 * f, pose(cut, Torso_ry=-sign * 55.0)),
            (length, pose())], 0.3 * f


def heavy_punch(length):
    f = length / 0.8
    wind = pose(ArmR_rx=-20.0, ArmR_rz=60.0, ForearmR_rx=-110.0, Torso_ry=60.0, Torso_rx=-10.0, Body_py=-0.04,
                Head_rx=6.0, LegL_rx=-22.0)
    hit = pose(ArmR_rx=-90.0, ArmR_rz=0.0, ForearmR_rx=-4.0, Torso_ry=-40.0, Torso_rx=22.0, Body_pz=0.15,
               LegL_rx=-40.0, ShinL_rx=30.0, LegR_rx=22.0, ShinR_rx=4.0)
    return [(0.0, pose()), (0.35 * f, wind), (0.45 * f, wind), (0.52 * f, hit), (0.64 * f, hit),
            (length, pose())], 0.52 * f


def shove(length):
    f = length / 0.6
    wind = pose(ArmL_rx=-70.0, ForearmL_rx=-110.0, ArmR_rx=-70.0, ForearmR_rx=-110.0, ArmL_rz=0.0, ArmR_rz=0.0,
                Torso_ry=0.0, Torso_rx=-6.0)
    push = pose(ArmL_rx=-85.0, ForearmL_rx=-10.0, ArmR_rx=-85.0, ForearmR_rx=-10.0, ArmL_rz=0.0, ArmR_rz=0.0,
                Torso_ry=0.0, Torso_rx=24.0, Body_pz=0.12, LegL_rx=-36.0, ShinL_rx=25.0)
    return [(0.0, pose()), (0.24 * f, wind), (0.32 * f, push), (0.42 * f, push), (length, pose())], 0.32 * f


def spin(length):
    """Arms flung out, the whole body turning twice round on the spot."""
    f = length / 0.5
    out = pose(ArmL_rx=-85.0, ArmL_rz=-80.0, ArmR_rx=-85.0, ArmR_rz=80.0, ForearmL_rx=-5.0, ForearmR_rx=-5.0,
               Torso_rx=-6.0, Body_py=0.04)
    keys = [(0.0, pose()), (0.05 * f, crouch(0.12, out))]
    # Quarter turns, so no key lies a full turn from the last and the turn cannot be taken the short way.
    for i in range(1, 9):
        keys.append(((0.05 + 0.045 * i) * f, pose(out, Body_ry=90.0 * i)))
    keys.append((length, pose(Body_ry=720.0)))
    return keys, 0.2 * f


def knee(length):
    """Both hands on the held enemy, one knee driven up into it."""
    f = length / 0.35
    hold = pose(ArmL_rx=-70.0, ForearmL_rx=-60.0, ArmR_rx=-70.0, ForearmR_rx=-60.0, Torso_rx=14.0)
    up = pose(hold, LegR_rx=-95.0, ShinR_rx=110.0, Torso_rx=20.0, Body_py=0.03)
    return [(0.0, hold), (0.1 * f, up), (0.18 * f, up), (length, hold)], 0.1 * f


def heave(length):
    """The throw: the held enemy lifted and flung on with both arms."""
    f = length / 0.5
    lift = crouch(0.15, ArmL_rx=-60.0, ForearmL_rx=-70.0, ArmR_rx=-60.0, ForearmR_rx=-70.0, Torso_rx=10.0)
    fling = pose(ArmL_rx=-150.0, ForearmL_rx=-10.0, ArmR_rx=-150.0, ForearmR_rx=-10.0, Torso_rx=-18.0,
                 Head_rx=-10.0, Body_pz=0.1, LegL_rx=-30.0, ShinL_rx=20.0)
    return [(0.0, pose()), (0.12 * f, lift), (0.24 * f, fling), (0.34 * f, fling), (length, pose())], 0.24 * f


def hammer(length):
    """Both fists locked together, raised over the shoulder and brought down across."""
    f = length / 0.8
    wind = pose(ArmL_rx=-160.0, ArmL_rz=-20.0, ForearmL_rx=-40.0, ArmR_rx=-160.0, ArmR_rz=20.0, ForearmR_rx=-40.0,
                Torso_rx=-14.0, Torso_ry=30.0, Body_py=0.02, Head_rx=-8.0)
    hit = pose(ArmL_rx=-70.0, ArmL_rz=10.0, ForearmL_rx=-10.0, ArmR_rx=-70.0, ArmR_rz=-10.0, ForearmR_rx=-10.0,
               Torso_rx=30.0, Torso_ry=-20.0, Body_pz=0.12, Body_py=-0.06, LegL_rx=-36.0, ShinL_rx=28.0)
    return [(0.0, pose()), (0.3 * f, wind), (0.44 * f, wind), (0.52 * f, hit), (0.64 * f, hit),
            (length, pose())], 0.52 * f


def slam(length):
    """Both fists raised high over the head, then driven into the ground with the knees bent."""
    f = length / 0.9
    high = pose(ArmL_rx=-175.0, ArmL_rz=-10.0, ForearmL_rx=-30.0, ArmR_rx=-175.0, ArmR_rz=10.0, ForearmR_rx=-30.0,
                Torso_rx=-16.0, Body_py=0.06, Head_rx=-12.0)
    down = crouch(0.4, ArmL_rx=-40.0, ArmL_rz=-10.0, ForearmL_rx=-5.0, ArmR_rx=-40.0, ArmR_rz=10.0,
                  ForearmR_rx=-5.0, Torso_rx=48.0, Head_rx=-20.0)
    return [(0.0, pose()), (0.36 * f, high), (0.5 * f, high), (0.56 * f, down), (0.72 * f, down),
            (length, pose())], 0.56 * f


CHARGE_WIND_UP = 1.1


def charge(length):
    """Head down and a foot pawing the ground for the wind-up, then a run shoulder first until the end."""
    low = crouch(0.2, Torso_rx=35.0, Head_rx=-25.0, ArmL_rx=-10.0, ArmL_rz=-30.0, ArmR_rx=-10.0, ArmR_rz=30.0,
                 ForearmL_rx=-80.0, ForearmR_rx=-80.0)
    paw = dict(low, **{"LegR.rx": -30.0, "ShinR.rx": 70.0})
    run = pose(Torso_rx=40.0, Head_rx=-30.0, ArmL_rx=20.0, ArmR_rx=-60.0, LegL_rx=-50.0, ShinL_rx=40.0,
               LegR_rx=30.0, ShinR_rx=60.0, Body_pz=0.1)
    stride = dict(run, **{"ArmL.rx": -60.0, "ArmR.rx": 20.0, "LegL.rx": 30.0, "ShinL.rx": 60.0,
                          "LegR.rx": -50.0, "ShinR.rx": 40.0})
    w = CHARGE_WIND_UP
    keys = [(0.0, pose()), (w * 0.2, low), (w * 0.4, paw), (w * 0.6, low), (w * 0.8, paw), (w, low)]
    t, step = w, 0
    while t + 0.3 < length:
        t += 0.15
        keys.append((t, run if step % 2 == 0 else stride))
        step += 1
    keys.append((length, run))
    return keys, w


MOVES = {"jab": jab, "hook": hook, "uppercut": uppercut, "frontKick": front_kick, "roundhouse": roundhouse,
         "lowKick": low_kick, "jumpKick": jump_kick, "groundPunch": ground_punch, "groundKick": ground_kick,
         "slash": slash, "heavyPunch": heavy_punch, "shove": shove, "spin": spin,
         "knee": knee, "heave": heave, "hammer": hammer, "slam": slam, "charge": charge}
# Moves that land their blows from code rather than at a hit check of their clip.
NO_HIT_CHECK = {"jumpKick", "knee", "heave"}


# --------------------------------------------------------------------------------------------------
# Attack records


# Hit-stop, in frames at 60 a second: how long a blow that lands freezes both fighters, by weight.
HIT_STOP_LIGHT = 3
HIT_STOP_HEAVY = 6
HIT_STOP_FINISH = 10
HIT_STOP_BLOCKED = 2
# The camera's shake when a blow lands, by weight (the camera's own multiplier turns it into pixels).
SHAKE_LIGHT = 0.12
SHAKE_HEAVY = 0.36
SHAKE_FINISH = 0.42


def attack(trigger, damage, duration, move, swing, hit_sfx, dist=0.75, height=1.3, size=1.0, knock=False,
           slow=False, ground=False, combo=0.5, push=0.0, swing_at=None, heavy=None, **move_args):
    """An attack record plus the clip that plays it; its weight follows the hit sound's unless `heavy` says."""
    if heavy is None:
        heavy = hit_sfx.endswith("Heavy")
    stop = HIT_STOP_FINISH if knock else HIT_STOP_HEAVY if heavy else HIT_STOP_LIGHT
    shake = SHAKE_FINISH if knock else SHAKE_HEAVY if heavy else SHAKE_LIGHT
    return {"record": {"animTrigger": trigger, "damage": damage, "duration": duration,
                       "comboResetTime": combo, "hitSFX": sound(hit_sfx), "knockDown": knock,
                       "slowMotionEffect": slow, "DefenceOverride": False, "isGroundAttack": ground,
                       "CollSize": size, "collDistance": dist, "collHeight": height,
                       "hitStopFrames": stop, "blockedHitStopFrames": HIT_STOP_BLOCKED, "hitShake": shake},
            "move": move, "moveArgs": move_args, "swing": sound(swing), "swingAt": swing_at, "push": push}


def attack_clip(unit, a):
    record = a["record"]
    length = record["duration"]
    keys, impact = MOVES[a["move"]](length=length, **a["moveArgs"])
    swing_at = a["swingAt"] if a["swingAt"] is not None else max(0.0, impact - 0.08)
    events = [sfx(swing_at, a["swing"])]
    if "projectile" in a:
        events.append(ev(impact, "SpawnProjectile", string=a["projectile"]))
    elif a["move"] not in NO_HIT_CHECK:
        # The jump kick hits through its own routine for as long as it lasts; knees and throws reach the
        # held enemy directly.
        events.append(ev(impact, "Check4Hit"))
    if a["push"]:
        events.append(ev(0.02, "AddForce", float=a["push"]))
    return clip(unit + record["animTrigger"], keys, events=events)


# --------------------------------------------------------------------------------------------------
# The units


def dash_punch(punches):
    """The punch thrown while running: the chain's last blow, lunging, and it knocks down."""
    last = punches[-1]
    r = last["record"]
    return attack("DashPunch", r["damage"], max(0.45, r["duration"]), last["move"], "DashSwing",
                  "PunchHitHeavy", dist=0.85, height=r["collHeight"], size=1.2, knock=True, push=2.5,
                  **last["moveArgs"])


# The desperation spin: everything within SPIN_REACH m takes its blow and goes down, and it costs the
# fighter SPIN_HEALTH_COST of his own hit points (never his last).
SPIN_DAMAGE = 3
SPIN_DURATION = 0.5
SPIN_REACH = 1.5
SPIN_HEALTH_COST = 3


def desperation_spin():
    a = attack("Spin", SPIN_DAMAGE, SPIN_DURATION, "spin", "SpinSwing", "PunchHitHeavy", dist=0.0, height=1.0,
               size=2 * SPIN_REACH, knock=True)
    a["record"]["DefenceOverride"] = True
    return a


# Grab and throw: a staggered enemy walked into is held up to GRAB_HOLD_TIME s; each punch knees it (at most
# MAX_KNEES), a push of the stick throws it at THROW_SPEED m/s along the street, to rest about 3 m off.
GRAB_HOLD_TIME = 1.5
GRAB_REACH = 1.1
MAX_KNEES = 3
THROW_SPEED = 2.5


def grab_moves():
    # The thrown body lands with a crash of its own, not a knock-down's plain fall.
    knee_blow = attack("Knee", 2, 0.35, "knee", "KickSwing", "KneeHit", heavy=True)
    throw = attack("Throw", 4, 0.5, "heave", "ThrowHeave", "PunchHitHeavy", knock=True)
    throw["record"].update(DefenceOverride=True, knockBackSpeed=THROW_SPEED, landSFX=sound("ThrownLand"))
    return {"KneeData": knee_blow, "ThrowData": throw}


def fighter_attacks(punches, kicks, jump, gpunch, gkick):
    # A chain's last blow lands as hard as a knock-down.
    for chain in (punches, kicks):
        chain[-1]["record"].update(hitStopFrames=HIT_STOP_FINISH, hitShake=SHAKE_FINISH)
    return {"PunchCombo": punches, "KickCombo": kicks, "JumpKickData": jump, "GroundPunchData": gpunch,
            "GroundKickData": gkick, "DashPunchData": dash_punch(punches),
            "SpinData": desperation_spin(), **grab_moves()}


ROOK = {
    "name": "Rook", "kind": "fighter", "walkSpeed": 3.0, "ZSpeed": 1.5, "MaxHp": 30, "capsule": (0.36, 1.8),
    "look": {"skin": "#e9b089ff", "hair": "#2b1a12ff", "top": "#1f62e6ff", "topStyle": "jacket",
             "shirt": "#f2f2f2ff", "pants": "#27304aff", "shoes": "#f4f4f4ff", "glove": "#d8322cff",
             "build": {"sw": 0.31, "cw": 0.52, "ch": 0.52, "cd": 0.3, "hw": 0.12, "at": 0.16, "lt": 0.19,
                       "hs": 0.33, "fs": 0.17, "hh": 0.95}},
    "voice": "Rook",
    "attacks": fighter_attacks(
        [attack("Punch1", 2, 0.3, "jab", "PunchSwing", "PunchHit", side="L"),
         attack("Punch2", 2, 0.3, "jab", "PunchSwing", "PunchHit", side="R"),
         attack("Punch3", 4, 0.45, "hook", "PunchSwingHeavy", "PunchHitHeavy", knock=True, push=1.5,
                side="R")],
        [attack("Kick1", 3, 0.35, "frontKick", "KickSwing", "KickHit", dist=0.85, height=1.0, side="R"),
         attack("Kick2", 5, 0.45, "roundhouse", "KickSwingHeavy", "KickHitHeavy", dist=0.9, height=1.2,
                knock=True, push=1.5, side="R")],
        attack("JumpKick", 4, 0.35, "jumpKick", "KickSwing", "KickHit", dist=0.7, height=0.9, size=1.2),
        attack("GroundPunch", 3, 0.4, "groundPunch", "PunchSwing", "PunchHit", dist=0.8, height=0.3,
               size=1.2, ground=True),
        attack("GroundKick", 4, 0.4, "groundKick", "KickSwing", "KickHit", dist=0.7, height=0.25, size=1.2,
               ground=True)),
}

VELA = {
    "name": "Vela", "kind": "fighter", "walkSpeed": 3.6, "ZSpeed": 1.8, "MaxHp": 24, "capsule": (0.32, 1.75),
    "look": {"skin": "#f1c19cff", "hair": "#f5c518ff", "hairStyle": "ponytail", "top": "#e3122dff",
             "topStyle": "stripe", "shirt": "#ffffffff", "sleeve": "#e3122dff", "pants": "#1d1d2bff",
             "shoes": "#e3122dff", "belt": "#f5c518ff",
             "build": {"sw": 0.25, "cw": 0.4, "ch": 0.5, "cd": 0.24, "hw": 0.1, "at": 0.13, "lt": 0.16,
                       "hs": 0.31, "fs": 0.14, "hh": 0.95}},
    "voice": "Vela",
    "attacks": fighter_attacks(
        [attack("Punch1", 1, 0.22, "jab", "PunchSwing", "PunchHit", combo=0.35, side="L"),
         attack("Punch2", 1, 0.22, "jab", "PunchSwing", "PunchHit", combo=0.35, side="R"),
         attack("Punch3", 2, 0.26, "hook", "PunchSwing", "PunchHit", combo=0.35, side="L"),
         attack("Punch4", 3, 0.35, "uppercut", "PunchSwingHeavy", "PunchHitHeavy", knock=True, push=1.2,
                side="R")],
        [attack("Kick1", 2, 0.28, "lowKick", "KickSwing", "KickHit", dist=0.85, height=0.7, side="R",
                combo=0.35),
         attack("Kick2", 2, 0.28, "frontKick", "KickSwing", "KickHit", dist=0.85, height=1.0, side="L",
                combo=0.35),
         attack("Kick3", 4, 0.35, "frontKick", "KickSwingHeavy", "KickHitHeavy", dist=0.9, height=1.3,
                side="R", high=True, push=1.0)],
        attack("JumpKick", 3, 0.3, "jumpKick", "KickSwing", "KickHit", dist=0.7, height=0.9, size=1.2),
        attack("GroundPunch", 2, 0.3, "groundPunch", "PunchSwing", "PunchHit", dist=0.8, height=0.3,
               size=1.2, ground=True),
        attack("GroundKick", 3, 0.32, "groundKick", "KickSwing", "KickHit", dist=0.7, height=0.25, size=1.2,
               ground=True)),
}

BRICK = {
    "name": "Brick", "kind": "fighter", "walkSpeed": 2.5, "ZSpeed": 1.3, "MaxHp": 40, "capsule": (0.45, 1.85),
    "look": {"skin": "#9c6340ff", "hairStyle": "none", "band": "#f2f2f2ff", "beard": "#2a1a10ff",
             "top": "#22a83aff", "topStyle": "vest", "shirt": "#1c5e26ff", "sleeve": "#9c6340ff",
             "pants": "#4d5561ff", "shoes": "#5b3a1eff", "belt": "#2a2a2aff",
             "build": {"sw": 0.41, "cw": 0.7, "ch": 0.56, "cd": 0.38, "hw": 0.15, "at": 0.22, "lt": 0.23,
                       "hs": 0.33, "fs": 0.22, "hh": 0.93}},
    "voice": "Brick",
    "attacks": fighter_attacks(
        [attack("Punch1", 3, 0.45, "hook", "PunchSwingHeavy", "PunchHitHeavy", combo=0.5, push=1.0, side="L"),
         attack("Punch2", 6, 0.6, "uppercut", "PunchSwingHeavy", "PunchHitHeavy", knock=True, push=1.5,
                side="R")],
        [attack("Kick1", 5, 0.6, "roundhouse", "KickSwingHeavy", "KickHitHeavy", dist=0.95, height=1.2,
                size=1.1, knock=True, slow=True, push=1.5, side="R")],
        attack("JumpKick", 6, 0.45, "jumpKick", "KickSwingHeavy", "KickHitHeavy", dist=0.75, height=0.9,
               size=1.3),
        attack("GroundPunch", 4, 0.45, "groundPunch", "PunchSwingHeavy", "PunchHitHeavy", dist=0.85,
               height=0.3, size=1.3, ground=True),
        attack("GroundKick", 5, 0.5, "groundKick", "KickSwingHeavy", "KickHitHeavy", dist=0.75, height=0.25,
               size=1.3, ground=True)),
}

THUG = {
    "name": "Thug", "kind": "enemy", "walkSpeed": 1.95, "MaxHp": 10, "capsule": (0.36, 1.8),
    "defendChance": 10, "attackInterval": 1.5,
    "look": {"skin": "#d9a27aff", "hair": "#2e2e36ff", "hairStyle": "cap", "top": "#7b2fbfff",
             "topStyle": "stripe", "shirt": "#f0e040ff", "pants": "#5a5f6bff", "shoes": "#26262cff",
             "build": {"sw": 0.31, "cw": 0.54, "ch": 0.52, "cd": 0.32, "hw": 0.12, "at": 0.17, "lt": 0.2,
                       "hs": 0.32, "fs": 0.17, "hh": 0.95}},
    # Slower than the fighters' own, so a player sees them coming.
    "attacks": [attack("Punch1", 2, 0.55, "jab", "PunchSwing", "PunchHit", side="L"),
                attack("Punch2", 3, 0.65, "hook", "PunchSwing", "PunchHit", side="R", push=0.8)],
}

SLASHER = {
    "name": "Slasher", "kind": "enemy", "walkSpeed": 2.4, "MaxHp": 8, "capsule": (0.32, 1.8),
    "defendChance": 0, "attackInterval": 1.0,
    "look": {"skin": "#e6b48cff", "hair": "#2ee04cff", "hairStyle": "mohawk", "top": "#f28a0fff",
             "topStyle": "jacket", "shirt": "#202020ff", "pants": "#262a3aff", "shoes": "#8a1c1cff",
             "knife": True,
             "build": {"sw": 0.26, "cw": 0.42, "ch": 0.52, "cd": 0.25, "hw": 0.1, "at": 0.13, "lt": 0.16,
                       "hs": 0.3, "fs": 0.14, "hh": 0.97}},
    "attacks": [attack("Slash1", 3, 0.5, "slash", "KnifeSwing", "SlashHit", dist=0.85, push=1.0),
                attack("Slash2", 3, 0.6, "slash", "KnifeSwing", "SlashHit", dist=0.85, knock=True, push=1.2,
                       backhand=True)],
}

BRUISER = {
    "name": "Bruiser", "kind": "enemy", "walkSpeed": 1.4, "MaxHp": 25, "capsule": (0.5, 2.05),
    "defendChance": 35, "attackInterval": 1.6, "canDefendDuringAttack": True, "scale": 1.12,
    "look": {"skin": "#c98b62ff", "hairStyle": "none", "beard": "#151515ff", "top": "#a3161fff",
             "topStyle": "vest", "shirt": "#3a0a0eff", "sleeve": "#c98b62ff", "pants": "#2d3a2aff",
             "shoes": "#1a1a1aff", "glove": "#1a1a1aff",
             "build": {"sw": 0.44, "cw": 0.76, "ch": 0.58, "cd": 0.44, "hw": 0.16, "at": 0.24, "lt": 0.25,
                       "hs": 0.32, "fs": 0.24, "hh": 0.92}},
    "attacks": [attack("HeavyPunch", 5, 0.8, "heavyPunch", "PunchSwingHeavy", "PunchHitHeavy", dist=0.95,
                       size=1.2, knock=True, push=1.5),
                attack("Shove", 3, 0.6, "shove", "PunchSwing", "PunchHit", dist=0.9, size=1.2, push=1.0)],
}

# ---- The knife thrower: keeps his distance and throws knives along the street, slashes up close.

THROWN_KNIFE = "ThrownKnife"


def knife_throw(length):
    f = length / 0.7
    wind = pose(ArmR_rx=-160.0, ArmR_rz=10.0, ForearmR_rx=-90.0, HandR_rx=-20.0, Torso_ry=45.0, Torso_rx=-8.0,
                LegR_rx=12.0)
    release = pose(ArmR_rx=-95.0, ForearmR_rx=-5.0, HandR_rx=40.0, Torso_ry=-25.0, Torso_rx=14.0,
                   LegL_rx=-28.0, ShinL_rx=18.0)
    return [(0.0, pose()), (0.3 * f, wind), (0.4 * f, release), (0.55 * f, release), (length, pose())], 0.4 * f


MOVES["knifeThrow"] = knife_throw


def thrown_attack(trigger, damage, duration, move, swing, hit_sfx, projectile):
    """An attack whose clip spawns `projectile`, which carries the record to whoever it reaches."""
    a = attack(trigger, damage, duration, move, swing, hit_sfx, dist=0.0, height=1.0, size=0.6)
    a["projectile"] = projectile
    return a


THROWER = {
    "name": "Thrower", "kind": "enemy", "walkSpeed": 2.6, "walkBackwardSpeed": 0.6, "MaxHp": 6,
    "capsule": (0.3, 1.8), "defendChance": 0, "attackInterval": 1.2,
    "look": {"skin": "#c78d66ff", "hair": "#1a1410ff", "hairStyle": "short", "top": "#f2c41aff",
             "topStyle": "hoodie", "shirt": "#c99a0cff", "pants": "#2b303dff", "shoes": "#e8e8e8ff",
             "knife": True,
             "build": {"sw": 0.25, "cw": 0.4, "ch": 0.52, "cd": 0.24, "hw": 0.1, "at": 0.12, "lt": 0.15,
                       "hs": 0.3, "fs": 0.13, "hh": 0.98}},
    "attacks": [attack("Slash1", 2, 0.5, "slash", "KnifeSwing", "SlashHit", dist=0.85, push=1.0)],
    # A knife every 3.5 s from up to 8 m. He comes no nearer than 3 m and backs off, slower than any
    # fighter walks, from one who comes within 1 m: pestering, but caught by whoever goes for him.
    "ranged": thrown_attack("KnifeThrow", 2, 0.7, "knifeThrow", "ThrowerThrow", "ThrowerKnifeHit",
                            THROWN_KNIFE),
    "rangedInterval": 3.5, "rangedRange": 8.0, "keepAway": (1.0, 3.0),
}


def thrower_fields(unit):
    """The EnemyAI fields of an enemy that throws and keeps its distance; none for the others."""
    if "ranged" not in unit:
        return {}
    low, high = unit["keepAway"]
    return {"RangedAttack": unit["ranged"]["record"], "rangedInterval": unit["rangedInterval"],
            "rangedRange": unit["rangedRange"], "keepAwayMin": low, "keepAwayMax": high}


def throw_marker(unit):
    """Where a thrown projectile leaves the hand: at shoulder height over the feet."""
    return [{"name": "ThrowFrom", "position": [0, 1.0, 0], "components": [{"type": "ProjectileSpawnPos"}]}]



# The Docks' boss: a third bigger than the others, not knocked down until he is down to half his hit points,
# never held, and besides his swing and his slam he charges across the band at whoever stands in line. He
# fights through two light blows in a second and a half (the third staggers him), and at half his hit
# points he roars for two thugs, who come in from either side and fall with him.
HARBOURMASTER = {
    "name": "Harbourmaster", "kind": "enemy", "walkSpeed": 1.5, "MaxHp": 60, "capsule": (0.55, 2.4),
    "defendChance": 20, "attackInterval": 1.4, "canDefendDuringAttack": False, "scale": 1.3,
    "look": {"skin": "#d09a74ff", "hair": "#f2f2f2ff", "hairStyle": "cap", "beard": "#c8c8ccff",
             "top": "#1c2a4cff", "topStyle": "jacket", "shirt": "#e8c04aff", "sleeve": "#1c2a4cff",
             "pants": "#161b2aff", "shoes": "#111111ff", "glove": "#4a3220ff", "belt": "#e8c04aff",
             "build": {"sw": 0.44, "cw": 0.78, "ch": 0.6, "cd": 0.46, "hw": 0.16, "at": 0.25, "lt": 0.26,
                       "hs": 0.34, "fs": 0.25, "hh": 0.92}},
    "attacks": [attack("Hammer", 5, 0.8, "hammer", "PunchSwingHeavy", "PunchHitHeavy", dist=1.0, size=1.4,
                       push=1.0),
                attack("Slam", 4, 0.9, "slam", "BossSlam", "KickHitHeavy", dist=0.0, height=0.6, size=3.2,
                       knock=True, swing_at=0.5)],
    "charge": attack("Charge", 6, 2.4, "charge", "BossRoar", "PunchHitHeavy", dist=0.5, height=1.2, size=1.4,
                     knock=True, swing_at=0.0),
    "ai": {"pickARandomName": False, "enemyName": "Harbourmaster", "isBoss": True, "appearSFX": sound("BossRoar"),
           "knockDownBelowHealth": 0.5, "canBeGrabbed": False, "randomizeValues": False,
           "attackRangeDistance": 1.7, "hitZRange": 1.5, "hitRecoveryTime": 0.3, "KnockbackForce": 2.0,
           "chargeSpeed": 8.0, "chargeDistance": 9.0, "chargeMinDistance": 2.2, "chargeInterval": 5.0,
           "chargeRecoveryTime": 0.7, "poiseHits": 2, "poiseWindow": 1.5,
           "helperTemplate": "Thug", "helperCount": 2, "helpersBelowHealth": 0.5},
}
HARBOURMASTER["charge"]["record"]["DefenceOverride"] = True

UNITS = [ROOK, VELA, BRICK, THUG, SLASHER, BRUISER, THROWER, HARBOURMASTER]

WEAPON_TRIGGERS = {"WeaponSwing": "FighterWeaponSwing", "WeaponThrow": "FighterWeaponThrow"}


# --------------------------------------------------------------------------------------------------
# Controllers


def notify():
    return [{"type": "StateMachineFunctions", "NotifyAnimatorOnFinish": True}]


def trig(name):
    return {"name": name, "type": "trigger"}


def controller(unit):
    fighter = unit["kind"] == "fighter"
    name = unit["name"]
    walk_rate = unit["walkSpeed"] / 3.0
    states = [{"name": "Idle", "clip": "UnitIdle" if fighter else "EnemyIdle", "loop": True},
              {"name": "Walk", "clip": "FighterWalk" if fighter else "UnitWalk", "loop": True,
               "speed": round(walk_rate if fighter else max(walk_rate, 0.6), 3)}]
    params = [{"name": "MovementSpeed", "type": "float", "default": 0}]
    trans = []
    if fighter:
        params += [{"name": "isGrounded", "type": "bool", "default": True},
                   {"name": "Falling", "type": "bool", "default": False},
                   {"name": "JumpInProgress", "type": "bool", "default": False},
                   trig("JumpUp"), {"name": "JumpKickActive", "type": "bool", "default": False},
                   {"name": "Defend", "type": "bool", "default": False}, trig("Pickup"),
                   {"name": "Death", "type": "bool", "default": False}]
    else:
        params += [trig("Defend"), trig("GroundHit"), {"name": "Idle", "type": "trigger", "resetIfUnused": True},
                   trig("Death"), {"name": "isDead", "type": "bool", "default": False}]
    params += [trig("Hit1"), trig("Hit2"), trig("KnockDown_Up"), trig("KnockDown_Down"),
               trig("KnockDown_End"), trig("StandUp")]
    # A defend trigger set while already blocking is dropped: the running block plays out.
    if not fighter:
        params[1]["resetIfUnused"] = True

    attacks = unit_attacks(unit)
    for a in attacks:
        t = a["record"]["animTrigger"]
        params.append(trig(t))
        states.append({"name": t, "clip": attack_clip(name, a)})
    if fighter:
        for t, c in WEAPON_TRIGGERS.items():
            params.append(trig(t))
            states.append({"name": t, "clip": c})

    # Any-state transitions, tried first in this order. Once dead a unit plays nothing else.
    living = [{"param": "Death", "is": False}] if fighter else [{"param": "isDead", "is": False}]

    def on(trigger, to, **extra):
        t = {"from": "*", "to": to, "conditions": [{"param": trigger}] + living, "interrupts": True}
        t.update(extra)
        trans.append(t)

    trans.append({"from": "*", "to": "Death", "conditions": [{"param": "Death"}], "interrupts": True})
    on("KnockDown_Up", "KnockDownUp", blendTime=0.05)
    if not fighter:
        # Also for an enemy that dies on the ground: it takes the blow and stays down.
        trans.append({"from": "*", "to": "GroundHit", "conditions": [{"param": "GroundHit"}],
                      "interrupts": True, "toSelf": True})
    for h in ("Hit1", "Hit2"):
        on(h, h, toSelf=True, blendTime=0.04)
    if not fighter:
        on("Defend", "Defend", blendTime=0.05)
    for a in attacks:
        on(a["record"]["animTrigger"], a["record"]["animTrigger"], toSelf=True, blendTime=0.04)
    if fighter:
        for t in WEAPON_TRIGGERS:
            on(t, t, toSelf=True, blendTime=0.04)
        on("Pickup", "Pickup", blendTime=0.05)
        on("JumpUp", "Jump", blendTime=0.05)

    # Locomotion.
    if fighter:
        trans += [
            {"from": "Idle", "to": "Fall", "conditions": [{"param": "Falling"}], "blendTime": 0.15},
            {"from": "Walk", "to": "Fall", "conditions": [{"param": "Falling"}], "blendTime": 0.15},
            {"from": "Idle", "to": "Defend", "conditions": [{"param": "Defend"}], "blendTime": 0.06},
            {"from": "Walk", "to": "Defend", "conditions": [{"param": "Defend"}], "blendTime": 0.06},
            {"from": "Defend", "to": "Idle", "conditions": [{"param": "Defend", "is": False}], "blendTime": 0.1},
            {"from": "Idle", "to": "Walk", "conditions": [{"param": "MovementSpeed", "greater": 0.1}],
             "blendTime": 0.1},
            {"from": "Walk", "to": "Idle", "conditions": [{"param": "MovementSpeed", "less": 0.1}],
             "blendTime": 0.12},
            {"from": "Jump", "to": "Fall", "conditions": [{"param": "Falling"}], "blendTime": 0.15},
            {"from": "Jump", "to": "Land", "conditions": [{"param": "JumpInProgress", "is": False}],
             "blendTime": 0.05},
            {"from": "Fall", "to": "Land", "conditions": [{"param": "isGrounded"}], "blendTime": 0.05},
            {"from": "JumpKick", "to": "Land", "conditions": [{"param": "JumpKickActive", "is": False}],
             "blendTime": 0.05},
            {"from": "JumpKick", "to": "Land", "conditions": [{"param": "JumpInProgress", "is": False}],
             "blendTime": 0.05},
            {"from": "Land", "to": "Idle", "exitTime": 1.0, "blendTime": 0.08},
            {"from": "Pickup", "to": "Idle", "exitTime": 1.0, "blendTime": 0.08},
        ]
        states += [{"name": "Jump", "clip": "FighterJump"}, {"name": "Fall", "clip": "FighterFall"},
                   {"name": "Land", "clip": "FighterLand"}, {"name": "Defend", "clip": "FighterDefend"},
                   {"name": "Pickup", "clip": "FighterPickup"}]
    else:
        # An enemy's speed is its measured (squared) velocity, which jitters while it shoulders through a
        # crowd: it starts walking above 0.1 but stops only below 0.01, or it would twitch between the two.
        trans += [
            {"from": "Idle", "to": "Walk", "conditions": [{"param": "MovementSpeed", "greater": 0.1}],
             "blendTime": 0.12},
            {"from": "Idle", "to": "WalkBack", "conditions": [{"param": "MovementSpeed", "less": -0.1}],
             "blendTime": 0.12},
            {"from": "Walk", "to": "Idle", "conditions": [{"param": "MovementSpeed", "less": 0.01}],
             "blendTime": 0.12},
            {"from": "WalkBack", "to": "Idle", "conditions": [{"param": "MovementSpeed", "greater": -0.01}],
             "blendTime": 0.12},
            # The block has no timer in the enemy's logic: its end tells the enemy it is ready.
            {"from": "Defend", "to": "DefendEnd", "exitTime": 1.0},
            {"from": "DefendEnd", "to": "Idle", "exitTime": 0.0, "blendTime": 0.1},
        ]
        states += [{"name": "WalkBack", "clip": "UnitWalkBack", "loop": True,
                    "speed": round(max(walk_rate, 0.6), 3)},
                   {"name": "Defend", "clip": "UnitDefend"},
                   {"name": "DefendEnd", "behaviours": notify()},
                   {"name": "GroundHit", "clip": "UnitGroundHit"}]

    # Attacks return to idle when they end, or when the enemy's logic says it is ready.
    for a in attacks:
        t = a["record"]["animTrigger"]
        if not fighter:
            trans.append({"from": t, "to": "Idle", "conditions": [{"param": "Idle"}], "blendTime": 0.12})
        if a["move"] != "jumpKick":
            trans.append({"from": t, "to": "Idle", "exitTime": 1.0, "blendTime": 0.08})
    if fighter:
        for t in WEAPON_TRIGGERS:
            trans.append({"from": t, "to": "Idle", "exitTime": 1.0, "blendTime": 0.08})

    # Hits, knock-down, stand-up.
    hit_end = "Idle" if fighter else "HitEnd"
    for h in ("Hit1", "Hit2"):
        states.append({"name": h, "clip": "UnitHit" + h[-1]})
        if not fighter:
            trans.append({"from": h, "to": "Idle", "conditions": [{"param": "Idle"}], "blendTime": 0.1})
        trans.append({"from": h, "to": hit_end, "exitTime": 1.0, "blendTime": 0.1 if fighter else 0.0})
    stand_clip = "FighterStandUp" if fighter else "UnitStandUp"
    states += [{"name": "KnockDownUp", "clip": "UnitKnockDownUp"},
               {"name": "KnockDownDown", "clip": "UnitKnockDownDown"},
               {"name": "Landing", "clip": "UnitLanding"},
               {"name": "Lying", "clip": "UnitLying", "loop": True},
               {"name": "StandUp", "clip": stand_clip},
               {"name": "Death", "clip": "UnitDeath"}]
    alive = [] if fighter else [{"param": "isDead", "is": False}]
    trans += [
        {"from": "KnockDownUp", "to": "KnockDownDown", "conditions": [{"param": "KnockDown_Down"}],
         "blendTime": 0.1},
        {"from": "KnockDownUp", "to": "Landing", "conditions": [{"param": "KnockDown_End"}], "blendTime": 0.06},
        {"from": "KnockDownDown", "to": "Landing", "conditions": [{"param": "KnockDown_End"}],
         "blendTime": 0.06},
        {"from": "Landing", "to": "StandUp", "conditions": [{"param": "StandUp"}] + alive, "blendTime": 0.1},
        {"from": "Landing", "to": "Lying", "exitTime": 1.0},
        {"from": "Lying", "to": "StandUp", "conditions": [{"param": "StandUp"}] + alive, "blendTime": 0.1},
    ]
    if not fighter:
        trans += [
            {"from": "GroundHit", "to": "StandUp", "conditions": [{"param": "StandUp"}] + alive,
             "blendTime": 0.1},
            {"from": "GroundHit", "to": "Lying", "exitTime": 1.0, "blendTime": 0.05},
            {"from": "StandUp", "to": "Idle", "conditions": [{"param": "Idle"}], "blendTime": 0.15},
            {"from": "StandUp", "to": "StandUpEnd", "exitTime": 1.0},
            {"from": "StandUpEnd", "to": "Idle", "exitTime": 0.0, "blendTime": 0.1},
            {"from": "HitEnd", "to": "Idle", "exitTime": 0.0, "blendTime": 0.1},
        ]
        # Safety nets: the enemy's own timers normally end a hit and a stand-up first, and their "Idle"
        # leaves these states before the end notice is reached.
        states += [{"name": "HitEnd", "behaviours": notify()}, {"name": "StandUpEnd", "behaviours": notify()}]
    else:
        trans.append({"from": "StandUp", "to": "Idle", "exitTime": 1.0, "blendTime": 0.1})
    return {"parameters": params, "default": "Idle", "states": states, "transitions": trans}


def unit_attacks(unit):
    a = unit["attacks"]
    if unit["kind"] == "fighter":
        return a["PunchCombo"] + a["KickCombo"] + [a["JumpKickData"], a["GroundPunchData"], a["GroundKickData"],
                                                   a["DashPunchData"], a["SpinData"], a["KneeData"],
                                                   a["ThrowData"]]
    return a + [unit[key] for key in ("charge", "ranged") if key in unit]


# --------------------------------------------------------------------------------------------------
# Templates

COLLISION = ["Environment", "LevelWalls"]
# The effects a unit's model shows, wired in once their templates exist.
# Far enough that a wave finds a player standing still at its gate or the level's spawn.
SIGHT_DISTANCE = 15
# An enemy attacks only from depths where the fighters' punches (hitZRange 1.8) reach him too.
ENEMY_HIT_Z_RANGE = 1.8
# Enemies waiting their turn stand this far apart around the player, no two on one spot.
WAITING_PLACE_SPACING = 1.2
# Chance in percent that an enemy whose turn comes behind the player's back walks round to his front.
FLANK_CHANCE = 60
# An attack's wind-up tints the enemy towards this colour until its hit check, so the blow is seen coming.
ATTACK_TELL = {"attackTellStrength": 0.6, "attackTellColor": "#ffa040ff"}

EFFECTS = {"HitEffect": "HitEffect", "DefendEffect": "BlockEffect", "DustEffectLand": "DustEffect",
           "DustEffectJump": "DustEffect"}


# A press this early for a jump or an attack that cannot start yet is kept and performed when it can.
INPUT_BUFFER_TIME = 0.15
# A fighter stops this far (m) short of the picture's edge, so an enemy within reach (an attack range of
# 1.4 m and a body) is never cut off there.
VIEW_EDGE_MARGIN = 2.0
# Two presses of a side within this many seconds run that way, this much faster than walking.
RUN_TAP_WINDOW = 0.25
RUN_SPEED_FACTOR = 1.8


def marker(unit):
    """Which one is you: an unlit gem in the fighter's own colour with a white rim, floating over the head,
    where a crowd does not hide it. On the root, not the model, so it stays upright through knock-downs.
    The coloured gem is the thicker, so it shows in front of its rim whichever way the fighter faces."""
    height = unit["capsule"][1]
    rim = box("Rim", [0.2, 0.2, 0.04], [0, 0, 0], "#ffffffff", rot=[0, 0, 45])
    gem = box("Gem", [0.15, 0.15, 0.08], [0, 0, 0], unit["look"]["top"], rot=[0, 0, 45])
    for part in (rim, gem):
        part["components"][0]["lit"] = False
    return {"name": "Marker", "position": [0, round(height + 0.4, 4), 0], "scale": [1, 1.5, 1],
            "children": [rim, gem]}


def template(unit):
    fighter = unit["kind"] == "fighter"
    name = unit["name"]
    radius, height = unit["capsule"]
    comps = [{"type": "RigidBody", "mass": 1.5 if radius > 0.4 else 1.0, "freezeRotation": True},
             {"type": "CapsuleCollider", "center": [0, height / 2, 0], "radius": radius, "height": height,
              "friction": 0},
             {"type": "HealthSystem", "MaxHp": unit["MaxHp"], "CurrentHp": unit["MaxHp"]}]
    if fighter:
        v = unit["voice"]
        a = unit["attacks"]
        comps = [{"type": "UnitState"}] + comps + [
            {"type": "PlayerMovement", "walkSpeed": unit["walkSpeed"], "ZSpeed": unit["ZSpeed"],
             "JumpForce": 8, "AirMaxSpeed": unit["walkSpeed"], "CollisionLayer": COLLISION,
             "lookAheadDistance": 0.2, "jumpUpVoice": sound("JumpVoice"), "jumpLandVoice": sound("LandVoice"),
             "inputBufferTime": INPUT_BUFFER_TIME, "viewEdgeMargin": VIEW_EDGE_MARGIN,
             "runTapWindow": RUN_TAP_WINDOW, "runSpeedFactor": RUN_SPEED_FACTOR},
            {"type": "PlayerCombat", "weaponBone": "#handr", "hitZRange": 1.8, "inputBufferTime": INPUT_BUFFER_TIME,
             "PunchCombo": [x["record"] for x in a["PunchCombo"]],
             "KickCombo": [x["record"] for x in a["KickCombo"]],
             "JumpKickData": a["JumpKickData"]["record"], "GroundPunchData": a["GroundPunchData"]["record"],
             "GroundKickData": a["GroundKickData"]["record"], "DashPunchData": a["DashPunchData"]["record"],
             "SpinData": a["SpinData"]["record"], "spinReach": SPIN_REACH, "spinHealthCost": SPIN_HEALTH_COST,
             "KneeData": a["KneeData"]["record"], "ThrowData": a["ThrowData"]["record"],
             "grabHoldTime": GRAB_HOLD_TIME, "grabReach": GRAB_REACH, "maxKnees": MAX_KNEES,
             "KnockdownTimeout": 0.6,
             "KnockdownStandUpTime": 0.8, "knockdownVoiceSFX": sound(v + "Hurt"),
             "hitVoiceSFX": sound(v + "Hurt"), "DeathVoiceSFX": sound(v + "Death"),
             "defenceHitSFX": sound("DefendHit")}]
        tag, layer, yaw = "Player", "Player", 270
    else:
        comps += [{"type": "EnemyAI", "enableAI": True, "animator": {"ref": "#model", "component": "UnitAnimator"},
                   "GFX": "#model", "rb": "#unit", "capsule": "#unit",
                   "AttackList": [x["record"] for x in unit["attacks"]], "hitZRange": ENEMY_HIT_Z_RANGE,
                   "defendChance": unit["defendChance"], "standUpTime": 0.95,
                   "canDefendDuringAttack": unit.get("canDefendDuringAttack", False),
                   "pickARandomName": True, "enemyNamesList": "@EnemyNames", "walkSpeed": unit["walkSpeed"],
                   "walkBackwardSpeed": unit.get("walkBackwardSpeed", round(unit["walkSpeed"] * 0.6, 2)),
                   "attackInterval": unit["attackInterval"], "sightDistance": SIGHT_DISTANCE,
                   "lookaheadDistance": 0.3, "KnockdownTimeout": 1.0,
                   "CollisionLayer": COLLISION, "zSpreadMultiplier": 2.0,
                   "waitingPlaceSpacing": WAITING_PLACE_SPACING, "flankChance": FLANK_CHANCE, "sidestepWhenBlocked": True, **ATTACK_TELL,
                   **thrower_fields(unit)}]
        if "charge" in unit:
            comps[-1]["ChargeAttack"] = unit["charge"]["record"]
        comps[-1].update(unit.get("ai", {}))
        tag, layer, yaw = "Enemy", "Enemy", 90
    scale = unit.get("scale", 1.0)
    animator = {"type": "Animator", "controller": "@" + name, "applyRootMotion": False}
    bridge = {"type": "UnitAnimator"}
    for field, effect in EFFECTS.items():
        if os.path.exists(os.path.join(ASSETS, "Resources", effect + ".json")):
            bridge[field] = "@" + effect
    model = {"name": "Model", "id": "model", "rotation": [0, yaw, 0], "scale": [scale] * 3,
             "components": [animator, bridge, {"type": "HitFlash"}],
             "children": [shadow(0.4 + radius)] + model_tree(unit["look"])}
    children = [model, marker(unit)] if fighter else [model] + (throw_marker(unit) if "ranged" in unit else [])
    return {"name": name, "id": "unit", "tag": tag, "layer": layer, "components": comps, "children": children}


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(json.dumps(data, indent=1) + "\n")


def main():
    common_clips()
    for unit in UNITS:
        write(os.path.join(ASSETS, "Animation", unit["name"] + ".controller.json"), controller(unit))
        write(os.path.join(ASSETS, "Resources", unit["name"] + ".json"), template(unit))
    for name, data in CLIPS.items():
        write(os.path.join(ASSETS, "Animation", name + ".clip.json"), data)
    with open(os.path.join(ROOT, "scripts", "content", "sound-names.txt"), "w", encoding="utf-8") as f:
        f.write("\n".join(sorted(SOUNDS)) + "\n")


if __name__ == "__main__":
    main()
