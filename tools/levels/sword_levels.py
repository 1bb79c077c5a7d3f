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
from fire_levels import bomb, cracked_wall  # noqa: E402  (it also brings the bombs' mechanics into the toolkit)
from levelkit import write_levels  # noqa: E402
from levelkit import (LINK, Part, FLOOR_BOTTOM, dragon, rope, FLOOR_Y, GROUND, LEFT, RIGHT, SIDE_TOP, Level, chest, enemy, frame, frame_with_pit, gate, hero, lava_wall,  # noqa: E402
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


# ---------------------------------------------------------------- 11-15: archers, locks

def caged(kind, name, x, pin_y, half=0.5, roof=None):
    """An enemy standing on a pin's bar (its middle at `pin_y`) between two walls: it sees nothing out of its
    cage and drops straight down when the pin goes."""
    top = roof if roof is not None else pin_y + 1.3
    return (enemy(kind, x, pin_y + 0.12, name)
            + wall(name + " cage left", x - half - 0.3, pin_y + 0.14, x - half, top)
            + wall(name + " cage right", x + half, pin_y + 0.14, x + half + 0.3, top)
            + wall(name + " cage roof", x - half - 0.3, top, x + half + 0.3, top + 0.3))


def level11():
    # An archer looks only along its own height: up on its ledge it never sees the hero below.
    return (sword_level(11, "An archer on a ledge shoots only along its own height: leave its ledge alone and open the gate.")
            .add(frame(), hero(-2.1), sword(-1.4), gate("gate", -0.75), lava_wall("lava wall", 2.1),
                 pin("archer.pin", 0.6, -1.2, -90, "PinShort"), enemy("archer", 0.4, -1.2 + 0.12),
                 wall("archer wall", -0.3, -1.06, 0.0, -0.2))
            .solve("gate", 1.5, "the hero walks under the archer to the lava wall"))


def level12():
    # A goblin caged on a ledge over the hero's floor: the pin under it drops it into the fight.
    return (sword_level(12, "A goblin waits in a cage on a ledge: arm the hero, then pull the ledge from under the goblin.")
            .add(mirrored(frame() + hero(-0.3) + sword_on_pin("sword pin", 0.55, -1.4, -90, -0.3, roof=(-0.2, 1.4))
                          + pin("ledge pin", -1.7, -0.6, -90, "PinShort") + caged("goblin", "goblin", -1.6, -0.6)))
            .solve("sword pin", 0.5, "the sword first").solve("ledge pin", 2.5, "the goblin drops and loses the fight"))


def level13():
    # A spider on one side, a goblin on the other: armed, the hero meets them in any order.
    return (sword_level(13, "A spider behind one gate, a goblin behind the other, and the sword on a pin over the hero.")
            .add(frame(), hero(0.85), sword_on_pin("sword pin", 0.2, -0.95, -90, -0.3, roof=(-0.55, 0.95)),
                 gate("left gate", -0.8, length="PinShort"), gate("right gate", 1.75, length="PinShort"),
                 enemy("spider", -2.0), enemy("goblin", 2.2))
            .solve("sword pin", 0.5, "the sword first").solve("left gate", 2.5).solve("right gate", 6))


def level14():
    # Lava over a goblin in a closed cell: not every enemy is fought. The other one meets the armed hero.
    return (sword_level(14, "Two goblins: burn the one shut in under the lava, fight the other with the sword.")
            .add(mirrored(frame() + hero(-2.1) + sword(-1.4)
                          + gate("gate", -0.2, length="PinShort") + enemy("goblin", 0.5, name="goblin 1")
                          + wall("middle wall", 1.0, GROUND, 1.3, -1.06)
                          + pin("lava pin", 1.7, -0.9, 90, "PinShort")
                          + liquid("lava", 1.9, -0.3, 30, "Magma tank", area=(0.45, 0.35))
                          + wall("Magma tank left", 1.1, -0.78, 1.3, 0.4) + enemy("goblin", 1.9, name="goblin 2")))
            .solve("lava pin", 0.5, "the lava burns the goblin shut in").solve("gate", 2.5, "the other one loses the fight"))


def level15():
    # The peak of 11-15: the goblin's ledge locks the chest's gate. Its body falls behind the hero, away from
    # the way to the chest.
    return (sword_level(15, "The goblin's ledge pin locks the chest's gate: arm the hero, drop the goblin, open the gate.")
            .add(frame(), hero(-0.6), sword_on_pin("sword pin", 0.05, -1.5, 90, 0.25, roof=(-0.7, 0.65)),
                 pin("ledge pin", -0.75, -0.5, -90, "PinLong"), caged("goblin", "goblin", -1.9, -0.5),
                 gate("chest gate", 0.95, length="PinShort"), chest(1.9))
            .solve("sword pin", 0.5, "the sword first").solve("ledge pin", 2.5, "the goblin drops and loses the fight")
            .solve("chest gate", 6, "the gate is free now"))


# ---------------------------------------------------------------- the hero's corner, for the levels after 15

def armed(style, x=-2.05):
    """The hero standing at `x` by the left wall and where his sword comes from: "floor" (at his feet),
    "pin" (on a pin under a slab beside him), "lava" (the same with lava on the slab, held by a trap pin),
    "bare" (on the pin with no slab over it). Returns the part and
    the solution's steps for it."""
    p = hero(x)
    if style == "floor":
        return p + sword(x + 0.7), []
    p = p + sword_on_pin("sword pin", x + 1.05, -1.25, 90, 0.1, roof=None if style == "bare" else (-2.5, x + 1.85))
    if style == "lava":
        # Lava right over the sword: its pin (pulled right, over a short gate) is a trap that burns the sword.
        p = hero(x) + sword_on_pin("sword pin", x + 1.05, -1.25, 90, 0.1)
        p = (p + pin("lava.pin", x + 1.15, -0.85, -90, "PinShort")
             + liquid("lava", x + 1.15, -0.2, 30, "Magma over the sword", area=(0.55, 0.35))
             + wall("Magma left", x + 0.25, -0.73, x + 0.45, 0.4) + wall("Magma right", x + 1.85, -0.73, x + 2.05, 0.4))
    return p, [("sword pin", "the sword drops beside the hero")]


def corridor(n, comment, sword_style, parts, steps, mirror=False, **fields):
    """A level on the plain floor: the hero's corner at the left (or right, mirrored), `parts` beside it, the
    solution `steps` ((target, note) or (target, note, pause before the next)) after the sword's."""
    corner, first = armed(sword_style)
    whole = frame() + corner
    for q in parts:
        whole = whole + q
    lv = sword_level(n, comment, **fields).add(mirrored(whole) if mirror else whole)
    t = 0.5
    for step in first + list(steps):
        name, note = step[0], step[1]
        lv.solve(name, t, note)
        t += step[2] if len(step) > 2 else 2.0
    return lv


# ---------------------------------------------------------------- 16-20: chests, fakes, the princess

def fake_chest(x):
    return chest(x, fake=True, tint="#e6d4ff")


def level16():
    return (sword_level(16, "A goblin behind one gate and a chest behind the other: the violet one is a fake. Fight the goblin.")
            .add(mirrored(frame() + hero(0.1) + sword(-0.6) + gate("chest.gate", -1.1) + fake_chest(-2.0)
                          + gate("gate", 1.2) + enemy("goblin", 2.1)))
            .solve("gate", 1.5, "the goblin comes and loses the fight"))


def level17():
    return corridor(17, "The princess waits behind a lava wall, lava over her head: the sword, the gate, and the lava left alone.", "pin",
                    [gate("gate", 0.05, length="PinShort"), lava_wall("lava wall", 1.25), princess(2.05),
                     pin("lava.pin", 1.65, -0.9, 90, "PinShort"), liquid("lava", 2.0, -0.3, 24, "Magma over her", area=(0.35, 0.3)),
                     wall("her roof wall", 1.55, -0.78, 1.75, 0.3)],
                    [("gate", "he breaks the wall and she is free")])


def level18():
    return corridor(18, "A spider behind the gate, lava over the sword's alcove.", "lava",
                    [gate("gate", 0.9, length="PinShort"), enemy("spider", 2.0)], [("gate", "the spider bites at a sword")],
                    mirror=True)


def level19():
    # The lava wall stands in a pit of lava: harden it, then the gate.
    return (sword_level(19, "The lava wall stands past a pit of lava: the sword, the water, then the gate.")
            .add(frame_with_pit(-0.2, 1.0, 0.85), liquid("lava", 0.4, FLOOR_Y - 0.55, 40, "Magma pit", area=(0.48, 0.2)),
                 tank("water pin", 0.4, 0.2, -0.2, 1.0, 2.1, "water", 70, name="blue tank", fill_at=1.1),
                 armed("pin")[0], gate("gate", -0.45, length="PinShort"), lava_wall("lava wall", 1.9))
            .solve("sword pin", 0.5, "the sword to the hero").solve("water pin", 2.5, "rock over the pit")
            .solve("gate", 5.5, "then the way to the wall"))


def level20():
    # The peak of 16-20: the lock of 15 with lava over the sword's alcove and a fake chest.
    return (sword_level(20, "The goblin's ledge locks the chest's gate, and lava waits over the sword: arm the hero, drop the goblin, open the gate.")
            .add(mirrored(frame() + hero(-0.6) + sword_on_pin("sword pin", 0.05, -1.5, 90, 0.25, roof=(-0.7, 0.65))
                          + pin("lava.pin", -0.12, -0.6, 90, "PinShort") + liquid("lava", 0.0, 0.0, 22, "Magma roof", area=(0.45, 0.3))
                          + wall("lava tank left", -0.75, -0.48, -0.55, 0.5) + wall("lava tank right", 0.55, -0.48, 0.75, 0.5)
                          + pin("ledge pin", -0.75, 0.6, -90, "PinLong") + caged("goblin", "goblin", -1.9, 0.6)
                          + gate("chest gate", 0.95, length="Pin") + chest(1.9)))
            .solve("sword pin", 0.5, "the sword first").solve("ledge pin", 2.5, "the goblin drops and loses the fight")
            .solve("chest gate", 6, "the gate is free now"))


# ---------------------------------------------------------------- 21-25: rock

def rock_over(kind, cx, half=0.7, lava=16, water=18, lava_y=-0.8, water_y=0.4, name=None, pull=-90, lava_pin=True):
    """An enemy in a shallow dip of the floor (0.3 deep) under lava under water, both held by short pins:
    the water first makes the lava rock, which crushes the enemy and fills the dip. Lava alone would fill
    the dip and burn whoever crosses it. Returns the floor with its dip too: use it instead of frame()."""
    l, r = cx - half, cx + half
    dip = (wall("floor left", LEFT, FLOOR_BOTTOM, l, GROUND) + wall("floor right", r, FLOOR_BOTTOM, RIGHT, GROUND)
           + wall("dip floor", l, FLOOR_BOTTOM - 0.3, r, FLOOR_BOTTOM)
           + wall("left", LEFT, FLOOR_Y, LEFT + 0.3, SIDE_TOP) + wall("right", RIGHT - 0.3, FLOOR_Y, RIGHT, SIDE_TOP))
    if kind:
        dip = dip + enemy(kind, cx, FLOOR_BOTTOM, name)
    if lava_pin:
        dip = (dip + pin("lava pin", cx, lava_y, pull, "PinShort")
               + liquid("lava", cx, lava_y + 0.5, lava, "Magma tank", area=(half - 0.3, 0.2))
               + wall("Magma tank left", cx - half + 0.1, lava_y + 0.12, cx - half + 0.3, water_y - 0.13)
               + wall("Magma tank right", cx + half - 0.3, lava_y + 0.12, cx + half - 0.1, water_y - 0.13))
    else:
        # Only the water over it; the lava lies in the dip from the start.
        dip = dip + liquid("lava", cx, FLOOR_BOTTOM + 0.15, lava, "Magma dip", area=(half - 0.12, 0.1))
    return (dip + pin("water pin", cx, water_y, pull, "PinShort")
            + liquid("water", cx, water_y + 0.55, water, "blue tank", area=(half - 0.3, 0.25))
            + wall("blue tank left", cx - half + 0.1, water_y + 0.12, cx - half + 0.3, water_y + 1.2)
            + wall("blue tank right", cx + half - 0.3, water_y + 0.12, cx + half - 0.1, water_y + 1.2))


def lidded_wall(x):
    """A lava wall under a stone lid, so that no stone comes to rest on it and falls on the hero as it breaks."""
    return lava_wall("lava wall", x) + wall("lava wall lid", x - 0.3, GROUND + 1.85, x + 0.3, GROUND + 2.15)


def floored(n, comment, sword_style, floor, parts, steps, mirror=False, **fields):
    """A corridor level whose floor (with its pits) comes from `floor` rather than frame()."""
    corner, first = armed(sword_style)
    whole = floor + corner
    for q in parts:
        whole = whole + q
    lv = sword_level(n, comment, **fields).add(mirrored(whole) if mirror else whole)
    t = 0.5
    for step in first + list(steps):
        lv.solve(step[0], t, step[1])
        t += step[2] if len(step) > 2 else 2.0
    return lv


def level21():
    return floored(21, "An archer in a dip before the lava wall: make its lava rock with the water, then drop the rock on it.",
                   "floor", rock_over("archer", 0.3), [gate("gate", -0.9), lava_wall("lava wall", 1.85)],
                   [("water pin", "water on the lava: it turns to rock", 2.5), ("lava pin", "the rock crushes the archer", 2.5),
                    ("gate", "now the wall")])


def level22():
    return floored(22, "The same with a goblin, and the sword on its pin: lava alone would leave a pool no one crosses.",
                   "pin", rock_over("goblin", 0.45), [gate("gate", -0.4, length="PinShort"), lava_wall("lava wall", 2.0)],
                   [("water pin", "the water hardens the lava", 2.5), ("lava pin", "the rock crushes the goblin", 2.5),
                    ("gate", "now the wall")], mirror=True)


def level23():
    # A breather: the water makes a rock floor in the dip, nothing more.
    return (sword_level(23, "A dip of lava before the lava wall and water over it: the water first, then the gate.")
            .add(mirrored(rock_over(None, 0.6, lava=22, lava_pin=False) + armed("floor")[0] + gate("gate", -0.5)
                          + lava_wall("lava wall", 2.0)))
            .solve("water pin", 0.5, "rock over the dip").solve("gate", 3.5, "then the wall"))


def level24():
    return floored(24, "An archer in the dip under lava and water, the sword on its pin: rock for the archer, then the wall.",
                   "pin", rock_over("archer", 0.85), [gate("gate", -0.1, length="PinShort"), lava_wall("lava wall", 2.1)],
                   [("water pin", "the lava to rock", 2.5), ("lava pin", "the rock on the archer", 2.5), ("gate", "now the wall")])


def level25():
    # The peak of 21-25: lava over the sword (a trap), rock for the goblin in the dip.
    return floored(25, "Lava over the sword, rock for the goblin in the dip, and a lava wall behind the gate.",
                   "lava", rock_over("goblin", 1.35, half=0.6, lava_y=-0.45, water_y=0.75),
                   [gate("gate", 0.6, length="PinShort"), lidded_wall(2.22)],
                   [("water pin", "the lava to rock", 2.5), ("lava pin", "the rock on the goblin", 2.5),
                    ("gate", "now the wall")])


# ---------------------------------------------------------------- 26-30: bombs

def bomb_drop(pin_name, x, y, pull=90, bomb_dx=0.0, length="PinShort"):
    """A bomb on a horizontal pin, high enough (1.1 or more) to go off where it lands."""
    return pin(pin_name, x, y, pull, length) + bomb("bomb" if "." not in pin_name else "bomb " + pin_name.split(".")[0],
                                                    x + bomb_dx, y + 0.12)


def level26():
    return corridor(26, "Tutorial: a bomb over the cracked wall. Dropped, it blows the wall open and the hero sees the lava wall.",
                    "floor", [cracked_wall("cracked wall", -0.2, 1.8), bomb_drop("bomb pin", 0.45, -0.6, -90, -0.25),
                              lava_wall("lava wall", 1.75)],
                    [("bomb pin", "the bomb falls by the wall and blows it open")], tutObjs=["bomb pin"])


def level27():
    return corridor(27, "A goblin behind the cracked wall: arm the hero before the bomb opens it.", "pin",
                    [cracked_wall("cracked wall", 0.1, 1.8), bomb_drop("bomb pin", 0.75, -0.6, -90, -0.3), enemy("goblin", 1.95)],
                    [("bomb pin", "the blast opens the wall and the goblin charges")], mirror=True)


def level28():
    # The bomb over the hero's head is a trap: it would go off beside him.
    return corridor(28, "Two bombs: the one by the cracked wall opens the way; the one over the hero would blow him up.", "floor",
                    [bomb_drop("hero.bomb.pin", -1.6, -0.8, -90, -0.4), cracked_wall("cracked wall", 0.2, 1.8),
                     bomb_drop("bomb pin", 0.85, -0.6, -90, -0.3), lava_wall("lava wall", 1.9)],
                    [("bomb pin", "the right bomb")])


def pit_then_bomb(pit_l=-0.6, pit_r=0.6, lava=40, water=70):
    """A pit of lava with water over it, then a cracked wall with its bomb, then the lava wall: the water
    first, or the hero runs into the pit the moment the wall is open."""
    mid = (pit_l + pit_r) / 2
    return (lava_pit(pit_l, pit_r, 0.85, lava)
            + tank("water pin", mid, 0.3, pit_l, pit_r, 2.2, "water", water, name="blue tank", fill_at=1.2)
            + cracked_wall("cracked wall", pit_r + 0.45, 1.8) + bomb_drop("bomb pin", pit_r + 0.95, -0.5, 90, -0.2)
            + lava_wall("lava wall", pit_r + 1.45))


def level29():
    return (sword_level(29, "A pit of lava, a cracked wall, the lava wall beyond: the water first, then the bomb.")
            .add(mirrored(pit_then_bomb() + armed("floor")[0]))
            .solve("water pin", 0.5, "rock over the pit").solve("bomb pin", 3.5, "the blast opens the wall"))


def level30():
    # The peak of 26-30: the sword on its pin as well.
    return (sword_level(30, "The sword on its pin, a pit of lava, a cracked wall: the sword, the water, then the bomb.")
            .add(pit_then_bomb(-0.5, 0.6, 38, 66) + armed("bare")[0])
            .solve("sword pin", 0.5, "the sword to the hero").solve("water pin", 1.5, "rock over the pit")
            .solve("bomb pin", 4.5, "the blast opens the wall"))


# ---------------------------------------------------------------- 31-35: ropes

def hung(name, x, top, links, load, sword_name="sword"):
    """A rope from a hook at (x, top) and what it holds: "sword" (named `sword_name`), "bomb" or "weight"."""
    bottom = top - LINK * links
    if load == "sword":
        return rope(name, x, top, links, sword_name) + sword(x, bottom - 0.11, name=sword_name)
    if load == "bomb":
        b = {"template": "prefabs/mechanisms/Bomb", "name": name + " bomb", "position": [round(x, 3), round(bottom - 0.25, 3)]}
        return rope(name, x, top, links, name + " bomb") + Part([b])
    w = {"template": "prefabs/mechanisms/Weight", "name": name + " weight", "position": [round(x, 3), round(bottom - 0.385, 3)]}
    return rope(name, x, top, links, name + " weight") + Part([w])


def level31():
    return (sword_level(31, "Tutorial: the sword hangs on a rope. Cut it, and it falls to the hero; then the gate.",
                        tutObjs=["sword rope", "gate"])
            .add(frame(), hero(-2.05), hung("sword rope", -1.0, 0.2, 4, "sword"), gate("gate", -0.1, length="PinShort"),
                 lava_wall("lava wall", 1.4))
            .solve("sword rope", 0.5, "a swipe across the rope drops the sword").solve("gate", 2.5))


def level32():
    return (sword_level(32, "A weight on a rope over one goblin, the sword at the hero's feet for the other.")
            .add(mirrored(frame() + hero(-2.05) + sword(-1.4) + gate("gate", -1.0, length="PinShort")
                          + enemy("goblin", -0.45, name="goblin 1") + wall("middle wall", -0.05, GROUND, 0.25, -1.0)
                          + enemy("goblin", 1.5, name="goblin 2") + hung("weight rope", 1.5, 1.9, 5, "weight")))
            .solve("weight rope", 0.5, "the weight crushes the goblin under it").solve("gate", 2.5, "the other one loses the fight"))


def level33():
    # Two swords on ropes: the one over the lava pool would burn.
    return (sword_level(33, "Two swords on ropes: one hangs over lava. Cut the other, then open the gate to the goblin.")
            .add(lava_pit(-1.6, -0.7, 0.5, 20), hero(-0.1), hung("lava.rope", -1.15, 0.3, 4, "sword"),
                 hung("sword rope", 0.65, 0.3, 4, "sword", "second sword"),
                 gate("gate", 1.35, length="PinShort"), enemy("goblin", 2.1))
            .solve("sword rope", 0.5, "the sword over the floor").solve("gate", 3.5, "the goblin loses the fight"))


def level34():
    # The archer on its step is crushed by the weight; the goblin on its ledge meets the sword.
    return (sword_level(34, "An archer on a step under a weight, a goblin caged on a ledge: the rope for one, the sword for the other.")
            .add(mirrored(frame() + hero(-2.05) + sword(-1.4) + pin("ledge pin", -0.4, -0.6, -90, "PinShort")
                          + caged("goblin", "goblin", -0.4, -0.6) + wall("middle wall", 0.5, GROUND, 0.8, -1.2)
                          + wall("step", 1.3, GROUND - 0.01, 2.5, GROUND + 0.3) + enemy("archer", 1.9, GROUND + 0.3)
                          + hung("weight rope", 1.9, 2.0, 5, "weight")))
            .solve("weight rope", 0.5, "the weight crushes the archer").solve("ledge pin", 2.5, "the goblin drops and loses the fight"))


def level35():
    # The peak of 31-35: the sword on its rope, a dip of lava under water on the way, lava over the hero.
    return (sword_level(35, "The sword on a rope, a dip of lava under water before the gate, and lava over the hero: rope, water, gate.")
            .add(rock_over(None, 0.15, half=0.6, lava=14, lava_pin=False), hero(-2.1), hung("sword rope", -1.35, 0.1, 3, "sword"),
                 pin("lava.pin", -1.7, 0.9, -90, "PinShort"), liquid("lava", -2.0, 1.45, 20, "Magma over the hero", area=(0.3, 0.25)),
                 wall("Magma over the hero right", -1.6, 1.02, -1.4, 1.9),
                 gate("gate", 1.05, length="PinShort"), lava_wall("lava wall", 1.95))
            .solve("sword rope", 0.5, "the sword falls beside the hero").solve("water pin", 2.5, "rock over the dip")
            .solve("gate", 5.5, "then the wall"))


# ---------------------------------------------------------------- 36-40: everything so far

def level36():
    return corridor(36, "A bomb on a rope over the cracked wall, a goblin behind it: arm the hero, then cut.", "pin",
                    [cracked_wall("cracked wall", 0.1, 1.8), hung("bomb rope", 0.55, 1.3, 4, "bomb"), enemy("goblin", 1.95)],
                    [("bomb rope", "the bomb falls, the wall breaks, the goblin charges")], mirror=True)


def level37():
    # The princess waits behind the lava wall, past a dip of lava under water.
    return (sword_level(37, "The princess behind the lava wall, a dip of lava before it: the water, then the gate.")
            .add(mirrored(rock_over(None, 0.25, half=0.6, lava=14, lava_pin=False) + armed("floor")[0]
                          + gate("gate", -0.7) + lava_wall("lava wall", 1.3) + princess(2.05)))
            .solve("water pin", 0.5, "rock over the dip").solve("gate", 3.5, "the hero breaks the wall and frees her"))


def level38():
    # A breather: the spider drops from its ledge into the fight; the lava over the hero is a trap.
    return (sword_level(38, "A spider caged on a ledge, lava over the hero: pull the ledge, leave the lava.")
            .add(frame(), hero(-1.9), sword(-1.2), pin("ledge pin", 0.85, -0.6, 90, "PinShort"), caged("spider", "spider", 1.0, -0.6),
                 pin("lava.pin", -1.7, 0.6, -90, "PinShort"), liquid("lava", -1.95, 1.2, 20, "Magma over the hero", area=(0.35, 0.3)),
                 wall("Magma over the hero right", -1.4, 0.72, -1.2, 1.6))
            .solve("ledge pin", 2.0, "the spider drops and bites at a sword"))


def level39():
    # A cracked wall before the gate, the bomb on a rope; rock for the archer in the dip past the gate.
    return floored(39, "A cracked wall, a gate, an archer in the dip: cut the bomb down, make the rock, crush the archer, open the gate.",
                   "floor", rock_over("archer", 0.85, half=0.6),
                   [cracked_wall("cracked wall", -0.9, 1.8), hung("bomb rope", -0.5, 1.0, 4, "bomb"), gate("gate", -0.1, length="PinShort"),
                    lava_wall("lava wall", 2.0)],
                   [("bomb rope", "the blast opens the cracked wall", 2.5), ("water pin", "the lava to rock", 2.5),
                    ("lava pin", "the rock on the archer", 2.5), ("gate", "now the wall")], mirror=True)


def level40():
    # The peak of 36-40: the lock of 15 with the sword on a rope and lava over the hero.
    return (sword_level(40, "The sword on a rope, the goblin's ledge that locks the chest's gate, lava over the hero.")
            .add(frame(), hero(-0.6), hung("sword rope", 0.1, -0.85, 2, "sword"),
                 pin("ledge pin", -0.75, -0.5, -90, "PinLong"), caged("goblin", "goblin", -1.9, -0.5),
                 gate("chest gate", 0.78, length="PinShort"), chest(1.8),
                 pin("lava.pin", -0.55, 1.2, 90, "PinShort"), liquid("lava", -0.55, 1.75, 20, "Magma over the hero", area=(0.45, 0.25)),
                 wall("Magma over the hero left", -1.2, 1.32, -1.0, 2.1), wall("Magma over the hero right", -0.1, 1.32, 0.1, 2.1))
            .solve("sword rope", 0.5, "the sword falls beside the hero").solve("ledge pin", 2.5, "the goblin drops and loses the fight")
            .solve("chest gate", 6, "the gate is free now"))


# ---------------------------------------------------------------- 41-50: the dragon

def level41():
    return (sword_level(41, "A dragon: pull its shield and its fire burns the goblin in front of it. The other goblin meets the sword.",
                        tutObjs=["shield pin"])
            .add(frame(), hero(-2.05), sword(-1.5), gate("gate", -1.05, length="PinShort"), enemy("goblin", -0.55, name="goblin 1"),
                 wall("fire wall", -0.2, GROUND, 0.1, -0.9), enemy("goblin", 0.55, name="goblin 2"),
                 gate("shield pin", 1.05), dragon(2.1, facing="left"))
            .solve("shield pin", 1.0, "the fire burns the goblin before the dragon").solve("gate", 3.0, "the other one loses the fight"))


def level42():
    return (sword_level(42, "The sword lies in the dragon's reach: leave its shield, open the gate, break the lava wall.")
            .add(mirrored(frame() + hero(-2.1) + sword(-1.4) + gate("gate", -0.85, length="PinShort")
                          + lava_wall("lava wall", 0.0) + gate("shield.pin", 0.65) + dragon(1.85, facing="left")))
            .solve("gate", 1.5, "the hero walks to the wall while the shield holds the fire"))


def dragon_yard(near, far, sword_style, mirror=False, n=0, comment="", fields=None, near_name=None, far_name=None):
    """The hero's corner, a gate, the `near` enemy (for the sword), a stone wall the fire stops at, the `far`
    enemy in the dragon's reach behind its shield pin, and the dragon by the right wall. A kill-all level:
    the shield for the far one, the gate for the near one once the hero is armed."""
    corner, first = armed(sword_style)
    part = (frame() + corner + gate("gate", -1.05 if sword_style != "lava" else 0.15, length="PinShort")
            + enemy(near, -0.55 if sword_style != "lava" else 0.45, name=near_name or near + " 1")
            + wall("fire wall", 0.75 if sword_style == "lava" else -0.2, GROUND, 1.05 if sword_style == "lava" else 0.1, -1.1)
            + gate("shield pin", 1.55 if sword_style == "lava" else 1.05) + dragon(2.15, facing="left"))
    if sword_style != "lava":
        part = part + enemy(far, 0.55, name=far_name or far + " 2")
    else:
        part = part + enemy(far, 1.3, name=far_name or far + " 2")
    lv = sword_level(n, comment, **(fields or {})).add(mirrored(part) if mirror else part)
    t = 0.5
    for name, note in first + [("shield pin", "the fire burns the one before the dragon"), ("gate", "the other one loses the fight")]:
        lv.solve(name, t, note)
        t += 2.0
    return lv


def level43():
    return dragon_yard("goblin", "archer", "floor", n=43,
                       comment="No sword beats an archer, but the dragon's fire does. The goblin is the sword's.")


def level44():
    # A breather: the same yard the other way round, a spider before the dragon.
    return dragon_yard("goblin", "spider", "floor", mirror=True, n=44,
                       comment="A spider before the dragon, a goblin before the hero: the shield, then the gate.")


def level45():
    # The peak of 41-45: the hero between a spider and the dragon's yard, lava over his sword, and the dragon's
    # shield in the way of the sword's pin: the fire first.
    part = (frame() + enemy("spider", -2.25) + gate("gate", -1.85, length="PinShort") + hero(-0.9)
            + sword_on_pin("sword pin", -0.3, -1.3, -90, 0.1)
            + pin("lava.pin", -0.3, -0.7, 90, "PinShort") + liquid("lava", -0.3, -0.1, 30, "Magma over the sword", area=(0.5, 0.3))
            + wall("Magma left", -1.1, -0.58, -0.9, 0.4) + wall("Magma right", 0.3, -0.58, 0.5, 0.4)
            + wall("fire wall", 0.3, GROUND, 0.6, -1.1) + enemy("goblin", 1.0) + gate("shield pin", 1.35) + dragon(2.25, facing="left"))
    return (sword_level(45, "The dragon's shield stands in the way of the sword's pin; lava over the sword, a spider behind the gate.")
            .add(mirrored(part))
            .solve("shield pin", 0.5, "the fire burns the goblin, and the sword's pin is free")
            .solve("sword pin", 2.5, "the sword drops beside the hero").solve("gate", 4.5, "the spider bites at a sword"))


def level46():
    # The princess waits behind the lava wall in the dragon's reach: its shield pin is a trap that burns her.
    return (sword_level(46, "The sword on a rope, the princess behind a lava wall, and the dragon behind its shield: leave the shield.")
            .add(mirrored(frame() + hero(-2.2) + hung("sword rope", -1.45, 0.2, 4, "sword") + gate("gate", -0.9, length="PinShort")
                          + lava_wall("lava wall", -0.2) + princess(0.5) + gate("shield.pin", 1.05) + dragon(2.25, facing="left")))
            .solve("sword rope", 0.5, "the sword falls beside the hero").solve("gate", 2.5, "the hero breaks the wall and frees her"))


def upstairs(slab_left=-2.5):
    """A stone slab across the level (its top at -0.15): a second floor."""
    return wall("slab", slab_left, -0.45, 2.5, -0.15)


def level47():
    # Two floors: the dragon breathes along the upper one only.
    return (sword_level(47, "Two floors: the dragon upstairs burns the goblin there once its shield goes; the one downstairs meets the sword.")
            .add(frame(), upstairs(), hero(-2.05), sword(-1.4), gate("gate", -0.7, length="PinShort"), enemy("goblin", 0.4, name="goblin 1"),
                 wall("upstairs wall", -1.2, -0.15, -0.9, 1.6), enemy("goblin", -0.2, -0.15, name="goblin 2"),
                 gate("shield pin", 0.75, -0.15, length="PinShort"), dragon(2.0, -0.15, facing="left"))
            .solve("shield pin", 0.5, "the fire upstairs").solve("gate", 2.5, "the goblin downstairs loses the fight"))


def level48():
    # The dragon's shield is a cracked wall: the bomb on the rope opens it.
    return (sword_level(48, "The dragon behind a cracked wall: the bomb opens it and the fire burns the goblin before it.")
            .add(mirrored(frame() + hero(-2.05) + sword(-1.4) + gate("gate", -1.1, length="PinShort") + enemy("goblin", -0.65, name="goblin 1")
                          + wall("fire wall", -0.35, GROUND, -0.05, -1.0) + enemy("goblin", 0.4, name="goblin 2")
                          + cracked_wall("cracked wall", 1.15, 1.8) + hung("bomb rope", 1.6, 1.3, 4, "bomb") + dragon(2.25, facing="left")))
            .solve("bomb rope", 0.5, "the blast opens the dragon's wall").solve("gate", 3.0, "the goblin by the hero loses the fight"))


def level49():
    # A breather: the yard of 41 the other way round, a spider by the hero and an archer before the dragon.
    return dragon_yard("spider", "archer", "floor", mirror=True, n=49,
                       comment="A spider by the hero, an archer before the dragon: the shield, then the gate.")


def level50():
    # The last of the fifty, on two floors: the sword lies upstairs on a pin over a hole in the slab, and the
    # dragon's shield stands in that pin's way; the fire burns the archer; the sword drops to the hero below for
    # the goblin behind the gate; lava for the goblin shut in at the end. A lava tank over the hero is a trap.
    part = (frame() + wall("slab left", -2.5, -0.45, -1.55, -0.15) + wall("slab", -0.85, -0.45, 2.5, -0.15)
            + sword_on_pin("sword pin", -1.2, 0.0, -90, 0.0) + wall("upstairs wall", -0.6, -0.15, -0.3, 1.6)
            + enemy("archer", 0.15, -0.15) + gate("shield pin", 0.75, -0.15, length="PinShort") + dragon(2.0, -0.15, facing="left")
            + hero(-1.95) + gate("gate", -0.45, length="PinShort") + enemy("goblin", 0.6)
            + wall("middle wall", 1.1, GROUND, 1.4, -1.06) + enemy("goblin", 1.95, name="goblin shut in")
            + pin("lava pin", 1.7, -0.9, 90, "PinShort") + liquid("lava", 1.95, -0.62, 12, "Magma downstairs", area=(0.4, 0.1))
            + wall("Magma downstairs left", 1.2, -0.78, 1.4, -0.45)
            + pin("lava.pin", -1.65, 1.0, -90, "PinShort") + liquid("lava", -1.95, 1.55, 18, "Magma over the hero", area=(0.35, 0.25))
            + wall("Magma over the hero right", -1.45, 1.12, -1.25, 1.9))
    return (sword_level(50, "Two floors: the dragon's shield stands in the way of the sword's pin upstairs; fire, lava and the sword for the three enemies.")
            .add(mirrored(part))
            .solve("shield pin", 0.5, "the fire burns the archer, and the sword's pin is free")
            .solve("sword pin", 2.5, "the sword drops through the hole to the hero")
            .solve("lava pin", 4.5, "the lava for the goblin shut in").solve("gate", 6.5, "the goblin loses the fight"))


LEVELS = {n: globals()["level%d" % n] for n in range(1, 51) if "level%d" % n in globals()}

if __name__ == "__main__":
    write_levels(LEVELS, sys.argv[1:])
