#!/usr/bin/env python3
"""Writes the tower mode's levels (assets/levels/Tower/Level N.json and their
.solution files). A tower level is a chest held up by wooden blocks: the
player taps blocks away ("break <block>") and the chest comes down to the
hero, past lava, bombs and fire, onto the plate that pops what is left.

    tools/levels/tower_levels.py            # all of them
    tools/levels/tower_levels.py 3 4        # just levels 3 and 4
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from block_levels import box, hero, lava, water  # noqa: E402  (the shared wall and actor helpers)

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "levels", "Tower")

FLOOR = -2.6          # top of the tower's floor (the HUD's bottom row stays under it)
BLOCK = 0.8           # a wooden block's side
HALF = BLOCK / 2
CHEST_HALF = 0.27     # half the chest's height


def frame(top=4.6):
    """The tower's floor and sides, up to `top`."""
    return [box("floor", -2.8, FLOOR - 0.3, 2.8, FLOOR),
            box("left", -2.8, FLOOR, -2.5, top), box("right", 2.5, FLOOR, 2.8, top)]


def block(name, x, y):
    """A wooden block by its middle."""
    return {"template": "prefabs/mechanisms/WoodBlock", "name": name, "position": [round(x, 3), round(y, 3)]}


def column(prefix, x, bottom, n):
    """n blocks stacked from `bottom` (the top of what they stand on); returns (blocks, top)."""
    blocks = [block("%s%d" % (prefix, i + 1), x, bottom + HALF + i * BLOCK) for i in range(n)]
    return blocks, bottom + n * BLOCK


def chest(x, standing_on):
    return {"template": "prefabs/TreasureChest", "name": "chest", "position": [round(x, 3), round(standing_on + CHEST_HALF + 0.01, 3)]}


def plate(x):
    return {"template": "prefabs/mechanisms/Plate", "name": "plate", "position": [round(x, 3), FLOOR]}


def ledge(name, left, right, top):
    return box(name, left, top - 0.25, right, top)


MECHANICS = {"prefabs/mechanisms/WoodBlock": "wood block", "prefabs/TreasureChest": "chest", "prefabs/Hero": "hero",
             "prefabs/mechanisms/Plate": "plate", "prefabs/liquid/LavaEmitter": "lava",
             "prefabs/liquid/WaterEmitter": "water", "prefabs/mechanisms/Bomb": "bomb",
             "prefabs/mechanisms/WoodPlank": "wood plank", "prefabs/FakeChest": "fake chest",
             "prefabs/mechanisms/BrokenWall": "broken wall", "prefabs/mechanisms/BurningDoor": "wood door"}


MIRROR = [False]


def mirrored(obj):
    """The object seen in a mirror: x and rotations flip (children keep their places relative to it)."""
    o = json.loads(json.dumps(obj))
    if "position" in o:
        o["position"][0] = round(-o["position"][0], 3)
    if o.get("rotation"):
        o["rotation"] = -o["rotation"]
    return o


def level(n, comment, dynamic, walls, solution):
    if MIRROR[0]:
        dynamic, walls = [mirrored(o) for o in dynamic], [mirrored(o) for o in walls]
    mech = sorted({MECHANICS[o["template"]] for o in dynamic if o.get("template") in MECHANICS})
    doc = {"name": "Level %d" % n, "comment": comment,
           "components": [{"$type": "TowerMode", "mechanics": mech}],
           "children": [{"name": "master", "active": False, "children": [
               {"name": "Dynamic", "children": dynamic},
               {"name": "walls", "children": walls}]}]}
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, "Level %d.json" % n), "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")
    with open(os.path.join(OUT, "Level %d.solution" % n), "w") as f:
        f.write(solution.strip() + "\n")


def level1():
    # The chest sits on one block bridging a gap above the hero: break it and the chest drops to him.
    shelf = -1.0
    dyn = [block("bridge", 0, shelf + HALF), chest(0, shelf + BLOCK), hero(-1.1, FLOOR), plate(0)]
    walls = frame() + [ledge("left shelf", -2.5, -0.35, shelf), ledge("right shelf", 0.35, 2.5, shelf)]
    level(1, "Tutorial: one block holds the chest over the hero. Tap it.", dyn, walls,
          "# tap the block and the chest drops to the hero\nbreak bridge at 1.5")


def bomb(name, x, standing_on):
    return {"template": "prefabs/mechanisms/Bomb", "name": name, "position": [round(x, 3), round(standing_on + 0.24, 3)]}


def broken_wall(name, x, bottom, height):
    return {"template": "prefabs/mechanisms/BrokenWall", "name": name, "position": [round(x, 3), round(bottom + height / 2, 3)],
            "components": [{"$type": "BoxCollider2D", "size": [0.3, height]},
                           {"$type": "SpriteView", "size": [0.3, height]}]}


def shaft(x, bottom, top, inner=0.84, name="shaft"):
    """Two thin walls either side of a column of blocks (its inside `inner` wide)."""
    h = inner / 2
    return [box(name + " left", x - h - 0.2, bottom, x - h, top), box(name + " right", x + h, bottom, x + h + 0.2, top)]


def level2():
    # Two blocks stacked in a shaft: both must go before the chest reaches the floor.
    blocks, top = column("block", 0.6, -1.5, 2)
    dyn = blocks + [chest(0.6, top), hero(-1.0, FLOOR), plate(0.6)]
    walls = frame() + shaft(0.6, -1.5, 0.3) + [ledge("shelf left", -2.5, 0.25, -1.5), ledge("shelf right", 0.95, 2.5, -1.5)]
    level(2, "Two blocks in a shaft hold the chest up: both must go.", dyn, walls,
          "# the top one, then the one under it\nbreak block2 at 1.5\nbreak block1 at 3")


def pit(left, right, depth=0.55):
    """A floor with a pit between `left` and `right` (its walls included); returns the walls."""
    bottom = FLOOR - depth
    return [box("floor left", -2.8, FLOOR - 0.3, left, FLOOR), box("floor right", right, FLOOR - 0.3, 2.8, FLOOR),
            box("pit floor", left - 0.2, bottom - 0.2, right + 0.2, bottom),
            box("pit left", left - 0.2, bottom, left, FLOOR - 0.3), box("pit right", right, bottom, right + 0.2, FLOOR - 0.3),
            box("left", -2.8, FLOOR, -2.5, 4.6), box("right", 2.5, FLOOR, 2.8, 4.6)]


def tank(x, floor_top, name="tank", width=1.7, height=1.6):
    """A tank whose floor has a block-sized hole at `x` (the plug block sits in it); returns the walls."""
    left, right = x - width / 2, x + width / 2
    return [ledge(name + " floor left", left - 0.2, x - 0.32, floor_top), ledge(name + " floor right", x + 0.32, right + 0.2, floor_top),
            box(name + " left", left - 0.2, floor_top, left, floor_top + height),
            box(name + " right", right, floor_top, right + 0.2, floor_top + height)]


def level3(n=3):
    # Lava fills the pit between the hero and where the chest will land: water first, to make it rock.
    dyn = [lava(0, FLOOR - 0.3, 18, "Magma pit"),
           block("water plug", 0, 0.4 + HALF), water(0, 1.9, 45, "blue tank"),
           block("bridge", 1.7, -0.6 + HALF), chest(1.7, -0.6 + BLOCK), hero(-2.0, FLOOR)]
    walls = pit(-0.6, 0.6) + tank(0, 0.4, width=0.92, height=2.2) + \
        [ledge("bridge left", 0.95, 1.38, -0.6), ledge("bridge right", 2.02, 2.5, -0.6)]
    level(n, "Lava fills a pit between the hero and the chest. Water first, to turn it to rock.", dyn, walls,
          "# water onto the lava, then the chest: the hero walks over the rock\nbreak water plug at 1.5\nbreak bridge at 5")


def level4(n=4):
    # A cracked wall shuts the hero in. The bomb breaks it, but it would break the chest too if the chest were there.
    dyn = [broken_wall("cracked wall", -0.8, FLOOR, 1.3),
           block("bomb shelf", -0.35, -0.8 + HALF), bomb("bomb", -0.35, -0.8 + BLOCK),
           block("bridge", 0.55, -0.8 + HALF), chest(0.55, -0.8 + BLOCK), hero(-1.9, FLOOR)]
    walls = frame() + [ledge("shelf left", -0.95, -0.67, -0.8), ledge("shelf middle", -0.03, 0.23, -0.8),
                       ledge("shelf right", 0.87, 2.5, -0.8)]
    level(n, "A cracked wall shuts the hero in. Drop the bomb on it first: its blast would break the chest.", dyn, walls,
          "# the bomb breaks the wall; the chest comes after\nbreak bomb shelf at 1.5\nbreak bridge at 4")


def level5():
    # Two chests: the one on the left is a fake that blows up in the hero's face.
    # The fake one is tinted, as everywhere in the game: a careful player can tell them apart.
    dyn = [block("left prop", -1.0, -1.0 + HALF), {"template": "prefabs/FakeChest", "name": "fake chest",
                                                     "position": [-1.0, round(-1.0 + BLOCK + CHEST_HALF + 0.01, 3)],
                                                     "components": [{"$type": "SkeletonView", "color": "#b58cff"}]},
           block("right top", 1.0, -1.2 + HALF + BLOCK), block("right prop", 1.0, -1.2 + HALF), chest(1.0, -1.2 + 2 * BLOCK),
           hero(0.0, FLOOR), plate(1.0)]
    walls = frame() + [ledge("left shelf a", -2.5, -1.32, -1.0), ledge("left shelf b", -0.68, -0.36, -1.0),
                       ledge("right shelf a", 0.36, 0.68, -1.2), ledge("right shelf b", 1.32, 2.5, -1.2)] + \
        shaft(1.0, -1.2, 0.6, name="right shaft")
    level(5, "Two chests, and one of them is a fake. Bring down only the real one.", dyn, walls,
          "# the right-hand chest is the real one: both its blocks go\nbreak right top at 1.5\nbreak right prop at 3")


def level_water_trap(n):
    # Water hangs over the hero's corner on a block: its block is a trap (water drowns him). The chest stands on two.
    dyn = [block("water plug", -1.6, 0.2 + HALF), water(-1.6, 1.0, 30, "blue shelf"),
           block("upper", 0.9, -1.4 + HALF + BLOCK), block("lower", 0.9, -1.4 + HALF), chest(0.9, -1.4 + 2 * BLOCK),
           hero(-1.7, FLOOR)]
    walls = frame() + tank(-1.6, 0.2, "water tank", width=1.3, height=1.0) + \
        [ledge("shelf a", 0.2, 0.58, -1.4), ledge("shelf b", 1.22, 2.5, -1.4)] + shaft(0.9, -1.4, 0.4, name="chest shaft")
    level(n, "Water hangs over the hero's corner on a block: leave that one. Two blocks hold the chest.", dyn, walls,
          "# never the water's block; the chest's two, top first\nbreak upper at 1.5\nbreak lower at 3")


def level_two_pits(n):
    # Two lava pits lie between the hero and the chest: each needs its water before the chest comes down.
    dyn = [lava(-0.7, FLOOR - 0.3, 24, "Magma pit a"), lava(0.7, FLOOR - 0.3, 24, "Magma pit b"),
           block("left plug", -0.7, 0.5 + HALF), water(-0.7, 1.5, 55, "blue left"),
           block("right plug", 0.7, 0.5 + HALF), water(0.7, 1.5, 55, "blue right"),
           block("bridge", 1.9, -0.6 + HALF), chest(1.9, -0.6 + BLOCK), hero(-2.0, FLOOR)]
    walls = [box("floor left", -2.8, FLOOR - 0.3, -1.15, FLOOR), box("floor middle", -0.25, FLOOR - 0.3, 0.25, FLOOR),
             box("floor right", 1.15, FLOOR - 0.3, 2.8, FLOOR)]
    for x, n in ((-0.7, "a"), (0.7, "b")):
        walls += [box("pit %s floor" % n, x - 0.65, FLOOR - 0.75, x + 0.65, FLOOR - 0.55)]
    walls += [box("left", -2.8, FLOOR, -2.5, 4.6), box("right", 2.5, FLOOR, 2.8, 4.6)]
    walls += tank(-0.7, 0.5, "left tank", width=1.1, height=1.3) + tank(0.7, 0.5, "right tank", width=1.1, height=1.3)
    walls += [ledge("bridge left", 1.45, 1.58, -0.6), ledge("bridge right", 2.22, 2.5, -0.6)]
    level(n, "Two lava pits between the hero and the chest: water into both before the chest comes down.", dyn, walls,
          "# both waters, then the chest\nbreak left plug at 1.5\nbreak right plug at 3\nbreak bridge at 7")


def level_tall(n):
    # A tall tower: the chest starts high and the camera glides up to it first.
    dyn = [block("top block", 0.3, 8.2 + HALF), chest(0.3, 8.2 + BLOCK), hero(-1.4, FLOOR), plate(0.3)]
    walls = frame(top=10.5) + [ledge("high shelf a", -2.5, -0.05, 8.2), ledge("high shelf b", 0.65, 2.5, 8.2),
                                box("chute left", -0.35, -0.6, -0.15, 7.95), box("chute right", 0.75, -0.6, 0.95, 7.95)]
    level(n, "A tall tower: the chest starts high, and falls the whole way once its block is gone.", dyn, walls,
          "# wait for the camera to reach the chest, then tap its block\nbreak top block at 4")


def cracked_floor(name, left, right, top):
    """A horizontal cracked slab a bomb can break, by its edges."""
    return {"template": "prefabs/mechanisms/BrokenWall", "name": name,
            "position": [round((left + right) / 2, 3), round(top - 0.1, 3)],
            "components": [{"$type": "BoxCollider2D", "size": [round(right - left, 3), 0.2]},
                           {"$type": "SpriteView", "size": [round(right - left, 3), 0.2]}]}


def level_cracked_floor(n):
    # A cracked slab stops the chest half way down. A bomb breaks it, and anything lying on it.
    dyn = [cracked_floor("cracked slab", -0.1, 2.2, -1.3),
           block("bomb shelf", 0.25, -0.4 + HALF), bomb("bomb", 0.25, -0.4 + BLOCK),
           block("bridge", 1.35, -0.4 + HALF), chest(1.35, -0.4 + BLOCK), hero(-1.6, FLOOR), plate(1.35)]
    walls = frame() + [ledge("shelf left", -0.3, -0.07, -0.4), ledge("shelf middle", 0.57, 1.03, -0.4),
                       ledge("shelf right", 1.67, 2.5, -0.4)]
    level(n, "A cracked slab stops the chest half way down: the bomb breaks it, and anything lying on it.", dyn, walls,
          "# the bomb breaks the slab first; the chest falls through after\nbreak bomb shelf at 1.5\nbreak bridge at 4")


def level_tall_stack(n):
    # A tall tower again, the chest on two blocks high up; a bomb waits at the bottom beside the hero.
    blocks, top = column("high", 0.4, 6.6, 2)
    dyn = blocks + [chest(0.4, top), hero(-1.5, FLOOR), plate(0.4)]
    walls = frame(top=10.5) + [ledge("high shelf a", -2.5, 0.05, 6.6), ledge("high shelf b", 0.75, 2.5, 6.6),
                                box("chute left", -0.25, -0.8, -0.05, 6.35), box("chute right", 0.85, -0.8, 1.05, 6.35)] + \
        shaft(0.4, 6.6, 8.4, name="high shaft")
    level(n, "A taller tower: two blocks hold the chest high above. The camera climbs to it first.", dyn, walls,
          "# wait for the camera; then the top block and the one under it\nbreak high2 at 4\nbreak high1 at 5.5")


def level_bomb_column(n):
    # The bomb stands on two blocks over the cracked slab: it has to come all the way down before the chest.
    bombs, top = column("bomb block", 0.25, -0.4, 2)
    dyn = [cracked_floor("cracked slab", -0.1, 2.2, -1.3)] + bombs + [bomb("bomb", 0.25, top),
           block("bridge", 1.35, -0.4 + HALF), chest(1.35, -0.4 + BLOCK), hero(-1.6, FLOOR), plate(1.35)]
    walls = frame() + [ledge("shelf left", -0.3, -0.07, -0.4), ledge("shelf middle", 0.57, 1.03, -0.4),
                       ledge("shelf right", 1.67, 2.5, -0.4)] + shaft(0.25, -0.4, 1.3, name="bomb shaft")
    level(n, "The bomb stands on two blocks over the cracked slab: bring it all the way down, then the chest.", dyn, walls,
          "# the bomb's top block, then the one under it; the chest last\nbreak bomb block2 at 1.5\nbreak bomb block1 at 3\nbreak bridge at 6")


def level_high_slab(n):
    # High up, a cracked slab and its bomb; the chest must fall through both floors to the hero.
    dyn = [cracked_floor("cracked slab", -0.1, 2.2, 5.2),
           block("bomb shelf", 0.25, 6.1 + HALF), bomb("bomb", 0.25, 6.1 + BLOCK),
           block("bridge", 1.35, 6.1 + HALF), chest(1.35, 6.1 + BLOCK), hero(-1.6, FLOOR), plate(1.35)]
    walls = frame(top=10.0) + [ledge("shelf left", -0.3, -0.07, 6.1), ledge("shelf middle", 0.57, 1.03, 6.1),
                                ledge("shelf right", 1.67, 2.5, 6.1)]
    level(n, "High up, a cracked slab and its bomb: the camera climbs, the bomb goes first, then the chest falls the whole way.",
          dyn, walls, "# wait for the camera; bomb first, then the chest\nbreak bomb shelf at 4\nbreak bridge at 6.5")


def as_mirror(make, n, comment):
    """Writes level `n` as the mirror image of another level's layout."""
    MIRROR[0] = True
    try:
        make(n)
    finally:
        MIRROR[0] = False
    path = os.path.join(OUT, "Level %d.json" % n)
    with open(path) as f:
        doc = json.load(f)
    doc["comment"] = comment
    with open(path, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


def level_bomb_trap(n):
    # Two blocks side by side: one holds the chest, the other a bomb right over the hero.
    dyn = [block("chest block", 0.9, -0.7 + HALF), chest(0.9, -0.7 + BLOCK),
           block("bomb block", -1.2, 0.3 + HALF), bomb("bomb", -1.2, 0.3 + BLOCK), hero(-1.3, FLOOR)]
    walls = frame() + [ledge("bomb ledge a", -2.5, -1.52, 0.3), ledge("bomb ledge b", -0.88, -0.5, 0.3),
                       ledge("chest ledge a", 0.1, 0.58, -0.7), ledge("chest ledge b", 1.22, 2.5, -0.7)]
    level(n, "Two blocks: one holds the chest, the other a bomb right over the hero's head.", dyn, walls,
          "# the chest's block; the bomb stays where it is\nbreak chest block at 1.5")


def level_stack_under_water(n):
    # Water hangs over the hero in a narrow tank on a block: that block is a trap. Two blocks hold the chest.
    dyn = [block("water plug", -1.6, 0.2 + HALF), water(-1.6, 1.5, 35, "blue shelf"),
           block("upper", 0.9, -1.4 + HALF + BLOCK), block("lower", 0.9, -1.4 + HALF), chest(0.9, -1.4 + 2 * BLOCK),
           hero(-1.4, FLOOR)]
    walls = frame() + tank(-1.6, 0.2, "water tank", width=0.92, height=2.0) + \
        [ledge("shelf a", 0.2, 0.58, -1.4), ledge("shelf b", 1.22, 2.5, -1.4)] + shaft(0.9, -1.4, 0.4, name="chest shaft")
    level(n, "Water hangs over the hero on a block: leave that one. Two blocks hold the chest.", dyn, walls,
          "# never the water's block; the chest's two, top first\nbreak upper at 1.5\nbreak lower at 3")


def level_high_column(n):
    # The bomb's column and the cracked slab, high up: the camera climbs first.
    bombs, top = column("bomb block", 0.25, 6.1, 2)
    dyn = [cracked_floor("cracked slab", -0.1, 2.2, 5.2)] + bombs + [bomb("bomb", 0.25, top),
           block("bridge", 1.35, 6.1 + HALF), chest(1.35, 6.1 + BLOCK), hero(-1.6, FLOOR), plate(1.35)]
    walls = frame(top=10.5) + [ledge("shelf left", -0.3, -0.07, 6.1), ledge("shelf middle", 0.57, 1.03, 6.1),
                                ledge("shelf right", 1.67, 2.5, 6.1)] + shaft(0.25, 6.1, 7.8, name="bomb shaft")
    level(n, "High up, the bomb on its column over the cracked slab: the camera climbs, the bomb comes all the way down, then the chest.",
          dyn, walls, "# wait for the camera; the bomb's two blocks, then the chest\nbreak bomb block2 at 4\n"
          "break bomb block1 at 5.5\nbreak bridge at 8")


# Drafts not yet shipped: level_water_trap (its water spills over the tank's walls and the hero will not
# step past the drops to the chest) and level_two_pits (the hero can stall on the rock mounds).
LEVELS = {1: level1, 2: level2, 3: level3, 4: level4, 5: level5, 6: lambda: level_tall(6),
          7: lambda: level_cracked_floor(7), 8: lambda: level_tall_stack(8), 9: lambda: level_high_slab(9),
          10: lambda: level_bomb_column(10),
          11: lambda: as_mirror(level3, 11, "The lava pit again, the other way round: water first, then the chest."),
          12: lambda: as_mirror(level4, 12, "The cracked wall on the hero's right this time: the bomb before the chest."),
          13: lambda: level_bomb_trap(13),
          14: lambda: as_mirror(level_cracked_floor, 14, "The cracked slab from the other side: bomb first, then the chest."),
          15: lambda: as_mirror(level_bomb_column, 15, "The bomb's column on the right: all the way down before the chest."),
          16: lambda: level_stack_under_water(16),
          17: lambda: as_mirror(level_high_slab, 17, "High up on the other side: the bomb first, then the chest falls the whole way."),
          18: lambda: level_high_column(18),
          19: lambda: as_mirror(level_stack_under_water, 19, "The water over the hero on the right now: leave it, bring the chest down."),
          20: lambda: as_mirror(level_high_column, 20, "The high column on the right: the peak of the first twenty.")}

if __name__ == "__main__":
    wanted = [int(a) for a in sys.argv[1:]] or sorted(LEVELS)
    for n in wanted:
        LEVELS[n]()
