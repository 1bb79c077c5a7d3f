#!/usr/bin/env python3
"""Writes the first main-series levels (assets/levels/Block/Level N.json and
their .solution files). Each level is laid out here with a few helpers, so
walls line up and numbers read as a designer thinks of them; the files it
writes are ordinary level files and can be edited by hand afterwards.

    tools/levels/block_levels.py            # all of them
    tools/levels/block_levels.py 3 4        # just levels 3 and 4
"""
import json
import os
import sys

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "levels", "Block")

FLOOR_Y = -3.0     # middle of the ground slab
T = 0.3            # wall thickness
WALL_COLOUR = [0.36, 0.3, 0.26, 1]


def wall(name, x, y, w, h, tag="Ground"):
    return {"name": name, "tag": tag, "position": [round(x, 3), round(y, 3)],
            "components": [{"$type": "BoxCollider2D", "size": [round(w, 3), round(h, 3)]},
                           {"$type": "SpriteView", "sprite": "sprites/wall", "drawMode": 1,
                            "size": [round(w, 3), round(h, 3)], "color": WALL_COLOUR}]}


def box(name, left, bottom, right, top, tag="Ground", rotation=0):
    """A wall by its edges (before turning it by `rotation` degrees about its middle)."""
    w = wall(name, (left + right) / 2, (bottom + top) / 2, right - left, top - bottom, tag)
    if rotation:
        w["rotation"] = rotation
    return w


def pin(name, x, y, rotation=0):
    """A pin by the middle of its bar; pulled along its up direction (0 up, -90 right, 90 left)."""
    return {"template": "prefabs/Pin", "name": name, "position": [x, y], "rotation": rotation}


def standing(template, x, floor_top, half_height, name=None):
    o = {"template": template, "position": [x, round(floor_top + half_height + 0.01, 3)]}
    if name:
        o["name"] = name
    return o


def hero(x, floor_top):
    return standing("prefabs/Hero", x, floor_top, 0.46)


def princess(x, floor_top):
    return standing("prefabs/Princess", x, floor_top, 0.45)


def water(x, y, count, name="blue water"):
    return {"template": "prefabs/liquid/WaterEmitter", "name": name, "position": [x, y],
            "components": [{"$type": "Dropwell_Spawner", "DropCount": count}]}


def lava(x, y, count, name="Magma"):
    return {"template": "prefabs/liquid/LavaEmitter", "name": name, "position": [x, y],
            "components": [{"$type": "Dropwell_Spawner", "DropCount": count}]}


def frame():
    """The level's outer walls: floor, sides."""
    return [box("floor", -2.8, FLOOR_Y - T / 2, 2.8, FLOOR_Y + T / 2),
            box("left", -2.8, FLOOR_Y, -2.5, 4.6),
            box("right", 2.5, FLOOR_Y, 2.8, 4.6)]


# The mechanic each prefab brings into a level (the names `verify` knows).
MECHANICS = {"prefabs/Pin": "pin", "prefabs/PinShort": "pin", "prefabs/PinLong": "pin",
             "prefabs/liquid/WaterEmitter": "water", "prefabs/liquid/LavaEmitter": "lava",
             "prefabs/Hero": "hero", "prefabs/Princess": "princess", "prefabs/TreasureChest": "chest",
             "prefabs/FakeChest": "fake chest", "prefabs/Sword": "sword"}


def mechanics(dynamic):
    return sorted({MECHANICS[o["template"]] for o in dynamic if o.get("template") in MECHANICS})


def level(n, comment, dynamic, walls, solution, map_fields=None):
    m = {"$type": "WaterLevelMap", "mechanics": mechanics(dynamic)}
    m.update(map_fields or {})
    doc = {"name": "Level %d" % n, "comment": comment, "components": [m],
           "children": [{"name": "master", "active": False, "children": [
               {"name": "Dynamic", "children": dynamic},
               {"name": "walls", "children": walls}]}]}
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, "Level %d.json" % n), "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")
    with open(os.path.join(OUT, "Level %d.solution" % n), "w") as f:
        f.write(solution.strip() + "\n")


GROUND = FLOOR_Y + T / 2   # top of the floor


def level1():
    level(1, "Tutorial: one pin keeps the hero from the princess. The hand shows it.",
          [pin("pin", 0, GROUND + 1.2), hero(-1.6, GROUND), princess(1.6, GROUND)],
          frame(),
          "# pull the only pin and the hero runs to the princess\npull pin at 0.5",
          {"tutObjs": ["pin"]})


def level2():
    # The lava shelf hangs over the princess: its pin is a trap.
    level(2, "Two pins, one of them a trap: the lava pin would drop the lava on the princess.",
          [pin("gate", 0, GROUND + 1.2),
           pin("lava pin", 1.35, 1.0, 90),
           lava(1.35, 1.9, 60, "Magma shelf"),
           hero(-1.8, GROUND), princess(1.6, GROUND)],
          frame() + [box("lava wall", 0.0, 1.12, 0.25, 3.0)],
          "# only the gate: the other pin holds the lava over her\npull gate at 0.5")


def level3():
    # A pit of lava in the hero's way; the water above hardens it into a rock bridge.
    pit_l, pit_r, pit_bottom = -0.7, 0.7, FLOOR_Y - 1.0
    walls = [box("floor left", -2.8, FLOOR_Y - T / 2, pit_l, FLOOR_Y + T / 2),
             box("floor right", pit_r, FLOOR_Y - T / 2, 2.8, FLOOR_Y + T / 2),
             box("pit floor", pit_l - T, pit_bottom - T, pit_r + T, pit_bottom),
             box("pit left", pit_l - T, pit_bottom, pit_l, FLOOR_Y - T / 2),
             box("pit right", pit_r, pit_bottom, pit_r + T, FLOOR_Y - T / 2),
             box("left", -2.8, FLOOR_Y, -2.5, 4.6), box("right", 2.5, FLOOR_Y, 2.8, 4.6),
             box("tank left", -0.45, 0.7, -0.25, 3.0), box("tank right", 1.15, 0.7, 1.35, 3.0)]
    level(3, "Lava fills a pit between the hero and the princess; water hardens it into rock to walk over.",
          [pin("water pin", 0.45, 0.6, -90),
           water(0.45, 1.6, 90, "blue tank"),
           lava(0, FLOOR_Y - 0.55, 40, "Magma pit"),
           pin("gate", -0.95, GROUND + 1.2),
           hero(-1.4, GROUND), princess(1.9, GROUND)],
          walls,
          "# water first: it turns the lava in the pit to rock\npull water pin at 0.5\npull gate at 4")


def chest(x, floor_top, fake=False, tint=None):
    c = standing("prefabs/FakeChest" if fake else "prefabs/TreasureChest", x, floor_top, 0.26)
    if tint:
        c["components"] = [{"$type": "SkeletonView", "color": tint}]
    return c


def pit_floor(pit_l, pit_r, depth):
    """The floor with a pit in it, and the outer walls."""
    bottom = FLOOR_Y - T / 2 - depth
    return [box("floor left", -2.8, FLOOR_Y - T / 2, pit_l, FLOOR_Y + T / 2),
            box("floor right", pit_r, FLOOR_Y - T / 2, 2.8, FLOOR_Y + T / 2),
            box("pit floor", pit_l - T, bottom - T, pit_r + T, bottom),
            box("pit left", pit_l - T, bottom, pit_l, FLOOR_Y - T / 2),
            box("pit right", pit_r, bottom, pit_r + T, FLOOR_Y - T / 2),
            box("left", -2.8, FLOOR_Y, -2.5, 4.6), box("right", 2.5, FLOOR_Y, 2.8, 4.6)]


def level4():
    # Two chests, one of them a fake that blows up. It is the first fake chest of the series, so its
    # violet is laid on thicker than the faint cast it has later.
    level(4, "Two chests behind two gates; the violet one is a fake that blows up in the hero's face.",
          [pin("left gate", -1.05, GROUND + 1.2), pin("right gate", 1.05, GROUND + 1.2),
           chest(-1.95, GROUND, fake=True, tint="#b58cff"), chest(1.95, GROUND), hero(0, GROUND)],
          frame(),
          "# the real chest is on the right; the violet one is a trap\npull right gate at 0.5")


def level5():
    # The gate cannot come out while the lava pin crosses its way up; the lava must be made rock
    # before it is let down, or it floods the princess.
    walls = pit_floor(-0.5, 0.5, 0.6) + [
        box("tank left", -1.1, 0.62, -0.9, 4.0), box("tank right", 0.5, 0.62, 0.7, 4.0)]
    level(5, "Water, lava and a gate that the lava pin locks: harden the lava, let it down, open the gate.",
          [pin("water pin", -0.2, 2.3, -90), water(-0.2, 3.2, 60, "blue tank"),
           pin("lava pin", -0.2, 0.5, -90), lava(-0.2, 1.3, 35, "Magma tank"),
           pin("gate", -1.3, GROUND + 1.2),
           hero(-2.1, GROUND), princess(1.8, GROUND)],
          walls,
          "# water onto the lava, the rock into the pit, then the gate\npull water pin at 0.5\npull lava pin at 3\npull gate at 5")


def level6():
    # The hero stands on a pin over a basin of lava; the water must get under him first.
    basin_r, depth = -0.1, 0.5
    walls = [box("basin floor", -2.8, FLOOR_Y - T / 2 - depth - T, basin_r, FLOOR_Y - T / 2 - depth),
             box("floor right", basin_r, FLOOR_Y - T / 2, 2.8, FLOOR_Y + T / 2),
             box("basin step", basin_r, FLOOR_Y - T / 2 - depth - T, basin_r + T, FLOOR_Y - T / 2),
             box("left", -2.8, FLOOR_Y - depth - T, -2.5, 4.6), box("right", 2.5, FLOOR_Y, 2.8, 4.6),
             box("divider", -0.1, -0.62, 0.1, 1.6),
             box("tank left", 0.1, 1.22, 0.3, 3.2), box("tank right", 1.5, 1.22, 1.7, 3.2)]
    level(6, "The hero waits on a pin above a basin of lava: send the water under him first, then let him drop.",
          [pin("ledge pin", -1.3, -0.5, -90), hero(-1.8, -0.38),
           pin("water pin", 0.9, 1.1, -90), water(0.9, 2.0, 70, "blue tank"),
           lava(-1.3, FLOOR_Y - 0.5, 45, "Magma basin"),
           princess(2.0, GROUND)],
          walls,
          "# the water runs under the divider into the basin and hardens the lava\npull water pin at 0.5\npull ledge pin at 4")


def level7():
    # The lava pit again, but the water pin locks the gate, and lava waits on a shelf over the hero.
    walls = pit_floor(0.0, 1.3, 0.9) + [
        box("tank left", -0.2, 0.62, 0.0, 2.9), box("tank right", 1.3, 0.62, 1.5, 2.9),
        box("shelf", -2.6, 0.95, -1.0, 1.13, rotation=-14)]
    level(7, "A chest across a lava pit; the water pin locks the gate, and the lava on the shelf is a trap.",
          [pin("gate", -0.3, GROUND + 1.2),
           pin("water pin", 0.65, 0.5, -90), water(0.65, 1.5, 45, "blue tank"),
           lava(0.65, FLOOR_Y - 0.6, 30, "Magma pit"),
           pin("shelf pin", -1.2, 2.0), lava(-1.8, 1.7, 40, "Magma shelf"),
           hero(-2.0, GROUND), chest(2.0, GROUND)],
          walls,
          "# the water first: it hardens the pit and frees the gate\npull water pin at 0.5\npull gate at 4")


def level8():
    # The princess waits on a pin over a basin of lava; the water pin locks the hero's gate.
    basin_l, depth = 0.4, 0.5
    walls = [box("floor left", -2.8, FLOOR_Y - T / 2, basin_l, FLOOR_Y + T / 2),
             box("basin step", basin_l - T, FLOOR_Y - T / 2 - depth - T, basin_l, FLOOR_Y - T / 2),
             box("basin floor", basin_l - T, FLOOR_Y - T / 2 - depth - T, 2.8, FLOOR_Y - T / 2 - depth),
             box("left", -2.8, FLOOR_Y, -2.5, 4.6), box("right", 2.5, FLOOR_Y - depth - T, 2.8, 4.6),
             box("divider", -0.1, -0.37, 0.1, 3.0),
             box("tank left", -1.0, 0.72, -0.8, 3.0)]
    level(8, "The princess waits on a pin above lava; the water hardens it, but its pin locks the hero's gate.",
          [pin("water pin", -0.45, 0.6, -90), water(-0.45, 1.6, 45, "blue tank"),
           pin("gate", -1.0, GROUND + 1.2),
           pin("ledge pin", 1.3, -0.25, 90), princess(1.8, -0.12),
           lava(1.45, FLOOR_Y - 0.5, 40, "Magma basin"),
           hero(-2.0, GROUND)],
          walls,
          "# water into the basin, let her down onto the rock, then open the gate\npull water pin at 0.5\npull ledge pin at 4\npull gate at 6")


def level9():
    # The hero's ledge over lava, a gate locked by the water pin, and lava on a shelf over the hero.
    basin_r, depth = -0.1, 0.5
    walls = [box("basin floor", -2.8, FLOOR_Y - T / 2 - depth - T, basin_r, FLOOR_Y - T / 2 - depth),
             box("floor right", basin_r, FLOOR_Y - T / 2, 2.8, FLOOR_Y + T / 2),
             box("basin step", basin_r, FLOOR_Y - T / 2 - depth - T, basin_r + T, FLOOR_Y - T / 2),
             box("left", -2.8, FLOOR_Y - depth - T, -2.5, 4.6), box("right", 2.5, FLOOR_Y, 2.8, 4.6),
             box("divider", -0.1, -0.62, 0.1, 1.6),
             box("tank left", 0.1, 1.22, 0.3, 3.2), box("tank right", 1.1, 1.22, 1.3, 3.2),
             box("shelf", -2.6, 1.45, -0.95, 1.63, rotation=-12)]
    level(9, "Four pins: drop the hero onto hardened lava, free the gate, and leave the lava shelf alone.",
          [pin("ledge pin", -1.3, -0.5, -90), hero(-1.8, -0.38),
           pin("water pin", 0.7, 1.1, -90), water(0.7, 2.0, 40, "blue tank"),
           lava(-1.3, FLOOR_Y - 0.5, 45, "Magma basin"),
           pin("shelf pin", -1.1, 2.6), lava(-1.8, 2.3, 35, "Magma shelf"),
           pin("gate", 1.75, GROUND + 1.2),
           princess(2.2, GROUND)],
          walls,
          "# water under the divider into the basin; drop the hero; open the gate\npull water pin at 0.5\npull ledge pin at 4\npull gate at 7")


def level10():
    # The princess over lava, a gate the water pin locks, and lava on a shelf over the hero: four pins,
    # one right order.
    basin_l, depth = 0.4, 0.5
    walls = [box("floor left", -2.8, FLOOR_Y - T / 2, basin_l, FLOOR_Y + T / 2),
             box("basin step", basin_l - T, FLOOR_Y - T / 2 - depth - T, basin_l, FLOOR_Y - T / 2),
             box("basin floor", basin_l - T, FLOOR_Y - T / 2 - depth - T, 2.8, FLOOR_Y - T / 2 - depth),
             box("left", -2.8, FLOOR_Y, -2.5, 4.6), box("right", 2.5, FLOOR_Y - depth - T, 2.8, 4.6),
             box("divider", -0.1, -0.37, 0.1, 3.0),
             box("tank left", -1.0, 0.72, -0.8, 3.0),
             box("shelf", -2.6, 1.3, -1.45, 1.48, rotation=-12)]
    level(10, "The princess over lava, a gate locked by the water pin, and lava on a shelf over the hero.",
          [pin("water pin", -0.45, 0.6, -90), water(-0.45, 1.6, 45, "blue tank"),
           pin("gate", -1.0, GROUND + 1.2),
           pin("shelf pin", -1.35, 2.5), lava(-2.0, 2.1, 30, "Magma shelf"),
           pin("ledge pin", 1.3, -0.25, 90), princess(1.8, -0.12),
           lava(1.45, FLOOR_Y - 0.5, 40, "Magma basin"),
           hero(-2.0, GROUND)],
          walls,
          "# water into the basin, let her down onto the rock, open the gate; never the shelf\n"
          "pull water pin at 0.5\npull ledge pin at 4\npull gate at 6")


LEVELS = {1: level1, 2: level2, 3: level3, 4: level4, 5: level5, 6: level6, 7: level7, 8: level8, 9: level9, 10: level10}

if __name__ == "__main__":
    wanted = [int(a) for a in sys.argv[1:]] or sorted(LEVELS)
    for n in wanted:
        LEVELS[n]()
