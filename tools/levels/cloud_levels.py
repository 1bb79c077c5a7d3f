#!/usr/bin/env python3
"""Main levels 66 to 80 (assets/levels/Block/Level N.json and their .solution
files): toxic gas, frost gas, gas that rises and the dragon, one at a time,
then mixed with water, lava, enemies and gold. Each level is a short
description made of the toolkit's motifs (levelkit.py; docs/levels.md says how
to build one and what gas and the dragon do).

    tools/levels/cloud_levels.py            # all of them
    tools/levels/cloud_levels.py 66 67      # just levels 66 and 67
    tools/levels/cloud_levels.py --out DIR  # somewhere else (DIR/Block/Level N.json)
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import levelkit  # noqa: E402
from levelkit import write_levels  # noqa: E402
from levelkit import (FLOOR_Y, GROUND, T, Level, Part, chest, dragon, frame, frame_with_pit, gas, gas_tank, gate, goblin,  # noqa: E402
                      hero, liquid, pin, princess, r3, rising_tank, spider, tank, wall)

levelkit.MECHANICS.update({"prefabs/mechanisms/WoodPlank": "wood plank", "prefabs/ArrowTrap": "arrow trap",
                           "prefabs/mechanisms/Bomb": "bomb", "prefabs/mechanisms/BrokenWall": "broken wall"})


def divider(name, x, top, bottom=GROUND):
    """An upright stone wall from the floor: gas and fire stay on their side of it."""
    return wall(name, x - T / 2, bottom, x + T / 2, top)


def wood_wall(name, x, height, bottom=GROUND):
    """An upright wooden plank standing on a floor: fire and lava burn it away, nothing else moves it."""
    return Part([{"template": "prefabs/mechanisms/WoodPlank", "name": name, "position": [r3(x), r3(bottom + height / 2)],
                  "rotation": 90, "components": [{"$type": "BoxCollider2D", "size": [height, 0.2]},
                                                 {"$type": "SpriteView", "size": [height, 0.2]}]}])


def cracked(name, left, right, bottom, top):
    """A cracked stone wall by its edges: only a bomb's blast breaks it."""
    w, h = right - left, top - bottom
    return Part([{"template": "prefabs/mechanisms/BrokenWall", "name": name,
                  "position": [r3((left + right) / 2), r3((bottom + top) / 2)],
                  "components": [{"$type": "BoxCollider2D", "size": [r3(w), r3(h)]}, {"$type": "SpriteView", "size": [r3(w), r3(h)]}]}])


def bomb(name, x, standing_on):
    """A bomb standing on `standing_on` (the top of what holds it); from 1.1 or higher it goes off where it lands."""
    return Part([{"template": "prefabs/mechanisms/Bomb", "name": name, "position": [r3(x), r3(standing_on + 0.24)]}])


def gold_goblin(x, floor_top=GROUND, name="gold goblin"):
    return Part([{"template": "prefabs/GoldGoblin", "name": name, "position": [r3(x), r3(floor_top + 0.41)]}])


def slab(name, left, right, top):
    """A floor of stone 0.3 thick whose top is at `top`."""
    return wall(name, left, top - T, right, top)


def level66():
    return (Level(66, "Toxic gas: the pin holds a cloud of poison over the goblin. Let it fall.", tutObjs=["gas pin"])
            .add(frame(), divider("divider", -0.45, 0.2), hero(-1.8),
                 gas_tank("gas pin", 0.95, -0.6, 0.05, 1.85, 0.7, "toxic", 22, name="toxic cloud"),
                 goblin(1.1))
            .solve("gas pin", 0.5, "the gas sinks onto the goblin and he dies of it"))


def level67():
    # Two goblins in two cells, a cloud over each; the cloud over the hero is a trap.
    return (Level(67, "Two goblins, two clouds of poison; the third cloud hangs over the hero.")
            .add(frame(), divider("hero wall", -1.15, -0.75), divider("cell wall", 0.45, -0.75), hero(-1.9),
                 gas_tank("left pin", -0.35, -0.9, -1.0, 0.3, 0.3, "toxic", 14, pull=90, length="PinShort", name="left cloud"),
                 gas_tank("right pin", 1.3, -0.5, 0.65, 2.4, 0.6, "toxic", 18, pull=90, name="right cloud"),
                 gas_tank("hero.gas", -1.7, 0.45, -2.45, -1.35, 1.6, "toxic", 12, length="PinShort", name="hero cloud"),
                 goblin(-0.4), goblin(1.6, name="goblin 2"))
            .solve("left pin", 0.5, "each cloud onto its goblin; never the one over the hero").solve("right pin", 1.5))


def level68():
    # Toxic gas over a goblin and a spider behind a low wall: the goblin dies of it, the spider does not.
    return (Level(68, "The poison kills the goblin but not the spider: spiders breathe it. The lava is for the spider.")
            .add(frame(), divider("hero wall", -1.15, -0.75), hero(-1.9), divider("low wall", 0.75, -1.9),
                 gas_tank("gas pin", 0.45, -0.9, -0.9, 1.8, 0.3, "toxic", 24, name="toxic cloud", length="PinLong"),
                 tank("lava pin", 1.6, 0.7, 1.0, 2.4, 1.9, "lava", 36, name="Magma tank", pull=90, length="PinShort"),
                 goblin(-0.2), spider(1.7))
            .solve("gas pin", 0.5, "the gas for the goblin, the lava for the spider").solve("lava pin", 2))


def level69():
    return (Level(69, "Frost: it freezes everything it touches, spiders too.", tutObjs=["frost pin"])
            .add(frame(), divider("divider", -0.45, 0.2), hero(-1.8),
                 gas_tank("frost pin", 0.95, -0.6, 0.05, 1.85, 0.7, "frost", 22, name="frost cloud"),
                 spider(0.6), spider(1.5, name="spider 2"))
            .solve("frost pin", 0.5, "the frost sinks onto both spiders"))


def level70():
    # The frost waits on a sloping shelf behind a cracked wall; the bomb's blast opens it and the frost pours down.
    return (Level(70, "Frost behind a cracked wall: drop the bomb beside it and the frost pours down onto the spiders.")
            .add(frame(), divider("divider", -0.45, 2.0), wall("hero roof", -2.5, 2.0, -0.3, 2.3), hero(-1.8),
                 wall("ledge", 0.6, -0.9, 2.6, -0.6, rotation=12), cracked("cracked wall", 1.3, 1.6, -0.85, 0.8),
                 wall("frost lid", 1.3, 0.8, 2.5, 1.1), gas("frost", 2.05, 0.3, 12, name="frost cloud"),
                 pin("bomb pin", 0.7, 0.7, 90, "PinShort"), bomb("bomb", 0.95, 0.82),
                 spider(0.3), spider(1.6, name="spider 2"))
            .solve("bomb pin", 0.5, "the blast breaks the cracked wall; the frost slides down the shelf and off it"))


def level71():
    # A goblin in a closed room upstairs; the gas below rises through the gap once its lid goes.
    return (Level(71, "Gas that rises: pull the lid and the cloud floats up into the goblin's room.", tutObjs=["lid pin"])
            .add(frame(), divider("divider", -0.45, 1.6), hero(-1.8),
                 slab("upper floor left", -0.3, 0.15, -0.45), slab("upper floor right", 1.45, 2.5, -0.45),
                 wall("room lid", -0.3, 0.75, 2.5, 1.05),
                 rising_tank("lid pin", 0.8, -0.6, 0.2, 1.4, -2.0, "toxic", 22, gravity=-0.5, name="toxic cloud"),
                 goblin(1.95, -0.45))
            .solve("lid pin", 0.5, "the gas rises into the room and fills it from the top"))


def level72():
    # One cloud falls through a gap in the middle floor onto the goblin below; one rises through another
    # gap onto the goblin above.
    return (Level(72, "One cloud falls through the floor, one rises through it: a goblin on each side of it.")
            .add(frame(), divider("divider", -0.45, 0.8), hero(-1.8),
                 slab("middle floor left", -0.3, -0.05, -0.6), slab("middle floor", 0.95, 1.5, -0.6),
                 divider("lower wall", 1.2, -0.9),
                 wall("room lid", -0.3, 0.5, 2.5, 0.8),
                 gas_tank("fall pin", 0.45, -0.72, -0.05, 0.95, 0.3, "toxic", 10, pull=90, length="PinShort",
                          name="falling cloud"),
                 rising_tank("rise pin", 1.7, -1.45, 1.5, 2.4, -2.55, "frost", 12, gravity=-0.5, pull=90,
                             length="PinShort", name="rising cloud"),
                 goblin(0.45, name="goblin down"), goblin(1.25, -0.6, name="goblin up"))
            .solve("fall pin", 0.5, "the falling cloud for the goblin below, the rising one for the goblin above")
            .solve("rise pin", 1.5))


def level73():
    # The lava pit and its water again; the cloud over the princess is a trap.
    return (Level(73, "Water hardens the lava in the pit; the poison over the princess must stay where it is.")
            .add(frame_with_pit(-0.7, 0.7, 0.85),
                 tank("water pin", 0.35, 0.6, -0.35, 1.05, 2.4, "water", 80, name="blue tank", fill_at=1.4, base=0.7),
                 liquid("lava", 0, FLOOR_Y - 0.55, 40, "Magma pit"), gate("gate", -0.95),
                 gas_tank("gas.pin", 1.7, -0.6, 1.45, 2.45, 0.5, "toxic", 12, pull=90, length="PinShort", name="toxic cloud"),
                 hero(-1.6), princess(2.0))
            .solve("water pin", 0.5, "water into the pit first, then the gate; never the gas").solve("gate", 4))


def level74():
    # The dragon's flame runs along the floor; a pin stands in its way.
    return (Level(74, "A dragon: its breath burns every goblin in its way. The pin shields them.", tutObjs=["shield pin"])
            .add(frame(), divider("divider", -1.35, 0.3), hero(-2.0),
                 dragon(1.6, facing="left"), gate("shield pin", 0.45, length="PinShort"),
                 goblin(-0.5))
            .solve("shield pin", 0.5, "out of the way of the flame: the dragon does the rest"))


def level75():
    # Stone shields from the flame, wood does not; the goblin behind the stone needs the gas.
    return (Level(75, "Wood burns in the dragon's breath, stone does not: the goblin behind the stone needs the poison.")
            .add(frame(), divider("divider", -1.35, 0.3), hero(-2.0),
                 dragon(-0.45, facing="right"), gate("shield pin", 0.75, length="PinShort"),
                 wood_wall("plank", 1.15, 1.2), goblin(1.45),
                 divider("stone", 1.8, -1.0), goblin(2.2, name="goblin 2"),
                 gas_tank("gas pin", 1.7, -0.55, 1.95, 2.45, 0.9, "toxic", 8, pull=90, length="PinShort", name="toxic cloud"))
            .solve("shield pin", 0.5, "the flame burns the plank and the goblin behind it; the gas for the other one")
            .solve("gas pin", 1.5))


def level76():
    # A gold goblin shares the dragon's shelf with the chest's ledge: it must burn before it opens the chest.
    return (Level(76, "The gold goblin runs for the chest at once: let the dragon's flame reach it first, then let the chest down.")
            .add(frame(), slab("shelf", -2.5, 1.0, -1.0), dragon(-2.05, -1.0, facing="right"),
                 gate("shield pin", -0.6, -1.0, length="PinShort"), gold_goblin(0.55, -1.0),
                 pin("ledge pin", 1.75, -1.0, 90, "PinShort"), chest(2.0, -0.88), hero(-2.2))
            .solve("shield pin", 0.5, "the flame first: the gold goblin would open the chest").solve("ledge pin", 3))


def level77():
    # Three locks: the poison pin crosses the shield's way up, the shield the frost pin's way out.
    return (Level(77, "Three enemies, three pins, one order: each pin's way out is crossed by the next one's bar.")
            .add(frame(), divider("divider", -1.35, 0.3), hero(-2.0),
                 divider("cell wall", -0.1, -1.5), spider(-0.7),
                 gas_tank("frost pin", -0.8, -1.3, -1.15, -0.3, -0.3, "frost", 8, pull=-90, name="frost cloud",
                          length="PinShort"),
                 dragon(1.75, facing="left"), gate("shield pin", 0.7, length="PinLong"), goblin(0.3),
                 slab("shelf", 0.95, 2.5, -0.2), wall("shelf lip", 0.95, -0.2, 1.25, 0.4), goblin(2.0, -0.2, name="goblin up"),
                 gas_tank("gas pin", 1.35, 1.1, 0.95, 2.1, 2.05, "toxic", 10, pull=-90, name="toxic cloud", length="PinShort"))
            .solve("gas pin", 0.5, "the poison first: its bar is in the shield's way up")
            .solve("shield pin", 2, "then the shield: the flame takes the goblin, and the frost pin is free")
            .solve("frost pin", 3.5))


def crossbow(name, x, y, facing="right"):
    """An arrow trap on a wall at (x, y), watching the way it faces; it needs the rock pool's arrows."""
    return Part([{"template": "prefabs/ArrowTrap", "name": name, "position": [r3(x), r3(y)],
                  "rotation": 0 if facing == "right" else 180}])


def level78():
    # The chest waits on a pin ledge; the dragon's shield keeps the flame off it.
    return (Level(78, "Let the chest down and open the gate; the dragon's shield must stay, or the chest burns.")
            .add(frame(), slab("dragon shelf", -2.5, -1.4, -0.9), dragon(-2.05, -0.9, facing="right"),
                 gate("shield.pin", -0.6, -1.05, length="PinShort"),
                 pin("ledge pin", 1.0, -0.9, -90, "PinShort"), chest(1.2, -0.78),
                 gate("gate", -1.1, length="PinShort"), hero(-1.9),
                 gas_tank("hero.gas", -1.6, 1.2, -2.45, -1.25, 2.3, "frost", 8, pull=-90, name="frost cloud",
                          length="PinShort"))
            .solve("ledge pin", 0.5, "the chest down to the floor, then the gate").solve("gate", 2))


def level79():
    # Rising poison for the goblin upstairs, the crossbow for the one below; the frost over the hero is a trap.
    return (Level(79, "A crossbow, and poison that rises: one goblin on each floor.")
            .add(frame(), divider("divider", 1.35, 0.3), hero(2.0),
                 gas_tank("hero.gas", 1.7, 1.4, 1.55, 2.45, 2.3, "frost", 8, pull=90, name="frost cloud", length="PinShort"),
                 crossbow("crossbow", -2.35, GROUND + 0.7), gate("shield pin", -1.2, length="PinShort"), goblin(-0.3),
                 slab("upper floor", -2.5, -1.85, 1.3), goblin(-2.2, 1.3, name="goblin up"),
                 wall("upper lid", -2.5, 2.25, -0.1, 2.5),
                 rising_tank("lid pin", -1.0, 0.95, -1.55, -0.35, 0.15, "toxic", 10, gravity=-0.5, pull=-90,
                             length="PinShort", name="rising cloud"))
            .solve("lid pin", 0.5, "the poison rises to the goblin upstairs; the crossbow takes the other one")
            .solve("shield pin", 2))


def level80():
    # Everything at once: lava for the archer, the locked chain of gas and fire, and poison over the hero.
    return (Level(80, "The last of the clouds: lava, poison, fire and frost, four pins in one order, and one to leave alone.")
            .add(frame(), slab("hero shelf", -2.5, -1.3, 0.6), hero(-2.0, 0.6),
                 gas_tank("hero.gas", -1.7, 2.0, -2.45, -1.35, 2.35, "toxic", 4, pull=-90, name="hero cloud",
                          length="PinShort"),
                 divider("cell wall", -0.1, -1.5), spider(-0.7), goblin(-2.0, name="archer", archer=True),
                 divider("archer wall", -1.35, -1.5),
                 tank("lava pin", -1.7, -1.3, -2.45, -1.55, -0.75, "lava", 14, pull=-90, name="Magma tank",
                      length="PinShort"),
                 gas_tank("frost pin", -0.6, -0.85, -1.1, -0.3, 0.0, "frost", 8, pull=-90, name="frost cloud",
                          length="PinShort"),
                 dragon(1.75, facing="left"), gate("shield pin", 0.7, length="PinLong"), goblin(0.3),
                 slab("shelf", 0.95, 2.5, -0.2), wall("shelf lip", 0.95, -0.2, 1.25, 0.4), goblin(2.0, -0.2, name="goblin up"),
                 gas_tank("gas pin", 1.35, 1.1, 0.95, 2.1, 2.05, "toxic", 10, pull=-90, name="toxic cloud", length="PinShort"))
            .solve("lava pin", 0.5, "the lava for the archer; then the poison, the shield and the frost, in that order")
            .solve("gas pin", 1.5).solve("shield pin", 3).solve("frost pin", 4.5))


LEVELS = {n: globals()["level%d" % n] for n in range(66, 81) if "level%d" % n in globals()}

if __name__ == "__main__":
    write_levels(LEVELS, sys.argv[1:])
