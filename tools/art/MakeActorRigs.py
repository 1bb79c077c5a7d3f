#!/usr/bin/env python3
"""Writes the actors' rigs: assets/anim/hero.json, princess.json, chest.json,
goblin.json, goblin_archer.json and spider.json.
Body parts come from the "actors" atlas (assets/art/actors). Every clip the game
asks for is built here from a few motions; the hero's sword looks ride on two
bones, "sword" and "sword2", and the game hides the one the hero does not carry.
Run it after changing a motion: python3 tools/art/MakeActorRigs.py"""
import json
import os
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
A = "actors/"


def keys(*pairs):
    """[(t, v), ...] → rig keys; v is a number or a pair."""
    out = []
    for t, v in pairs:
        out.append([t, *v] if isinstance(v, (list, tuple)) else [t, v])
    return out


def const(v):
    return keys((0, v))


def write(name, rig):
    path = os.path.join(ROOT, "assets", "anim", name + ".json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(rig, f, indent=1)
        f.write("\n")


def tint(bones, color, t=0):
    return {b: {"color": [[t, color]]} for b in bones}


def merge(*tracks):
    out = {}
    for tr in tracks:
        for bone, channels in tr.items():
            out.setdefault(bone, {}).update(channels)
    return out


# ----------------------------------------------------------------------------- hero
HERO_BONES = [
    {"name": "root"},
    {"name": "hip", "parent": "root", "pivot": [0, -0.265]},
    {"name": "leg_back", "parent": "hip", "pivot": [0.055, 0], "sprite": A + "hero_leg", "color": "#c9c2bc", "order": 1},
    {"name": "body", "parent": "hip", "pivot": [0, -0.02], "sprite": A + "hero_body", "order": 3},
    {"name": "sword_back", "parent": "body", "pivot": [0.06, 0.08], "rotation": -35, "sprite": "", "order": 0},
    {"name": "sword2_back", "parent": "body", "pivot": [0.06, 0.08], "rotation": -35, "sprite": "", "order": 0},
    {"name": "arm_back", "parent": "body", "pivot": [0.09, 0.27], "sprite": A + "hero_arm", "color": "#c9c2bc", "order": 2},
    {"name": "leg_front", "parent": "hip", "pivot": [-0.05, 0], "sprite": A + "hero_leg", "order": 4},
    {"name": "head", "parent": "body", "pivot": [0, 0.29], "sprite": A + "hero_head", "order": 6},
    {"name": "arm_front", "parent": "body", "pivot": [-0.08, 0.27], "sprite": A + "hero_arm", "order": 8},
    {"name": "sword", "parent": "arm_front", "pivot": [0, -0.18], "rotation": 75, "sprite": "", "order": 7},
    {"name": "sword2", "parent": "arm_front", "pivot": [0, -0.18], "rotation": 75, "sprite": "", "order": 7},
]
HERO_ALL = [b["name"] for b in HERO_BONES if b.get("sprite", "") or b["name"].startswith("sword")]


def hero_motions():
    """Base motions: name → (duration, tracks, arm_front rotate keys or None)."""
    m = {}
    m["idle"] = (1.2, {
        "body": {"scale": keys((0, (1, 1)), (0.6, (1.015, 1.035)), (1.2, (1, 1)))},
        "head": {"rotate": keys((0, 0), (0.6, 2.5), (1.2, 0))},
        "arm_back": {"rotate": keys((0, 3), (0.6, -3), (1.2, 3))},
    }, keys((0, -3), (0.6, 3), (1.2, -3)))
    m["run"] = (0.5, {
        "root": {"offset": keys((0, (0, 0)), (0.125, (0, 0.035)), (0.25, (0, 0)), (0.375, (0, 0.035)), (0.5, (0, 0)))},
        "body": {"rotate": const(7)},
        "leg_front": {"rotate": keys((0, 32), (0.25, -32), (0.5, 32))},
        "leg_back": {"rotate": keys((0, -32), (0.25, 32), (0.5, -32))},
        "arm_back": {"rotate": keys((0, 35), (0.25, -35), (0.5, 35))},
        "head": {"rotate": const(-4)},
    }, keys((0, -35), (0.25, 35), (0.5, -35)))
    m["win"] = (0.6, {
        "root": {"offset": keys((0, (0, 0)), (0.3, (0, 0.14)), (0.6, (0, 0)))},
        "head": {"sprite": [[0, A + "hero_head_joy"]], "rotate": keys((0, 0), (0.3, -5), (0.6, 0))},
        "arm_back": {"rotate": keys((0, 150), (0.3, 165), (0.6, 150))},
        "leg_front": {"rotate": keys((0, 0), (0.3, -15), (0.6, 0))},
        "leg_back": {"rotate": keys((0, 0), (0.3, 15), (0.6, 0))},
    }, keys((0, -150), (0.3, -165), (0.6, -150)))
    m["falldown_air"] = (0.4, {
        "head": {"sprite": [[0, A + "hero_head_sad"]]},
        "arm_back": {"rotate": keys((0, 140), (0.2, 165), (0.4, 140))},
        "leg_front": {"rotate": keys((0, -20), (0.2, -30), (0.4, -20))},
        "leg_back": {"rotate": keys((0, 25), (0.2, 35), (0.4, 25))},
    }, keys((0, -140), (0.2, -165), (0.4, -140)))
    m["falldown"] = (0.3, {
        "hip": {"offset": keys((0, (0, 0)), (0.1, (0, -0.05)), (0.3, (0, 0)))},
        "body": {"scale": keys((0, (1, 1)), (0.1, (1.12, 0.88)), (0.3, (1, 1)))},
        "leg_front": {"rotate": keys((0, 0), (0.1, -25), (0.3, 0))},
        "leg_back": {"rotate": keys((0, 0), (0.1, 25), (0.3, 0))},
    }, keys((0, -40), (0.1, -60), (0.3, 0)))
    m["key"] = (1.0, {
        "hip": {"offset": keys((0, (0, 0)), (0.25, (0, -0.08)), (1.0, (0, -0.08)))},
        "body": {"rotate": keys((0, 0), (0.25, 14), (1.0, 14))},
        "leg_front": {"rotate": keys((0, 0), (0.25, -75), (1.0, -75))},
        "leg_back": {"rotate": keys((0, 0), (0.25, 45), (1.0, 45))},
        "head": {"rotate": keys((0, 0), (0.25, -8), (1.0, -8))},
    }, keys((0, 0), (0.25, -80), (0.5, -95), (0.7, -75), (1.0, -90)))
    m["lose"] = (1.0, {
        "head": {"sprite": [[0, A + "hero_head_sad"]], "rotate": keys((0, 0), (0.5, 12), (1.0, 12))},
        "body": {"scale": keys((0, (1, 1)), (0.5, (1.02, 0.96)))},
        "arm_back": {"rotate": keys((0, 0), (0.5, -6))},
    }, keys((0, 0), (0.5, 6)))
    fall = {
        "root": {"rotate": keys((0, 0), (0.15, 20), (0.45, -88), (0.6, -90)),
                 "offset": keys((0, (0, 0)), (0.15, (0, 0.08)), (0.45, (0.04, -0.2)), (0.6, (0.04, -0.22)))},
        "head": {"sprite": [[0, A + "hero_head_dead"]]},
        "arm_back": {"rotate": keys((0, 0), (0.3, 120), (0.6, 80))},
        "leg_front": {"rotate": keys((0, 0), (0.3, -30), (0.6, -10))},
    }
    m["gethit"] = (0.6, fall, keys((0, 0), (0.3, -120), (0.6, -80)))
    m["gethit_poison"] = (0.6, merge(fall, tint(HERO_ALL, "#9fdc7c")), keys((0, 0), (0.3, -120), (0.6, -80)))
    m["die_cold"] = (0.6, merge({
        "root": {"offset": keys((0, (0, 0)), (0.05, (0.012, 0)), (0.1, (-0.012, 0)), (0.15, (0.012, 0)), (0.2, (0, 0)))},
        "head": {"sprite": [[0, A + "hero_head_sad"]]},
        "arm_back": {"rotate": const(25)},
    }, tint(HERO_ALL, "#a9dcff")), const(-25))
    return m


def sword_tracks(look, arm):
    """Shows the sword bones of `look` ("sword", "sword2" or "both") and lifts the front arm to hold it."""
    t = {}
    for bone in (["sword", "sword2"] if look == "both" else [look]):
        t[bone] = {"sprite": [[0, A + bone]]}
    t["arm_front"] = {"rotate": [[k[0], k[1] - 30] for k in arm]}
    return t


def hero():
    anims = {}
    for name, (dur, tracks, arm) in hero_motions().items():
        base = merge(tracks, {"arm_front": {"rotate": arm}})
        anims[name] = {"duration": dur, "bones": base}
        for suffix, look in (("_sword", "sword"), ("_sword2", "sword2")):
            anims[name + suffix] = {"duration": dur, "bones": merge(tracks, sword_tracks(look, arm))}
    air = hero_motions()["falldown_air"]
    anims["falldown_air_sword"] = {"duration": air[0], "bones": merge(air[1], sword_tracks("both", air[2]))}
    slash = {"sword": {"sprite": [[0, A + "sword"]]}, "sword2": {"sprite": [[0, A + "sword2"]]},
             "body": {"rotate": keys((0, 0), (0.12, -6), (0.24, 14), (0.5, 0))},
             "leg_front": {"rotate": keys((0, 0), (0.24, -25), (0.5, 0))},
             "leg_back": {"rotate": keys((0, 0), (0.24, 20), (0.5, 0))},
             "head": {"sprite": [[0, A + "hero_head"], [0.12, A + "hero_head_joy"]]}}
    anims["kill_sword"] = {"duration": 0.5, "bones": merge(slash, {
        "arm_front": {"rotate": keys((0, -30), (0.12, -175), (0.24, -55), (0.5, -30))},
        "sword": {"rotate": keys((0, 0), (0.12, 0), (0.24, 40), (0.5, 0))},
        "sword2": {"rotate": keys((0, 0), (0.12, 0), (0.24, 40), (0.5, 0))}})}
    anims["kill_sword2"] = {"duration": 0.5, "bones": merge(slash, {
        "arm_front": {"rotate": keys((0, -30), (0.1, 20), (0.22, -110), (0.5, -30))},
        "sword": {"rotate": keys((0, 0), (0.1, 30), (0.22, -10), (0.5, 0))},
        "sword2": {"rotate": keys((0, 0), (0.1, 30), (0.22, -10), (0.5, 0))}})}
    win = hero_motions()["win"]
    anims["win_sword"] = {"duration": 0.6, "bones": merge(win[1], {
        "sword": {"sprite": [[0, A + "sword"]], "rotate": const(90)},
        "sword2": {"sprite": [[0, A + "sword2"]], "rotate": const(90)},
        "arm_front": {"rotate": keys((0, -165), (0.3, -175), (0.6, -165))}})}
    for name, look in (("getthesword", "sword"), ("getthesword2", "sword2")):
        anims[name] = {"duration": 0.8, "bones": {
            look: {"sprite": [[0, A + look]], "rotate": keys((0, 0), (0.3, 90), (0.8, 90)),
                   "scale": keys((0, (0.6, 0.6)), (0.3, (1.15, 1.15)), (0.8, (1, 1)))},
            "arm_front": {"rotate": keys((0, -30), (0.3, -170), (0.8, -165))},
            "head": {"sprite": [[0, A + "hero_head_joy"]]},
            "root": {"offset": keys((0, (0, 0)), (0.3, (0, 0.1)), (0.5, (0, 0)))},
            "arm_back": {"rotate": keys((0, 0), (0.3, 40), (0.8, 30))}}}
    anims["win_sword_back"] = {"duration": 0.6, "bones": merge(win[1], {
        "sword_back": {"sprite": [[0, A + "sword"]]}, "sword2_back": {"sprite": [[0, A + "sword2"]]},
        "arm_front": {"rotate": win[2]}})}
    return {"bones": HERO_BONES, "animations": anims}


# ----------------------------------------------------------------------------- princess
PRINCESS_BONES = [
    {"name": "root"},
    {"name": "dress", "parent": "root", "pivot": [0, -0.45], "sprite": A + "princess_dress", "order": 2},
    {"name": "arm_back", "parent": "dress", "pivot": [0.07, 0.38], "sprite": A + "princess_arm", "color": "#d8c8cc", "order": 1},
    {"name": "head", "parent": "dress", "pivot": [0, 0.41], "sprite": A + "princess_head", "order": 4},
    {"name": "arm_front", "parent": "dress", "pivot": [-0.07, 0.38], "sprite": A + "princess_arm", "order": 5},
]
PRINCESS_ALL = [b["name"] for b in PRINCESS_BONES if b.get("sprite")]


def princess():
    faint = {
        "root": {"rotate": keys((0, 0), (0.2, 8), (0.5, -84), (0.6, -86)),
                 "offset": keys((0, (0, 0)), (0.5, (0.05, -0.2)), (0.6, (0.05, -0.21)))},
        "head": {"sprite": [[0, A + "princess_head_dead"]]},
        "arm_front": {"rotate": keys((0, 0), (0.5, -100))},
        "arm_back": {"rotate": keys((0, 0), (0.5, 90))},
    }
    anims = {
        "idle": {"duration": 1.6, "bones": {
            "dress": {"scale": keys((0, (1, 1)), (0.8, (1.025, 0.99)), (1.6, (1, 1)))},
            "head": {"rotate": keys((0, -2), (0.8, 3), (1.6, -2))},
            "arm_front": {"rotate": keys((0, -6), (0.8, 4), (1.6, -6))},
            "arm_back": {"rotate": keys((0, 6), (0.8, -4), (1.6, 6))}}},
        "thaoxich": {"duration": 0.8, "bones": {
            "head": {"sprite": [[0, A + "princess_head_joy"]], "rotate": keys((0, 0), (0.4, -6), (0.8, 0))},
            "arm_front": {"rotate": keys((0, 0), (0.3, -120), (0.8, -110))},
            "arm_back": {"rotate": keys((0, 0), (0.3, -60), (0.8, -55))},
            "root": {"offset": keys((0, (0, 0)), (0.3, (0, 0.06)), (0.6, (0, 0)))}}},
        "win": {"duration": 0.6, "bones": {
            "head": {"sprite": [[0, A + "princess_head_joy"]]},
            "root": {"offset": keys((0, (0, 0)), (0.3, (0, 0.16)), (0.6, (0, 0)))},
            "dress": {"scale": keys((0, (1, 1)), (0.3, (0.96, 1.05)), (0.6, (1, 1)))},
            "arm_front": {"rotate": keys((0, -140), (0.3, -165), (0.6, -150))},
            "arm_back": {"rotate": keys((0, 140), (0.3, 165), (0.6, 150))}}},
        "win_loop": {"duration": 1.0, "bones": {
            "head": {"sprite": [[0, A + "princess_head_joy"]], "rotate": keys((0, 0), (0.5, 4), (1.0, 0))},
            "root": {"offset": keys((0, (0, 0)), (0.25, (0, 0.05)), (0.5, (0, 0)), (0.75, (0, 0.05)), (1.0, (0, 0)))},
            "arm_front": {"rotate": keys((0, -150), (0.25, -120), (0.5, -150), (0.75, -120), (1.0, -150))},
            "arm_back": {"rotate": keys((0, 20), (0.5, 30), (1.0, 20))}}},
        "die(red)": {"duration": 0.6, "bones": merge(faint, tint(PRINCESS_ALL, "#ffa0a0"))},
        "die_cold": {"duration": 0.6, "bones": merge({
            "root": {"offset": keys((0, (0, 0)), (0.05, (0.012, 0)), (0.1, (-0.012, 0)), (0.15, (0, 0)))},
            "arm_front": {"rotate": const(-30)}, "arm_back": {"rotate": const(30)}},
            tint(PRINCESS_ALL, "#a9dcff"))},
    }
    return {"bones": PRINCESS_BONES, "animations": anims}


# ----------------------------------------------------------------------------- chest
CHEST_BONES = [
    {"name": "root"},
    {"name": "light", "parent": "root", "pivot": [0, 0.1], "sprite": A + "chest_light", "color": "#ffffff00", "order": 0},
    {"name": "base", "parent": "root", "pivot": [0, -0.265], "sprite": A + "chest_base", "order": 2},
    {"name": "gold", "parent": "base", "pivot": [0, 0.29], "sprite": A + "chest_gold", "color": "#ffffff00", "order": 4},
    {"name": "lid", "parent": "root", "pivot": [0.245, 0.072], "sprite": A + "chest_lid", "order": 3},
    {"name": "lock", "parent": "lid", "pivot": [-0.245, 0.01], "sprite": A + "chest_lock", "order": 5},
    {"name": "glint", "parent": "lid", "pivot": [-0.2, 0.05], "sprite": A + "sparkle", "color": "#ffffff00", "order": 5},
    {"name": "spark1", "parent": "root", "pivot": [-0.22, 0.3], "sprite": A + "sparkle", "color": "#ffffff00", "order": 6},
    {"name": "spark2", "parent": "root", "pivot": [0.2, 0.42], "sprite": A + "sparkle", "color": "#ffffff00", "order": 6},
]


def chest():
    shown = "#ffffffff"
    anims = {
        "chest/idle": {"duration": 2.4, "bones": {
            "lock": {"scale": keys((0, (1, 1)), (1.8, (1, 1)), (1.95, (1.12, 1.12)), (2.1, (1, 1)))},
            "glint": {"color": [[0, "#ffffff00"], [1.8, "#ffffff00"], [1.95, shown], [2.2, "#ffffff00"]],
                      "scale": keys((1.8, (0.4, 0.4)), (1.95, (1.1, 1.1)), (2.2, (0.4, 0.4)))},
            "lid": {"rotate": keys((0, 0), (1.9, 0), (1.97, 4), (2.05, 0))}}},
        "chest/open": {"duration": 0.7, "bones": {
            # The lid swings up and back: seen from the front it rises and shows its shaded inside.
            "lid": {"rotate": keys((0, 0), (0.08, -4), (0.2, 0)),
                    "offset": keys((0, (0, 0)), (0.08, (0, 0.01)), (0.35, (0, 0.17)), (0.5, (0, 0.15))),
                    "scale": keys((0, (1, 1)), (0.2, (1, 0.9)), (0.35, (1, 0.6)), (0.5, (1, 0.64))),
                    "color": [[0, "#ffffff"], [0.25, "#c9a488"]]},
            "lock": {"color": [[0, "#ffffffff"], [0.2, "#ffffff00"]]},
            "gold": {"color": [[0, "#ffffff00"], [0.3, shown]], "offset": keys((0, (0, -0.05)), (0.45, (0, 0)))},
            "light": {"color": [[0, "#ffffff00"], [0.45, "#ffffffe6"]], "scale": keys((0, (0.2, 0.2)), (0.6, (1, 1)))},
            "spark1": {"color": [[0.3, "#ffffff00"], [0.5, shown], [0.7, "#ffffff00"]]}}},
        "chest/open_light": {"duration": 1.2, "bones": {
            "lid": {"offset": keys((0, (0, 0.15))), "scale": keys((0, (1, 0.64))), "color": [[0, "#c9a488"]]},
            "lock": {"color": [[0, "#ffffff00"]]},
            "gold": {"color": [[0, shown]]},
            "light": {"color": [[0, "#ffffffc0"], [0.6, "#ffffffff"], [1.2, "#ffffffc0"]],
                      "scale": keys((0, (0.95, 0.95)), (0.6, (1.1, 1.1)), (1.2, (0.95, 0.95))),
                      "rotate": keys((0, 0), (1.2, 12))},
            "spark1": {"color": [[0, "#ffffff00"], [0.3, shown], [0.6, "#ffffff00"]],
                       "scale": keys((0, (0.5, 0.5)), (0.3, (1.2, 1.2)), (0.6, (0.5, 0.5)))},
            "spark2": {"color": [[0.5, "#ffffff00"], [0.8, shown], [1.1, "#ffffff00"]],
                       "scale": keys((0.5, (0.5, 0.5)), (0.8, (1, 1)), (1.1, (0.5, 0.5)))}}},
    }
    return {"bones": CHEST_BONES, "animations": anims}

# ----------------------------------------------------------------------------- goblins
def goblin_bones(archer):
    head = "goblin_archer_head" if archer else "goblin_head"
    body = "goblin_archer_body" if archer else "goblin_body"
    held = ({"name": "bow", "parent": "arm_front", "pivot": [0, -0.16], "rotation": 0, "sprite": A + "goblin_bow", "order": 9}
            if archer else
            {"name": "sword", "parent": "arm_front", "pivot": [0, -0.16], "rotation": 100, "sprite": A + "goblin_sword", "order": 7})
    return [
        {"name": "root"},
        {"name": "hip", "parent": "root", "pivot": [0, -0.255]},
        {"name": "leg_back", "parent": "hip", "pivot": [0.05, 0], "sprite": A + "goblin_leg", "color": "#c2c9b8", "order": 1},
        {"name": "body", "parent": "hip", "pivot": [0, -0.02], "sprite": A + body, "order": 3},
        {"name": "arm_back", "parent": "body", "pivot": [0.08, 0.22], "sprite": A + "goblin_arm", "color": "#c2c9b8", "order": 2},
        {"name": "leg_front", "parent": "hip", "pivot": [-0.045, 0], "sprite": A + "goblin_leg", "order": 4},
        {"name": "head", "parent": "body", "pivot": [0, 0.24], "sprite": A + head, "order": 6},
        {"name": "arm_front", "parent": "body", "pivot": [-0.07, 0.22], "sprite": A + "goblin_arm", "order": 8},
        held,
    ]


def goblin_motions(archer):
    head = A + ("goblin_archer_head_dead" if archer else "goblin_head_dead")
    bones = goblin_bones(archer)
    everything = [b["name"] for b in bones if b.get("sprite")]
    m = {}
    m["idle"] = {"duration": 1.0, "bones": {
        "body": {"scale": keys((0, (1, 1)), (0.5, (1.03, 0.97)), (1.0, (1, 1)))},
        "head": {"rotate": keys((0, -2), (0.5, 3), (1.0, -2))},
        "arm_front": {"rotate": keys((0, -4), (0.5, 4), (1.0, -4))},
        "arm_back": {"rotate": keys((0, 4), (0.5, -4), (1.0, 4))}}}
    m["idle_run"] = {"duration": 0.4, "bones": {
        "root": {"offset": keys((0, (0, 0)), (0.1, (0, 0.03)), (0.2, (0, 0)), (0.3, (0, 0.03)), (0.4, (0, 0)))},
        "body": {"rotate": const(9)},
        "head": {"rotate": const(-6)},
        "leg_front": {"rotate": keys((0, 35), (0.2, -35), (0.4, 35))},
        "leg_back": {"rotate": keys((0, -35), (0.2, 35), (0.4, -35))},
        "arm_back": {"rotate": keys((0, 40), (0.2, -40), (0.4, 40))},
        "arm_front": {"rotate": keys((0, -25), (0.2, 25), (0.4, -25))}}}
    if archer:
        m["shoot"] = {"duration": 0.7, "bones": {
            "arm_front": {"rotate": keys((0, 0), (0.15, -90), (0.7, -90))},
            "bow": {"rotate": keys((0, 0), (0.15, 90), (0.7, 90))},
            "arm_back": {"rotate": keys((0, 0), (0.15, -70), (0.45, -95), (0.5, -60), (0.7, -70))},
            "body": {"rotate": keys((0, 0), (0.45, -4), (0.5, 3), (0.7, 0))},
            "head": {"rotate": keys((0, 0), (0.15, -4), (0.7, -4))}}}
    else:
        m["sword"] = {"duration": 0.5, "bones": {
            "arm_front": {"rotate": keys((0, 0), (0.15, 160), (0.3, -60), (0.5, 0))},
            "sword": {"rotate": keys((0, 0), (0.15, 20), (0.3, -20), (0.5, 0))},
            "body": {"rotate": keys((0, 0), (0.15, -8), (0.3, 14), (0.5, 0))},
            "head": {"rotate": keys((0, 0), (0.15, -6), (0.3, 6), (0.5, 0))},
            "leg_front": {"rotate": keys((0, 0), (0.3, 20), (0.5, 0))}}}
    fall = {
        "root": {"rotate": keys((0, 0), (0.12, 14), (0.45, -86), (0.6, -90)),
                 "offset": keys((0, (0, 0)), (0.12, (0, 0.06)), (0.45, (0.04, -0.2)), (0.6, (0.04, -0.22)))},
        "head": {"sprite": [[0, head]]},
        "arm_back": {"rotate": keys((0, 0), (0.3, 110), (0.6, 80))},
        "arm_front": {"rotate": keys((0, 0), (0.3, -110), (0.6, -80))},
        "leg_front": {"rotate": keys((0, 0), (0.3, -30), (0.6, -10))},
    }
    m["die"] = {"duration": 0.6, "bones": fall}
    m["die_poisongas"] = {"duration": 0.6, "bones": merge(fall, tint(everything, "#b6e07a"))}
    m["die_cold"] = {"duration": 0.6, "bones": merge({
        "root": {"offset": keys((0, (0, 0)), (0.05, (0.012, 0)), (0.1, (-0.012, 0)), (0.15, (0.012, 0)), (0.2, (0, 0)))},
        "head": {"sprite": [[0, head]]},
        "arm_front": {"rotate": const(-20)}, "arm_back": {"rotate": const(20)}},
        tint(everything, "#a9dcff"))}
    return {"bones": bones, "animations": m}


# ----------------------------------------------------------------------------- spider
SPIDER_LEGS = [("leg1", -0.12, -30), ("leg2", -0.04, -12), ("leg3", 0.06, 12), ("leg4", 0.14, 30)]


def spider():
    bones = [{"name": "root"}, {"name": "body", "parent": "root", "pivot": [0, 0.02], "sprite": A + "spider_body", "order": 5}]
    for name, x, r in SPIDER_LEGS:
        bones.append({"name": name + "_back", "parent": "body", "pivot": [x + 0.03, 0.02], "rotation": r - 8,
                      "sprite": A + "spider_leg", "color": "#9a8aa6", "order": 1})
        bones.append({"name": name, "parent": "body", "pivot": [x, 0.0], "rotation": r, "sprite": A + "spider_leg", "order": 6})
    everything = [b["name"] for b in bones if b.get("sprite")]

    def legs(period, swing):
        t = {}
        for i, (name, _, _) in enumerate(SPIDER_LEGS):
            s = swing if i % 2 == 0 else -swing
            t[name] = {"rotate": keys((0, s), (period / 2, -s), (period, s))}
            t[name + "_back"] = {"rotate": keys((0, -s), (period / 2, s), (period, -s))}
        return t

    fall = {"root": {"rotate": keys((0, 0), (0.2, 30), (0.5, 180)), "offset": keys((0, (0, 0)), (0.2, (0, 0.15)), (0.5, (0, 0.02)))},
            "body": {"sprite": [[0, A + "spider_body_dead"]]}}
    for name, _, _ in SPIDER_LEGS:
        fall[name] = {"rotate": keys((0, 0), (0.5, 0), (0.6, 15), (0.7, -10), (0.8, 0))}
    anims = {
        "idle": {"duration": 1.2, "bones": merge(legs(1.2, 3), {
            "body": {"offset": keys((0, (0, 0)), (0.6, (0, 0.015)), (1.2, (0, 0))),
                     "scale": keys((0, (1, 1)), (0.6, (1.02, 0.98)), (1.2, (1, 1)))}})},
        "run": {"duration": 0.3, "bones": merge(legs(0.3, 22), {
            "body": {"offset": keys((0, (0, 0)), (0.075, (0, 0.025)), (0.15, (0, 0)), (0.225, (0, 0.025)), (0.3, (0, 0)))}})},
        "bite": {"duration": 0.5, "bones": {
            "body": {"offset": keys((0, (0, 0)), (0.15, (0.05, 0.04)), (0.25, (-0.1, -0.01)), (0.5, (0, 0))),
                     "rotate": keys((0, 0), (0.15, -10), (0.25, 8), (0.5, 0))},
            "leg1": {"rotate": keys((0, 0), (0.15, -25), (0.25, 20), (0.5, 0))}}},
        "die": {"duration": 0.8, "bones": fall},
        "die_cold": {"duration": 0.6, "bones": merge({
            "root": {"offset": keys((0, (0, 0)), (0.05, (0.012, 0)), (0.1, (-0.012, 0)), (0.15, (0, 0)))},
            "body": {"sprite": [[0, A + "spider_body_dead"]]}}, tint(everything, "#a9dcff"))},
    }
    return {"bones": bones, "animations": anims}



if __name__ == "__main__":
    write("hero", hero())
    write("princess", princess())
    write("chest", chest())
    write("goblin", goblin_motions(False))
    write("goblin_archer", goblin_motions(True))
    write("spider", spider())
    sys.exit(0)
