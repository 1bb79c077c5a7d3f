#!/usr/bin/env python3
"""Main levels 81 to 150 (assets/levels/Block/Level N.json and their .solution
files): the middle of the main series, where the mechanics met one at a time
in levels 11 to 80 come two and three at a time. Each level is a short
description made of the toolkit's motifs (levelkit.py) and the ones the other
series proved (fire_levels.py, cloud_levels.py, sword_levels.py); docs/levels.md
has the numbers they are built around.

Within each group of five the moves and the locks grow and the fifth level is
a small peak; the level kinds (coins, kill-all, chest, princess) take turns so
that no kind runs more than three levels in a row.

    tools/levels/main_mid_levels.py            # all of them
    tools/levels/main_mid_levels.py 81 82      # just levels 81 and 82
    tools/levels/main_mid_levels.py --out DIR  # somewhere else (DIR/Block/Level N.json)
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import levelkit  # noqa: E402
from fire_levels import bomb, brazier_on_pin, cracked_wall, plank, rock_on_pin, spikes, stone_door, switch, wood_door  # noqa: E402  (it also names the bombs', walls' and gold's mechanics)
from cloud_levels import crossbow, divider, slab  # noqa: E402
from sword_levels import armed, caged, dragon_yard, lava_pit as sword_lava_pit, lidded_wall, rock_over, sword_on_pin  # noqa: E402
from levelkit import write_levels  # noqa: E402
from levelkit import (FLOOR_Y, GROUND, LINK, PAD_HALF, Level, Part, chest, dragon, frame, frame_with_basin, frame_with_pit, gas_tank, gate,  # noqa: E402
                      enemy, goblin, hero, lava_wall, liquid, mirrored, sword, pad, pin, princess, r3, rope, side_pin, spider, tank, wall)

levelkit.MECHANICS.update({"prefabs/mechanisms/Weight": "weight"})


# ---------------------------------------------------------------- motifs of this series

def coin_shaft(pin_name, cx, pin_y, amount=22, pull=90, width=1.1, length="PinShort", kerbs=True):
    """A walled shaft of coins over the hero's floor, held by a pin across its bottom: pulled, the coins
    pour down and the hero collects them (more than 15 win). Kerbs 0.22 high beside the landing keep the
    coins from rolling away where he would chase them into a wall; he hops over them."""
    half = width / 2
    height = amount * 0.06 / width + 0.25
    base = pin_y + 0.12
    p = pin(pin_name, cx, pin_y, pull, length)
    p = p + Part([{"template": "prefabs/gold/GoldSpot", "name": "GoalSpawner " + pin_name, "position":
                   [r3(cx), r3(base + 0.25 + height / 2)],
                   "components": [{"$type": "GoldSpot", "amount": amount, "from": 0, "to": 1}]}])
    p = (p + wall(pin_name + " shaft left", cx - half - 0.2, base, cx - half, base + height + 0.3)
         + wall(pin_name + " shaft right", cx + half, base, cx + half + 0.2, base + height + 0.3))
    if kerbs:
        for i, kx in enumerate(kerbs if isinstance(kerbs, tuple) else (cx - 0.95, cx + 0.95)):
            p = p + wall("%s kerb %d" % (pin_name, i), kx - 0.1, GROUND, kx + 0.1, GROUND + 0.22)
    return p


def weight_on_rope(rope_name, x, top, links):
    """An iron weight (mass 6) hanging from a rope: cut, it falls and crushes what stands under it."""
    return (rope(rope_name, x, top, links, rope_name + " weight")
            + Part([{"template": "prefabs/mechanisms/Weight", "name": rope_name + " weight",
                     "position": [r3(x), r3(top - links * LINK - 0.32)]}]))


def lava_pit(left, right, depth, count, name="Magma pit"):
    """The floor with a pit from `left` to `right`, lava in it."""
    return frame_with_pit(left, right, depth) + liquid("lava", (left + right) / 2, FLOOR_Y - depth + 0.3, count, name,
                                                        area=((right - left) / 2 - 0.12, 0.2))


def water_over(pin_name, left, right, pin_y=0.3, top=2.3, count=70, pull=-90):
    """A tank of water over a pit from `left` to `right`: pulled, it hardens the lava into a rock floor."""
    return tank(pin_name, (left + right) / 2, pin_y, left, right, top, "water", count, pull=pull, name="blue tank",
                fill_at=pin_y + 0.9)


def bomb_drop(pin_name, x, y, bomb_dx, pull=-90, length="PinShort", name="bomb"):
    """A bomb on a horizontal pin, high enough (1.1 or more) to go off where it lands."""
    return pin(pin_name, x, y, pull, length) + bomb(name, x + bomb_dx, y + 0.12)


def lava_over(pin_name, x, bottom, count=30, pull=90, width=1.1, depth=1.0, name="Magma pocket", pin_dx=0.0):
    """A pocket of lava over something, held by a short pin (its middle `pin_dx` from the pocket's, to keep
    its far end in view by a side wall): over the hero, a trap."""
    half = width / 2
    return (pin(pin_name, x + pin_dx, bottom, pull, "PinShort")
            + liquid("lava", x, bottom + 0.12 + depth / 2, count, name, area=(half - 0.12, depth / 2 - 0.15))
            + wall(name + " left", x - half - 0.2, bottom + 0.14, x - half, bottom + depth)
            + wall(name + " right", x + half, bottom + 0.14, x + half + 0.2, bottom + depth))


def on_top(part):
    """The part's pin drawn over other pins: a press on its ring, where a lock's touch area reaches, is its own."""
    part.dynamic[0]["children"] = [{"name": "bar", "children": [{"name": "graphic", "children": [
        {"name": "sprite", "components": [{"$type": "SpriteView", "sortingOrder": 11}]}]}]}]
    return part


def main_level(n, comment, **fields):
    return Level(n, comment, **fields)


# ---------------------------------------------------------------- 81-85

def level81():
    # The water makes a rock bridge over the pit; only then is the gold worth pouring.
    return (main_level(81, "A gold run over a pit of lava: harden it with the water first, then pour the coins beyond it.")
            .add(lava_pit(-0.5, 0.7, 0.85, 40), water_over("water pin", -0.5, 0.7),
                 coin_shaft("gold pin", 1.75, -1.0, kerbs=False), hero(-2.1))
            .solve("water pin", 0.5, "the water turns the lava in the pit to rock")
            .solve("gold pin", 3.5, "the coins pour beyond the bridge"))


def level82():
    # The cracked wall is the only gate: the blast opens it, and the pit must be rock by then.
    return (main_level(82, "The princess behind a cracked wall past a pit of lava: the water first, then the bomb.")
            .add(lava_pit(-1.3, -0.1, 0.85, 40), water_over("water pin", -1.3, -0.1),
                 cracked_wall("cracked wall", 1.05, 1.8), bomb_drop("bomb pin", 1.25, 0.8, -0.2),
                 hero(-2.2), princess(2.15))
            .solve("water pin", 0.5, "rock over the pit").solve("bomb pin", 3.5, "the blast opens the wall"))


def level83():
    # Kill-all: poison for the goblin, the weight for the spider (spiders breathe poison).
    return (main_level(83, "Poison for the goblin, the iron weight for the spider, which breathes poison; the frost over the hero stays shut.")
            .add(frame(), divider("hero wall", -1.15, -0.75), hero(-1.9),
                 gas_tank("gas pin", 0.0, -0.9, -0.75, 0.75, 0.3, "toxic", 18, pull=90, name="toxic cloud"),
                 goblin(0.0), divider("cell wall", 0.95, -1.5),
                 weight_on_rope("weight rope", 1.75, 2.2, 6), spider(1.75),
                 gas_tank("hero.gas", -1.7, 0.45, -2.45, -1.35, 1.6, "frost", 12, length="PinShort", name="frost cloud"))
            .solve("gas pin", 0.5, "the poison sinks onto the goblin").solve("weight rope", 1.5, "the weight crushes the spider"))


def level84():
    # The chest waits on a pin over a basin of lava; the water pin locks the hero's gate; a weight hangs over him.
    return (main_level(84, "The chest waits on a pin over lava, the water pin locks the gate, and the rope over the hero holds a weight.")
            .add(mirrored(frame_with_basin(0.4, 0.5, "right") + wall("divider", -0.1, -0.37, 0.1, 2.6)
                          + tank("water pin", -0.45, 0.6, -0.8, -0.1, 2.6, "water", 45, name="blue tank", fill_at=1.5,
                                 sides="left")
                          + gate("gate", -1.0) + pin("ledge pin", 1.3, -0.25, 90) + chest(1.8, -0.13)
                          + liquid("lava", 1.45, FLOOR_Y - 0.5, 40, "Magma basin") + hero(-2.0)
                          + weight_on_rope("weight.rope", -2.05, 2.4, 6)))
            .solve("water pin", 0.5, "water into the basin, the chest down onto the rock, then the gate; never the rope")
            .solve("ledge pin", 4).solve("gate", 6))


def level85():
    # The peak of 81-85: three pins in one order. The lava pin lies across the shield's way up, the shield
    # across the bomb pin's way out.
    return (main_level(85, "Lava, fire and a bomb, one enemy each, and each pin locked by the one before it.")
            .add(frame(), divider("divider", -1.35, 0.3), hero(-2.0),
                 divider("cell wall", -0.1, -1.5), spider(-0.7),
                 bomb_drop("bomb pin", -0.8, -1.3, 0.1),
                 dragon(1.75, facing="left"), gate("shield pin", 0.7, length="PinLong"), goblin(0.3),
                 slab("shelf", 0.95, 2.5, -0.2), wall("shelf lip", 0.95, -0.2, 1.25, 0.4), goblin(2.0, -0.2, name="goblin up"),
                 tank("lava pin", 1.35, 1.1, 0.95, 2.1, 2.05, "lava", 22, pull=-90, name="Magma tank", length="PinShort"))
            .solve("lava pin", 0.5, "the lava first: its bar is in the shield's way up")
            .solve("shield pin", 2, "then the shield: the flame takes the goblin, and the bomb pin is free")
            .solve("bomb pin", 3.5, "the bomb lands on the spider"))


def level86():
    # A breather: the weight crushes the goblin in the dip before the gate lets the hero by.
    return (main_level(86, "A goblin waits in a dip between the hero and the chest: drop the weight on it, then open the gate.")
            .add(wall("floor left", -2.8, FLOOR_Y - 0.15, -0.1, GROUND), wall("floor right", 0.9, FLOOR_Y - 0.15, 2.8, GROUND),
                 wall("dip floor", -0.4, GROUND - 0.8, 1.2, GROUND - 0.5),
                 wall("dip left", -0.4, GROUND - 0.5, -0.1, FLOOR_Y - 0.15), wall("dip right", 0.9, GROUND - 0.5, 1.2, FLOOR_Y - 0.15),
                 wall("left", -2.8, FLOOR_Y, -2.5, 4.6), wall("right", 2.5, FLOOR_Y, 2.8, 4.6),
                 goblin(0.4, GROUND - 0.5), weight_on_rope("weight rope", 0.4, 2.3, 5),
                 gate("gate", -0.9), hero(-1.9), chest(1.95))
            .solve("weight rope", 0.5, "the weight crushes the goblin and fills the dip").solve("gate", 2.5))


def dip_floor(left, right, depth):
    """The floor with a shallow dip from `left` to `right` (inner faces), `depth` deep: what falls into it
    (a weight, a goblin, a puddle of lava) lies low enough for the hero to walk over it."""
    bottom = GROUND - depth
    return (wall("floor left", -2.8, FLOOR_Y - 0.15, left - 0.3, GROUND) + wall("floor right", right + 0.3, FLOOR_Y - 0.15, 2.8, GROUND)
            + wall("dip floor", left - 0.3, bottom - 0.3, right + 0.3, bottom)
            + wall("dip left", left - 0.3, bottom, left, GROUND) + wall("dip right", right, bottom, right + 0.3, GROUND)
            + wall("left", -2.8, FLOOR_Y, -2.5, 4.6) + wall("right", 2.5, FLOOR_Y, 2.8, 4.6))


def gold_goblin(x, floor_top=GROUND):
    return Part([{"template": "prefabs/GoldGoblin", "name": "gold goblin", "position": [r3(x), r3(floor_top + 0.41)]}])


def level87():
    # The gold goblin is nearer to the coins than the hero: drop it into the lava under its pin first.
    return (main_level(87, "A gold goblin stands on a pin over lava, nearer to the coins than the hero: drop it before the gold.")
            .add(frame_with_basin(1.3, 0.5, "right"), liquid("lava", 1.9, FLOOR_Y - 0.5, 20, "Magma basin", area=(0.45, 0.15)),
                 pin("goblin pin", 1.75, GROUND - 0.12, 90, "PinShort"), gold_goblin(1.95),
                 coin_shaft("gold pin", 0.3, -1.0, kerbs=(-0.65, 1.15)), hero(-2.2))
            .solve("goblin pin", 0.5, "the gold goblin drops into the lava")
            .solve("gold pin", 2.5, "the coins are the hero's"))

def level88():
    # The goblin runs at whoever it sees: crush it before the gate opens; the lava over the princess stays.
    return (main_level(88, "A goblin waits in a dip before the princess: the weight on it, then the gate; the lava over her stays shut.")
            .add(mirrored(dip_floor(-0.1, 0.9, 0.5) + goblin(0.4, GROUND - 0.5)
                          + weight_on_rope("weight rope", 0.4, 2.3, 5)
                          + gate("gate", -0.9) + hero(-1.9) + princess(1.7)
                          + lava_over("lava.pin", 1.6, -1.2, 24, width=1.0, depth=1.0, name="Magma over her")))
            .solve("weight rope", 0.5, "the weight crushes the goblin in its dip").solve("gate", 2.5))


def level89():
    # Kill-all: the poison for the goblin in its tub upstairs; its pin latches the side pin the other one
    # stands on over the lava. The side pin over the hero holds lava (a trap).
    return (main_level(89, "Poison for the goblin upstairs, the lava under the other one's side pin; the poison pin latches that side pin.")
            .add(frame_with_basin(0.2, 0.6, "right"), wall("wall", -0.45, GROUND, -0.15, 1.0),
                 side_pin("goblin bolt", 1.2, -2.2, travel=1.75, locks=("gas pin",)), goblin(1.2, -2.08),
                 liquid("lava", 1.35, FLOOR_Y - 0.5, 55, "Magma basin"),
                 slab("tub floor", 0.6, 2.5, 0.0), wall("tub lip", 0.6, 0.0, 0.8, 1.1), goblin(1.65, 0.0, name="goblin up"),
                 gas_tank("gas pin", 1.6, 1.6, 0.95, 2.3, 2.5, "toxic", 12, pull=90, length="PinShort", name="toxic cloud"),
                 side_pin("lava.bolt", -1.55, 1.2, travel=-1.75), wall("Magma tank right", -0.8, 1.32, -0.6, 2.6),
                 liquid("lava", -1.6, 1.8, 35, "Magma tank"), hero(-1.5))
            .solve("gas pin", 0.5, "the poison for the goblin upstairs; it frees the side pin")
            .solve("goblin bolt", 3.5, "the other goblin drops into the lava"))


def level90():
    # The peak of 86-90: the lock pin (pulled down) stands in the water pin's way, the water pin latches the
    # bomb's side pin, and the pit must be rock before the blast opens the way.
    return (main_level(90, "A lock, the water for the pit, and the bomb for the cracked wall: three moves in one order.")
            .add(mirrored(lava_pit(-1.3, -0.1, 0.85, 40) + water_over("water pin", -1.3, -0.1)
                          + cracked_wall("cracked wall", 1.05, 1.8)
                          + side_pin("bomb bolt", 1.3, 1.6, travel=1.6, locks=("water pin",)) + bomb("bomb", 1.05, 1.72)
                          + pin("lock pin", 0.85, 0.5, 180, "PinShort")
                          + hero(-2.2) + princess(2.15)))
            .solve("lock pin", 0.5, "the lock first: it stands in the water pin's way")
            .solve("water pin", 2, "rock over the pit; the bomb's side pin is free once the pin is gone")
            .solve("bomb bolt", 5, "the bomb falls on the cracked wall"))


# ---------------------------------------------------------------- 91-95

def level91():
    # Two switches: the weight sinks the spikes before the hero, the rock opens the stone door to the chest.
    return (main_level(91, "Two switches: the weight sinks the spikes, the rock opens the stone door. The rock alone sends the hero onto the spikes.")
            .add(frame(), spikes("spike trap", -1.0), wall("left ledge", -2.5, -0.9, -1.5, -0.6),
                 switch("spike switch", -2.0, -0.6, ["spike trap"]), weight_on_rope("weight rope", -2.0, 2.0, 5),
                 stone_door("stone Door", 0.9, 1.7, 1.8), wall("right ledge", 1.5, -0.9, 2.5, -0.6),
                 switch("door switch", 2.0, -0.6, ["stone Door"]), rock_on_pin("rock pin", 1.7, 0.5, 2.0, pull=90),
                 hero(-1.95), chest(1.95))
            .solve("weight rope", 0.5, "the weight lands on the spikes' switch").solve("rock pin", 2.5, "the rock opens the door"))


def level92():
    # Spikes before the coins' landing: the rock sinks them, then the brazier burns the shelf.
    coins = Part([{"template": "prefabs/gold/GoldSpot", "name": "GoalSpawner coins", "position": [1.55, 0.35],
                   "components": [{"$type": "GoldSpot", "amount": 24, "from": 0, "to": 1}]}])
    return (main_level(92, "Coins on a wooden shelf, spikes before the hero: sink the spikes with the rock, then burn the shelf.")
            .add(frame(), spikes("spike trap", -0.9), wall("switch ledge", -2.5, -0.9, -1.5, -0.6),
                 switch("switch", -2.0, -0.6, ["spike trap"]), rock_on_pin("rock pin", -1.7, 0.5, -2.0),
                 wall("shelf wall", 2.2, -0.2, 2.5, 0.8), plank("gold shelf", 0.1, 2.2, -0.2), wall("shelf end", -0.2, -0.2, 0.1, 0.3),
                 wall("coin wall", 0.7, -0.2, 0.9, 0.8), coins, brazier_on_pin("fire pin", 0.4, 1.0, 0.4, pull=90, length="PinShort"),
                 hero(-2.0))
            .solve("rock pin", 0.5, "the rock sinks the spikes")
            .solve("fire pin", 2.5, "the brazier burns the shelf; the coins pour down"))

def level93():
    # Kill-all: the crossbow for the goblin once its shield goes, the lava under the spider's side pin.
    return (main_level(93, "A crossbow for the goblin, the lava under the spider's side pin; the frost over the hero stays shut.")
            .add(mirrored(frame_with_basin(0.2, 0.6, "right") + wall("wall", -0.45, GROUND, -0.15, 1.0)
                          + side_pin("spider bolt", 1.2, -2.2, travel=1.75) + spider(1.2, -2.08)
                          + liquid("lava", 1.35, FLOOR_Y - 0.5, 55, "Magma basin")
                          + slab("upper floor", 0.6, 2.5, -0.4) + goblin(1.3, -0.4)
                          + crossbow("crossbow", 2.35, -0.4 + 0.7, facing="left")
                          + gate("shield pin", 1.9, -0.4, length="PinShort")
                          + gas_tank("hero.gas", -1.6, 0.9, -2.45, -0.75, 1.9, "frost", 10, pull=-90, length="PinShort",
                                     name="frost cloud", sides="left")
                          + hero(-1.5)))
            .solve("shield pin", 0.5, "the crossbow shoots the goblin").solve("spider bolt", 1.5, "the spider drops into the lava"))


def level94():
    # Level 91's two switches with a pit of lava between them: the door's rock goes last.
    return (main_level(94, "The spikes' weight, the water for the pit, and last the rock that opens the stone door to the chest.")
            .add(frame_with_pit(0.0, 0.8, 0.85), liquid("lava", 0.4, FLOOR_Y - 0.55, 26, "Magma pit", area=(0.28, 0.2)),
                 water_over("water pin", 0.0, 0.8, pin_y=1.0, top=2.4, count=45),
                 spikes("spike trap", -1.0), wall("left ledge", -2.5, -0.9, -1.5, -0.6),
                 switch("spike switch", -2.0, -0.6, ["spike trap"]), weight_on_rope("weight rope", -2.0, 2.0, 5),
                 stone_door("stone Door", 1.35, 1.7, 1.8), wall("right ledge", 1.6, -0.9, 2.5, -0.6),
                 switch("door switch", 2.05, -0.6, ["stone Door"]), rock_on_pin("rock pin", 1.75, 0.5, 2.05, pull=90),
                 hero(-2.0), chest(2.05))
            .solve("weight rope", 0.5, "the weight sinks the spikes").solve("water pin", 2.5, "the water hardens the pit")
            .solve("rock pin", 5.5, "the rock opens the door"))


def level95():
    # The peak of 91-95: rock for the goblin in the dip before the chest; the lava over the chest stays shut.
    return (main_level(95, "A goblin in a dip before the chest: water on the lava, the rock on the goblin, then the gate; never the lava over the chest.")
            .add(mirrored(rock_over("goblin", 0.5) + gate("gate", -0.9, length="PinShort") + hero(-2.0) + chest(2.05)
                          + lava_over("lava.pin", 2.0, 0.9, 22, pull=90, width=0.8, depth=0.9, name="Magma over it", pin_dx=-0.3)))
            .solve("water pin", 0.5, "the water turns the lava to rock").solve("lava pin", 3, "the rock crushes the goblin")
            .solve("gate", 5.5, "and the way is clear"))


# ---------------------------------------------------------------- 96-100

def level96():
    # A breather: one cut, and the weight fires the door's switch. The lava over the hero stays shut.
    return (main_level(96, "The weight on its rope falls on the switch and the stone door slides up; leave the lava over the hero alone.")
            .add(frame(), stone_door("stone Door", -0.6, 1.7, 1.8), wall("switch ledge", 0.9, -0.5, 1.9, -0.2),
                 switch("switch", 1.4, -0.2, ["stone Door"]), weight_on_rope("weight rope", 1.4, 2.3, 4),
                 lava_over("lava.pin", -2.0, 0.0, 26, pull=-90, width=0.9, depth=0.9, name="Magma over him", pin_dx=0.3),
                 hero(-2.0), princess(2.0))
            .solve("weight rope", 0.5, "the weight fires the switch"))


def level97():
    # Level 81 the other way round, with spikes before the hero: the weight sinks them, the water hardens
    # the pit, and the gold comes last.
    return (main_level(97, "Spikes, a pit of lava, and the coins beyond: sink the spikes and harden the pit before the gold.")
            .add(mirrored(lava_pit(-0.5, 0.7, 0.85, 40) + water_over("water pin", -0.5, 0.7)
                          + coin_shaft("gold pin", 1.75, -1.0, kerbs=False)
                          + spikes("spike trap", -1.3) + wall("switch ledge", -2.5, -0.9, -1.5, -0.6)
                          + switch("switch", -2.0, -0.6, ["spike trap"]) + weight_on_rope("weight rope", -2.0, 2.0, 5)
                          + hero(-2.2)))
            .solve("weight rope", 0.5, "the weight sinks the spikes").solve("water pin", 2.5, "the water hardens the pit")
            .solve("gold pin", 5.5, "the coins pour beyond the bridge"))


def level98():
    # Kill-all: the blast breaks the cracked side of the gas chamber and the poison pours onto the goblin
    # below; the lava is for the other goblin.
    return (main_level(98, "A bomb breaks the cracked wall that holds the poison back from the goblin below; lava for the other one.")
            .add(frame(), divider("hero wall", -1.15, -0.75), hero(-1.9),
                 slab("shelf", 0.2, 1.65, -0.6), wall("chamber wall", 0.2, -0.6, 0.4, 0.6),
                 cracked_wall("cracked wall", 1.15, 1.0, bottom=-0.6), wall("chamber lid", 0.2, 0.4, 1.3, 0.6),
                 levelkit.gas("toxic", 0.7, -0.1, 8, name="toxic cloud"),
                 bomb_drop("bomb pin", 1.5, 1.2, -0.05, pull=90), goblin(2.1),
                 lava_over("lava pin", -0.3, 0.0, 16, width=0.7, depth=0.8), goblin(-0.3, name="goblin 2"),
                 wall("lava kerb", 0.55, GROUND, 0.8, GROUND + 0.35))
            .solve("bomb pin", 0.5, "the blast opens the chamber; the poison pours onto the goblin")
            .solve("lava pin", 2, "the lava for the other one"))


def level99():
    # The princess rides the pad down to the hero's floor; the pit between them must be rock first.
    return (main_level(99, "The princess waits on a pad high up, a pit of lava between her landing and the hero: water first, then bring her down.")
            .add(lava_pit(-0.9, 0.3, 0.85, 40), water_over("water pin", -0.9, 0.3, pin_y=0.5, top=2.4, count=66),
                 pad("princess lift", 1.6, 1.0, 0, GROUND + 0.2 - 1.0), princess(1.6, 1.0 + PAD_HALF), hero(-2.1))
            .solve("water pin", 0.5, "the water hardens the pit")
            .solve("princess lift", 3.5, "drag the pad down: the hero sees her and walks over the rock", to="end"))


def level100():
    # The peak of 96-100: level 89 the other way round with a lock: the lock pin (pulled down) stands in the
    # poison pin's way, and the poison pin latches the side pin.
    return (main_level(100, "A lock before the poison, the poison before the side pin over the lava: three moves in one order, and lava over the hero.")
            .add(mirrored(frame_with_basin(0.2, 0.6, "right") + wall("wall", -0.45, GROUND, -0.15, 1.0)
                          + side_pin("goblin bolt", 1.3, -2.2, travel=1.6, locks=("gas pin",)) + goblin(1.3, -2.08)
                          + liquid("lava", 1.35, FLOOR_Y - 0.5, 55, "Magma basin")
                          + slab("tub floor", 0.6, 2.5, 0.0) + wall("tub lip", 0.6, 0.0, 0.8, 1.1) + goblin(1.65, 0.0, name="goblin up")
                          + gas_tank("gas pin", 1.6, 1.6, 0.95, 2.3, 2.5, "toxic", 12, pull=90, length="PinShort", name="toxic cloud")
                          + pin("lock pin", 0.3, 1.3, 180, "PinShort")
                          + side_pin("lava.bolt", -1.55, 1.2, travel=-1.75) + wall("Magma tank right", -0.8, 1.32, -0.6, 2.6)
                          + liquid("lava", -1.6, 1.8, 35, "Magma tank") + hero(-1.5)))
            .solve("lock pin", 0.5, "the lock first: it stands in the poison pin's way")
            .solve("gas pin", 2, "the poison for the goblin upstairs; it frees the side pin")
            .solve("goblin bolt", 5, "the other goblin drops into the lava"))


# ---------------------------------------------------------------- 101-105

def level101():
    # The crossbow's line runs over the chest (0.7 above the floor) and takes the goblin once its shield goes.
    return (main_level(101, "A crossbow behind the chest shoots over it at the goblin once its shield goes; then the gate.")
            .add(frame(), crossbow("crossbow", 2.35, GROUND + 0.7, facing="left"), chest(1.9),
                 gate("shield pin", 1.35, length="PinShort"), goblin(0.4), gate("gate", -0.9), hero(-1.9))
            .solve("shield pin", 0.5, "the arrows take the goblin").solve("gate", 2.5, "the way to the chest is free"))


def level102():
    # The bomb opens the way to the coins; poured first, the coins lie in the blast.
    return (main_level(102, "The coins pour behind a cracked wall: blow the wall open first, or the blast takes the coins with it.")
            .add(frame(), cracked_wall("cracked wall", -0.3, 1.8), bomb_drop("bomb pin", 0.0, 0.8, -0.3, pull=-90),
                 coin_shaft("gold pin", 0.95, -1.0, amount=20, pull=-90, kerbs=(2.0,)), hero(-2.1))
            .solve("bomb pin", 0.5, "the blast opens the wall").solve("gold pin", 2.5, "the coins pour to the hero"))


def level103():
    # The weight sinks the spikes, the bomb opens the cracked wall: the bomb alone sends the hero onto the spikes.
    return (main_level(103, "Spikes and a cracked wall before the princess: the weight sinks the spikes, the bomb breaks the wall.")
            .add(mirrored(frame() + spikes("spike trap", -1.0) + wall("switch ledge", -2.5, -0.9, -1.5, -0.6)
                          + switch("switch", -2.0, -0.6, ["spike trap"]) + weight_on_rope("weight rope", -2.0, 2.0, 5)
                          + cracked_wall("cracked wall", 0.45, 1.8) + bomb_drop("bomb pin", 0.75, 0.8, -0.3, pull=-90)
                          + hero(-1.95) + princess(1.9)))
            .solve("weight rope", 0.5, "the weight sinks the spikes").solve("bomb pin", 2.5, "the bomb breaks the wall"))


def level104():
    # Kill-all: level 93's yard the other way round, the side pin latched by the shield: arrows first.
    return (main_level(104, "The crossbow for the spider upstairs, the lava under the goblin's side pin; the side pin waits for the shield.")
            .add(frame_with_basin(0.2, 0.6, "right"), wall("wall", -0.45, GROUND, -0.15, 1.0),
                 side_pin("goblin bolt", 1.2, -2.2, travel=1.75, locks=("shield pin",)), goblin(1.2, -2.08),
                 liquid("lava", 1.35, FLOOR_Y - 0.5, 55, "Magma basin"),
                 slab("upper floor", 0.6, 2.5, -0.3), spider(1.2, -0.3),
                 crossbow("crossbow", 2.35, -0.3 + 0.22, facing="left"),
                 gate("shield pin", 1.85, -0.3, length="PinShort"),
                 gas_tank("hero.gas", -1.6, 0.9, -2.45, -0.75, 1.9, "toxic", 10, pull=-90, length="PinShort",
                          name="toxic cloud", sides="left"),
                 hero(-1.5))
            .solve("shield pin", 0.5, "the crossbow shoots the spider; the side pin is free once the shield is gone")
            .solve("goblin bolt", 3.5, "the goblin drops into the lava"))


def level105():
    # The peak of 101-105: the spikes' weight, then the water, the rock on the goblin and the gate.
    return (main_level(105, "Spikes before the gate, a goblin in the dip beyond it under lava and water: four moves, the gate last.")
            .add(rock_over("goblin", 0.6), spikes("spike trap", -1.3), wall("switch ledge", -2.5, -0.9, -1.5, -0.6),
                 switch("switch", -2.0, -0.6, ["spike trap"]), weight_on_rope("weight rope", -2.0, 2.0, 5),
                 gate("gate", -0.55, length="PinShort"), hero(-2.2), chest(2.05))
            .solve("weight rope", 0.5, "the weight sinks the spikes").solve("water pin", 2.5, "the water turns the lava to rock")
            .solve("lava pin", 5, "the rock crushes the goblin").solve("gate", 7.5, "and the way is clear"))


# ---------------------------------------------------------------- 106-110

def level106():
    # A breather: two moves to choose from, one of them right.
    return (main_level(106, "A pin for the coins and a rope over the hero: only the pin.")
            .add(frame(), coin_shaft("gold pin", 0.6, -0.6, amount=22, pull=-90, kerbs=(-0.35, 1.55)),
                 weight_on_rope("weight.rope", -1.9, 2.2, 5), hero(-1.9))
            .solve("gold pin", 0.5, "the coins pour to the hero; the other two are traps"))


def level107():
    # An archer in a dip sees only along the dip: alive, it shoots the hero who crosses it.
    return (main_level(107, "An archer in a dip before the princess: water on its lava, the rock on the archer, then the gate.")
            .add(mirrored(rock_over("archer", 0.3) + gate("gate", -0.9) + hero(-2.05)
                          + wall("step", 1.4, GROUND - 0.01, 2.5, GROUND + 0.3) + princess(2.0, GROUND + 0.3)))
            .solve("water pin", 0.5, "the water turns the lava to rock").solve("lava pin", 3, "the rock crushes the archer")
            .solve("gate", 5.5, "and the way is clear"))


def level108():
    # Kill-all: poison rises into the goblin's room; the bomb falls on the spider under it.
    return (main_level(108, "Poison that rises for the goblin upstairs, a bomb for the spider below; the lava over the hero stays shut.")
            .add(frame(), divider("divider", -0.45, 1.6), hero(-1.8),
                 slab("upper floor left", -0.3, 0.15, -0.45), slab("upper floor right", 1.45, 2.5, -0.45),
                 wall("room lid", -0.3, 0.75, 2.5, 1.05),
                 levelkit.rising_tank("lid pin", 0.8, -0.6, 0.2, 1.4, -2.0, "toxic", 28, gravity=-0.5, name="toxic cloud"),
                 goblin(1.95, -0.45), spider(2.05), bomb_drop("bomb pin", 1.7, -1.2, 0.35, pull=90),
                 lava_over("lava.pin", -1.8, 1.0, 24, pull=-90, width=0.9, depth=0.9, name="Magma over him", pin_dx=0.3))
            .solve("lid pin", 0.5, "the poison rises into the goblin's room").solve("bomb pin", 2, "the bomb lands on the spider"))


def level109():
    # The chest rides the pad down; the pit must be rock first, and the lock stands in the water pin's way.
    return (main_level(109, "The chest on a pad high up, a pit of lava before it, a lock in the water pin's way: lock, water, pad.")
            .add(mirrored(lava_pit(-0.9, 0.3, 0.85, 40) + water_over("water pin", -0.9, 0.3, pin_y=0.5, top=2.4, count=66)
                          + pin("lock pin", 1.95, 0.0, 180, "PinShort")
                          + pad("chest lift", 1.6, 1.0, 0, GROUND + 0.2 - 1.0) + chest(1.6, 1.0 + PAD_HALF) + hero(-2.1)))
            .solve("lock pin", 0.5, "the lock first: it stands in the water pin's way")
            .solve("water pin", 2, "the water hardens the pit")
            .solve("chest lift", 5, "drag the pad down: the hero sees the chest and walks over the rock", to="end"))


def level110():
    # The peak of 106-110: the weight sinks the spikes; the lock pin latches the bomb's side pin.
    return (main_level(110, "Spikes, a cracked wall, and the bomb on a side pin that the lock holds: the weight, the lock, the bomb.")
            .add(frame(), spikes("spike trap", -1.0), wall("switch ledge", -2.5, -0.9, -1.5, -0.6),
                 switch("switch", -2.0, -0.6, ["spike trap"]), weight_on_rope("weight rope", -2.0, 2.0, 5),
                 cracked_wall("cracked wall", 0.5, 1.8), side_pin("bomb bolt", 0.75, 0.8, travel=1.6, locks=("lock pin",)),
                 bomb("bomb", 0.5, 0.92), pin("lock pin", 2.0, 0.9, 0, "PinShort"),
                 hero(-1.95), princess(1.9))
            .solve("weight rope", 0.5, "the weight sinks the spikes").solve("lock pin", 2, "the lock frees the bomb's side pin")
            .solve("bomb bolt", 5, "the bomb falls on the cracked wall"))


# ---------------------------------------------------------------- 111-115

def level111():
    # The gold goblin waits by the wall beyond the coins: the weight first, then the side pin under the gold.
    return (main_level(111, "Coins on a side pin, a gold goblin beyond them under a weight: crush the goblin, then let the coins down.")
            .add(frame(), side_pin("gold bolt", 0.3, -0.4, travel=1.75),
                 wall("gold left", -0.6, -0.28, -0.4, 1.3), wall("gold right", 1.0, -0.28, 1.2, 1.3),
                 Part([{"template": "prefabs/gold/GoldSpot", "name": "GoalSpawner coins", "position": [0.3, 0.5],
                        "components": [{"$type": "GoldSpot", "amount": 22, "from": 0, "to": 1}]}]),
                 wall("kerb left", -0.8, GROUND, -0.6, GROUND + 0.22), wall("kerb right", 1.3, GROUND, 1.5, GROUND + 0.22),
                 gold_goblin(2.05), weight_on_rope("goblin rope", 2.05, 2.2, 6), hero(-2.1))
            .solve("goblin rope", 0.5, "the weight crushes the gold goblin").solve("gold bolt", 2.5, "the coins pour to the hero"))


def level112():
    # Kill-all: the bomb for the goblin, the frost for the spider in the cell beyond.
    return (main_level(112, "A bomb for the goblin, frost for the spider: each in its own cell.")
            .add(frame(), divider("hero wall", -1.15, -0.75), hero(-1.9),
                 goblin(-0.2), bomb_drop("bomb pin", 0.1, 0.0, -0.3, pull=-90),
                 divider("cell wall", 0.95, -1.5), spider(1.8),
                 gas_tank("frost pin", 1.6, -0.9, 1.15, 2.45, -0.1, "frost", 12, pull=90, length="PinShort", name="frost cloud",
                          sides="left"))
            .solve("bomb pin", 0.5, "the bomb falls on the goblin").solve("frost pin", 2, "the frost sinks onto the spider"))


def level113():
    # Level 82's pit and cracked wall before a chest, and lava over the hero (a trap).
    return (main_level(113, "The chest waits past a pit of lava and a cracked wall: water first, then the bomb; the lava over the hero stays shut.")
            .add(lava_pit(-1.2, 0.0, 0.85, 40), water_over("water pin", -1.2, 0.0),
                 cracked_wall("cracked wall", 1.1, 1.8), bomb_drop("bomb pin", 1.3, 0.8, -0.2),
                 lava_over("lava.pin", -2.0, 0.9, 20, pull=-90, width=0.7, depth=0.8, name="Magma over him", pin_dx=0.45),
                 hero(-2.2), chest(2.1))
            .solve("water pin", 0.5, "rock over the pit").solve("bomb pin", 3.5, "the blast opens the wall"))

def level114():
    # The pad lifts the hero to the floor the coins pour onto (ridden with coins on it, it throws him).
    top = -0.2
    return (main_level(114, "The pad lifts the hero to the upper floor, and then the coins pour: the other way round, they ride the pad with him.")
            .add(frame(), wall("upper floor", -0.7, top - 0.3, 2.5, top), wall("shaft wall", -0.7, GROUND, -0.4, top - 0.3),
                 pad("lift", -1.55, GROUND + 0.2, 0, top - PAD_HALF - GROUND - 0.2), hero(-1.55, GROUND + 0.2 + PAD_HALF),
                 coin_shaft("gold pin", 0.6, top + 1.0, amount=22, pull=-90, kerbs=False),
                 wall("kerb", 2.0, top, 2.2, top + 0.22))
            .solve("lift", 0.5, "drag the pad up: the hero rides to the upper floor", to="end")
            .solve("gold pin", 3.5, "the coins pour to him"))


def level115():
    # The peak of 111-115: the lock (pulled down) in the bomb pin's way, the bomb pin latching the side pin.
    return (main_level(115, "A lock, a bomb for the goblin upstairs, and the side pin it latches over the lava: one order of three.")
            .add(frame_with_basin(0.2, 0.6, "right"), wall("wall", -0.45, GROUND, -0.15, 1.0),
                 side_pin("spider bolt", 1.3, -2.2, travel=1.6, locks=("bomb pin",)), spider(1.3, -2.08),
                 liquid("lava", 1.35, FLOOR_Y - 0.5, 55, "Magma basin"),
                 slab("upper floor", 0.6, 2.5, -0.3), goblin(1.3, -0.3),
                 bomb_drop("bomb pin", 1.5, 1.9, -0.2, pull=90), pin("lock pin", 0.35, 1.4, 180, "PinShort"),
                 hero(-1.5))
            .solve("lock pin", 0.5, "the lock first: it stands in the bomb pin's way")
            .solve("bomb pin", 2, "the bomb falls on the goblin; the side pin is free once the pin is gone")
            .solve("spider bolt", 5, "the spider drops into the lava"))


# ---------------------------------------------------------------- 116-120: towards the sword

def level116():
    # The chest itself is the weapon: dropped from its ledge it crushes the goblin, then the gate opens.
    return (main_level(116, "The chest waits on a ledge over the goblin: drop it on the goblin, then open the gate.")
            .add(mirrored(frame() + gate("gate", -0.9) + hero(-1.9) + goblin(1.3)
                          + pin("ledge pin", 1.45, -0.5, 90, "PinShort") + chest(1.3, -0.38)
                          + wall("ledge wall", 0.6, -0.36, 0.8, 0.6)))
            .solve("ledge pin", 0.5, "the chest falls on the goblin").solve("gate", 2.5, "the chest is the hero's"))


def level117():
    # Coins past a pit of lava, a gold goblin beyond them under a weight: the weight and the water first,
    # the gold last.
    return (main_level(117, "Coins beyond a pit of lava, a gold goblin beyond the coins: crush the goblin, harden the pit, then the gold.")
            .add(lava_pit(-1.3, -0.1, 0.85, 40), water_over("water pin", -1.3, -0.1),
                 gold_goblin(2.1), weight_on_rope("goblin rope", 2.1, 2.2, 6),
                 coin_shaft("gold pin", 0.45, -1.0, amount=22, pull=-90, kerbs=(1.25,)), hero(-2.2))
            .solve("goblin rope", 0.5, "the weight crushes the gold goblin").solve("water pin", 2, "the water hardens the pit")
            .solve("gold pin", 5, "the coins pour beyond the bridge"))

def level118():
    # The lava wall: the hero breaks it with a sword and wins; unarmed, it burns him.
    return (main_level(118, "A lava wall: only a hero with a sword breaks it. Drop the sword to him before the gate opens.",
                       tutObjs=["sword pin", "gate"])
            .add(mirrored(frame() + hero(-2.1) + sword_on_pin("sword pin", -1.0, -1.1, 90, 0.1, roof=(-2.5, -0.2))
                          + gate("gate", 0.35) + lava_wall("lava wall", 1.55)))
            .solve("sword pin", 0.5, "the sword falls beside the hero and he takes it").solve("gate", 2.5, "armed, he breaks the wall"))


def level119():
    # Kill-all: the dragon's fire for the spider behind the shield, the sword for the goblin behind the gate.
    lv = dragon_yard("goblin", "spider", "floor", n=119,
                     comment="The sword at the hero's feet is for the goblin; the dragon's fire is for the spider: the shield, then the gate.")
    lv.mode = "Block"
    return lv


def level120():
    # The peak of 116-120: the sword, the pit and its water, then the gate to the lava wall.
    return (main_level(120, "The sword over the hero, a pit of lava under the water, the lava wall beyond: arm him, harden the pit, open the gate.")
            .add(sword_lava_pit(-0.4, 0.8, 0.85, 40)
                 + tank("water pin", 0.2, 0.5, -0.4, 0.8, 2.4, "water", 70, name="blue tank", fill_at=1.4)
                 + hero(-2.05) + sword_on_pin("sword pin", -1.25, -1.2, 90, 0.2, roof=(-2.5, -0.55))
                 + gate("gate", -0.7) + lidded_wall(1.85))
            .solve("sword pin", 0.5, "the sword to the hero").solve("water pin", 2.5, "the pit to rock").solve("gate", 5.5))


# ---------------------------------------------------------------- 121-125: the sword mode opens at 124

def level121():
    # Kill-all: the goblin shut in under the lava burns; the other meets the hero's sword.
    return (main_level(121, "Two goblins: burn the one shut in under the lava, and let the other meet the hero's sword.")
            .add(frame(), hero(-2.1), sword(-1.4), gate("gate", -0.35, length="PinShort"), goblin(0.35, name="goblin 1"),
                 wall("middle wall", 0.9, GROUND, 1.2, -1.06), pin("lava pin", 1.6, -0.9, 90, "PinShort"),
                 liquid("lava", 1.8, -0.3, 30, "Magma tank", area=(0.45, 0.35)),
                 wall("Magma tank left", 1.0, -0.78, 1.2, 0.4), goblin(1.85, name="goblin 2"))
            .solve("lava pin", 0.5, "the lava burns the goblin shut in").solve("gate", 2.5, "the other one loses the fight"))


def level122():
    # The goblin's ledge pin locks the chest's gate: arm the hero, drop the goblin, open the gate.
    return (main_level(122, "The goblin's ledge pin crosses the chest gate's way: the sword, the goblin, then the gate.")
            .add(mirrored(frame() + hero(-0.5) + sword_on_pin("sword pin", 0.15, -1.5, 90, 0.25, roof=(-0.6, 0.75))
                          + pin("ledge pin", -0.65, -0.4, -90, "PinLong") + caged("goblin", "goblin", -1.8, -0.4)
                          + gate("chest gate", 1.05, length="PinShort") + chest(1.95)))
            .solve("sword pin", 0.5, "the sword first").solve("ledge pin", 2.5, "the goblin drops and loses the fight")
            .solve("chest gate", 6, "the gate is free now"))


def level123():
    # Coins fire switches too: poured onto the switch, they open the stone door. The rock sinks the spikes first.
    coins = Part([{"template": "prefabs/gold/GoldSpot", "name": "GoalSpawner coins", "position": [1.75, 0.1],
                   "components": [{"$type": "GoldSpot", "amount": 24, "from": 0, "to": 1}]}])
    return (main_level(123, "The coins pour onto the switch of the stone door; the spikes before it sink under the rock.")
            .add(frame(), spikes("spike trap", -1.0), wall("switch ledge", -2.5, -0.9, -1.5, -0.6),
                 switch("spike switch", -2.0, -0.6, ["spike trap"]), rock_on_pin("rock pin", -1.7, 0.5, -2.0),
                 stone_door("stone Door", 0.6, 1.7, 1.8), switch("door switch", 1.75, GROUND, ["stone Door"]),
                 pin("gold pin", 1.75, -0.7, 90, "PinShort"), coins,
                 wall("gold left", 1.0, -0.58, 1.2, 0.9), hero(-1.95))
            .solve("rock pin", 0.5, "the rock sinks the spikes").solve("gold pin", 2.5, "the coins fall on the switch: the door opens"))


def level124():
    # The sword mode opens here: the sword on its pin, rock for the archer in the dip, then the lava wall.
    corner, _ = armed("pin")
    return (main_level(124, "The sword on its pin, an archer in the dip under lava and water (no sword helps against arrows), the lava wall beyond the gate.")
            .add(mirrored(rock_over("archer", 0.85) + corner + gate("gate", -0.1, length="PinShort") + lava_wall("lava wall", 2.1)))
            .solve("sword pin", 0.5, "the sword drops beside the hero").solve("water pin", 2.5, "the lava to rock")
            .solve("lava pin", 5, "the rock on the archer").solve("gate", 7.5, "now the wall"))

def level125():
    # The peak of 121-125: the dragon's shield stands in the way of the sword's pin; lava over the sword, a
    # spider behind the gate.
    part = (frame() + enemy("spider", -2.25) + gate("gate", -1.85, length="PinShort") + hero(-0.9)
            + sword_on_pin("sword pin", -0.3, -1.3, -90, 0.1)
            + pin("lava.pin", -0.3, -0.7, 90, "PinShort") + liquid("lava", -0.3, -0.1, 30, "Magma over the sword", area=(0.5, 0.3))
            + wall("Magma left", -1.1, -0.58, -0.9, 0.4) + wall("Magma right", 0.3, -0.58, 0.5, 0.4)
            + wall("fire wall", 0.3, GROUND, 0.6, -1.1) + goblin(1.0) + gate("shield pin", 1.35) + dragon(2.25, facing="left"))
    return (main_level(125, "The dragon's shield lies in the way of the sword's pin: the fire first, then the sword, then the spider's gate.")
            .add(part)
            .solve("shield pin", 0.5, "the fire burns the goblin, and the sword's pin is free")
            .solve("sword pin", 2.5, "the sword drops beside the hero").solve("gate", 4.5, "the spider bites at a sword"))


# ---------------------------------------------------------------- 126-130

def level126():
    # A breather: two pins in series under the coins, in either order; the rope over the hero is a trap.
    return (main_level(126, "Two pins hold the coins, one under the other: pull both. The rope over the hero holds a weight.")
            .add(frame(), coin_shaft("upper gold pin", 0.8, -0.4, amount=22, pull=-90, kerbs=(-0.15, 1.75)),
                 pin("lower gold pin", 0.8, -1.1, 90, "PinShort"),
                 wall("shaft foot left", 0.05, -0.98, 0.25, -0.28), wall("shaft foot right", 1.35, -0.98, 1.55, -0.28),
                 weight_on_rope("weight.rope", -1.85, 2.2, 5), hero(-1.85))
            .solve("upper gold pin", 0.5, "either pin first; both must go").solve("lower gold pin", 1.5))


def level127():
    # The bomb falls on the goblin by the chest; the lava over the chest stays shut.
    return (main_level(127, "A bomb for the goblin before the chest, then the gate; the lava over the chest would burn it.")
            .add(mirrored(frame() + goblin(0.4) + bomb_drop("bomb pin", 0.65, 0.6, -0.25, pull=-90) + gate("gate", -1.0)
                          + hero(-1.95) + chest(2.0)
                          + lava_over("lava.pin", 2.1, 0.0, 16, pull=90, width=0.6, depth=0.8, name="Magma over it", pin_dx=-0.35)))
            .solve("bomb pin", 0.5, "the bomb falls on the goblin").solve("gate", 2.5, "the way to the chest is free"))


def level128():
    # Kill-all: the lock stands in the bomb pin's way, the bomb pin latches the frost's side pin.
    return (main_level(128, "A lock, a bomb for the goblin, and the frost's side pin that the bomb pin latches: one order.")
            .add(frame(), divider("hero wall", -1.15, -0.75), hero(-1.9),
                 goblin(-0.2), bomb_drop("bomb pin", 0.1, 0.0, -0.3, pull=-90), pin("lock pin", 1.25, 0.6, 0, "PinShort"),
                 divider("cell wall", 0.95, -1.5), spider(1.8),
                 side_pin("frost bolt", 1.8, -0.9, travel=-1.6, locks=("bomb pin",)),
                 levelkit.gas("frost", 1.8, -0.4, 12, name="frost cloud"),
                 wall("frost cloud left", 0.95, -0.78, 1.15, -0.1), wall("frost cloud lid", 0.95, -0.1, 2.5, 0.1))
            .solve("lock pin", 0.5, "the lock first: it stands in the bomb pin's way")
            .solve("bomb pin", 2, "the bomb falls on the goblin; the frost's side pin is free once the pin is gone")
            .solve("frost bolt", 5, "the frost sinks onto the spider"))


def level129():
    # The princess rides the pad down; the spikes before her landing sink under the weight first.
    return (main_level(129, "The princess waits on a pad high up, spikes before her landing: the weight on their switch, then the pad.")
            .add(mirrored(frame() + spikes("spike trap", -0.3) + wall("switch ledge", -2.5, -0.9, -1.5, -0.6)
                          + switch("switch", -2.0, -0.6, ["spike trap"]) + weight_on_rope("weight rope", -2.0, 2.0, 5)
                          + pad("princess lift", 1.55, 1.0, 0, GROUND + 0.2 - 1.0) + princess(1.55, 1.0 + PAD_HALF)
                          + hero(-1.6)))
            .solve("weight rope", 0.5, "the weight sinks the spikes")
            .solve("princess lift", 2.5, "drag the pad down: the hero sees her", to="end"))


def level130():
    # The peak of 126-130: level 94 with a lock in the water pin's way: the door's rock still goes last.
    return (main_level(130, "The spikes' weight, the lock, the water for the pit, and the door's rock last: one move in four orders.")
            .add(frame_with_pit(-0.1, 1.0, 0.85), liquid("lava", 0.45, FLOOR_Y - 0.55, 32, "Magma pit", area=(0.4, 0.2)),
                 on_top(pin("water pin", 0.75, 1.0, 90)), liquid("water", 0.45, 1.9, 55, "blue tank"),
                 wall("blue tank left", -0.3, 1.12, -0.1, 2.4), wall("blue tank right", 1.0, 1.12, 1.2, 2.4),
                 pin("lock pin", -0.9, 1.0, 0, "PinShort"),
                 spikes("spike trap", -1.0), wall("left ledge", -2.5, -0.9, -1.5, -0.6),
                 switch("spike switch", -2.0, -0.6, ["spike trap"]), weight_on_rope("weight rope", -2.0, 2.3, 5),
                 stone_door("stone Door", 1.35, 1.7, 1.8), wall("right ledge", 1.6, -0.9, 2.5, -0.6),
                 switch("door switch", 2.05, -0.6, ["stone Door"]), rock_on_pin("rock pin", 1.75, 0.5, 2.05, pull=90),
                 hero(-2.0), chest(2.05))
            .solve("weight rope", 0.5, "the weight sinks the spikes").solve("lock pin", 2, "the lock frees the water pin")
            .solve("water pin", 3.5, "the water hardens the pit").solve("rock pin", 6.5, "the rock opens the door"))


# ---------------------------------------------------------------- 131-135

def level131():
    # The princess waits on a side pin over lava; the water runs under the divider first.
    return (main_level(131, "The princess stands on a side pin over a basin of lava: the water under the divider first, then slide her down.")
            .add(frame_with_basin(0.4, 0.5, "right"), wall("divider", -0.1, -0.37, 0.1, 2.6),
                 tank("water pin", -0.45, 0.6, -0.8, -0.1, 2.6, "water", 45, name="blue tank", fill_at=1.5, sides="left", pull=90),
                 side_pin("princess bolt", 1.45, -0.25, travel=-1.6), princess(1.5, -0.13),
                 liquid("lava", 1.45, FLOOR_Y - 0.5, 40, "Magma basin"), hero(-2.0))
            .solve("water pin", 0.5, "the water hardens the basin").solve("princess bolt", 4, "she drops onto the rock"))


def level132():
    # A bomb for the gold goblin by the wall, far enough from the coins' landing that the blast spares them.
    return (main_level(132, "A gold goblin waits by the wall: the bomb for it first, then the coins, out of the blast's reach.")
            .add(frame(), gold_goblin(2.15), bomb_drop("bomb pin", 1.7, 0.2, 0.45, pull=90),
                 coin_shaft("gold pin", 0.7, -0.9, amount=22, pull=90, kerbs=(-0.25,)), hero(-2.1))
            .solve("bomb pin", 0.5, "the bomb falls on the gold goblin").solve("gold pin", 2.5, "the coins pour to the hero"))


def level133():
    # Kill-all: the archer shoots the spider once the shield between them goes; the weight crushes the archer.
    return (main_level(133, "The archer shoots what it sees along its line: the spider, once the shield goes. The weight is for the archer.")
            .add(frame(), divider("hero wall", -1.15, -0.75), hero(-1.9),
                 goblin(-0.2, name="archer", archer=True), weight_on_rope("weight rope", -0.2, 2.2, 6),
                 gate("shield pin", 0.7, length="PinShort"), wall("step", 1.2, GROUND - 0.01, 2.5, GROUND + 0.3),
                 spider(1.8, GROUND + 0.3))
            .solve("shield pin", 0.5, "the archer shoots the spider").solve("weight rope", 2, "the weight crushes the archer"))


def level134():
    # The goblin behind the wooden door: the rock for it, the water for the pit, then the fire.
    return (main_level(134, "A pit of lava, a wooden door, a goblin behind it: the water and the rock first, the brazier last.")
            .add(lava_pit(-1.75, -0.65, 0.85, 36), tank("water pin", -1.2, 0.6, -1.75, -0.65, 2.3, "water", 62, pull=90,
                                                       name="blue tank", length="PinShort"),
                 wood_door("wood door", 0.1, 1.7), brazier_on_pin("fire pin", 0.35, -0.1, 0.1, length="PinShort"),
                 goblin(1.0), rock_on_pin("rock pin", 1.3, 0.6, 1.0, pull=90), hero(-2.25), chest(2.05))
            .solve("water pin", 0.5, "the water hardens the pit").solve("rock pin", 2.5, "the rock crushes the goblin")
            .solve("fire pin", 4.5, "the brazier burns the door"))


def level135():
    # The peak of 131-135: level 131 the other way round, a lock in the water pin's way.
    return (main_level(135, "The princess on a side pin over lava, and a lock in the water pin's way: the lock, the water, then her side pin.")
            .add(mirrored(frame_with_basin(0.4, 0.5, "right") + wall("divider", -0.1, -0.37, 0.1, 2.6)
                          + wall("blue tank left", -1.0, 0.72, -0.8, 2.6) + liquid("water", -0.45, 1.5, 45, "blue tank")
                          + on_top(pin("water pin", -0.65, 0.6, 90)) + pin("lock pin", -2.3, 0.6, 180, "PinShort")
                          + side_pin("princess bolt", 1.45, -0.25, travel=-1.6) + princess(1.4, -0.13)
                          + liquid("lava", 1.45, FLOOR_Y - 0.5, 40, "Magma basin") + hero(-2.0)))
            .solve("lock pin", 0.5, "the lock first: it stands in the water pin's way")
            .solve("water pin", 2, "the water hardens the basin").solve("princess bolt", 5.5, "she drops onto the rock"))


# ---------------------------------------------------------------- 136-140

def level136():
    # The gold goblin under the weight by the wall, the coins nearer to it than to the hero; lava over the hero.
    return (main_level(136, "A gold goblin under a weight, nearer to the coins than the hero: the weight first; the lava over the hero stays shut.")
            .add(frame(), gold_goblin(2.1), weight_on_rope("goblin rope", 2.1, 2.2, 6),
                 coin_shaft("gold pin", 0.5, -0.9, amount=22, pull=90, kerbs=(-0.45, 1.45)),
                 lava_over("lava.pin", -2.0, 0.6, 20, pull=-90, width=0.7, depth=0.8, name="Magma over him", pin_dx=0.45),
                 hero(-2.15))
            .solve("goblin rope", 0.5, "the weight crushes the gold goblin").solve("gold pin", 2.5, "the coins pour to the hero"))

def level137():
    # Kill-all: the crossbow shoots the archer (an archer is a goblin to it); the weight is for the spider.
    return (main_level(137, "The crossbow takes the archer once its shield goes; the spider under the archer's line needs the weight.")
            .add(mirrored(frame() + divider("hero wall", -1.15, -0.75) + hero(-1.9)
                          + spider(-0.3) + weight_on_rope("weight rope", -0.3, 2.2, 6)
                          + goblin(0.7, name="archer", archer=True)
                          + gate("shield pin", 1.5, length="PinShort") + crossbow("crossbow", 2.35, GROUND + 0.7, facing="left")))
            .solve("shield pin", 0.5, "the crossbow shoots the archer").solve("weight rope", 2, "the weight crushes the spider"))


def level138():
    # Level 116 the other way round, lava over the chest's landing (a trap).
    return (main_level(138, "The chest on its ledge over the goblin: drop it on the goblin, then the gate; the lava over the floor stays shut.")
            .add(frame() + gate("gate", 0.9) + hero(1.95) + goblin(-1.3)
                 + pin("ledge pin", -1.45, -0.5, -90, "PinShort") + chest(-1.3, -0.38) + wall("ledge wall", -0.8, -0.36, -0.6, 0.6)
                 + lava_over("lava.pin", -2.05, 0.9, 16, pull=-90, width=0.6, depth=0.8, name="Magma over it", pin_dx=0.45))
            .solve("ledge pin", 0.5, "the chest falls on the goblin").solve("gate", 2.5, "the way to the chest is free"))

def level139():
    # Level 107 the other way round: the archer in the dip, the princess on her step above its line.
    return (main_level(139, "An archer in a dip before the princess on her step: water on its lava, the rock on the archer, then the gate.")
            .add(rock_over("archer", 0.2) + gate("gate", -1.0) + hero(-2.05)
                 + wall("step", 1.3, GROUND - 0.01, 2.5, GROUND + 0.3) + princess(1.95, GROUND + 0.3))
            .solve("water pin", 0.5, "the water turns the lava to rock").solve("lava pin", 3, "the rock crushes the archer")
            .solve("gate", 5.5, "and the way is clear"))

def level140():
    # The peak of 136-140: the sword on its pin, a spider behind one gate and a goblin behind the other.
    return (main_level(140, "A spider behind one gate, a goblin behind the other, and the sword on a pin over the hero.")
            .add(mirrored(frame() + hero(0.95) + sword_on_pin("sword pin", 0.3, -0.95, -90, -0.3, roof=(-0.45, 1.05))
                          + gate("left gate", -0.7, length="PinShort") + gate("right gate", 1.8, length="PinShort")
                          + enemy("spider", -1.9) + goblin(2.25)))
            .solve("sword pin", 0.5, "the sword first").solve("left gate", 2.5).solve("right gate", 6))


# ---------------------------------------------------------------- 141-145

def level141():
    # The coins' side pin is latched by a lock pin; the lava over the hero stays shut.
    return (main_level(141, "The coins wait on a side pin that a lock pin holds: the lock, then the side pin; never the lava over the hero.")
            .add(frame(), side_pin("gold bolt", 0.8, -0.4, travel=1.6, locks=("lock pin",)),
                 wall("gold left", -0.1, -0.28, 0.1, 1.3), wall("gold right", 1.5, -0.28, 1.7, 1.3),
                 Part([{"template": "prefabs/gold/GoldSpot", "name": "GoalSpawner coins", "position": [0.8, 0.5],
                        "components": [{"$type": "GoldSpot", "amount": 22, "from": 0, "to": 1}]}]),
                 pin("lock pin", 0.8, 2.0, 90, "PinShort"),
                 wall("kerb left", -0.3, GROUND, -0.1, GROUND + 0.22),
                 lava_over("lava.pin", -2.0, 0.6, 20, pull=-90, width=0.7, depth=0.8, name="Magma over him", pin_dx=0.45),
                 hero(-2.15))
            .solve("lock pin", 0.5, "the lock first").solve("gold bolt", 3.5, "the coins pour to the hero"))


def level142():
    # An archer in a dip before the chest, the chest on a step above its line.
    return (main_level(142, "An archer in a dip before the chest on its step: water on its lava, the rock on the archer, then the gate.")
            .add(mirrored(rock_over("archer", 0.0) + gate("gate", -1.5, length="PinShort") + hero(-2.2)
                          + wall("step", 1.2, GROUND - 0.01, 2.5, GROUND + 0.3) + chest(1.9, GROUND + 0.3)))
            .solve("water pin", 0.5, "the water turns the lava to rock").solve("lava pin", 3, "the rock crushes the archer")
            .solve("gate", 5.5, "and the way is clear"))


def level143():
    # Kill-all: the crossbow for the archer, the bomb's blast for the spider.
    return (main_level(143, "The crossbow takes the archer once its shield goes; the bomb's blast takes the spider.")
            .add(frame(), divider("hero wall", -1.15, -0.75), hero(-1.9),
                 spider(-0.2), bomb_drop("bomb pin", 0.1, -0.3, -0.3, pull=-90),
                 goblin(1.0, name="archer", archer=True), gate("shield pin", 1.7, length="PinShort"),
                 crossbow("crossbow", 2.35, GROUND + 0.7, facing="left"))
            .solve("bomb pin", 0.5, "the blast takes the spider").solve("shield pin", 2, "the crossbow shoots the archer"))

def level144():
    # The coins are the weight: poured onto the spikes' switch, they sink the spikes. Then the brazier burns the door.
    coins = Part([{"template": "prefabs/gold/GoldSpot", "name": "GoalSpawner coins", "position": [-2.0, 0.3],
                   "components": [{"$type": "GoldSpot", "amount": 12, "from": 0, "to": 1}]}])
    return (main_level(144, "Coins on the spikes' switch sink them; the brazier burns the wooden door before the princess.")
            .add(frame(), spikes("spike trap", -1.0), wall("switch ledge", -2.5, -0.9, -1.5, -0.6),
                 wall("switch ledge lip", -1.7, -0.6, -1.5, -0.3),
                 switch("switch", -2.1, -0.6, ["spike trap"]), pin("gold pin", -1.75, -0.3, -90, "PinShort"), coins,
                 wall("gold right", -1.6, -0.18, -1.4, 0.8),
                 wood_door("wood door", 0.6, 1.7), brazier_on_pin("fire pin", 0.85, -0.1, 0.6, length="PinShort"),
                 hero(-1.95), princess(1.9))
            .solve("gold pin", 0.5, "the coins fall on the switch and the spikes sink")
            .solve("fire pin", 2.5, "the brazier burns the door"))


def level145():
    # The peak of 141-145: level 90 the other way round, before a chest.
    return (main_level(145, "A lock, the water for the pit, and the bomb for the cracked wall before the chest: three moves in one order.")
            .add(lava_pit(-1.3, -0.1, 0.85, 40), water_over("water pin", -1.3, -0.1),
                 cracked_wall("cracked wall", 1.05, 1.8),
                 side_pin("bomb bolt", 1.3, 1.6, travel=1.6, locks=("water pin",)), bomb("bomb", 1.05, 1.72),
                 pin("lock pin", 0.85, 0.5, 180, "PinShort"),
                 hero(-2.2), chest(2.1))
            .solve("lock pin", 0.5, "the lock first: it stands in the water pin's way")
            .solve("water pin", 2, "rock over the pit; the bomb's side pin is free once the pin is gone")
            .solve("bomb bolt", 5, "the bomb falls on the cracked wall"))


# ---------------------------------------------------------------- 146-150

def level146():
    # The weight sinks the spikes before the coins' landing.
    return (main_level(146, "Spikes between the hero and the coins: the weight on their switch, then the gold.")
            .add(mirrored(frame() + spikes("spike trap", -1.0) + wall("switch ledge", -2.5, -0.9, -1.5, -0.6)
                          + switch("switch", -2.0, -0.6, ["spike trap"]) + weight_on_rope("weight rope", -2.0, 2.3, 5)
                          + coin_shaft("gold pin", 1.0, -0.9, amount=22, pull=90, kerbs=(2.0,)) + hero(-1.95)))
            .solve("weight rope", 0.5, "the weight sinks the spikes").solve("gold pin", 2.5, "the coins pour"))


def level147():
    # Kill-all: level 112 the other way round, lava for the spider in its cell.
    return (main_level(147, "A bomb for the goblin, lava for the spider in the cell beyond.")
            .add(mirrored(frame() + divider("hero wall", -1.15, -0.75) + hero(-1.9)
                          + goblin(-0.2) + bomb_drop("bomb pin", 0.1, 0.0, -0.3, pull=-90)
                          + divider("cell wall", 0.95, -1.5) + spider(1.85)
                          + lava_over("lava pin", 1.85, -0.6, 20, pull=90, width=0.9, depth=0.9, name="Magma tank", pin_dx=-0.3)))
            .solve("bomb pin", 0.5, "the bomb falls on the goblin").solve("lava pin", 2, "the lava for the spider"))

def level148():
    # The princess behind a lava wall, lava over her head (a trap): the sword, then the gate.
    corner, first = armed("pin")
    return (main_level(148, "The princess waits behind a lava wall, lava over her head: the sword, the gate, and the lava left alone.")
            .add(mirrored(frame() + corner + gate("gate", 0.15, length="PinShort") + lava_wall("lava wall", 1.3)
                          + princess(2.1) + pin("lava.pin", 1.75, -0.9, 90, "PinShort")
                          + liquid("lava", 2.1, -0.3, 22, "Magma over her", area=(0.3, 0.3))
                          + wall("her roof wall", 1.6, -0.78, 1.8, 0.3)))
            .solve("sword pin", 0.5, "the sword drops beside the hero").solve("gate", 2.5, "he breaks the wall and she is free"))


def level149():
    # Level 95 the other way round: rock for the goblin in the dip before the chest; lava over the chest.
    return (main_level(149, "A goblin in a dip before the chest: water on the lava, the rock on the goblin, then the gate; never the lava over the chest.")
            .add(rock_over("goblin", 0.3) + gate("gate", -1.05, length="PinShort") + hero(-2.1) + chest(2.0)
                 + lava_over("lava.pin", 2.0, 0.9, 22, pull=90, width=0.8, depth=0.9, name="Magma over it", pin_dx=-0.3))
            .solve("water pin", 0.5, "the water turns the lava to rock").solve("lava pin", 3, "the rock crushes the goblin")
            .solve("gate", 5.5, "and the way is clear"))


def level150():
    # The peak of 146-150: level 140 with a lock on the sword's pin.
    return (main_level(150, "A lock on the sword's pin, a spider behind one gate and a goblin behind the other: lock, sword, then the gates.")
            .add(frame() + hero(0.95) + on_top(sword_on_pin("sword pin", 0.3, -0.95, -90, -0.3, roof=(-0.45, 1.05)))
                 + pin("lock pin", 1.45, -0.95, 0, "PinShort")
                 + gate("left gate", -0.7, length="PinShort") + gate("right gate", 1.8, length="PinShort")
                 + enemy("spider", -1.9) + goblin(2.25))
            .solve("lock pin", 0.5, "the lock first").solve("sword pin", 2, "the sword drops beside the hero")
            .solve("left gate", 4).solve("right gate", 7.5))

LEVELS = {n: globals()["level%d" % n] for n in range(81, 151) if "level%d" % n in globals()}

if __name__ == "__main__":
    write_levels(LEVELS, sys.argv[1:])
