#!/usr/bin/env python3
"""The main series' levels of bombs, fire, wood and doors (assets/levels/Block/
Level 41 to 55, with their .solution files), each a short description made
of the toolkit's motifs (levelkit.py) and the motifs below.

    tools/levels/fire_levels.py            # all of them
    tools/levels/fire_levels.py 41         # just level 41
    tools/levels/fire_levels.py --out DIR  # somewhere else (DIR/Block/Level N.json)
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import levelkit  # noqa: E402
from levelkit import write_levels  # noqa: E402
from levelkit import GROUND, FLOOR_Y, Level, Part, frame, frame_with_pit, gate, liquid, pin, princess, r3, tank, wall  # noqa: E402
from levelkit import hero  # noqa: E402
from levelkit import LINK, rope  # noqa: E402

levelkit.MECHANICS.update({"prefabs/mechanisms/Bomb": "bomb", "prefabs/mechanisms/BrokenWall": "broken wall",
                           "prefabs/mechanisms/WoodPlank": "wood plank", "prefabs/mechanisms/BurningDoor": "wood door",
                           "prefabs/mechanisms/Door": "door", "prefabs/mechanisms/Switch": "switch",
                           "prefabs/hazards/Brazier": "fire", "prefabs/gold/RockBlock": "rock block",
                           "prefabs/hazards/SpikeTrap": "spike trap", "prefabs/Goblin": "goblin",
                           "prefabs/gold/GoldSpot": "gold"})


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


def brazier(name, x, standing_on):
    """A pot of burning coals on `standing_on`: the plank or wooden door it falls onto burns away."""
    return Part([{"template": "prefabs/hazards/Brazier", "name": name, "position": [r3(x), r3(standing_on + 0.26)]}])


def brazier_on_pin(pin_name, x, y, brazier_x, pull=-90, length="Pin"):
    """A brazier on a horizontal pin: pull the pin and it drops onto what lies below."""
    return pin(pin_name, x, y, pull, length) + brazier("brazier", brazier_x, y + 0.12)


def brazier_on_rope(rope_name, x, hook_y, links):
    """A brazier hanging on a rope of `links` links from a hook at (x, hook_y): cut the rope and it drops."""
    pot = {"template": "prefabs/hazards/Brazier", "name": rope_name + " brazier",
           "position": [r3(x), r3(hook_y - links * LINK - 0.05)]}
    return rope(rope_name, x, hook_y, links, pot["name"]) + Part([pot])


def wood_door(name, x, height, bottom=GROUND):
    """An upright wooden door (fixed in place) that fire or lava burns away."""
    return Part([{"template": "prefabs/mechanisms/BurningDoor", "name": name, "position": [r3(x), r3(bottom + height / 2)],
                  "components": [{"$type": "BoxCollider2D", "size": [0.3, height]}],
                  "children": [{"name": "look", "components": [{"$type": "SpriteView", "size": [0.3, r3(height)]}]}]}])


def plank(name, left, right, top):
    """A wooden plank (fixed in place), 0.3 thick, by its edges."""
    w = r3(right - left)
    return Part([{"template": "prefabs/mechanisms/WoodPlank", "name": name, "position": [r3((left + right) / 2), r3(top - 0.15)],
                  "components": [{"$type": "BoxCollider2D", "size": [w, 0.3]}, {"$type": "SpriteView", "size": [w, 0.3]}]}])


def stone_door(name, x, height, rise, bottom=GROUND):
    """A stone door standing shut on `bottom`; its switch slides it up by `rise`. Its name must hold "Door"."""
    open_y, shut_y = r3(bottom + height / 2 + rise), r3(bottom + height / 2)
    return Part([{"template": "prefabs/mechanisms/Door", "name": name, "position": [r3(x), open_y],
                  "components": [{"$type": "BoxCollider2D", "size": [0.3, height]},
                                 {"$type": "Door", "isShut": True, "toPos": [r3(x), shut_y, 0], "boxSize": [0.3, height]}],
                  "children": [{"name": "look", "components": [{"$type": "SpriteView", "size": [0.3, r3(height)]}]}]}])


def switch(name, x, floor_top, objs):
    """A floor switch on `floor_top`: a rock or an actor landing on it fires `objs` (names)."""
    return Part([{"template": "prefabs/mechanisms/Switch", "name": name, "position": [r3(x), r3(floor_top)],
                  "components": [{"$type": "Level", "objs": objs}]}])


def rock_on_pin(pin_name, x, y, rock_x, side=0.5, pull=-90, length="PinShort"):
    """A block of rock on a horizontal pin: pull the pin and it drops (onto a switch, say)."""
    return pin(pin_name, x, y, pull, length) + Part([{"template": "prefabs/gold/RockBlock", "name": "rock",
                                                      "position": [r3(rock_x), r3(y + 0.12 + side * 0.47 + 0.01)],
                                                      "scale": [side, side, 1]}])


def spikes(name, x, floor_top=GROUND):
    """A spike trap on the floor, and the piece of floor drawn over its slot (its switch sinks it out of sight)."""
    cover = wall("spike slot", x - 0.5, FLOOR_Y - 0.15, x + 0.5, floor_top)
    cover.walls[0]["components"][1]["sortingOrder"] = 10
    return Part([{"template": "prefabs/hazards/SpikeTrap", "name": name, "position": [r3(x), r3(floor_top)]}]) + cover


def goblin(x, floor_top=GROUND, name="goblin"):
    return Part([{"template": "prefabs/Goblin", "name": name, "position": [r3(x), r3(floor_top + 0.41)]}])


def lava_over(side, x=1.33, y=0.8, count=34):
    """Lava on a shelf held by a trap pin ("lava.pin") over the `side` ("right": the princess; "left": the hero)."""
    s = 1 if side == "right" else -1
    return (pin("lava.pin", s * x, y, 90 * s) + liquid("lava", s * 1.7, y + 0.65, count, "Magma shelf")
            + wall("lava wall", s * 0.85 - (0.3 if s < 0 else 0), y + 0.12, s * 0.85 + (0.3 if s > 0 else 0), y + 1.5))


def level41():
    return (Level(41, "A bomb: drop it by the cracked wall and the way to the princess opens. The other pin holds lava over her.",
                  tutObjs=["bomb pin"])
            .add(frame(), bomb_on_pin("bomb pin", 0.3, -0.3, 0.15), cracked_wall("cracked wall", -0.1, 1.6),
                 pin("lava.pin", 1.33, 0.8, 90), liquid("lava", 1.7, 1.45, 34, "Magma shelf"),
                 wall("lava wall", 0.85, 0.92, 1.15, 2.3), hero(-1.9), princess(1.9))
            .solve("bomb pin", 0.5, "the bomb falls, blows the wall open, and the hero walks through"))


def level42():
    return (Level(42, "Fire: the brazier on the pin burns the wooden door away. The other pin holds lava over the hero.",
                  tutObjs=["fire pin"])
            .add(frame(), brazier_on_pin("fire pin", 0.45, -0.1, 0.2), wood_door("wood door", 0.2, 1.7),
                 lava_over("left"), hero(-1.9), princess(1.9))
            .solve("fire pin", 0.5, "the brazier drops onto the door, the door burns, the hero walks through"))


def level43():
    # A water tank whose floor is a plank hangs over a pit of lava; the brazier burns the plank and the water falls.
    return (Level(43, "The water's tank has a wooden floor: burn it, the water hardens the lava, and then the gate.")
            .add(frame_with_pit(-0.7, 0.7, 0.85), liquid("lava", 0, FLOOR_Y - 0.55, 40, "Magma pit"),
                 wall("tank left", -0.75, 0.2, -0.5, 1.8), wall("tank right", 0.5, 0.2, 0.75, 1.8),
                 plank("tank floor", -0.75, 1.4, 0.2), liquid("water", 0, 1.0, 70, "blue tank"),
                 brazier_on_pin("fire pin", 1.3, 1.1, 1.1, pull=-90, length="PinShort"),
                 gate("gate", -0.95), hero(-1.6), princess(1.9))
            .solve("fire pin", 0.5, "the brazier burns the tank's floor; the water turns the lava to rock")
            .solve("gate", 4))


def level44():
    return (Level(44, "A stone door: drop the rock on its switch and it slides open. The other pin holds lava over the princess.",
                  tutObjs=["rock pin"])
            .add(frame(), stone_door("stone Door", 0.0, 1.7, 1.8), wall("switch ledge", -2.5, -0.9, -1.5, -0.6),
                 switch("switch", -2.0, -0.6, ["stone Door"]), rock_on_pin("rock pin", -1.7, 0.5, -2.0),
                 lava_over("right"), hero(-1.9), princess(1.9))
            .solve("rock pin", 0.5, "the rock falls on the switch and the door slides up"))


def level45():
    return (Level(45, "Spikes before the hero and a wooden door before the princess: sink the spikes first, then burn the door.")
            .add(frame(), spikes("spike trap", -1.1), wood_door("wood door", 0.7, 1.7),
                 wall("switch ledge", 1.5, -0.9, 2.5, -0.6), switch("switch", 2.0, -0.6, ["spike trap"]),
                 rock_on_pin("rock pin", 1.7, 0.5, 2.0, pull=90), brazier_on_pin("fire pin", 0.95, 1.3, 0.7, length="PinShort"),
                 hero(-1.95), princess(1.9))
            .solve("rock pin", 0.5, "the rock sinks the spikes").solve("fire pin", 2.5, "then the door burns"))


def level46():
    return (Level(46, "A goblin between the hero and the princess: the bomb first, then open the gate.")
            .add(frame(), goblin(0.5), bomb_on_pin("bomb pin", 0.75, 0.6, 0.5), gate("gate", -1.2),
                 hero(-1.9), princess(1.9))
            .solve("bomb pin", 0.5, "the bomb falls on the goblin").solve("gate", 2.5))


def level47():
    return (Level(47, "A goblin waits behind the cracked wall: one bomb breaks the wall and the goblin with it.")
            .add(frame(), bomb_on_pin("bomb pin", 0.55, -0.3, 0.4), cracked_wall("cracked wall", 0.05, 1.6),
                 goblin(0.55), lava_over("left"), hero(-1.9), princess(1.95))
            .solve("bomb pin", 0.5, "the blast breaks the wall and kills the goblin beside it"))


def level48():
    return (Level(48, "A goblin behind the wooden door, by the chest: crush it with the rock first, then burn the door.")
            .add(frame(), wood_door("wood door", -0.4, 1.7), brazier_on_pin("fire pin", -0.15, -0.1, -0.4),
                 goblin(0.7), rock_on_pin("rock pin", 1.0, 0.6, 0.7, pull=90), hero(-1.9), levelkit.chest(1.95))
            .solve("rock pin", 0.5, "the rock crushes the goblin").solve("fire pin", 2.5, "then the brazier burns the door"))


def level49():
    return (Level(49, "Coins on a wooden shelf over the hero: burn the shelf and the gold falls to him. The other pin holds lava.")
            .add(frame(), wall("shelf wall", -2.5, -0.2, -2.2, 0.8), plank("gold shelf", -2.2, 0.0, -0.2),
                 wall("shelf end", -0.85, -0.2, -0.55, 0.8),
                 Part([{"template": "prefabs/gold/GoldSpot", "name": "GoalSpawner coins", "position": [-1.5, 0.35],
                        "components": [{"$type": "GoldSpot", "amount": 22, "from": 0, "to": 1}]}]),
                 brazier_on_pin("fire pin", 0.3, 1.0, -0.25, pull=90, length="PinShort"),
                 lava_over("right", y=0.3), hero(0.6))
            .solve("fire pin", 0.5, "the brazier falls on the plank's end; the coins pour down to the hero"))


def level50():
    # The hero behind a wooden door, a pit of lava beyond it: the water hardens the lava before the door burns.
    return (Level(50, "A wooden door, then a lava pit: water on the lava first, then burn the door. The other pin holds lava.")
            .add(frame_with_pit(-0.6, 0.8, 0.85), liquid("lava", 0.1, FLOOR_Y - 0.55, 40, "Magma pit"),
                 tank("water pin", 0.3, -0.2, -0.4, 1.0, 1.6, "water", 55, name="blue tank", fill_at=0.6),
                 wood_door("wood door", -1.15, 1.7), brazier_on_pin("fire pin", -0.9, 0.1, -1.15, length="PinShort"),
                 lava_over("left", y=1.3), hero(-1.95), princess(1.95))
            .solve("water pin", 0.5, "the water turns the pit to rock").solve("fire pin", 3, "then the brazier burns the door"))


def level51():
    return (Level(51, "Two doors: the hero's is wood, the princess's is stone. Cut the brazier down on the one, drop the rock on the other's switch.")
            .add(frame(), wood_door("wood door", -1.2, 1.7), brazier_on_rope("fire rope", -1.2, 1.2, 5),
                 stone_door("stone Door", 1.1, 1.7, 1.8), wall("switch ledge", -0.4, -0.8, 0.6, -0.5),
                 switch("switch", 0.1, -0.5, ["stone Door"]), rock_on_pin("rock pin", 0.4, 0.5, 0.1, pull=-90),
                 lava_over("right", y=1.4, count=28), hero(-1.95), princess(1.95))
            .solve("fire rope", 0.5, "the brazier falls and the hero's wooden door burns")
            .solve("rock pin", 2.5, "the rock opens the stone one"))


def level52():
    return (Level(52, "Spikes before the hero, a cracked wall before the princess: sink the spikes before the bomb opens the way.")
            .add(frame(), spikes("spike trap", -1.05), cracked_wall("cracked wall", 0.9, 1.6),
                 bomb_on_pin("bomb pin", 0.6, -0.3, 0.6, pull=90),
                 wall("switch ledge", -2.5, -0.7, -1.6, -0.4), switch("switch", -2.05, -0.4, ["spike trap"]),
                 rock_on_pin("rock pin", -1.75, 0.6, -2.05), hero(-1.95), princess(1.95))
            .solve("rock pin", 0.5, "the rock sinks the spikes").solve("bomb pin", 2.5, "then the bomb breaks the wall"))


def level53():
    return (Level(53, "A goblin guards the chest behind a wooden door: the bomb for the goblin, then the brazier for the door.")
            .add(frame(), wood_door("wood door", -0.6, 1.7), brazier_on_pin("fire pin", -0.35, -0.1, -0.6),
                 goblin(0.6), bomb_on_pin("bomb pin", 0.35, 0.5, 0.6), hero(-1.9), levelkit.chest(2.1),
                 lava_over("right", y=1.4, count=26))
            .solve("bomb pin", 0.5, "the bomb kills the goblin").solve("fire pin", 2.5, "then the door burns"))


def level54():
    # The tank with a wooden floor over the lava pit again, from the other side, and a lava trap over the princess.
    return (Level(54, "The wooden-floored water tank over the lava pit, the other way round: fire, water, then the gate.")
            .add(frame_with_pit(-0.6, 0.8, 0.85), liquid("lava", 0.1, FLOOR_Y - 0.55, 40, "Magma pit"),
                 wall("tank left", -0.55, 0.0, -0.3, 1.6), wall("tank right", 0.5, 0.0, 0.75, 1.6),
                 plank("tank floor", -1.3, 0.75, 0.0), liquid("water", 0.1, 0.8, 45, "blue tank"),
                 brazier_on_pin("fire pin", -0.85, 0.5, -0.95, pull=90, length="PinShort"),
                 gate("gate", 1.1), hero(1.7), lava_over("left", x=1.35, y=1.3, count=24), princess(-1.95))
            .solve("fire pin", 0.5, "the brazier burns the tank's floor; the water hardens the pit").solve("gate", 4.5))


def level55():
    return (Level(55, "Spikes, a wooden door and a lava pit: the spikes and the water before the fire. The peak of the fifteen.")
            .add(frame_with_pit(-0.35, 0.95, 0.85), liquid("lava", 0.3, FLOOR_Y - 0.55, 30, "Magma pit"),
                 tank("water pin", 0.3, 0.0, -0.3, 0.9, 1.6, "water", 40, name="blue tank", fill_at=0.7),
                 spikes("spike trap", -1.35), wood_door("wood door", -0.6, 1.7),
                 brazier_on_pin("fire pin", -1.1, -0.6, -0.6, pull=90, length="PinShort"),
                 wall("switch ledge", -2.5, -0.1, -1.65, 0.2), switch("switch", -2.05, 0.2, ["spike trap"]),
                 rock_on_pin("rock pin", -1.7, 1.1, -2.05), hero(-2.1), princess(1.95))
            .solve("rock pin", 0.5, "the rock sinks the spikes").solve("water pin", 2.5, "the water hardens the pit")
            .solve("fire pin", 6.5, "and last the door burns"))


LEVELS = {41: level41, 42: level42, 43: level43, 44: level44, 45: level45, 46: level46, 47: level47, 48: level48,
          49: level49, 50: level50, 51: level51, 52: level52, 53: level53, 54: level54, 55: level55}

if __name__ == "__main__":
    write_levels(LEVELS, sys.argv[1:])
