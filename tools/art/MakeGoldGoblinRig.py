#!/usr/bin/env python3
"""Writes the gold goblin's rig, assets/anim/goldgoblin.json, from the parts of the
"goldgoblin" atlas (assets/art/goldgoblin). A hunched green goblin with a sack of
loot on its back; every clip the game asks of it is built here.
Run it after changing a motion: python3 tools/art/MakeGoldGoblinRig.py"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from MakeActorRigs import const, keys, merge, tint, write  # noqa: E402

G = "goldgoblin/"
BONES = [
    {"name": "root"},
    {"name": "hip", "parent": "root", "pivot": [0, -0.23]},
    {"name": "leg_back", "parent": "hip", "pivot": [0.05, 0], "sprite": G + "leg", "color": "#c2cbb8", "order": 1},
    {"name": "sack", "parent": "hip", "pivot": [0.13, 0.2], "rotation": -12, "sprite": G + "sack", "order": 2},
    {"name": "body", "parent": "hip", "pivot": [0, -0.02], "rotation": 8, "sprite": G + "body", "order": 3},
    {"name": "arm_back", "parent": "body", "pivot": [0.08, 0.25], "sprite": G + "arm", "color": "#c2cbb8", "order": 0},
    {"name": "leg_front", "parent": "hip", "pivot": [-0.05, 0], "sprite": G + "leg", "order": 4},
    {"name": "head", "parent": "body", "pivot": [-0.01, 0.27], "sprite": G + "head", "order": 6},
    {"name": "arm_front", "parent": "body", "pivot": [-0.08, 0.25], "sprite": G + "arm", "order": 8},
    {"name": "coin", "parent": "arm_front", "pivot": [0, -0.2], "sprite": G + "coin", "color": "#ffffff00", "order": 9},
]
ALL = [b["name"] for b in BONES if b.get("sprite") and b["name"] != "coin"]


def rig():
    a = {}
    a["idle"] = {"duration": 1.0, "bones": {
        "body": {"scale": keys((0, (1, 1)), (0.5, (1.02, 1.04)), (1.0, (1, 1)))},
        "head": {"rotate": keys((0, -3), (0.5, 4), (1.0, -3))},
        "arm_front": {"rotate": keys((0, 8), (0.5, -4), (1.0, 8))},
        "arm_back": {"rotate": keys((0, -6), (0.5, 6), (1.0, -6))},
        "sack": {"rotate": keys((0, 0), (0.5, 3), (1.0, 0))}}}
    a["run"] = {"duration": 0.4, "bones": {
        "root": {"offset": keys((0, (0, 0)), (0.1, (0, 0.04)), (0.2, (0, 0)), (0.3, (0, 0.04)), (0.4, (0, 0)))},
        "body": {"rotate": const(14)},
        "head": {"rotate": const(-8)},
        "leg_front": {"rotate": keys((0, 38), (0.2, -38), (0.4, 38))},
        "leg_back": {"rotate": keys((0, -38), (0.2, 38), (0.4, -38))},
        "arm_front": {"rotate": keys((0, -45), (0.2, 40), (0.4, -45))},
        "arm_back": {"rotate": keys((0, 40), (0.2, -45), (0.4, 40))},
        "sack": {"rotate": keys((0, -4), (0.1, 6), (0.2, -4), (0.3, 6), (0.4, -4))}}}
    chew = {"head": {"sprite": [[0, G + "head_joy"]], "rotate": keys((0, 0), (0.15, -6), (0.3, 2), (0.45, -6), (0.6, 0))},
            "arm_front": {"rotate": keys((0, 0), (0.15, -150), (0.3, -160), (0.45, -150), (0.6, -150))},
            "coin": {"color": [[0, "#ffffff00"], [0.1, "#ffffffff"], [0.45, "#ffffffff"], [0.55, "#ffffff00"]]}}
    a["eat"] = {"duration": 0.6, "bones": chew}
    a["eat_loop"] = {"duration": 0.8, "bones": {
        "head": {"sprite": [[0, G + "head_joy"]], "rotate": keys((0, 0), (0.2, -5), (0.4, 3), (0.6, -5), (0.8, 0))},
        "body": {"scale": keys((0, (1, 1)), (0.4, (1.05, 1.0)), (0.8, (1, 1)))},
        "arm_front": {"rotate": keys((0, -140), (0.4, -160), (0.8, -140))},
        "arm_back": {"rotate": keys((0, 20), (0.4, 40), (0.8, 20))},
        "coin": {"color": [[0, "#ffffffff"]], "scale": keys((0, (1, 1)), (0.4, (0.8, 0.8)), (0.8, (1, 1)))}}}
    a["open_chest"] = {"duration": 0.8, "bones": {
        "hip": {"offset": keys((0, (0, 0)), (0.25, (0, -0.06)), (0.8, (0, -0.06)))},
        "body": {"rotate": keys((0, 8), (0.25, 30), (0.8, 30))},
        "leg_front": {"rotate": keys((0, 0), (0.25, -60), (0.8, -60))},
        "leg_back": {"rotate": keys((0, 0), (0.25, 35), (0.8, 35))},
        "arm_front": {"rotate": keys((0, 0), (0.25, -70), (0.45, -100), (0.65, -70), (0.8, -90))},
        "arm_back": {"rotate": keys((0, 0), (0.25, -50), (0.8, -60))}}}
    a["win"] = {"duration": 0.6, "bones": {
        "root": {"offset": keys((0, (0, 0)), (0.3, (0, 0.15)), (0.6, (0, 0)))},
        "head": {"sprite": [[0, G + "head_joy"]], "rotate": keys((0, 0), (0.3, -6), (0.6, 0))},
        "arm_front": {"rotate": keys((0, -150), (0.3, -170), (0.6, -150))},
        "arm_back": {"rotate": keys((0, 150), (0.3, 170), (0.6, 150))},
        "leg_front": {"rotate": keys((0, 0), (0.3, -18), (0.6, 0))},
        "leg_back": {"rotate": keys((0, 0), (0.3, 18), (0.6, 0))},
        "coin": {"color": [[0, "#ffffffff"]]}}}
    fall = {
        "root": {"rotate": keys((0, 0), (0.15, 18), (0.45, -86), (0.6, -90)),
                 "offset": keys((0, (0, 0)), (0.15, (0, 0.06)), (0.45, (0.04, -0.18)), (0.6, (0.04, -0.2)))},
        "head": {"sprite": [[0, G + "head_dead"]]},
        "arm_front": {"rotate": keys((0, 0), (0.3, -110), (0.6, -80))},
        "arm_back": {"rotate": keys((0, 0), (0.3, 110), (0.6, 70))},
        "leg_front": {"rotate": keys((0, 0), (0.3, -30), (0.6, -10))},
        "sack": {"rotate": keys((0, -12), (0.6, 30))}}
    a["die"] = {"duration": 0.6, "bones": fall}
    a["gethit_poison"] = {"duration": 0.6, "bones": merge(fall, tint(ALL, "#c7e86f"))}
    a["die_cold"] = {"duration": 0.6, "bones": merge({
        "root": {"offset": keys((0, (0, 0)), (0.05, (0.012, 0)), (0.1, (-0.012, 0)), (0.15, (0.012, 0)), (0.2, (0, 0)))},
        "head": {"sprite": [[0, G + "head_dead"]]},
        "arm_front": {"rotate": const(-20)}, "arm_back": {"rotate": const(20)}}, tint(ALL, "#a9dcff"))}
    return {"bones": BONES, "animations": a}


if __name__ == "__main__":
    write("goldgoblin", rig())
    sys.exit(0)
