#!/usr/bin/env python3
"""Writes the interface: the "UI" template (screens, HUD, touch controls, fader) and the
"CharacterSelection" scene, whose idling fighters are copies of the characters' own models.

  ui.py            (run again after the characters' models change)

Layout is in canvas units of a 1280x720 reference; at 854x480 everything scales by 2/3, so no text is
set below 20 units (about 13 pixels on a phone-sized window).
"""

import copy
import json
import os
import subprocess

from scene_ids import renamed

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
ASSETS = os.path.join(ROOT, "assets")
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"

YELLOW = "#ffd23cff"
WHITE = "#ffffffff"
SHADOW = "#000000c0"

FIGHTERS = [
    # name, tagline, border highlight
    ("Rook", "balanced", "#4a8ce8ff"),
    ("Vela", "fast", "#e8504aff"),
    ("Brick", "strong", "#4ac060ff"),
]

STAGES = [
    ("StartScreenGame", "STAGE 1", "HARBOUR STREET"),
    ("StartScreenLevel2", "STAGE 2", "THE DOCKS"),
]


def rect(anchor_min=(0.5, 0.5), anchor_max=None, pivot=(0.5, 0.5), pos=(0, 0), size=(100, 100)):
    return {"type": "UIRect", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max or anchor_min),
            "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}


def stretch(inset=0):
    return rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (-2 * inset, -2 * inset))


def node(name, ui_rect, components=(), children=(), **extra):
    e = {"name": name, "layer": "UI"}
    e.update(extra)
    e["components"] = [ui_rect] + list(components)
    if children:
        e["children"] = list(children)
    return e


def image(color, sprite="", target=False):
    c = {"type": "Image", "color": color, "pointerTarget": target}
    if sprite:
        c["sprite"] = sprite
    return c


def text(value, size, color=WHITE, align="MiddleCenter"):
    return {"type": "Text", "text": value, "fontSize": size, "color": color, "alignment": align}


def label(name, value, size, ui_rect, color=WHITE, align="MiddleCenter", shadow=3, names_keys=False, **extra):
    """A text with a drop shadow under it, so it reads over a bright street as well as a dark stage. One that
    names keys ("{1 punch}") follows the keys in force."""
    under = copy.deepcopy(ui_rect)
    under["anchoredPosition"] = [ui_rect["anchoredPosition"][0] + shadow, ui_rect["anchoredPosition"][1] - shadow]
    hint = [{"type": "KeyHintText"}] if names_keys else []
    return [node(name + "Shadow", under, [text(value, size, SHADOW, align)] + hint),
            node(name, ui_rect, [text(value, size, color, align)] + hint, **extra)]


def text_width(value, size):
    """Width of a line in the game's font, from ImageMagick (the engine bakes the same TrueType file)."""
    out = subprocess.run(["convert", "-font", FONT, "-pointsize", str(size), "label:" + value, "-format", "%w",
                          "info:"], capture_output=True, text=True, check=True)
    return int(out.stdout.strip())


def dashed_title(name, left, right, size, y, color):
    """"LEFT — RIGHT" centred as one line; the dash is drawn, since the font atlas holds only Latin-1."""
    gap, dash = size * 0.35, size * 0.8
    # ImageMagick's label is a little wider than the engine's line (padding, a different em).
    wl, wr = 0.86 * text_width(left, size), 0.86 * text_width(right, size)
    total = wl + gap + dash + gap + wr
    x0 = -total / 2.0
    parts = label(name + "Left", left, size, rect(pivot=(1, 0.5), pos=(x0 + wl, y), size=(wl + 40, size * 1.5)),
                  color, "MiddleRight", shadow=4)
    dx = x0 + wl + gap + dash / 2.0
    parts.append(node(name + "DashShadow", rect(pos=(dx + 4, y - 4), size=(dash, size * 0.09)), [image(SHADOW)]))
    parts.append(node(name + "Dash", rect(pos=(dx, y), size=(dash, size * 0.09)), [image(color)]))
    parts += label(name + "Right", right, size,
                   rect(pivot=(0, 0.5), pos=(x0 + wl + 2 * gap + dash, y), size=(wr + 40, size * 1.5)),
                   color, "MiddleLeft", shadow=4)
    return parts


# ---------------------------------------------------------------------------------------------- the HUD

def player_hud(name, suffix, index, ui_rect):
    """A player's card and health bar; player two's (index 1) hears only his own fighter."""
    key = "player" + ("2" if index else "")
    return node(name, ui_rect,
                [{"type": "HealthBar", "isPlayer": True, "playerIndex": index,
                  "HpSlider": {"ref": "#" + key + "bar" + suffix, "component": "Slider"}}],
                [node("PlayerCard", stretch(), [image(WHITE, "HUDRook"),
                      {"type": "HUDPlayerPortrait", "playerIndex": index,
                       "playerPortrait": {"ref": "#" + key + "card" + suffix, "component": "Image"}}],
                      id=key + "card" + suffix),
                 node("PlayerBar", rect((0, 1), pivot=(0, 1), pos=(114, -62), size=(258, 28)),
                      [image("#6a1010ff"), {"type": "Slider", "fillColor": YELLOW}],
                      [node("PlayerBarFrame", stretch(), [image(WHITE, "BarFrame")])], id=key + "bar" + suffix),
                 # Under the card while this player is down and a punch would bring him back (TwoPlayerHUD).
                 node("ComeBack", rect((0, 0), (1, 0), pivot=(0.5, 1), pos=(0, -4), size=(0, 36)), [],
                      label("ComeBackText", "punch to come back", 26, stretch(), YELLOW),
                      active=False, id=key + "comeback" + suffix)],
                **({"active": False, "id": "player2hud" + suffix} if index else {}))


def hud(suffix):
    player = player_hud("PlayerHUD", suffix, 0, rect((0, 1), pivot=(0, 1), pos=(16, -14), size=(384, 104)))
    # Player two's HUD and the enemy bar's move to the top centre show only while two play (TwoPlayerHUD).
    second = player_hud("Player2HUD", suffix, 1, rect((1, 1), pivot=(1, 1), pos=(-16, -14), size=(384, 104)))
    layout = node("TwoPlayerLayout", stretch(),
                  [{"type": "TwoPlayerHUD", "secondPlayer": "#player2hud" + suffix,
                    "enemyBar": {"ref": "#enemyhud" + suffix, "component": "UIRect"},
                    # Under the help panel, which holds the top centre for its first seconds.
                    "enemyBarTop": 104,
                    "comeBackOne": "#playercomeback" + suffix, "comeBackTwo": "#player2comeback" + suffix}])
    enemy = node("EnemyHUD", rect((1, 1), pivot=(1, 1), pos=(-16, -14), size=(330, 104)),
                 [{"type": "HealthBar", "isPlayer": False, "followsLastHit": True,
                   "HpSlider": {"ref": "#enemybar" + suffix, "component": "Slider"},
                   "nameField": {"ref": "#enemyname" + suffix, "component": "Text"}}],
                 [node("EnemyBar", rect((1, 1), pivot=(1, 1), pos=(-4, -62), size=(258, 28)),
                       [image("#4a1010ff"), {"type": "Slider", "fillColor": "#f04a3cff", "direction": "RightToLeft"}],
                       [node("EnemyBarFrame", stretch(), [image(WHITE, "BarFrame")]),
                        node("EnemyNamePlate", rect((1, 1), pivot=(1, 0), pos=(0, 2), size=(258, 44)),
                             [image("#000000a8")]),
                        node("EnemyName", rect((1, 1), pivot=(1, 0), pos=(-8, 6), size=(250, 40)),
                             [text("", 28, WHITE, "MiddleRight")], id="enemyname" + suffix)],
                       id="enemybar" + suffix)], id="enemyhud" + suffix)
    # The boss's bar spans the top under the fighters' cards, his name on a plate over it; the BossBar
    # shows the panel while a boss is on.
    boss = node("BossHUD", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -126), size=(880, 78)),
                [{"type": "BossBar", "panel": "#bosspanel" + suffix,
                  "HpSlider": {"ref": "#bossbar" + suffix, "component": "Slider"},
                  "nameField": {"ref": "#bossname" + suffix, "component": "Text"}}],
                [node("BossPanel", stretch(), [], [
                    node("BossNamePlate", rect((0, 1), (1, 1), pivot=(0.5, 1), size=(0, 42)), [image("#000000b0")]),
                    node("BossName", rect((0, 1), (1, 1), pivot=(0.5, 1), pos=(0, -3), size=(-16, 36)),
                         [text("", 30, YELLOW)], id="bossname" + suffix),
                    node("BossBar", rect((0, 0), (1, 0), pivot=(0.5, 0), pos=(0, 2), size=(0, 32)),
                         [image("#4a1010ff"), {"type": "Slider", "fillColor": "#f04a3cff"}],
                         [node("BossBarFrame", stretch(), [image(WHITE, "BarFrame")])], id="bossbar" + suffix)],
                      id="bosspanel" + suffix)])
    hand = node("HandPointer", rect((1, 0.5), pivot=(1, 0.5), pos=(-24, 40), size=(240, 160)),
                [image(WHITE, "HandPointer"),
                 {"type": "HandPointer", "sprite": {"ref": "#hand" + suffix, "component": "Image"},
                  "speed": 0.8, "delayBeforeStart": 1.0, "sfx": HAND_SFX,
                  "alphaCurve": [[0, 0], [0.15, 1], [0.65, 1], [1, 0]]}], id="hand" + suffix)
    # The panel is taller than its plate by the gap above it, so sliding up by its own height clears the top.
    helpbox = node("HelpPanel", rect((0.5, 1), pivot=(0.5, 1), pos=(0, 0), size=(480, 100)),
                   [{"type": "UIHelpText", "MenuDisplayTime": 7, "LerpTime": 2, "DestroyOnFinish": True}],
                   [node("HelpPlate", rect((0, 0), (1, 1), pivot=(0.5, 0), size=(0, -16)), [image("#000000b0")]),
                    node("HelpText", rect((0, 0), (1, 1), pivot=(0.5, 0), size=(-16, -20)),
                         [text("{1 move} move \u00b7 {1 punch} punch \u00b7 {1 kick} kick\n"
                               "{1 block} block \u00b7 {1 jump} jump", 26, WHITE),
                          {"type": "KeyHintText",
                           "twoPlayerFormat": "P1 {1 move} \u00b7 {1 punch} punch {1 kick} kick {1 block} block \u00b7 "
                                              "{1 jump}\nP2 {2 move} \u00b7 {2 punch} punch {2 kick} kick "
                                              "{2 block} block \u00b7 {2 jump}",
                           "twoPlayerFontSize": 22}],
                         id="helptext" + suffix)])
    fps = node("FrameCounter", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 6), size=(240, 30)),
               [text("", 22, "#ffffffc8"), {"type": "FPSCounter", "frequency": 0.5}])
    return [player, second, enemy, layout, boss, hand, helpbox, fps]


def start_screen(screen_id, stage, place):
    banner = node("Banner", rect((0, 0.5), (1, 0.5), pos=(0, 70), size=(0, 150)), [image("#000000b0")],
                  [node("BannerStripeTop", rect((0, 1), (1, 1), pivot=(0.5, 1), size=(0, 6)), [image(YELLOW)]),
                   node("BannerStripeBottom", rect((0, 0), (1, 0), pivot=(0.5, 0), size=(0, 6)), [image(YELLOW)])]
                  + dashed_title("Title", stage, place, 64, 0, WHITE))
    return node(screen_id, stretch(), [{"type": "Animator", "controller": "@UIStageBanner"}],
                hud("_" + screen_id) + [banner], id=screen_id)


# ----------------------------------------------------------------------------------------- the screens

def selection_screen():
    title = label("Title", "CHOOSE YOUR FIGHTER", 60, rect((0, 1), (1, 1), pivot=(0.5, 1), pos=(0, -18), size=(0, 80)),
                  YELLOW, shadow=4)
    hint = label("Hint", "{1 left} / {1 right} choose \u00b7 {1 punch} or Return to fight \u00b7 or tap a fighter", 26,
                 rect((0, 0), (1, 0), pivot=(0.5, 0), pos=(0, 8), size=(0, 36)), "#c8d0e0ff", names_keys=True)
    join = label("JoinHint", "Player two: {2 punch} or a pad's A joins \u00b7 {2 left} / {2 right} choose", 22,
                 rect((0, 1), (1, 1), pivot=(0.5, 1), pos=(0, -96), size=(0, 30)), P2_COLOR, names_keys=True)
    return node("CharacterSelection", stretch(), [], title + hint + join, id="selectionscreen")


def sting(name):
    """The screen's sting: played each time the screen shows (the interface loads with every screen hidden),
    with the music ducked under it."""
    return [{"type": "AudioSource", "clip": "@" + name, "playOnAwake": True, "outputGroup": "SFX",
             "volume": STING_VOLUME},
            {"type": "MusicDuck", "duckTo": STING_DUCK, "fadeDown": 0.05, "fadeUp": 0.6}]


# With the effects' group at its usual 0.9 the stings peak near -10 dB, as the loudest hits do.
STING_VOLUME = 0.4
# The music's part of its volume under a sting (about -9 dB).
STING_DUCK = 0.35


def game_over_screen():
    gradient = {"colors": [[0, "#ff2a1a"], [1, "#ffe23c"]], "alphas": [[0, 1], [1, 1]]}
    children = [node("GameOverShadow", rect(pos=(6, 44), size=(1000, 140)), [text("GAME OVER", 120, SHADOW)]),
                node("GameOverText", rect(pos=(0, 50), size=(1000, 140)), [text("GAME OVER", 120, "#ff2a1aff")],
                     id="gameovertext"),
                node("RetryButton", rect(pos=(0, -90), size=(440, 76)),
                     [image("#c0282080", target=True), {"type": "Button", "target": "#gameover", "method": "RestartLevel"},
                      {"type": "ButtonFlicker", "buttonText": {"ref": "#retrytext", "component": "Text"},
                       "flickerSpeed": 40, "flickerDuration": 1}],
                     [node("RetryFrame", rect((0, 1), (1, 1), pivot=(0.5, 1), size=(0, 4)), [image(YELLOW)]),
                      node("RetryFrameBottom", rect((0, 0), (1, 0), pivot=(0.5, 0), size=(0, 4)), [image(YELLOW)]),
                      node("RetryText", stretch(), [text("press punch to retry", 34, WHITE)], id="retrytext")])]
    return node("GameOver", stretch(),
                [image("#000000b8")] + sting("GameOverSting") + [
                 {"type": "GameOverScrn", "text": {"ref": "#gameovertext", "component": "Text"},
                  "ColorTransition": gradient, "speed": 3.5,
                  "fader": {"ref": "#fader", "component": "UIFader"}}],
                children, id="gameover")


def level_complete_screen():
    # A solid panel behind the words: the street's shop signs must not cross them.
    panel = node("CompletePanel", rect(size=(1040, 480)), [image("#0c0f18ff")],
                 [node("CompletePanelTop", rect((0, 1), (1, 1), pivot=(0.5, 1), size=(0, 6)), [image(YELLOW)]),
                  node("CompletePanelBottom", rect((0, 0), (1, 0), pivot=(0.5, 0), size=(0, 6)), [image(YELLOW)])])
    prompt = node("PlayAgainButton", rect(pos=(0, -150), size=(520, 76)),
                  [image("#c0282080", target=True), {"type": "Button", "target": "#levelcomplete", "method": "PlayAgain"},
                   {"type": "ButtonFlicker", "buttonText": {"ref": "#playagaintext", "component": "Text"},
                    "flickerSpeed": 40, "flickerDuration": 1}],
                  [node("PlayAgainFrame", rect((0, 1), (1, 1), pivot=(0.5, 1), size=(0, 4)), [image(YELLOW)]),
                   node("PlayAgainFrameBottom", rect((0, 0), (1, 0), pivot=(0.5, 0), size=(0, 4)), [image(YELLOW)]),
                   node("PlayAgainText", stretch(), [text("press punch to play again", 34, WHITE)], id="playagaintext")])
    children = ([panel]
                + label("CompleteTitle", "LEVEL COMPLETE", 96, rect(pos=(0, 120), size=(1000, 120)), YELLOW, shadow=5)
                + label("CompleteLine", "Harbour Street and the Docks are yours.", 34, rect(pos=(0, 25), size=(1000, 50)))
                + label("CompleteThanks", "Thanks for playing Knockabout!", 28, rect(pos=(0, -35), size=(1000, 40)),
                        "#c8d0e0ff")
                # Both fighters and their hit points, filled in and shown by the screen when two played.
                + [node("CompleteFighters", rect(pos=(0, -82), size=(1000, 40)), [],
                        label("CompleteFightersLine", "", 28, rect(size=(1000, 40)), YELLOW), id="completefighters")]
                + [prompt])
    return node("LevelComplete", stretch(),
                [image("#000000b8")] + sting("LevelCompleteSting")
                + [{"type": "LevelCompleteScrn", "fader": {"ref": "#fader", "component": "UIFader"},
                   "fighters": "#completefighters", "selectionScene": "CharacterSelection"}],
                children, id="levelcomplete")


def touch_button(name, action, color, pos, defend=False):
    comp = {"type": "UIButton", "actionDown": "NONE" if defend else action, "actionUp": "NONE",
            "updateEveryFrame": defend}
    return node(name + "Button", rect((1, 0), pivot=(0.5, 0.5), pos=pos, size=(118, 118)),
                [image(color, "Circle", target=True), comp],
                [node(name + "Ring", stretch(), [image("#ffffff90", "Ring")]),
                 node(name + "Label", stretch(), [text(name, 26, WHITE)])])


def touch_screen():
    stick = node("Joystick", rect((0, 0), pivot=(0.5, 0.5), pos=(160, 150), size=(210, 210)),
                 [image("#ffffff30", "Circle", target=True),
                  {"type": "UIJoystick", "handle": {"ref": "#stickknob", "component": "UIRect"}, "radius": 70,
                   "autoReturnSpeed": 8}],
                 [node("JoystickRing", stretch(), [image("#ffffff80", "Ring")]),
                  node("JoystickKnob", rect(size=(92, 92)), [image("#ffffffa8", "Circle")], id="stickknob")])
    # Translucent, so a fighter behind a thumb's button still shows.
    buttons = [touch_button("PUNCH", "PUNCH", "#e03c3c90", (-250, 96)),
               touch_button("KICK", "KICK", "#3c8ce090", (-112, 96)),
               touch_button("JUMP", "JUMP", "#3cc06090", (-112, 234)),
               touch_button("BLOCK", "DEFEND", "#e0aa3090", (-250, 234), defend=True)]
    return node("TouchScreenControls", stretch(), [], [stick] + buttons, id="touch")


def ui_template():
    screens = [("CharacterSelection", selection_screen())]
    screens += [(sid, start_screen(sid, stage, place)) for sid, stage, place in STAGES]
    screens += [("GameOver", game_over_screen()), ("LevelComplete", level_complete_screen()),
                ("TouchScreenControls", touch_screen())]
    # Opaque at first: every scene's start screen fades the view in.
    fader = node("Fader", stretch(), [image("#000000ff"),
                                     {"type": "UIFader", "img": {"ref": "#fader", "component": "Image"}}], id="fader")
    return {"name": "UI", "id": "ui", "layer": "UI",
            "components": [{"type": "Canvas", "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5,
                            "sortOrder": 10},
                           {"type": "UIManager", "UI_fader": {"ref": "#fader", "component": "UIFader"},
                            "UIMenus": [{"UI_Name": name, "UI_Gameobject": "#" + s["id"]} for name, s in screens]}],
            "children": [s for _, s in screens] + [fader]}


def banner_animation():
    """The stage banner opens, stays three seconds and closes (its scale 0 hides it)."""
    clip = {"length": 3.8, "loop": False,
            "tracks": {"Banner": {"scale": {"y": [[0, 0], [0.4, 0], [0.65, 1.08], [0.75, 1], [3.3, 1], [3.6, 0]]}}}}
    controller = {"parameters": [], "default": "Show",
                  "states": [{"name": "Show", "clip": "UIStageBanner", "loop": False}], "transitions": []}
    return clip, controller


# --------------------------------------------------------------------------------- the selection scene

def idle_model(name, x, y, yaw):
    """The character's own model, animated by its own controller (which idles), without the unit's logic."""
    with open(os.path.join(ASSETS, "Resources", name + ".json")) as f:
        templ = json.load(f)
    model = next(c for c in templ["children"] if c.get("name") == "Model")
    model = renamed(copy.deepcopy(model), "_" + name.lower())
    model["components"] = [c for c in model["components"] if c["type"] == "Animator"]
    # Facing the camera, turned a little towards the middle.
    model["rotation"] = [0, yaw, 0]
    return {"name": name, "position": [x, y, 0], "children": [model]}


# Player two's colour on the selection screen: his tag, his card's frame and the join hint.
P2_COLOR = "#7cc8ffff"


def portrait_card(i, name, tagline, highlight):
    cid = "portrait_" + name.lower()
    x = (i - 1) * 330
    return node(name + "Portrait", rect((0.5, 0), pivot=(0.5, 0), pos=(x, 146), size=(236, 236)),
                [image("#2a3040ff", target=True),
                 {"type": "UICharSelectionPortrait", "PlayerPrefab": "@" + name,
                  "Border": {"ref": "#" + cid, "component": "Image"},
                  "BorderColorDefault": "#2a3040ff", "BorderColorOver": "#c8d0e0ff",
                  "BorderColorHighlight": highlight, "BorderColorSecond": P2_COLOR,
                  "SecondTag": "#secondtag_" + name.lower(), "PlaySFXOnClick": SELECT_SFX,
                  "HUDPortrait": "HUD" + name}],
                [node("Picture", rect(size=(220, 220)), [image(WHITE, "Portrait" + name)]),
                 node("NamePlate", rect((0, 0), (1, 0), pivot=(0.5, 0), pos=(0, 8), size=(-16, 44)),
                      [image("#000000b0")])]
                + label("Name", name.upper(), 32, rect((0, 0), (1, 0), pivot=(0.5, 0), pos=(0, 12), size=(0, 40)))
                + label("Tagline", tagline, 24, rect((0, 0), (1, 0), pivot=(0.5, 1), pos=(0, -6), size=(0, 30)),
                        "#c8d0e0ff")
                # Player two's choice: a tag on the card's top edge, shown while it is his.
                + [node("SecondTag", rect((0.5, 1), pivot=(0.5, 0.5), pos=(0, 0), size=(64, 34)),
                        [image(P2_COLOR)], [node("SecondTagText", stretch(), [text("P2", 26, "#10141cff")])],
                        id="secondtag_" + name.lower(), active=False)],
                id=cid)


# The level the selection screen leads to.
FIRST_LEVEL = "Game"


def keyboard_input_manager():
    """The game's input manager held on the keyboard. On a phone the touch controls would lie over the
    cards (a tap on a card could land on PUNCH and confirm); there the cards and the continue button are
    tapped instead. Placed first, so LevelInit finds it and creates none."""
    with open(os.path.join(ASSETS, "Resources", "InputManager.json")) as f:
        manager = json.load(f)
    for c in manager["components"]:
        if c["type"] == "InputDeviceSwitch":
            c["device"] = "keyboard"
    return manager


def selection_scene():
    # The fighters stand on a riser behind their cards: heads and shoulders show above the cards.
    cam_z, cam_y, riser, spacing = 5.5, 1.3, 0.5, 1.74
    entities = [
        keyboard_input_manager(),
        {"name": "LevelInit", "components": [
            {"type": "LevelInit", "showMenuAtStart": "CharacterSelection", "playMusic": bool(MENU_MUSIC),
             "LevelMusic": MENU_MUSIC or "Music", "createUI": True, "createInputManager": False,
             "createAudioPlayer": True, "createGameCamera": False}]},
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, cam_y, cam_z], "rotation": [0, 180, 0],
         "components": [{"type": "Camera", "fieldOfView": 38, "backgroundColor": "#0b0d14ff"},
                        {"type": "AudioListener"}]},
        {"name": "Key Light", "rotation": [38, 160, 0],
         "components": [{"type": "Light", "color": "#fff0dcff", "intensity": 1.0, "ambient": "#3a4258ff"}]},
        {"name": "Stage", "layer": "Environment", "position": [0, -0.5, 0], "scale": [14, 1, 6],
         "components": [{"type": "MeshRenderer", "mesh": "Box", "color": "#262a36ff"},
                        {"type": "BoxCollider"}]},
        {"name": "Riser", "layer": "Environment", "position": [0, riser / 2, -0.5], "scale": [9, riser, 2.2],
         "components": [{"type": "MeshRenderer", "mesh": "Box", "color": "#1d212cff"},
                        {"type": "BoxCollider"}]},
        {"name": "Riser Edge", "position": [0, riser - 0.02, 0.61], "scale": [9, 0.04, 0.02],
         "components": [{"type": "MeshRenderer", "mesh": "Box", "color": "#ffd23cff", "lit": False}]},
        {"name": "Back Wall", "position": [0, 3, -2.2], "scale": [16, 7, 0.4],
         "components": [{"type": "MeshRenderer", "mesh": "Box", "color": "#151822ff"}]},
    ]
    for i, (name, _, highlight) in enumerate(FIGHTERS):
        x = (1 - i) * spacing
        entities.append(idle_model(name, x, riser, (1 - i) * -15))
        entities.append({"name": name + " Spot", "position": [x, riser + 0.011, 0],
                         "scale": [1.9, 1, 1.9],
                         "components": [{"type": "MeshRenderer", "mesh": "Plane", "texture": "Blob",
                                         "color": highlight[:7] + "70", "lit": False}]})
    cards = [portrait_card(i, n, t, h) for i, (n, t, h) in enumerate(FIGHTERS)]
    cont = node("ContinueButton", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 52), size=(300, 54)),
                [image(YELLOW, target=True), {"type": "Button", "target": "#selection",
                                               "method": "OnContinueButtonClick"}],
                [node("ContinueText", stretch(), [text("FIGHT!", 36, "#1a1a1aff")])], id="continue")
    entities.append({"name": "Selection", "id": "selection", "layer": "UI",
                     "components": [{"type": "Canvas", "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5,
                                     "sortOrder": 0},
                                    {"type": "CharSelection", "ContinueButton": "#continue",
                                     "ContinueButtonSFXOnClick": CONFIRM_SFX, "loadLevelOnExit": FIRST_LEVEL}],
                     "children": cards + [cont]})
    # The first level's file is read on the background thread while this scene is built, well before a
    # fighter is chosen.
    return {"prepare": FIRST_LEVEL, "entities": entities}


# ---------------------------------------------------------------------------------------- the pause menu

# The menu's rows, top to bottom: (name, label, button method) for an action, or (name, label, bar id,
# quieter method, louder method) for a volume. PauseMenu's Row order follows this list.
PAUSE_ROWS = [
    ("Resume", "RESUME", "Resume"),
    ("Restart", "RESTART LEVEL", "RestartLevel"),
    ("Quit", "QUIT TO SELECTION", "QuitToSelection"),
    ("Music", "MUSIC", "musicbar", "MusicVolumeDown", "MusicVolumeUp"),
    ("Effects", "EFFECTS", "sfxbar", "EffectsVolumeDown", "EffectsVolumeUp"),
    # A choice row: its button steps the setting, the value text shows where it stands.
    ("ScreenShake", "SCREEN SHAKE", "choice", "NextScreenShake", "shakevalue"),
    ("Controls", "CONTROLS", "OpenControls"),
]
PAUSE_ROW_TOP, PAUSE_ROW_STEP = 130, 70
PAUSE_ROW_SIZE = (460, 60)
# White text reads on both row colours (contrast about 15:1 and 5:1), and the yellow bars on both, in
# their black frames.
PAUSE_ROW_COLOR = "#262633fa"
PAUSE_SELECTED_COLOR = "#b8401cf2"
KEYBOARD_HINT = "Arrows choose \u00b7 Return confirms \u00b7 Esc resumes"


def pause_button(name, pos, method, caption):
    return node(name, rect(pos=pos, size=(48, 48)),
                [image("#40404ce6", target=True), {"type": "Button", "target": "#pause", "method": method}],
                [node(name + "Label", rect(size=(48, 48)), [text(caption, 34)])])


def pause_row(index, row):
    name, caption = row[0], row[1]
    pos = (0, PAUSE_ROW_TOP - PAUSE_ROW_STEP * index)
    comps = [image(PAUSE_ROW_COLOR, target=True)]
    if len(row) == 3:
        comps.append({"type": "Button", "target": "#pause", "method": row[2]})
        children = [node(name + "Label", rect(size=PAUSE_ROW_SIZE), [text(caption, 30)])]
    elif row[2] == "choice":
        method, value_id = row[3:]
        comps.append({"type": "Button", "target": "#pause", "method": method})
        children = [node(name + "Label", rect(pos=(-95, 0), size=(250, 60)), [text(caption, 26)]),
                    node(name + "Value", rect(pos=(140, 0), size=(160, 60)), [text("FULL", 26)], id=value_id)]
    else:
        bar, quieter, louder = row[2:]
        children = [node(name + "Label", rect(pos=(-130, 0), size=(180, 60)), [text(caption, 26, WHITE, "MiddleLeft")]),
                    pause_button(name + "Down", (20, 0), quieter, "-"),
                    node(name + "BarFrame", rect(pos=(110, 0), size=(118, 26)), [image("#000000ff")]),
                    node(name + "Bar", rect(pos=(110, 0), size=(110, 18)),
                         [image("#2a2a36ff"), {"type": "Slider", "value": 1.0, "fillColor": YELLOW}], id=bar),
                    pause_button(name + "Up", (200, 0), louder, "+")]
    return node(name, rect(pos=pos, size=PAUSE_ROW_SIZE), comps, children, id="row%d" % index)


def pause_menu():
    """The "PauseMenu" template: its own canvas above the interface, which it hides while it shows."""
    pause = node("PauseButton", rect((0.5, 1), pivot=(0.5, 1), pos=(330, -20), size=(72, 72)),
                 [image("#ffffff40", target=True), {"type": "Button", "target": "#pause", "method": "Pause"}],
                 [node("PauseLabel", rect(size=(72, 72)), [text("II", 40)])], id="pausebutton", active=False)
    rows = [pause_row(i, row) for i, row in enumerate(PAUSE_ROWS)]
    # Tucked under the last row: seven rows leave only the bottom edge free.
    hint_y = PAUSE_ROW_TOP - PAUSE_ROW_STEP * (len(PAUSE_ROWS) - 1) - 47
    panel = node("Panel", stretch(), [image("#000000c8", target=True)],
                 [node("Title", rect(pos=(0, 230), size=(800, 110)), [text("PAUSED", 84, YELLOW)])] + rows
                 + [node("Hint", rect(pos=(0, hint_y), size=(900, 30)), [text(KEYBOARD_HINT, 22, "#c8c8d2ff")],
                         id="hint")], id="panel")
    menu = {"type": "PauseMenu", "panel": "#panel", "pauseButton": "#pausebutton",
            "rows": [{"ref": "#row%d" % i, "component": "Image"} for i in range(len(PAUSE_ROWS))],
            "musicSlider": {"ref": "#musicbar", "component": "Slider"},
            "effectsSlider": {"ref": "#sfxbar", "component": "Slider"},
            "shakeValue": {"ref": "#shakevalue", "component": "Text"},
            "controls": {"ref": "#pause", "component": "ControlsPage"},
            "rowColor": PAUSE_ROW_COLOR, "selectedColor": PAUSE_SELECTED_COLOR, "duckFactor": 0.3,
            "volumeStep": 0.1, "selectionScene": "CharacterSelection",
            "hint": {"ref": "#hint", "component": "Text"}, "keyboardHint": KEYBOARD_HINT,
            "joypadHint": "D-pad choose \u00b7 A confirms \u00b7 B or Start resumes",
            # An en dash: the font has no minus sign.
            "touchHint": "Tap a row \u00b7 tap \u2013 or + for a volume",
            "moveSFX": SELECT_SFX, "confirmSFX": CONFIRM_SFX}
    return {"name": "PauseMenu", "id": "pause", "layer": "UI",
            "components": [{"type": "Canvas", "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5,
                            "sortOrder": 20}, menu, controls_page()],
            "children": [pause, panel, controls_panel()]}


# The controls page: a row per action (KeyAction order), with player one's and player two's key cells and
# the joypad's button, which is shown, not set.
CONTROL_ROWS = [
    ("MOVE LEFT", "STICK / D-PAD"),
    ("MOVE RIGHT", "STICK / D-PAD"),
    ("MOVE UP", "STICK / D-PAD"),
    ("MOVE DOWN", "STICK / D-PAD"),
    ("PUNCH", "X"),
    ("KICK", "Y"),
    ("BLOCK", "B"),
    ("JUMP", "A"),
]
CONTROL_TOP, CONTROL_STEP = 196, 44
CONTROL_LABEL_X, CONTROL_PAD_X = -345, 385
CONTROL_PLAYER_X = (-75, 155)
CONTROL_CELL_SIZE = (210, 38)
CONTROLS_IDLE = "PICK A KEY, THEN PRESS ITS NEW ONE"
CONTROLS_HINT = "Arrows or d-pad choose \u00b7 Return or A sets a key \u00b7 Esc or B goes back"
CONTROL_HEADER = "#c8c8d2ff"


def control_row(index, row):
    caption, pad = row
    y = CONTROL_TOP - CONTROL_STEP * index
    cells = [node("Key%d_%d" % (index, p), rect(pos=(x, y), size=CONTROL_CELL_SIZE),
                  [image(PAUSE_ROW_COLOR)], [node("Key%d_%dText" % (index, p), rect(size=CONTROL_CELL_SIZE),
                                                  [text("", 24)], id="keytext%d_%d" % (index, p))],
                  id="key%d_%d" % (index, p))
             for p, x in enumerate(CONTROL_PLAYER_X)]
    return ([node("Action%d" % index, rect(pos=(CONTROL_LABEL_X, y), size=(230, 38)),
                  [text(caption, 24, WHITE, "MiddleLeft")])] + cells
            + [node("Pad%d" % index, rect(pos=(CONTROL_PAD_X, y), size=(200, 38)), [text(pad, 22, CONTROL_HEADER)])])


def control_button_row(name, caption, method, y):
    return node(name, rect(pos=(0, y), size=(460, 48)),
                [image(PAUSE_ROW_COLOR, target=True), {"type": "Button", "target": "#pause", "method": method}],
                [node(name + "Label", rect(size=(460, 48)), [text(caption, 28)])], id=name.lower())


def controls_panel():
    header_y = CONTROL_TOP + 46
    headers = [node("Header%d" % i, rect(pos=(x, header_y), size=(220, 34)), [text(caption, 22, CONTROL_HEADER)])
               for i, (x, caption) in enumerate(zip(CONTROL_PLAYER_X + (CONTROL_PAD_X,),
                                                    ("PLAYER ONE", "PLAYER TWO", "JOYPAD")))]
    rows = [n for i, row in enumerate(CONTROL_ROWS) for n in control_row(i, row)]
    last_y = CONTROL_TOP - CONTROL_STEP * (len(CONTROL_ROWS) - 1)
    return node("ControlsPanel", stretch(), [image("#000000c8", target=True)],
                [node("ControlsTitle", rect(pos=(0, 298), size=(800, 70)), [text("CONTROLS", 56, YELLOW)])]
                + headers + rows
                + [control_button_row("ResetControls", "RESET TO DEFAULTS", "ResetControls", last_y - 62),
                   control_button_row("BackControls", "BACK", "CloseControls", last_y - 116),
                   node("ControlsMessage", rect(pos=(0, last_y - 164), size=(1100, 34)),
                        [text(CONTROLS_IDLE, 22, YELLOW)], id="controlsmessage"),
                   node("ControlsHint", rect(pos=(0, last_y - 198), size=(1100, 30)),
                        [text(CONTROLS_HINT, 20, CONTROL_HEADER)])],
                id="controlspanel")


def controls_page():
    cells = ["#key%d_%d" % (i, p) for i in range(len(CONTROL_ROWS)) for p in range(len(CONTROL_PLAYER_X))]
    return {"type": "ControlsPage", "panel": "#controlspanel", "menuPanel": "#panel",
            "cells": [{"ref": c, "component": "Image"} for c in cells],
            "keyTexts": [{"ref": c.replace("#key", "#keytext"), "component": "Text"} for c in cells],
            "resetRow": {"ref": "#resetcontrols", "component": "Image"},
            "backRow": {"ref": "#backcontrols", "component": "Image"},
            "message": {"ref": "#controlsmessage", "component": "Text"}, "idleMessage": CONTROLS_IDLE,
            "rowColor": PAUSE_ROW_COLOR, "selectedColor": PAUSE_SELECTED_COLOR, "waitingColor": "#1c6eb8f2",
            "moveSFX": SELECT_SFX, "confirmSFX": CONFIRM_SFX}


def sound_names():
    """The names the "AudioPlayer" template plays; a name it lacks would be logged at every use."""
    try:
        with open(os.path.join(ASSETS, "Resources", "AudioPlayer.json")) as f:
            player = next(c for c in json.load(f)["components"] if c["type"] == "AudioPlayer")
        return {item["name"] for item in player.get("AudioList", [])}
    except (OSError, StopIteration, KeyError, ValueError):
        return set()


def first_sound(*names):
    known = sound_names()
    return next((n for n in names if n in known), "")


HAND_SFX = first_sound("HandPointerBeep", "GoBeep", "Beep")
SELECT_SFX = first_sound("MenuSelect")
CONFIRM_SFX = first_sound("MenuConfirm")
MENU_MUSIC = first_sound("MenuMusic")


def write(path, data):
    with open(path, "w") as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write("\n")


def main():
    write(os.path.join(ASSETS, "Resources", "UI.json"), ui_template())
    clip, controller = banner_animation()
    write(os.path.join(ASSETS, "Animation", "UIStageBanner.clip.json"), clip)
    write(os.path.join(ASSETS, "Animation", "UIStageBanner.controller.json"), controller)
    write(os.path.join(ASSETS, "scenes", "CharacterSelection.json"), selection_scene())
    write(os.path.join(ASSETS, "Resources", "PauseMenu.json"), pause_menu())


if __name__ == "__main__":
    main()
