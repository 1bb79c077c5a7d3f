#!/usr/bin/env python3
"""Writes the dragon's rig, assets/anim/dragon.json, from the dragon parts of the
"actors" atlas (assets/art/actors/dragon_*.svg). A squat red dragon sitting on
its haunches, facing left; its head rears, its jaw drops and it breathes.
Clips: idle, fire_start, fire, fire_end (the names the Dragon prefab plays).
The rig's origin is between its feet, on the floor; the mouth is at MOUTH.
Run it after changing a motion: python3 tools/art/MakeDragonRig.py"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from MakeActorRigs import const, keys, write  # noqa: E402

A = "actors/dragon_"
# Where the flame comes out, in the rig's space (the prefab's "fire" child sits there).
MOUTH = (-0.78, 0.78)
NECK_REST, HEAD_REST = 18, -18
BONES = [
    {"name": "root"},
    {"name": "body", "parent": "root", "pivot": [0.08, 0.0], "sprite": A + "body", "order": 3},
    {"name": "tail", "parent": "body", "pivot": [0.3, 0.12], "rotation": 4, "sprite": A + "tail", "order": 0},
    {"name": "wing", "parent": "body", "pivot": [0.06, 0.46], "rotation": 0, "sprite": A + "wing", "order": 1},
    {"name": "leg_back", "parent": "root", "pivot": [0.3, 0.3], "sprite": A + "leg", "color": "#c9a8a2", "order": 2},
    {"name": "leg", "parent": "root", "pivot": [0.16, 0.3], "sprite": A + "leg", "order": 4},
    {"name": "neck", "parent": "body", "pivot": [-0.17, 0.44], "rotation": NECK_REST, "sprite": A + "neck", "order": 5},
    {"name": "head", "parent": "neck", "pivot": [0.0, 0.38], "rotation": HEAD_REST, "sprite": A + "head", "order": 7},
    {"name": "jaw", "parent": "head", "pivot": [-0.2, -0.05], "sprite": A + "jaw", "order": 6},
    {"name": "arm", "parent": "body", "pivot": [-0.13, 0.3], "rotation": -10, "sprite": A + "arm", "order": 8},
]


def breathe(period, depth):
    return {"scale": keys((0, (1, 1)), (period / 2, (1 + depth / 2, 1 + depth)), (period, (1, 1)))}


def rig():
    a = {}
    a["idle"] = {"duration": 2.0, "bones": {
        "body": breathe(2.0, 0.03),
        "neck": {"rotate": keys((0, 0), (1.0, -4), (2.0, 0))},
        "head": {"rotate": keys((0, 0), (1.0, 6), (2.0, 0))},
        "jaw": {"rotate": const(0)},
        "tail": {"rotate": keys((0, 0), (1.0, 8), (2.0, 0))},
        "wing": {"rotate": keys((0, 0), (0.5, -6), (1.0, 0), (2.0, 0))},
        "arm": {"rotate": keys((0, 0), (1.0, 6), (2.0, 0))}}}
    # A deep breath in, then the head snaps forward with the jaw wide open.
    a["fire_start"] = {"duration": 0.35, "bones": {
        "body": {"scale": keys((0, (1, 1)), (0.2, (1.05, 1.08)), (0.35, (0.98, 0.97)))},
        "neck": {"rotate": keys((0, 0), (0.2, -16), (0.35, 8))},
        "head": {"rotate": keys((0, 0), (0.2, 18), (0.35, -6))},
        "jaw": {"rotate": keys((0, 0), (0.2, 4), (0.35, 30))},
        "wing": {"rotate": keys((0, 0), (0.2, -18), (0.35, 6))},
        "tail": {"rotate": keys((0, 0), (0.35, 12))}}}
    # The breath itself: the jaw trembles open, the head shakes a little.
    a["fire"] = {"duration": 0.4, "bones": {
        "body": {"scale": const((0.98, 0.97))},
        "neck": {"rotate": keys((0, 8), (0.1, 9.5), (0.2, 7), (0.3, 9.5), (0.4, 8))},
        "head": {"rotate": keys((0, -6), (0.1, -4), (0.2, -7), (0.3, -4), (0.4, -6))},
        "jaw": {"rotate": keys((0, 30), (0.1, 34), (0.2, 28), (0.3, 34), (0.4, 30))},
        "wing": {"rotate": keys((0, 6), (0.2, 9), (0.4, 6))},
        "tail": {"rotate": keys((0, 12), (0.2, 16), (0.4, 12))}}}
    a["fire_end"] = {"duration": 0.45, "bones": {
        "body": {"scale": keys((0, (0.98, 0.97)), (0.45, (1, 1)))},
        "neck": {"rotate": keys((0, 8), (0.25, -3), (0.45, 0))},
        "head": {"rotate": keys((0, -6), (0.25, 4), (0.45, 0))},
        "jaw": {"rotate": keys((0, 30), (0.2, 2), (0.3, 5), (0.45, 0))},
        "wing": {"rotate": keys((0, 6), (0.45, 0))},
        "tail": {"rotate": keys((0, 12), (0.45, 0))}}}
    return {"bones": BONES, "animations": a}


if __name__ == "__main__":
    write("dragon", rig())
    sys.exit(0)
