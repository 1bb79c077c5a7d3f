#!/usr/bin/env python3
"""The first main-series levels (assets/levels/Block/Level N.json and their
.solution files), each a short description made of the toolkit's motifs
(levelkit.py; docs/levels.md says how to build one).

    tools/levels/block_levels.py            # all of them
    tools/levels/block_levels.py 3 4        # just levels 3 and 4
    tools/levels/block_levels.py --out DIR  # somewhere else (DIR/Block/Level N.json)
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from levelkit import write_levels  # noqa: E402
from levelkit import (FLOOR_Y, Level, chest, frame, frame_with_basin, frame_with_pit, gate, liquid, pin,  # noqa: E402
                      princess, shelf, tank, wall)
from levelkit import hero as kit_hero  # noqa: E402


# The plain pieces as single objects, for scripts that lay out their levels by hand (tower_levels.py).
def box(name, left, bottom, right, top, tag="Ground", rotation=0):
    return wall(name, left, bottom, right, top, rotation, tag).walls[0]


def water(x, y, count, name="blue water"):
    return liquid("water", x, y, count, name).dynamic[0]


def lava(x, y, count, name="Magma"):
    return liquid("lava", x, y, count, name).dynamic[0]


def hero(x, floor_top):
    return kit_hero(x, floor_top).dynamic[0]


def level1():
    return (Level(1, "Tutorial: one pin keeps the hero from the princess. The hand shows it.", tutObjs=["pin"])
            .add(frame(), gate("pin", 0), kit_hero(-1.6), princess(1.6))
            .solve("pin", 0.5, "pull the only pin and the hero runs to the princess"))


def level2():
    # The lava hangs over the princess: its pin is a trap.
    return (Level(2, "Two pins, one of them a trap: the lava pin would drop the lava on the princess.")
            .add(frame(), wall("lava wall", 0.0, 1.12, 0.25, 3.0), gate("gate", 0),
                 pin("lava.pin", 1.35, 1.0, 90), liquid("lava", 1.35, 1.6, 60, "Magma shelf"),
                 kit_hero(-1.8), princess(1.6))
            .solve("gate", 0.5, "only the gate: the other pin holds the lava over her"))


def level3():
    # A pit of lava in the hero's way; the water above hardens it into a rock bridge.
    return (Level(3, "Lava fills a pit between the hero and the princess; water hardens it into rock to walk over.")
            .add(frame_with_pit(-0.7, 0.7, 0.85),
                 tank("water pin", 0.45, 0.6, -0.25, 1.15, 2.6, "water", 80, name="blue tank", fill_at=1.5, base=0.7),
                 liquid("lava", 0, FLOOR_Y - 0.55, 40, "Magma pit"), gate("gate", -0.95),
                 kit_hero(-1.4), princess(1.9))
            .solve("water pin", 0.5, "water first: it turns the lava in the pit to rock").solve("gate", 4))


def level4():
    # Two chests, one of them a fake that blows up. It is the first fake chest of the series, so its
    # violet is laid on thicker than the faint cast it has later.
    return (Level(4, "Two chests behind two gates; the violet one is a fake that blows up in the hero's face.")
            .add(frame(), gate("left.gate", -1.05), gate("right gate", 1.05),
                 chest(-1.95, fake=True, tint="#b58cff"), chest(1.95), kit_hero(0))
            .solve("right gate", 0.5, "the real chest is on the right; the violet one is a trap"))


def level5():
    # The gate cannot come out while the lava pin crosses its way up; the lava must be made rock
    # before it is let down, or it floods the princess.
    return (Level(5, "Water, lava and a gate that the lava pin locks: harden the lava, let it down, open the gate.")
            .add(frame_with_pit(-0.5, 0.5, 0.6),
                 tank("lava pin", -0.2, 0.3, -0.9, 0.5, 2.6, "lava", 35, name="Magma tank", fill_at=0.9),
                 pin("water pin", -0.2, 1.3, -90), liquid("water", -0.2, 1.9, 45, "blue tank"),
                 gate("gate", -1.3), kit_hero(-2.1), princess(1.8))
            .solve("water pin", 0.5, "water onto the lava, the rock into the pit, then the gate")
            .solve("lava pin", 3).solve("gate", 5))


def level6():
    # The hero stands on a pin over a basin of lava; the water must get under him first.
    return (Level(6, "The hero waits on a pin above a basin of lava: send the water under him first, then let him drop.")
            .add(frame_with_basin(-0.1, 0.5, "left"), wall("divider", -0.1, -0.62, 0.1, 1.6),
                 pin("ledge pin", -1.3, -0.5, -90), kit_hero(-1.8, -0.38),
                 tank("water pin", 0.9, 1.1, 0.3, 1.5, 2.6, "water", 55, name="blue tank", fill_at=1.8),
                 liquid("lava", -1.3, FLOOR_Y - 0.5, 45, "Magma basin"), princess(2.0))
            .solve("water pin", 0.5, "the water runs under the divider into the basin and hardens the lava")
            .solve("ledge pin", 4))


def level7():
    # The lava pit again, but the water pin locks the gate, and lava waits in a tank over the hero.
    return (Level(7, "A chest across a lava pit; the water pin locks the gate, and the lava over the hero is a trap.")
            .add(frame_with_pit(0.0, 1.3, 0.9),
                 tank("water pin", 0.65, 0.5, 0.0, 1.3, 2.4, "water", 45, name="blue tank", fill_at=1.3),
                 liquid("lava", 0.65, FLOOR_Y - 0.6, 30, "Magma pit"), gate("gate", -0.3),
                 tank("shelf.pin", -1.75, 1.0, -2.5, -1.0, 2.4, "lava", 35, name="Magma shelf", fill_at=1.6,
                      sides="right", length="PinShort"),
                 kit_hero(-2.0), chest(2.0))
            .solve("water pin", 0.5, "the water first: it hardens the pit and frees the gate").solve("gate", 4))


def level8():
    # The princess waits on a pin over a basin of lava; the water pin locks the hero's gate.
    return (Level(8, "The princess waits on a pin above lava; the water hardens it, but its pin locks the hero's gate.")
            .add(frame_with_basin(0.4, 0.5, "right"), wall("divider", -0.1, -0.37, 0.1, 2.6),
                 tank("water pin", -0.45, 0.6, -0.8, -0.1, 2.6, "water", 45, name="blue tank", fill_at=1.5, sides="left"),
                 gate("gate", -1.0), pin("ledge pin", 1.3, -0.25, 90), princess(1.8, -0.12),
                 liquid("lava", 1.45, FLOOR_Y - 0.5, 40, "Magma basin"), kit_hero(-2.0))
            .solve("water pin", 0.5, "water into the basin, let her down onto the rock, then open the gate")
            .solve("ledge pin", 4).solve("gate", 6))


def level9():
    # The hero's ledge over lava, a gate locked by the water pin, and lava in a tank over the hero.
    return (Level(9, "Four pins: drop the hero onto hardened lava, free the gate, and leave the lava over him alone.")
            .add(frame_with_basin(-0.1, 0.5, "left"), wall("divider", -0.1, -0.62, 0.1, 1.6),
                 pin("ledge pin", -1.3, -0.3, -90), kit_hero(-1.8, -0.18),
                 tank("water pin", 0.7, 1.1, 0.3, 1.1, 2.6, "water", 40, name="blue tank", fill_at=1.9),
                 liquid("lava", -1.3, FLOOR_Y - 0.5, 45, "Magma basin"),
                 tank("shelf.pin", -1.7, 1.5, -2.5, -0.9, 2.5, "lava", 35, name="Magma shelf", fill_at=1.9,
                      sides="right", length="PinShort"),
                 gate("gate", 1.75), princess(2.2))
            .solve("water pin", 0.5, "water under the divider into the basin; drop the hero; open the gate")
            .solve("ledge pin", 4).solve("gate", 7))


def level10():
    # The princess over lava, a gate the water pin locks, and lava over the hero: four pins, one right order.
    return (Level(10, "The princess over lava, a gate locked by the water pin, and lava on a shelf over the hero.")
            .add(frame_with_basin(0.4, 0.5, "right"), wall("divider", -0.1, -0.37, 0.1, 2.6),
                 tank("water pin", -0.45, 0.6, -0.8, -0.1, 2.6, "water", 45, name="blue tank", fill_at=1.5, sides="left"),
                 gate("gate", -1.0),
                 shelf("lava shelf", -2.5, -1.45, 0.15, -12, "shelf.pin", -1.35, 1.05, 30, -2.0, 0.8, length="PinShort"),
                 pin("ledge pin", 1.3, -0.25, 90), princess(1.8, -0.12),
                 liquid("lava", 1.45, FLOOR_Y - 0.5, 40, "Magma basin"), kit_hero(-2.0))
            .solve("water pin", 0.5, "water into the basin, let her down onto the rock, open the gate; never the lava")
            .solve("ledge pin", 4).solve("gate", 6))


LEVELS = {1: level1, 2: level2, 3: level3, 4: level4, 5: level5, 6: level6, 7: level7, 8: level8, 9: level9, 10: level10}

if __name__ == "__main__":
    write_levels(LEVELS, sys.argv[1:])
