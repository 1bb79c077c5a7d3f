#!/usr/bin/env python3
"""Main levels 56 to 65 (assets/levels/Block/Level N.json and their .solution
files): side pins, then pads, one at a time, then both mixed with what came
before. Each level is a short description made of the toolkit's motifs
(levelkit.py; docs/levels.md says how side pins and pads behave).

    tools/levels/sidepin_levels.py            # all of them
    tools/levels/sidepin_levels.py 56 59      # just levels 56 and 59
    tools/levels/sidepin_levels.py --out DIR  # somewhere else (DIR/Block/Level N.json)
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import levelkit  # noqa: E402
from fire_levels import bomb, cracked_wall  # noqa: E402  (the bomb's and the cracked wall's mechanics come with them)
from levelkit import write_levels  # noqa: E402
from levelkit import (FLOOR_BOTTOM, FLOOR_Y, GROUND, LEFT, PAD_HALF, RIGHT, T, Level, Part, chest, frame,  # noqa: E402
                      frame_with_basin, frame_with_pit, gate, hero, liquid, pad, pin, princess, r3, side_pin, tank, wall)

levelkit.MECHANICS.update({"prefabs/Goblin": "goblin", "prefabs/gold/GoldSpot": "gold"})


def goblin(x, floor_top, name="goblin"):
    return Part([{"template": "prefabs/Goblin", "name": name, "position": [r3(x), r3(floor_top + 0.42)]}])


def gold(x, y, amount, name="coins"):
    """A heap of `amount` coins poured at (x, y) when the level starts (the hero wins on his 16th)."""
    return Part([{"template": "prefabs/gold/GoldSpot", "name": "GoalSpawner " + name, "position": [r3(x), r3(y)],
                  "components": [{"$type": "GoldSpot", "amount": amount, "from": 0, "to": 1}]}])


def level56():
    # The hero waits on a side pin in the upper room; the floor beside it hides the princess below.
    return (Level(56, "Tutorial: the hero stands on a side pin. A tap slides it into the wall and he drops down to the princess.",
                  tutObjs=["floor pin"])
            .add(frame(), side_pin("floor pin", -1.65, 0.0, travel=-1.7), wall("upper floor", -0.85, -0.15, RIGHT - T, 0.15),
                 hero(-1.65, 0.12), princess(1.7))
            .solve("floor pin", 0.5, "tap the side pin: it slides into the wall and the hero drops"))


def level59():
    # The hero rides a pad up a shaft to the princess's floor.
    top = 0.0
    return (Level(59, "Tutorial: the hero stands on a pad at the foot of a shaft. Drag it up and he walks to the princess.",
                  tutObjs=["lift"])
            .add(frame(), wall("upper floor", -0.7, top - 0.3, RIGHT - T, top), wall("shaft wall", -0.7, GROUND, -0.4, top - 0.3),
                 pad("lift", -1.55, GROUND + 0.2, 0, top - PAD_HALF - GROUND - 0.2), hero(-1.55, GROUND + 0.2 + PAD_HALF),
                 princess(1.8, top))
            .solve("lift", 0.5, "drag the pad up: the hero rides it to the upper floor", to="end"))


def level57():
    # A tank of water closed by a side pin hangs over a lava pit; the gate keeps the hero out of the pit.
    return (Level(57, "A side pin closes a tank of water over a lava pit: slide it away, the lava turns to rock, then open the gate.")
            .add(frame_with_pit(-0.7, 0.7, 0.85), side_pin("tank bolt", 0.0, 0.6, travel=1.75),
                 wall("blue tank left", -0.85, 0.72, -0.65, 2.6), wall("blue tank right", 0.65, 0.72, 0.85, 2.6),
                 liquid("water", 0, 1.5, 80, "blue tank"), liquid("lava", 0, FLOOR_Y - 0.55, 40, "Magma pit"),
                 gate("gate", -0.95), hero(-1.6), princess(1.9))
            .solve("tank bolt", 0.5, "the bolt slides out from under the water, which hardens the lava in the pit")
            .solve("gate", 4))


def level58():
    # The hero waits on a side pin over a basin of lava; the latch pin across its end holds it. The
    # divider reaches well below the bolt: any higher and he sees the princess under it, and walks
    # off the bolt's end as soon as the water is down.
    return (Level(58, "The side pin under the hero is latched by a pin: pull the latch, send the water under him, then slide him down.",
                  tutObjs=["latch", "water pin", "floor bolt"])
            .add(frame_with_basin(-0.1, 0.5, "left"), wall("divider", -0.1, -1.1, 0.1, 1.6),
                 side_pin("floor bolt", -1.3, -0.5, travel=-1.75, locks=["latch"]), pin("latch", -0.62, -0.9, 0, "PinShort"),
                 hero(-1.7, -0.38),
                 tank("water pin", 0.9, 1.1, 0.3, 1.5, 2.6, "water", 55, name="blue tank", fill_at=1.8),
                 liquid("lava", -1.3, FLOOR_Y - 0.5, 45, "Magma basin"), princess(2.0))
            .solve("latch", 0.5, "the latch first: while it stands, the side pin will not move")
            .solve("water pin", 1.5, "the water runs under the divider into the basin and hardens the lava")
            .solve("floor bolt", 5, "now the hero may drop onto the rock"))

def level60():
    # The chest waits on a pad up in the air; brought down, the hero sees it and runs to it.
    return (Level(60, "The chest rides a pad high above the floor. Bring it down to the hero, and leave the lava pin alone.")
            .add(frame(), pad("chest lift", 1.65, 1.6, 0, GROUND + 0.2 - 1.6), chest(1.65, 1.6 + PAD_HALF),
                 pin("lava.pin", -1.35, 1.2, -90), wall("lava wall", -0.65, 1.32, -0.45, 2.6),
                 liquid("lava", -1.55, 1.8, 40, "Magma shelf"), hero(-1.4))
            .solve("chest lift", 0.5, "drag the pad down: the chest comes down to the hero's floor", to="end"))

def level61():
    # The lift brings the hero up to a floor with a lava pit; the water over it is held by a side pin.
    top = 0.0
    return (Level(61, "The lift goes up to a floor with a lava pit: harden it with the water first, then ride up. The side pin over the shaft holds lava.")
            .add(frame(), wall("upper floor left", -0.7, top - 0.3, 0.7, top), wall("upper floor right", 1.7, top - 0.3, RIGHT - T, top),
                 wall("pit floor", 0.4, top - 1.3, 2.0, top - 1.0), wall("pit left", 0.4, top - 1.0, 0.7, top - 0.3),
                 wall("pit right", 1.7, top - 1.0, 2.0, top - 0.3),
                 wall("shaft wall", -0.7, GROUND, -0.4, top - 0.3), wall("curb", -0.7, top, -0.45, top + 0.25),
                 liquid("lava", 1.2, top - 0.8, 20, "Magma pit"),
                 side_pin("tank bolt", 1.2, 1.35, travel=1.75), wall("blue tank left", 0.55, 1.47, 0.75, 3.0),
                 wall("blue tank right", 1.65, 1.47, 1.85, 3.0), liquid("water", 1.2, 2.1, 30, "blue tank"),
                 pad("lift", -1.55, GROUND + 0.2, 0, top - PAD_HALF - GROUND - 0.2), hero(-1.55, GROUND + 0.2 + PAD_HALF),
                 side_pin("lava.bolt", -1.55, 1.5, travel=-1.75), wall("Magma tank right", -0.8, 1.62, -0.6, 2.45),
                 liquid("lava", -1.6, 1.95, 25, "Magma tank"),
                 princess(2.2, top))
            .solve("tank bolt", 0.5, "water into the pit: the lava turns to rock")
            .solve("lift", 4, "then ride up; the lava over the shaft stays where it is", to="end"))

def level62():
    # A goblin stands on a side pin over a basin of lava; the hero waits behind a wall. The side pin
    # under the lava tank over the hero is the trap.
    return (Level(62, "Kill the goblin: the side pin it stands on lies over lava. The other side pin holds lava over the hero.")
            .add(frame_with_basin(0.2, 0.6, "right"), wall("wall", -0.45, GROUND, -0.15, 1.0),
                 side_pin("goblin bolt", 1.2, -2.2, travel=1.75), goblin(1.2, -2.08),
                 liquid("lava", 1.35, FLOOR_BOTTOM - 0.35, 55, "Magma basin"),
                 side_pin("lava.bolt", -1.55, 1.2, travel=-1.75), wall("Magma tank right", -0.8, 1.32, -0.6, 2.6),
                 liquid("lava", -1.6, 1.8, 35, "Magma tank"), hero(-1.5))
            .solve("goblin bolt", 0.5, "the goblin drops into the lava"))


def level63():
    # Coins wait on a side pin over the hero's floor; lava waits on another over the coins' landing.
    return (Level(63, "Gold on a side pin: let it down to the hero, who picks it up. The other side pin holds lava that melts it.")
            .add(frame(), side_pin("gold bolt", 0.9, 0.6, travel=1.75), wall("gold left", 0.0, 0.72, 0.2, 2.2),
                 wall("gold right", 1.6, 0.72, 1.8, 2.2), gold(0.9, 1.4, 24),
                 side_pin("lava.bolt", -1.55, 1.3, travel=-1.75), wall("Magma tank right", -0.8, 1.42, -0.6, 2.6),
                 liquid("lava", -1.6, 1.85, 30, "Magma tank"), hero(-1.4))
            .solve("gold bolt", 0.5, "the coins pour down; the hero runs to them"))


def level64():
    # A bomb on a side pin over the cracked wall between the hero and the princess.
    return (Level(64, "A bomb rests on a side pin: slide it away and the bomb drops by the cracked wall. Leave the lava pin alone.")
            .add(frame(), side_pin("bomb bolt", 0.05, -0.3, travel=1.75), bomb("bomb", -0.1, -0.18),
                 cracked_wall("cracked wall", -0.35, 1.6),
                 pin("lava.pin", 1.33, 0.8, 90), liquid("lava", 1.7, 1.45, 34, "Magma shelf"),
                 wall("lava wall", 0.85, 0.92, 1.15, 2.3), hero(-1.9), princess(1.9))
            .solve("bomb bolt", 0.5, "the bomb falls, blows the wall open, and the hero walks through"))


def level65():
    # Level 61 the other way round, with its water latched: pull the latch, harden the pit, then ride up.
    top = 0.0
    return (Level(65, "The lift, the lava pit and its water, but the water's side pin is latched: latch, water, lift, in that order.")
            .add(frame(), wall("upper floor right", -0.7, top - 0.3, 0.7, top), wall("upper floor left", LEFT + T, top - 0.3, -1.7, top),
                 wall("pit floor", -2.0, top - 1.3, -0.4, top - 1.0), wall("pit right", -0.7, top - 1.0, -0.4, top - 0.3),
                 wall("pit left", -2.0, top - 1.0, -1.7, top - 0.3),
                 wall("shaft wall", 0.4, GROUND, 0.7, top - 0.3), wall("curb", 0.45, top, 0.7, top + 0.25),
                 liquid("lava", -1.2, top - 0.8, 20, "Magma pit"),
                 side_pin("tank bolt", -1.2, 1.35, travel=1.75, locks=["latch"]), pin("latch", 0.15, 1.05, 0, "PinShort"),
                 wall("blue tank left", -1.85, 1.47, -1.65, 3.0), wall("blue tank right", -0.75, 1.47, -0.55, 3.0),
                 liquid("water", -1.2, 2.1, 30, "blue tank"),
                 pad("lift", 1.55, GROUND + 0.2, 0, top - PAD_HALF - GROUND - 0.2), hero(1.55, GROUND + 0.2 + PAD_HALF),
                 princess(-2.2, top))
            .solve("latch", 0.5, "the latch holds the side pin under the water")
            .solve("tank bolt", 3.5, "water into the pit: the lava turns to rock")
            .solve("lift", 8, "then ride up", to="end"))


LEVELS = {56: level56, 57: level57, 58: level58, 59: level59, 60: level60, 61: level61, 62: level62, 63: level63,
          64: level64, 65: level65}

if __name__ == "__main__":
    write_levels(LEVELS, sys.argv[1:])
