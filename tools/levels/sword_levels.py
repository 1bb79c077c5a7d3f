#!/usr/bin/env python3
"""The sword mode's levels 1 to 50 (assets/levels/Sword/Level N.json and their
.solution files), each a short description made of the toolkit's motifs
(levelkit.py) and the few below.

What every sword level is built around (docs/levels.md has the numbers):
- The hero runs at the first target his rays meet, sweeping from the level of
  his head downwards: a sword, a lava wall, the princess, a chest. Anything
  above his head he never sees. A lava wall seen before the sword is in his
  hand burns him, so it waits behind a gate (a pin or a wall) until he holds it.
- A goblin that reaches an armed hero dies in the fight; an unarmed one dies.
  Archers shoot along their own height and no sword helps against an arrow:
  they are crushed (a sword falling on one is enough) or burnt or shielded.
- Lava burns a sword (the level is lost): a sword drops onto stone or rock.

    tools/levels/sword_levels.py            # all of them
    tools/levels/sword_levels.py 3 4        # just levels 3 and 4
    tools/levels/sword_levels.py --out DIR  # somewhere else (DIR/Sword/Level N.json)
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from levelkit import (FLOOR_Y, GROUND, Level, chest, enemy, frame, frame_with_pit, gate, hero, lava_wall,  # noqa: E402
                      liquid, mirrored, pin, princess, sword, tank, wall)

MODE = "Sword"


def sword_level(n, comment, **fields):
    return Level(n, comment, mode=MODE, **fields)


def sword_on_pin(pin_name, x, y, pull, sword_dx=0.0, length="PinShort", roof=None):
    """A sword lying on a horizontal pin (pulled right: -90, left: 90); pulled, the pin lets it drop.
    `roof`: (left, right) of a stone slab 0.3 over it, which hides it and carries what lies above."""
    p = pin(pin_name, x, y, pull, length) + sword(x + sword_dx, y + 0.12)
    if roof:
        p = p + wall(pin_name + " roof", roof[0], y + 0.35, roof[1], y + 0.65)
    return p


# ---------------------------------------------------------------- 1-5: the sword

def level1():
    return (sword_level(1, "Tutorial: the hero takes the sword at his feet; the gate opens the way to the lava wall, which he breaks.",
                        tutObjs=["gate"])
            .add(frame(), hero(-2.0), sword(-0.9), gate("gate", 0.2), lava_wall("lava wall", 1.6))
            .solve("gate", 1.5, "he holds the sword: open the gate and he breaks the lava wall"))


def level2():
    return (sword_level(2, "The sword waits on a pin above: drop it to the hero before the gate opens, or the lava wall burns him.",
                        tutObjs=["sword pin", "gate"])
            .add(frame(), hero(-2.0), sword_on_pin("sword pin", -0.9, -1.2, 90, 0.1, roof=(-2.5, -0.1)),
                 gate("gate", 0.5), lava_wall("lava wall", 1.7))
            .solve("sword pin", 0.5, "the sword falls beside the hero and he takes it").solve("gate", 2.5))


def level3():
    return (sword_level(3, "Tutorial: a goblin waits behind the gate. The hero holds a sword, so the goblin loses the fight.",
                        tutObjs=["gate"])
            .add(mirrored(frame() + hero(-2.0) + sword(-1.0) + gate("gate", 0.1) + enemy("goblin", 1.5)))
            .solve("gate", 1.5, "armed, the hero wins the fight"))


def level4():
    return (sword_level(4, "A goblin behind the gate and the sword still on its pin: arm the hero first.")
            .add(frame(), hero(-2.05), sword_on_pin("sword pin", -1.0, -1.0, 90, 0.15, roof=(-2.5, -0.2)),
                 gate("gate", 0.35), enemy("goblin", 1.6))
            .solve("sword pin", 0.5, "the sword drops to the hero").solve("gate", 2.5, "the goblin charges and loses"))


def level5():
    # The lava on the roof of the sword's alcove is a trap: it would burn the sword, or the hero.
    return (sword_level(5, "A goblin, a lava wall, and lava over the sword's alcove: drop the sword, open the gate, leave the lava.")
            .add(mirrored(frame() + hero(-2.05) + sword_on_pin("sword pin", -1.05, -1.3, 90, 0.1, roof=(-2.5, -0.25))
                          + pin("lava.pin", -1.1, -0.35, 90, "PinShort")
                          + liquid("lava", -1.4, 0.3, 30, "Magma roof", area=(0.5, 0.35))
                          + wall("lava tank", -0.35, -0.23, -0.15, 1.0)
                          + gate("gate", 0.2) + enemy("goblin", 0.9) + lava_wall("lava wall", 1.9)))
            .solve("sword pin", 0.5, "the sword drops to the hero").solve("gate", 2.5, "the goblin charges and loses; the wall breaks"))


# ---------------------------------------------------------------- 6-10: water and lava

def lava_pit(left, right, depth, count, name="Magma pit"):
    """The floor with a pit from `left` to `right`, lava in it."""
    return frame_with_pit(left, right, depth) + liquid("lava", (left + right) / 2, FLOOR_Y - depth + 0.3, count, name,
                                                        area=((right - left) / 2 - 0.12, 0.2))


def level6():
    return (sword_level(6, "A pit of lava before the lava wall: the water over it makes rock first, then the gate opens.")
            .add(lava_pit(-0.5, 0.7, 0.85, 40),
                 tank("water pin", 0.1, 0.3, -0.5, 0.7, 2.3, "water", 70, name="blue tank", fill_at=1.2),
                 hero(-2.1), sword(-1.4), gate("gate", -0.85), lava_wall("lava wall", 1.8))
            .solve("water pin", 0.5, "the water hardens the lava into a rock floor").solve("gate", 3.5))


def level7():
    # A breather: two goblins, one on each side, each behind its own gate; armed, the hero meets them one by one.
    return (sword_level(7, "A goblin behind each gate: the hero holds the sword, so let them come one at a time.")
            .add(frame(), hero(0), sword(0.9), gate("left gate", -0.9), gate("right gate", 1.5),
                 enemy("goblin", -2.0, name="left goblin"), enemy("goblin", 2.1, name="right goblin"))
            .solve("right gate", 1.5, "the one on the right first").solve("left gate", 5))


def level8():
    # The archer stands on a step beyond the chest: a sword dropped on it crushes it (mass 1 from 1.3 high).
    return (sword_level(8, "An archer guards the chest. The sword is no use to the hero against arrows, but it crushes the archer.",
                        tutObjs=["sword pin"])
            .add(mirrored(frame() + wall("step", 1.3, GROUND - 0.01, 2.5, GROUND + 0.3) + enemy("archer", 1.95, GROUND + 0.3)
                          + sword_on_pin("sword pin", 1.6, -1.0, 90, 0.35, roof=(1.2, 2.5))
                          + hero(-2.1) + gate("gate", -1.0) + chest(0.6)))
            .solve("sword pin", 0.5, "the sword falls on the archer").solve("gate", 2.5, "then the hero walks to the chest"))


def level9():
    return (sword_level(9, "A spider behind the gate bites whatever it reaches, unless the hero holds a sword.")
            .add(mirrored(frame() + hero(-2.05) + sword_on_pin("sword pin", -1.0, -1.1, 90, 0.15, roof=(-2.5, -0.2))
                          + gate("gate", 0.0) + enemy("spider", 1.5)))
            .solve("sword pin", 0.5, "the sword drops to the hero").solve("gate", 2.5))


def level10():
    # The small peak of the first ten: the sword, the water and the gate, the gate last.
    return (sword_level(10, "The sword over the hero, a pit of lava under the water tank, the lava wall beyond: arm him, harden the pit, open the gate.")
            .add(mirrored(lava_pit(-0.3, 0.9, 0.85, 40)
                          + tank("water pin", 0.3, 0.5, -0.3, 0.9, 2.4, "water", 70, name="blue tank", fill_at=1.4)
                          + hero(-2.1) + sword_on_pin("sword pin", -1.3, -1.2, 90, 0.2, roof=(-2.5, -0.6))
                          + gate("gate", -0.6) + lava_wall("lava wall", 1.9)))
            .solve("sword pin", 0.5, "the sword to the hero").solve("water pin", 2.5, "the pit to rock").solve("gate", 5.5))


LEVELS = {n: globals()["level%d" % n] for n in range(1, 51) if "level%d" % n in globals()}

if __name__ == "__main__":
    args = sys.argv[1:]
    root = None
    if "--out" in args:
        i = args.index("--out")
        root = args[i + 1]
        del args[i:i + 2]
    wanted = [int(a) for a in args] or sorted(LEVELS)
    for n in wanted:
        LEVELS[n]().write(root)
