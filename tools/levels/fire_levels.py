#!/usr/bin/env python3
"""Writes the main series' levels of bombs, fire, wood and doors
(assets/levels/Block/Level 41 and on, with their .solution files).

    tools/levels/fire_levels.py            # all of them
    tools/levels/fire_levels.py 41         # just level 41
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import block_levels as kit  # noqa: E402  (the main series' walls, pins, liquids and actors)
from block_levels import GROUND, box, frame, hero, lava, pin, princess, water  # noqa: E402

kit.MECHANICS.update({"prefabs/mechanisms/Bomb": "bomb", "prefabs/mechanisms/BrokenWall": "broken wall",
                      "prefabs/mechanisms/WoodPlank": "wood plank", "prefabs/mechanisms/BurningDoor": "wood door",
                      "prefabs/mechanisms/Door": "door", "prefabs/mechanisms/Switch": "switch"})


def bomb(name, x, standing_on):
    return {"template": "prefabs/mechanisms/Bomb", "name": name, "position": [round(x, 3), round(standing_on + 0.24, 3)]}


def cracked_wall(name, x, bottom, height):
    return {"template": "prefabs/mechanisms/BrokenWall", "name": name, "position": [round(x, 3), round(bottom + height / 2, 3)],
            "components": [{"$type": "BoxCollider2D", "size": [0.3, height]}, {"$type": "SpriteView", "size": [0.3, height]}]}


def wood_door(name, x, bottom, height):
    return {"template": "prefabs/mechanisms/BurningDoor", "name": name, "position": [round(x, 3), round(bottom + height / 2, 3)],
            "components": [{"$type": "BoxCollider2D", "size": [0.3, height]}],
            "children": [{"name": "look", "components": [{"$type": "SpriteView", "size": [0.3, height]}]}]}


def level41():
    # The first bomb: a pin holds it over a cracked wall between the hero and the princess.
    dyn = [pin("bomb pin", 0.3, 0.2, -90), bomb("bomb", 0.15, 0.32),
           cracked_wall("cracked wall", -0.1, GROUND, 1.6),
           pin("lava.pin", 1.45, 1.4, 90), lava(1.45, 2.2, 40, "Magma shelf"),
           hero(-1.9, GROUND), princess(1.9, GROUND)]
    walls = frame() + [box("lava wall", 0.85, 1.52, 1.05, 3.0)]
    kit.level(41, "A bomb: drop it by the cracked wall and the way to the princess opens. The other pin holds lava over her.",
              dyn, walls, "# the bomb's pin: it falls, blows the wall open, and the hero walks through\npull bomb pin at 0.5",
              {"tutObjs": ["bomb pin"]})


LEVELS = {41: level41}

if __name__ == "__main__":
    wanted = [int(a) for a in sys.argv[1:]] or sorted(LEVELS)
    for n in wanted:
        LEVELS[n]()
