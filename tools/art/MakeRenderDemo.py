#!/usr/bin/env python3
"""Writes assets/scenes/RenderDemo.json: two chambers of walls, a pin, a settled-looking
heap of 300 water and 100 lava droplets (fixed positions, same every run), props and a
label in six scripts. The window shows it and the rendering tests picture it."""
import json
import random
import sys

rng = random.Random(7)
SPACING = 0.15


def heap(x0, x1, y0, count, prefab, name):
    out, row = [], 0
    while len(out) < count:
        y = y0 + row * SPACING * 0.87
        x = x0 + (SPACING / 2 if row % 2 else 0)
        while x <= x1 and len(out) < count:
            jx, jy = rng.uniform(-0.02, 0.02), rng.uniform(-0.02, 0.02)
            out.append({"template": prefab, "name": f"{name} {len(out)}",
                        "position": [round(x + jx, 3), round(y + jy, 3)]})
            x += SPACING
        row += 1
    return out


def wall(name, x, y, w, h):
    return {"name": name, "position": [x, y],
            "components": [{"$type": "SpriteView", "sprite": "sprites/wall", "drawMode": 1, "size": [w, h]}]}


scene = {
    "name": "RenderDemo",
    "children": [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
         "components": [{"$type": "Camera", "orthographicSize": 5, "backgroundColor": "#1d2330",
                         "cullingMask": 0xFFFFFFFF & ~(1 << 4), "depth": 0}]},
        {"name": "Liquid Camera", "position": [0, 0, -10],
         "components": [{"$type": "Camera", "orthographicSize": 5, "clearFlags": 1, "cullingMask": 1 << 4, "depth": 1},
                        {"$type": "MetaballPass"}]},
        {"name": "walls", "children": [
            wall("floor", 0, -3.75, 5.2, 0.5),
            wall("left", -2.45, -1.6, 0.5, 4.8),
            wall("right", 2.45, -1.6, 0.5, 4.8),
            wall("divider", 0.3, -2.0, 0.4, 3.0),
        ]},
        {"name": "pin", "position": [-1.0, 0.9], "rotation": 0,
         "components": [{"$type": "SpriteView", "sprite": "sprites/pin", "sortingOrder": 2}]},
        {"name": "props", "children": [
            {"name": "chest", "position": [1.4, 1.3],
             "components": [{"$type": "SpriteView", "sprite": "sprites/chest"}]},
            {"name": "coin", "position": [0.3, 1.2],
             "components": [{"$type": "SpriteView", "sprite": "sprites/coin"}]},
            {"name": "rock", "position": [-0.6, 1.35],
             "components": [{"$type": "SpriteView", "sprite": "sprites/rock"}]},
        ]},
        {"name": "embers", "position": [1.35, -2.1],
         "components": [{"$type": "ParticleSystem", "sprite": "sprites/blob", "rateOverTime": 14, "startLifetime": 1.6,
                         "startSpeed": 0.7, "spreadAngle": 50, "gravityModifier": -0.02, "startSize": 0.14,
                         "endSize": 0.02, "startColor": "#ffd23aff", "endColor": "#ff5a1200", "sortingOrder": 5}]},
        {"name": "title", "position": [0, 3.3],
         "components": [{"$type": "Label", "fontSize": 0.3, "lineSpacing": 1.05, "outlineWidth": 0.025,
                         "color": "#ffffff", "outlineColor": "#0b0e14",
                         "text": "Pull the pin! <sprite=0> 120\nRút chốt cứu hoàng tử\nВытащи булавку\n"
                                 "ピンを抜いてください\n핀을 뽑으세요\n拔出销子救出王子"}]},
        {"name": "water", "children": heap(-2.05, 0.0, -3.38, 300, "prefabs/demo/WaterDrop", "water")},
        {"name": "lava", "children": heap(0.62, 2.1, -3.38, 100, "prefabs/demo/LavaDrop", "lava")},
    ],
}
json.dump(scene, open(sys.argv[1] if len(sys.argv) > 1 else "assets/scenes/RenderDemo.json", "w"),
          ensure_ascii=False, indent=1)
