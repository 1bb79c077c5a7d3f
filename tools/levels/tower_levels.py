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

OUT = os.environ.get("TOWER_OUT") or os.path.join(os.path.dirname(__file__), "..", "..", "assets", "levels", "Tower")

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
             "prefabs/mechanisms/BrokenWall": "broken wall", "prefabs/mechanisms/BurningDoor": "wood door",
             "prefabs/hazards/Brazier": "fire", "prefabs/mechanisms/Switch": "switch", "prefabs/mechanisms/Door": "door",
             "prefabs/hazards/SpikeTrap": "spike trap", "prefabs/gold/RockBlock": "rock block",
             "prefabs/mechanisms/Gates": "gates"}


MIRROR = [False]


def mirrored(obj):
    """The object seen in a mirror: x and rotations flip (children keep their places relative to it)."""
    o = json.loads(json.dumps(obj))
    if "position" in o:
        o["position"][0] = round(-o["position"][0], 3)
    if o.get("rotation"):
        o["rotation"] = -o["rotation"]
    for c in o.get("components", []):
        if "toPos" in c:
            c["toPos"][0] = round(-c["toPos"][0], 3)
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



# ---------------------------------------------------------------- fire, switches, doors and gates

def brazier(x, standing_on, name="brazier"):
    """A pot of burning coals standing on `standing_on`: what it falls onto of wood burns."""
    return {"template": "prefabs/hazards/Brazier", "name": name, "position": [round(x, 3), round(standing_on + 0.26, 3)]}


def plank(name, left, right, top):
    """A wooden plank (fixed) by its edges, 0.2 thick, its top at `top`."""
    w = round(right - left, 3)
    return {"template": "prefabs/mechanisms/WoodPlank", "name": name,
            "position": [round((left + right) / 2, 3), round(top - 0.1, 3)],
            "components": [{"$type": "BoxCollider2D", "size": [w, 0.2]}, {"$type": "SpriteView", "size": [w, 0.2]}]}


def wood_door(name, x, bottom, height=1.6):
    """An upright wooden door (fixed) that fire burns away."""
    return {"template": "prefabs/mechanisms/BurningDoor", "name": name, "position": [round(x, 3), round(bottom + height / 2, 3)],
            "components": [{"$type": "BoxCollider2D", "size": [0.3, height]}],
            "children": [{"name": "look", "components": [{"$type": "SpriteView", "size": [0.3, height]}]}]}


def switch(name, x, floor_top, objs):
    """A floor switch on `floor_top`: a rock, a chest or an actor landing on it fires `objs` (names)."""
    return {"template": "prefabs/mechanisms/Switch", "name": name, "position": [round(x, 3), round(floor_top, 3)],
            "components": [{"$type": "Level", "objs": objs}]}


def stone_door(name, x, bottom, height=1.6, rise=1.7):
    """A stone door standing shut on `bottom`; its switch slides it up by `rise`. Its name must hold "Door"."""
    return {"template": "prefabs/mechanisms/Door", "name": name,
            "position": [round(x, 3), round(bottom + height / 2 + rise, 3)],
            "components": [{"$type": "BoxCollider2D", "size": [0.3, height]},
                           {"$type": "Door", "isShut": True, "toPos": [round(x, 3), round(bottom + height / 2, 3), 0],
                            "boxSize": [0.3, height]}],
            "children": [{"name": "look", "components": [{"$type": "SpriteView", "size": [0.3, height]}]}]}


def spikes(name, x, floor_top):
    """A spike trap on the floor: it kills whoever walks into it until its switch sinks it."""
    return {"template": "prefabs/hazards/SpikeTrap", "name": name, "position": [round(x, 3), round(floor_top, 3)]}


def spike_cover(x):
    """The piece of floor over a spike trap's slot, drawn over the spikes so that sunk ones are out of sight."""
    w = box("spike slot", x - 0.5, FLOOR - 0.3, x + 0.5, FLOOR)
    w["components"][1]["sortingOrder"] = 10
    return w


def rock(name, x, standing_on, side=0.6):
    """A block of rock `side` square standing on `standing_on`: it fires a switch it lands on."""
    return {"template": "prefabs/gold/RockBlock", "name": name, "position": [round(x, 3), round(standing_on + side * 0.47 + 0.01, 3)],
            "scale": [side, side, 1]}


def gates(name, x, hinge_y, reach=0.95, droop=45):
    """A hopper of two gate leaves hinged at x -/+ `reach` at `hinge_y`, sloping down `droop` degrees to meet in the
    middle; the switch naming them swings both leaves down to hang (they stop 15 degrees past upright)."""
    # Turned half round, the leaves hang from their hinges; their own turns tilt them up to the slope.
    return {"template": "prefabs/mechanisms/Gates", "name": name, "position": [round(x, 3), round(hinge_y, 3)], "rotation": 180,
            "children": [{"name": "left", "position": [-reach, 0], "rotation": droop - 90},
                         {"name": "right", "position": [reach, 0], "rotation": 90 - droop}]}


def shelf_with_gap(name, left_end, right_start, top, left=-2.5, right=2.5):
    """A stone shelf at `top` from the side walls, broken between `left_end` and `right_start`."""
    out = []
    if left_end > left + 0.05:
        out.append(ledge(name + " a", left, left_end, top))
    if right_start < right - 0.05:
        out.append(ledge(name + " b", right_start, right, top))
    return out


def bridge(name, x, top):
    """A block bridging a gap of a shelf at `top` (returns the block and the gap's edges)."""
    return block(name, x, top + HALF), x - 0.32, x + 0.32


def level_plank(n, chest_x=-0.2, fire_x=1.0, plank_y=-0.6, fire_y=0.7, trap=None, comment=None, solution=None):
    """The chest stands on a plank; a brazier on a block above the plank's far end burns it when its block goes."""
    b, gl, gr = bridge("fire block", fire_x, fire_y)
    dyn = [plank("plank", min(chest_x, fire_x) - 0.55, max(chest_x, fire_x) + 0.55, plank_y), chest(chest_x, plank_y), b,
           brazier(fire_x, fire_y + BLOCK), hero(-2.0 if chest_x > -1.2 else 2.0, FLOOR)]
    if trap != "water":
        dyn.append(plate(chest_x))  # the plate would pop the water's block too
    pl, pr = min(chest_x, fire_x) - 0.55, max(chest_x, fire_x) + 0.55
    walls = frame() + shelf_with_gap("plank shelf", pl, pr, plank_y) + \
        shelf_with_gap("fire shelf", gl, gr, fire_y, left=gl - 0.45, right=gr + 0.45)
    steps = "# the brazier falls on the plank, which burns away under the chest\nbreak fire block at 1.5"
    if trap == "bomb":
        dyn += [block("bomb block", -1.9, 1.5 + HALF), bomb("bomb", -1.9, 1.5 + BLOCK)]
        walls += shelf_with_gap("bomb shelf", -2.22, -1.58, 1.5, right=-1.2)
    elif trap == "water":
        dyn += [block("water plug", -1.9, 0.6 + HALF), water(-1.9, 1.6, 32, "blue shelf")]
        walls += tank(-1.9, 0.6, "water tank", width=0.92, height=1.8)
    level(n, comment or "A plank holds the chest. Drop the brazier on it and the wood burns away.", dyn, walls, solution or steps)


def level_wood_door(n, door_x=-1.2, chest_x=0.9, shelf_y=-1.1, comment=None):
    """The hero is shut in by a wooden door; a brazier over it burns it open. The chest sits on a block bridge."""
    cb, cl, cr = bridge("chest block", chest_x, shelf_y)
    fb, fl, fr = bridge("fire block", door_x, 0.9)
    dyn = [wood_door("wood door", door_x, FLOOR, 1.6), fb, brazier(door_x, 0.9 + BLOCK), cb, chest(chest_x, shelf_y + BLOCK),
           hero(-2.05, FLOOR)]
    walls = frame() + shelf_with_gap("chest shelf", cl, cr, shelf_y, left=door_x + 0.5) + \
        shelf_with_gap("fire shelf", fl, fr, 0.9, left=fl - 0.45, right=fr + 0.45)
    level(n, comment or "A wooden door shuts the hero in. Burn it with the brazier, and bring down the chest.", dyn, walls,
          "# the brazier burns the door; the chest comes down to the hero\nbreak fire block at 1.5\nbreak chest block at 3")


def level_spikes(n, spike_x=-0.5, chest_x=1.2, rock_x=-1.6, shelf_y=-1.1, stack=1, comment=None, lift=0.0, fire=False):
    """Spikes stand between the hero and the chest; a rock dropped on the switch sinks them. The chest comes after.
    `lift` raises everything but the floor (a tall tower: the camera climbs first); `fire` stands the chest on a
    plank that a brazier burns instead of on blocks."""
    shelf_y += lift
    blocks, top = column("chest block", chest_x, shelf_y, stack)
    rb, rl, rr = bridge("rock block", rock_x, 0.5 + lift)
    dyn = [spikes("spike trap", spike_x, FLOOR), rb, rock("rock", rock_x, 0.5 + lift + BLOCK),
           switch("switch", rock_x, -0.9 + lift, ["spike trap"])]
    if fire:
        fb, fl, fr = bridge("fire block", chest_x + 0.75 * (1 if chest_x < 1.5 else -1), shelf_y + 1.3)
        fx = fb["position"][0]
        dyn += [plank("plank", min(chest_x, fx) - 0.5, max(chest_x, fx) + 0.5, shelf_y), chest(chest_x, shelf_y), fb,
                brazier(fx, shelf_y + 1.3 + BLOCK)]
        blocks = []
    else:
        dyn += blocks + [chest(chest_x, top)]
    # No plate: it would pop the rock's block too, and the rock would sink the spikes by itself.
    dyn += [hero(-2.1 if chest_x > spike_x else 2.1, FLOOR)]
    walls = frame(top=4.6 + lift) + [spike_cover(spike_x), ledge("switch ledge", rock_x - 0.5, rock_x + 0.5, -0.9 + lift)] + \
        shelf_with_gap("rock shelf", rl, rr, 0.5 + lift, left=rock_x - 0.9, right=rock_x + 0.9) + \
        (shelf_with_gap("fire shelf", fl, fr, shelf_y + 1.3, left=fl - 0.4, right=fr + 0.4) if fire else
         shelf_with_gap("chest shelf", chest_x - 0.32, chest_x + 0.32, shelf_y, left=chest_x - 1.0, right=chest_x + 1.0))
    if stack > 1 and not fire:
        walls += shaft(chest_x, shelf_y, shelf_y + stack * BLOCK - 0.2, name="chest shaft")
    t0 = 4 if lift else 1.5
    if fire:
        moves = "# then the brazier, which burns the plank under the chest\nbreak fire block at %g\n" % (t0 + 1.5)
    else:
        moves = "".join("break chest block%d at %g\n" % (stack - i, t0 + 1.5 + 1.5 * i) for i in range(stack))
    level(n, comment or "Spikes between the hero and the chest: drop the rock on the switch first, to sink them.", dyn, walls,
          "# the rock fires the switch and the spikes sink; then the chest\nbreak rock block at %g\n" % t0 + moves)


def level_door(n, door_x=-1.3, chest_x=1.4, shelf_y=-1.1, rock_x=0.0, stack=1, trap=None, spike_x=None, lift=0.0,
               comment=None):
    """The hero waits behind a stone door; a rock dropped on the switch slides it open. With `spike_x` the same
    switch sinks spikes on the way too."""
    shelf_y += lift
    rock_y = 1.3 + lift
    blocks, top = column("chest block", chest_x, shelf_y, stack)
    rb, rl, rr = bridge("rock block", rock_x, rock_y)
    objs = ["cell Door"] + (["spike trap"] if spike_x is not None else [])
    sw_y = -0.5 + lift
    dyn = [stone_door("cell Door", door_x, FLOOR, 1.6), rb, rock("rock", rock_x, rock_y + BLOCK),
           switch("switch", rock_x, sw_y, objs)] + blocks + [chest(chest_x, top), hero(-2.1, FLOOR)]
    walls = frame(top=4.6 + lift) + [ledge("switch ledge", rock_x - 0.45, rock_x + 0.45, sw_y)] + \
        shelf_with_gap("rock shelf", rl, rr, rock_y, left=rock_x - 0.7, right=rock_x + 0.7) + \
        shelf_with_gap("chest shelf", chest_x - 0.32, chest_x + 0.32, shelf_y, left=max(rock_x + 0.5, chest_x - 0.9),
                       right=min(2.5, chest_x + 0.9))
    if stack > 1:
        walls += shaft(chest_x, shelf_y, shelf_y + stack * BLOCK - 0.2, name="chest shaft")
    if spike_x is not None:
        dyn.append(spikes("spike trap", spike_x, FLOOR))
        walls.append(spike_cover(spike_x))
    if trap == "bomb":
        dyn += [block("bomb block", -1.9, 0.9 + lift + HALF), bomb("bomb", -1.9, 0.9 + lift + BLOCK)]
        walls += shelf_with_gap("bomb shelf", -2.22, -1.58, 0.9 + lift, right=-1.2)
    t0 = 4 if lift else 1.5
    moves = "".join("break chest block%d at %g\n" % (stack - i, t0 + 1.5 + 1.5 * i) for i in range(stack))
    level(n, comment or "A stone door shuts the hero in: drop the rock on its switch, and bring down the chest.", dyn, walls,
          "# the rock fires the switch and the door slides up; the chest comes down to the hero\nbreak rock block at %g\n" % t0
          + moves)


def level_gates(n, gx=0.6, hinge_y=-0.2, rock_x=-1.4, spike_x=None, lift=0.0, comment=None):
    """The chest sits in a hopper of gate leaves; a rock dropped on the switch swings them down. With `spike_x` a
    second rock sinks spikes on the way, and has to go first."""
    side = 1 if rock_x > gx else -1
    stages = [("gates", hinge_y + lift, side)]
    level_stages(n, gx, stages, hinge_y + lift, comment or "The chest sits in the gates. Drop the rock on the switch and "
                 "they swing open.", spikes_at=spike_x)


def slab_stage(xc, y, side=1):
    """A cracked slab under the chest's way down at `y` and the bomb that breaks it, on a block beside the way.
    The bomb must go first: on the slab, the chest would be in its blast. Returns (dynamic, walls)."""
    xb = xc + 1.1 * side
    lo, hi = sorted((xc - 0.6 * side, xb + 0.45 * side))
    bb, bl, br = bridge("bomb block", xb, y + 0.9)
    dyn = [cracked_floor("cracked slab", lo, hi, y), bb, bomb("bomb", xb, y + 0.9 + BLOCK)]
    walls = [ledge("bomb shelf a", bl - 0.35, bl, y + 0.9), ledge("bomb shelf b", br, br + 0.35, y + 0.9)]
    return dyn, walls


def plank_stage(xc, y, side=1, name="plank"):
    """The chest's way down shut by a plank at `y`, a brazier on a block above its far end. Returns (dynamic, walls)."""
    xg = xc + 1.3 * side
    lo, hi = sorted((xc - 0.5 * side, xg + 0.5 * side))
    fb, fl, fr = bridge("fire block", xg, y + 1.3)
    dyn = [plank(name, lo, hi, y), fb, brazier(xg, y + 1.3 + BLOCK)]
    walls = shelf_with_gap(name + " shelf", lo, hi, y, left=lo - 0.25, right=hi + 0.25) + [ledge("fire shelf a", fl - 0.5, fl, y + 1.3),
                                                           ledge("fire shelf b", fr, fr + 0.5, y + 1.3)]
    return dyn, walls


def gates_stage(xc, y, side=1):
    """The chest's way down shut by a hopper of gates hinged at `y`; a rock on a block beside falls on their switch.
    Returns (dynamic, walls)."""
    if abs(xc + 1.45 * side) > 1.95:
        side = -side  # no room for the rock by the wall: the other side
    xr = xc + 1.45 * side
    rb, rl, rr = bridge("rock block", xr, y + 1.5)
    dyn = [gates("gates", xc, y), rb, rock("rock", xr, y + 1.5 + BLOCK), switch("switch", xr, y + 0.15, ["gates"])]
    reach_l = xr - 0.45 if side < 0 else xc - 1.6
    reach_r = xr + 0.45 if side > 0 else xc + 1.6
    walls = [box("hopper left", max(-2.5, reach_l), y - 0.15, xc - 0.95, y + 0.15),
             box("hopper right", xc + 0.95, y - 0.15, min(2.5, reach_r), y + 0.15),
             ledge("rock shelf a", rl - 0.4, rl, y + 1.5), ledge("rock shelf b", rr, rr + 0.4, y + 1.5)]
    return dyn, walls


def level_stages(n, xc, stages, top_y, comment, hero_side=None, spikes_at=None, door=None, trap=None, pre=()):
    """A tower of stages down the chest's way at x = `xc`: `stages` is a list of (kind, y, side) from the top, the chest
    starting on the first. Kinds: "bridge" (a block), "plank" (a brazier burns it), "gates" (a rock on their switch),
    "slab" (a bomb breaks it first; the chest must fall onto what is below). `spikes_at` puts spikes on the floor at
    that x and a rock on a block beside the top stage whose switch sinks them (it goes first). `door`: x of a wooden
    door before the hero, burnt by a brazier over it. `pre`: the moves that must come before the rest, in order."""
    dyn, walls, steps = [], [], []
    chest_on = None
    for kind, y, side in stages:
        if kind == "bridge":
            b, bl, br = bridge("top block" if chest_on is None else "bridge %g" % y, xc, y)
            dyn.append(b)
            walls += shelf_with_gap("shelf %g" % y, bl, br, y, left=bl - 0.5, right=br + 0.5)
            steps.append(("release", b["name"]))
            if chest_on is None:
                chest_on = y + BLOCK
        elif kind == "plank":
            d, w = plank_stage(xc, y, side)
            dyn += d
            walls += w
            steps.append(("release", "fire block"))
            if chest_on is None:
                chest_on = y
        elif kind == "gates":
            d, w = gates_stage(xc, y, side)
            dyn += d
            walls += w
            steps.append(("release", "rock block"))
            if chest_on is None:
                chest_on = y - 0.6
        elif kind == "slab":
            d, w = slab_stage(xc, y, side)
            dyn += d
            walls += w
            steps.insert(0, ("before", "bomb block"))
    dyn.append(chest(xc, chest_on))
    hx = hero_side if hero_side is not None else (2.05 if xc < 0 else -2.05)
    dyn.append(hero(hx, FLOOR))
    # Two low curbs either side of the landing keep a chest that falls far from rolling away (the hero steps over).
    walls += [box("curb left", xc - 0.62, FLOOR, xc - 0.45, FLOOR + 0.16), box("curb right", xc + 0.45, FLOOR, xc + 0.62, FLOOR + 0.16)]
    if spikes_at is None and door is None:
        dyn.append(plate(xc))  # elsewhere the plate would pop the blocks of what must come first
    tall = top_y > 4.0
    if spikes_at is not None:
        # The spikes stand right before the hero: once he sees the chest he is on them in a moment.
        spikes_at = hx + (0.75 if xc > hx else -0.75)
        # The spikes' rock stands on the top stage's shelf, on the side away from that stage's own gadget.
        kind, y0, side0 = stages[0]
        sx = max(-2.0, min(2.0, xc - 1.4 * side0))
        sw_y = y0 + (0.15 if kind == "gates" else 0.0)
        ry = sw_y + 1.4
        rb, rl, rr = bridge("spike rock block", sx, ry)
        dyn += [spikes("spike trap", spikes_at, FLOOR), rb, rock("spike rock", sx, ry + BLOCK),
                switch("spike switch", sx, sw_y, ["spike trap"])]
        walls += [spike_cover(spikes_at), ledge("spike rock shelf a", rl - 0.4, rl, ry), ledge("spike rock shelf b", rr, rr + 0.4, ry)]
        steps.insert(0, ("before", "spike rock block"))
    if door is not None:
        fb, fl, fr = bridge("door fire block", door, -0.3)
        dyn += [wood_door("wood door", door, FLOOR, 1.6), fb, brazier(door, -0.3 + BLOCK, "door brazier")]
        walls += [ledge("door fire shelf a", fl - 0.4, fl, -0.3), ledge("door fire shelf b", fr, fr + 0.4, -0.3)]
        steps.insert(0, ("any", "door fire block"))
    if trap == "bomb":
        tx = hx + (0.2 if hx < 0 else -0.2)
        dyn += [block("bomb trap block", tx, -0.2 + HALF), bomb("bomb.trap", tx, -0.2 + BLOCK)]
        walls += [ledge("bomb trap shelf a", tx - 0.7, tx - 0.32, -0.2), ledge("bomb trap shelf b", tx + 0.32, tx + 0.7, -0.2)]
    walls = frame(top=max(4.6, top_y + 3.0)) + walls
    t = 4.0 if tall else 1.5
    lines = []
    # What must come first, then the chest's way down from the top; the door by the hero can wait for the camera.
    order = [s for s in steps if s[0] == "before"] + [s for s in steps if s[0] == "release"] + \
        [s for s in steps if s[0] == "any"]
    for i, (why, name) in enumerate(order):
        if why == "before":
            lines.append("# first: %s" % name)
        lines.append("break %s at %g" % (name, t))
        t += 2.5  # room for the chest to land and the hero to run before the next tap
    if tall:
        lines.insert(0, "# wait for the camera to reach the chest")
    level(n, comment, dyn, walls, "\n".join(lines))


LEVELS_FIRE = {
    21: lambda: level_plank(21, comment="Tutorial: fire. The chest stands on a plank; the brazier above it burns wood."),
    22: lambda: level_wood_door(22),
    23: lambda: level_plank(23, chest_x=-0.5, fire_x=0.8, plank_y=-0.9, fire_y=0.3, trap="bomb",
                            comment="The plank again, and a bomb over the hero's corner: leave its block alone."),
    24: lambda: as_mirror(lambda m: level_wood_door(m, door_x=-1.0, chest_x=0.6), 24,
                          "The wooden door on the right: burn it, then bring the chest down."),
    25: lambda: level_plank(25, chest_x=0.9, fire_x=-0.3, plank_y=-0.4, fire_y=1.0, trap="water",
                            comment="The plank, and water over the hero on a block: only the brazier's block."),
    26: lambda: level_spikes(26, comment="Tutorial: a switch. The rock falls on it and the spikes sink; then the chest."),
    27: lambda: as_mirror(lambda m: level_spikes(m, spike_x=-0.2, chest_x=1.0, rock_x=-1.4), 27,
                          "The spikes on the other side: the rock first, then the chest."),
    28: lambda: level_spikes(28, spike_x=0.2, chest_x=1.4, rock_x=-1.2, lift=5.0,
                             comment="A tall tower over the spikes: the camera climbs; the rock first, then the chest."),
    29: lambda: level_spikes(29, spike_x=-0.7, chest_x=0.7, rock_x=-1.7, shelf_y=-0.9, fire=True,
                             comment="The spikes, and the chest on a plank: the rock first, then the brazier."),
    30: lambda: as_mirror(lambda m: level_spikes(m, spike_x=-0.4, chest_x=0.9, rock_x=-1.5, shelf_y=-0.3, fire=True, lift=5.0),
                          30, "High up, the plank and the brazier; far below, the spikes: the peak of the switches."),
    31: lambda: level_door(31, comment="Tutorial: a stone door. The rock on its switch slides it open; the chest can come any time."),
    32: lambda: as_mirror(lambda m: level_door(m, door_x=-1.1, chest_x=1.6, rock_x=0.3), 32,
                          "The cell on the right: open its door with the rock, and bring down the chest."),
    33: lambda: level_door(33, door_x=-1.0, chest_x=1.5, rock_x=0.2, trap="bomb",
                           comment="The door, and a bomb over the hero: leave its block alone."),
    34: lambda: level_door(34, door_x=-1.4, chest_x=1.7, rock_x=-0.2, spike_x=0.0,
                           comment="One switch opens the door and sinks the spikes: the rock first, or the hero runs onto them."),
    35: lambda: as_mirror(lambda m: level_door(m, door_x=-1.2, chest_x=1.2, rock_x=-0.1, spike_x=-0.3, lift=5.0), 35,
                          "A tall tower: far below, the door and the spikes. The camera climbs; the rock first."),
    36: lambda: level_gates(36, comment="Tutorial: gates. The chest sits in them; the rock on the switch swings them open."),
    37: lambda: as_mirror(lambda m: level_gates(m, gx=0.4, rock_x=-1.5, hinge_y=0.1), 37,
                          "The gates on the left now: the rock on the switch, and the chest drops to the hero."),
    38: lambda: level_gates(38, gx=0.9, rock_x=-1.3, hinge_y=0.2, spike_x=-0.3,
                            comment="Two switches: one sinks the spikes, one opens the gates. The spikes first."),
    39: lambda: level_gates(39, gx=0.5, rock_x=-1.5, hinge_y=0.0, lift=5.5,
                            comment="A tall tower: the gates high up. The camera climbs, then the rock."),
    40: lambda: as_mirror(lambda m: level_gates(m, gx=0.8, rock_x=-1.2, hinge_y=-0.1, spike_x=-0.5, lift=5.0), 40,
                          "High up, the gates and two switches; far below, the spikes: the peak of the first forty."),
}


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

def stages(n, xc, st, comment, **kw):
    return level_stages(n, xc, st, st[0][1], comment, **kw)


def mirror_stages(n, xc, st, comment, **kw):
    return as_mirror(lambda m: stages(m, xc, st, comment, **kw), n, comment)


LEVELS_TALL = {
    41: lambda: stages(41, -0.3, [("plank", -0.3, 1), ("slab", -1.4, -1)],
                       "A plank over a cracked slab: the bomb breaks the slab first, then the brazier lets the chest down."),
    42: lambda: mirror_stages(42, -0.5, [("plank", 5.0, 1), ("slab", 2.6, 1)],
                              "High up, the plank over the slab: the bomb first, then the brazier."),
    43: lambda: stages(43, 0.8, [("bridge", 5.0, 1)], "A breather: a tall tower, and a wooden door by the hero to burn.",
                       door=-1.0),
    44: lambda: stages(44, 0.2, [("plank", 5.3, 1), ("gates", 3.0, -1)],
                       "The chest burns through the plank into the gates: then the rock on their switch."),
    45: lambda: stages(45, -0.2, [("plank", 5.2, 1), ("slab", 2.7, 1)],
                       "The spikes, the bomb and the brazier: the first two before the chest. A peak.", spikes_at=1.3),
    46: lambda: mirror_stages(46, 0.8, [("gates", 5.0, 1)], "The gates high up, and a wooden door far below by the hero.",
                              door=-1.0),
    47: lambda: stages(47, 0.6, [("plank", 5.5, -1)], "A tall plank over the spikes: the rock first, then the brazier.",
                       spikes_at=-0.7),
    48: lambda: stages(48, 0.3, [("gates", 5.5, 1), ("slab", 3.0, -1)],
                       "The gates over a cracked slab: the bomb first, then the rock for the gates."),
    49: lambda: mirror_stages(49, -0.8, [("plank", 6.0, 1)], "A breather: one plank, high up."),
    50: lambda: stages(50, 0.4, [("gates", 6.0, 1), ("slab", 3.5, -1)],
                       "Spikes, a slab and the gates: the spikes and the bomb before the gates. The peak of fifty.",
                       spikes_at=-1.0),
    51: lambda: stages(51, -0.4, [("bridge", 5.0, 1), ("plank", 2.5, 1)],
                       "Two stages: the chest falls onto a plank half way down; the brazier takes it further."),
    52: lambda: mirror_stages(52, -0.3, [("bridge", 5.5, 1), ("gates", 3.0, 1)],
                              "Two stages: the chest drops into the gates half way down; then the rock."),
    53: lambda: stages(53, 1.0, [("bridge", 6.0, -1)], "A breather: a high bridge and a wooden door by the hero.", door=-0.9),
    54: lambda: stages(54, 0.0, [("gates", 6.5, -1), ("plank", 3.5, 1)],
                       "The gates, then a plank below them: the chest drops from one onto the other."),
    55: lambda: mirror_stages(55, -0.4, [("plank", 7.0, 1), ("slab", 4.4, 1)],
                              "High up: the spikes and the bomb before the brazier, or the chest is lost. A peak.",
                              spikes_at=True),
    56: lambda: stages(56, 0.7, [("plank", 9.0, 1)], "The tallest towers begin: a plank at the top, a wooden door at the foot.",
                       door=-1.0),
    57: lambda: mirror_stages(57, 0.5, [("gates", 9.5, -1)], "The gates at the top of the tallest tower, the spikes at its foot.",
                              spikes_at=-0.8),
    58: lambda: stages(58, -0.6, [("plank", 9.0, -1), ("slab", 6.5, -1)],
                       "A plank over a slab at the top: the bomb first, then the brazier, and a long fall."),
    59: lambda: stages(59, 0.9, [("bridge", 10.0, -1), ("bridge", 7.0, -1)], "A breather: two bridges down the tallest tower."),
    60: lambda: mirror_stages(60, 0.6, [("plank", 10.2, -1), ("slab", 7.6, -1)],
                              "The top of the tallest tower: the spikes and the bomb before the brazier. The peak of the sixty.",
                              spikes_at=True),
}

LEVELS.update(LEVELS_FIRE)
LEVELS.update(LEVELS_TALL)

if __name__ == "__main__":
    wanted = [int(a) for a in sys.argv[1:]] or sorted(LEVELS)
    for n in wanted:
        LEVELS[n]()
