#!/usr/bin/env python3
"""The main series' levels of bombs, fire, wood and doors (assets/levels/Block/
Level 41 and on, with their .solution files), each a short description made
of the toolkit's motifs (levelkit.py) and the motifs below.

    tools/levels/fire_levels.py            # all of them
    tools/levels/fire_levels.py 41         # just level 41
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import levelkit  # noqa: E402
from levelkit import GROUND, Level, Part, frame, liquid, pin, princess, r3, wall  # noqa: E402
from levelkit import hero  # noqa: E402

levelkit.MECHANICS.update({"prefabs/mechanisms/Bomb": "bomb", "prefabs/mechanisms/BrokenWall": "broken wall",
                           "prefabs/mechanisms/WoodPlank": "wood plank", "prefabs/mechanisms/BurningDoor": "wood door",
                           "prefabs/mechanisms/Door": "door", "prefabs/mechanisms/Switch": "switch"})


def bomb(name, x, standing_on):
    """A bomb standing on `standing_on` (the top of what holds it)."""
    return Part([{"template": "prefabs/mechanisms/Bomb", "name": name, "position": [r3(x), r3(standing_on + 0.24)]}])


def cracked_wall(name, x, height, bottom=GROUND):
    """An upright cracked wall only a blast breaks."""
    return Part([{"template": "prefabs/mechanisms/BrokenWall", "name": name, "position": [r3(x), r3(bottom + height / 2)],
                  "components": [{"$type": "BoxCollider2D", "size": [0.3, height]}, {"$type": "SpriteView", "size": [0.3, height]}]}])


def bomb_on_pin(pin_name, x, y, bomb_x, pull=-90):
    """A bomb on a horizontal pin: pull the pin and it drops (from 1.1 or higher it goes off where it lands)."""
    return pin(pin_name, x, y, pull) + bomb("bomb", bomb_x, y + 0.12)


def level41():
    return (Level(41, "A bomb: drop it by the cracked wall and the way to the princess opens. The other pin holds lava over her.",
                  tutObjs=["bomb pin"])
            .add(frame(), bomb_on_pin("bomb pin", 0.3, -0.3, 0.15), cracked_wall("cracked wall", -0.1, 1.6),
                 pin("lava.pin", 1.33, 0.8, 90), liquid("lava", 1.7, 1.45, 34, "Magma shelf"),
                 wall("lava wall", 0.85, 0.92, 1.15, 2.3), hero(-1.9), princess(1.9))
            .solve("bomb pin", 0.5, "the bomb falls, blows the wall open, and the hero walks through"))


LEVELS = {41: level41}

if __name__ == "__main__":
    wanted = [int(a) for a in sys.argv[1:]] or sorted(LEVELS)
    for n in wanted:
        LEVELS[n]().write()
