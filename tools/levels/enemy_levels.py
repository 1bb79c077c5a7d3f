#!/usr/bin/env python3
"""Writes the enemy levels: main-series levels 11 to 25 (assets/levels/Block) and
the block mode's levels 1 to 50 (assets/levels/Goblin), with their .solution files.

Every level is built on one frame of chambers ("cells") that a level fills in:

      +---------------- C4 ---+-- C5 --+----------- C3 ------------+
      |  (upper left)         |        |  lava over the upper right |
      +--------+--------------+--------+-----------+----------------+
      |  hero  G     C1: lava over it  |  C2: a crossbow behind a   |
      |  (D)   |                       |  shield pin L2, or lava    |
      +--------+-----------------------+----------------------------+

- The hero stands in the lower left; G is the gate between him and C1. Opening it
  while C1's enemy lives sets the enemy on him: G is always a trap. D (lava over
  the hero) is another trap.
- Each enemy cell has a killer: a tank of lava held by a pin (C1, C3, C4, C5, and
  C2 when it has no crossbow), or, in C2, an arrow trap whose sight a shield pin
  (L2) blocks.
- Locks give the order: C1's pin slides right into L2's bar (L2 first), and L2
  slides up into C3's pin (C3 first): C3, L2, C1 is the only order of that chain.
  C4 and C5 are free.
- A level may be mirrored (left and right swapped).

    tools/levels/enemy_levels.py              # every level
    tools/levels/enemy_levels.py Block 12     # one main level
    tools/levels/enemy_levels.py Goblin 3 4   # two block-mode levels
"""
import json
import os
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "levels")
if "--out" in sys.argv:
    # Drafts elsewhere (for `quillmoor --assets DIR`): DIR/levels/<mode>/.
    i = sys.argv.index("--out")
    ROOT = os.path.join(sys.argv[i + 1], "levels")
    del sys.argv[i:i + 2]

FLOOR_Y = -3.0
T = 0.3
GROUND = FLOOR_Y + T / 2          # top of the floor: -2.85
WALL_COLOUR = [0.36, 0.3, 0.26, 1]
STAND = {"goblin": 0.42, "archer": 0.42, "spider": 0.2}
PREFAB = {"goblin": "prefabs/Goblin", "archer": "prefabs/GoblinArcher", "spider": "prefabs/Spider"}
MECHANIC = {"goblin": "goblin", "archer": "archer", "spider": "spider"}

# Heights of the frame.
C1_PIN = GROUND + 1.35            # ceiling pin of C1: -1.5
SLAB_BOTTOM, SLAB_TOP = -0.45, -0.15   # the slab between the rows
UPPER = SLAB_TOP                  # floor of the upper row
C5_PIN = UPPER + 1.35             # 1.2
C4_PIN = UPPER + 1.05             # 0.9: below C5's, so that the two bars pass each other
TOP = 2.6
SIGHT = 0.7                       # a crossbow aims this far above its floor (0.22 for a spider)


class Level:
    def __init__(self, mirror=False):
        self.m = -1 if mirror else 1
        self.dynamic = []      # (order key, object)
        self.walls = []
        self.mechanics = {"pin", "hero"}
        self.solution = []     # (cell, pin name)

    def x(self, v):
        return round(self.m * v, 3)

    def rot(self, r):
        return -r if self.m < 0 else r

    def box(self, name, left, bottom, right, top, tag="Ground"):
        l, r = sorted((self.x(left), self.x(right)))
        w, h = round(r - l, 3), round(top - bottom, 3)
        self.walls.append({"name": name, "tag": tag, "position": [round((l + r) / 2, 3), round((bottom + top) / 2, 3)],
                           "components": [{"$type": "BoxCollider2D", "size": [w, h]},
                                          {"$type": "SpriteView", "sprite": "sprites/wall", "drawMode": 1,
                                           "size": [w, h], "color": WALL_COLOUR}]})

    def add(self, key, obj):
        self.dynamic.append((key, obj))

    def pin(self, key, name, prefab, x, y, rotation, on_top=0):
        o = {"template": prefab, "name": name, "position": [self.x(x), round(y, 3)], "rotation": self.rot(rotation)}
        if on_top:
            # Its handle lies on the pin that locks it: drawn above that pin, a press there is its own.
            o["children"] = [{"name": "bar", "children": [{"name": "graphic", "children": [
                {"name": "sprite", "components": [{"$type": "SpriteView", "sortingOrder": 10 + on_top}]}]}]}]
        self.add(key, o)

    def lava(self, key, name, left, bottom, right, top, count):
        cx, cy = (left + right) / 2, (bottom + top) / 2
        self.mechanics.add("lava")
        self.add(key, {"template": "prefabs/liquid/LavaEmitter", "name": name, "position": [self.x(cx), round(cy, 3)],
                       "components": [{"$type": "Dropwell_Spawner", "DropCount": count,
                                       "spawnArea": [round((right - left) / 2 - 0.12, 3), round((top - bottom) / 2 - 0.12, 3)]}]})

    def water(self, key, name, left, bottom, right, top, count):
        cx, cy = (left + right) / 2, (bottom + top) / 2
        self.mechanics.add("water")
        self.add(key, {"template": "prefabs/liquid/WaterEmitter", "name": name, "position": [self.x(cx), round(cy, 3)],
                       "components": [{"$type": "Dropwell_Spawner", "DropCount": count,
                                       "spawnArea": [round((right - left) / 2 - 0.12, 3), round((top - bottom) / 2 - 0.1, 3)]}]})

    def rock(self, key, name, x, bottom, size):
        """A rock block resting on a pin: frictionless, so that the bar slides out from under it and it
        drops straight down."""
        self.mechanics.add("rock block")
        self.add(key, {"template": "prefabs/gold/RockBlock", "name": name, "position": [self.x(x), round(bottom + size * 0.47 + 0.01, 3)],
                       "scale": [size, size],
                       "components": [{"$type": "Body2D", "sharedMaterial": {"friction": 0, "bounciness": 0}}]})

    def sword(self, key, x, y):
        self.mechanics.add("sword")
        self.add(key, {"template": "prefabs/Sword", "name": "sword", "position": [self.x(x), round(y, 3)],
                       "components": [{"$type": "Body2D", "sharedMaterial": {"friction": 0, "bounciness": 0}}]})

    def enemy(self, key, kind, x, floor_top, name):
        self.mechanics.add(MECHANIC[kind])
        self.add(key, {"template": PREFAB[kind], "name": name, "position": [self.x(x), round(floor_top + STAND[kind], 3)]})

    def crossbow(self, key, name, x, floor_top, kind):
        self.mechanics.add("arrow trap")
        self.add(key, {"template": "prefabs/ArrowTrap", "name": name,
                       "position": [self.x(x), round(floor_top + (0.22 if kind == "spider" else SIGHT), 3)],
                       "rotation": 180 if self.m < 0 else 0})

    def hero(self):
        self.add(("a", 0), {"template": "prefabs/Hero", "name": "hero", "position": [self.x(-2.05), round(GROUND + 0.47, 3)]})

    def write(self, mode, n, comment, solution_times, map_fields=None):
        dynamic = [o for _, o in sorted(self.dynamic, key=lambda kv: kv[0])]
        comp = {"$type": "WaterLevelMap" if mode == "Block" else "BlockLevelMap", "mechanics": sorted(self.mechanics)}
        comp.update(map_fields or {})
        doc = {"name": "Level %d" % n, "comment": comment, "components": [comp],
               "children": [{"name": "master", "active": False, "children": [
                   {"name": "Dynamic", "children": dynamic}, {"name": "walls", "children": self.walls}]}]}
        out = os.path.join(ROOT, mode)
        os.makedirs(out, exist_ok=True)
        with open(os.path.join(out, "Level %d.json" % n), "w") as f:
            json.dump(doc, f, indent=1)
            f.write("\n")
        lines = ["# " + comment]
        for (_, name), t in zip(self.solution, solution_times):
            lines.append("pull %s at %g" % (name, t))
        with open(os.path.join(out, "Level %d.solution" % n), "w") as f:
            f.write("\n".join(lines) + "\n")


def killer(lv, cell, kind, pin_name, pin_prefab, pin_x, pin_y, on_top, tank_left, tank_right, tank_top, count, enemy_x, floor_top):
    """The killer over an upper cell's enemy: "lava" (a tank on the pin), "rock" (a rock block on the pin,
    dropping straight down), or "wet" (the lava tank, and the enemy standing in a pool of water: the lava
    hardens as it meets the water and comes down on the enemy as falling rock)."""
    key = ("d", cell)
    lv.pin(("b", cell), pin_name, pin_prefab, pin_x, pin_y, -90, on_top=on_top)
    if kind == "rock":
        lv.rock(key, "rock " + str(cell), enemy_x, pin_y + 0.12, 0.6)
        return
    lv.lava(key, "Magma C%d" % cell, tank_left, pin_y + 0.12, tank_right, tank_top, count)
    if kind == "wet":
        lv.water(("d", cell + 10), "blue pool %d" % cell, tank_left - 0.3, floor_top, tank_right + 0.3, floor_top + 0.35, 12)


def build(layout, hints):
    """layout: the enemy in each cell ("c1", "c2", "c3", "c4", "c5": "goblin", "spider", "archer"), the killers
    of the upper cells ("k4", "k5": "lava", "rock", "wet"), "decoy" (lava over the hero, only where C1 is
    empty), "mirror", and "dx" (small shifts of the enemies). The solution is the one order the locks allow
    (C3's shield first; C5 and C4 after it, C2's shield, then C1)."""
    lv = Level(layout.get("mirror", False))
    c = {k: layout.get(k) for k in ("c1", "c2", "c3", "c4", "c5")}
    dx = layout.get("dx", {})
    dot = "." if hints else ""
    assert not (c["c2"] == "spider" and c["c3"]), "a spider's crossbow line is too low for a locked shield"
    order = [k for k in ("c3", "c5", "c4", "c2", "c1") if c[k]]
    key = {k: ("b", i) for i, k in enumerate(order)}

    # the frame
    lv.box("floor", -2.8, FLOOR_Y - T / 2, 2.8, GROUND)
    lv.box("left", -2.8, FLOOR_Y, -2.5, TOP)
    lv.box("right", 2.5, FLOOR_Y, 2.8, TOP)
    lv.box("roof", -2.8, TOP, 2.8, TOP + T)
    lv.box("slab", -2.5, SLAB_BOTTOM, 2.5, SLAB_TOP)
    lv.box("door wall", -1.5, GROUND + 1.7, -1.2, SLAB_BOTTOM)
    lv.box("middle wall", 0.4, GROUND, 0.7, SLAB_BOTTOM)
    lv.box("upper left wall", -1.5, UPPER, -1.2, TOP)
    lv.box("upper middle wall", 0.4, UPPER, 0.7, TOP)
    lv.hero()

    if c["c1"]:
        lv.pin(key["c1"], "lava pin", "prefabs/Pin" if c["c2"] else "prefabs/PinShort",
               0.0 if c["c2"] else -0.4, C1_PIN, -90, on_top=2 if c["c2"] else 0)
        # down over the bar's end, so that nothing slips out while a locked bar wobbles
        lv.box("c1 tank wall", -1.2, C1_PIN - 0.12, -0.5, SLAB_BOTTOM)
        lv.lava(("d", 1), "Magma C1", -0.5, C1_PIN + 0.12, 0.4, SLAB_BOTTOM, 24)
        if layout.get("k1") == "wet":
            # A pool on C1's floor: the lava hardens in it and the rock comes down on the enemy.
            lv.water(("d", 11), "blue pool 1", -1.2, GROUND, 0.4, GROUND + 0.3, 14)
        # near the gate: opened too early, it reaches the hero long before any lava reaches it
        lv.enemy(("e", 1), c["c1"], -0.85 + 0.5 * dx.get("c1", 0), GROUND, c["c1"] + " 1")
        lv.solution.append(("c1", "lava pin"))
        lv.pin(("t", 0), "gate" + dot, "prefabs/PinShort", -1.35, GROUND + 0.8, 0)
    else:
        lv.box("door", -1.5, GROUND, -1.2, GROUND + 1.7)
        if layout.get("decoy"):
            # Lava over the hero: a pin pulled right, over the shut doorway (no gate there to cross).
            lv.pin(("t", 1), "hero pin" + dot, "prefabs/PinShort", -1.75, -1.0, -90)
            lv.lava(("d", 0), "Magma over hero", -2.5, -0.88, -1.5, SLAB_BOTTOM, 12)
    if c["c2"]:
        lv.crossbow(("d", 2), "crossbow", 0.85, GROUND, c["c2"])
        lv.pin(key["c2"], "shield pin", "prefabs/Pin", 1.62, GROUND + 1.2, 0, on_top=1)
        lv.enemy(("e", 2), c["c2"], 2.12 + 0.5 * dx.get("c2", 0), GROUND, c["c2"] + " 2")
        lv.solution.append(("c2", "shield pin"))
    if c["c3"]:
        lv.crossbow(("d", 3), "high crossbow", 0.85, UPPER, c["c3"])
        lv.pin(key["c3"], "top shield pin", "prefabs/Pin", 1.62, UPPER + 1.2, 0)
        lv.enemy(("e", 3), c["c3"], 2.12 + 0.5 * dx.get("c3", 0), UPPER, c["c3"] + " 3")
        lv.solution.append(("c3", "top shield pin"))
    if c["c5"]:
        k5 = layout.get("k5", "lava")
        x5 = -0.6 + dx.get("c5", 0)
        if k5 == "rock":
            # The block drops straight down: the enemy stands under the middle of the tank's place.
            x5 = -0.2 + dx.get("c5", 0)
        lv.pin(key["c5"], "high pin", "prefabs/Pin" if c["c3"] else "prefabs/PinShort",
               0.0 if c["c3"] else -0.4, C5_PIN, -90, on_top=1 if c["c3"] else 0)
        if k5 == "rock":
            lv.rock(("d", 5), "rock 5", x5, C5_PIN + 0.12, 0.6)
        else:
            lv.box("c5 tank wall", -1.2, C5_PIN - 0.12, -0.5, TOP)
            lv.lava(("d", 5), "Magma C5", -0.5, C5_PIN + 0.12, 0.4, 2.25, 26)
            if k5 == "wet":
                lv.water(("d", 15), "blue pool 5", -1.2, UPPER, 0.4, UPPER + 0.3, 14)
        lv.enemy(("e", 5), c["c5"], x5, UPPER, c["c5"] + " 5")
        lv.solution.append(("c5", "high pin"))
    if c["c4"]:
        # Over the hero's room: a narrow cell whose pin slides right, under C5's (and far enough to free
        # its load before C3's shield could stop it: the corner is a free move). Its ring lies in C5's
        # touch area: drawn over it.
        k4 = layout.get("k4", "lava")
        # (The bar and its touch area stay inside the view: the tank is the right half of the cell.)
        lv.pin(key["c4"], "corner pin", "prefabs/PinShort", -1.72, C4_PIN, -90, on_top=3)
        if k4 == "rock":
            lv.rock(("d", 4), "rock 4", -1.78, C4_PIN + 0.12, 0.45)
        else:
            lv.box("c4 tank wall", -2.5, C4_PIN - 0.12, -2.0, TOP)
            lv.lava(("d", 4), "Magma C4", -2.0, C4_PIN + 0.12, -1.5, 2.25, 10)
            if k4 == "wet":
                lv.water(("d", 14), "blue pool 4", -2.5, UPPER, -1.5, UPPER + 0.3, 9)
        lv.enemy(("e", 4), c["c4"], -1.82 + dx.get("c4", 0), UPPER, c["c4"] + " 4")
        lv.solution.append(("c4", "corner pin"))
    by = dict(lv.solution)
    lv.solution = [(k, by[k]) for k in order]
    return lv


def pit_level(layout, hints):
    """A goal past an enemy: the enemy waits in a pit behind the gate, the chest or the princess beyond it.
    Lava from the tank over the pit kills the enemy and stays in the pit; water from the tank above it
    hardens it into rock the hero walks over. Opened too early, the gate lets the enemy at the hero (or
    the hero into the lava). An archer in the pit sees nothing above its rim (it looks straight along its
    own height): the princess is safe from it until the hero drops in."""
    lv = Level(layout.get("mirror", False))
    depth = 0.45        # the pit's floor stays above the interface's bottom buttons
    pit_l, pit_r = -0.75, 0.75
    lv.box("floor left", -2.8, FLOOR_Y - T / 2, pit_l, GROUND)
    lv.box("floor right", pit_r, FLOOR_Y - T / 2, 2.8, GROUND)
    lv.box("pit floor", pit_l - T, GROUND - depth - T, pit_r + T, GROUND - depth)
    lv.box("pit left", pit_l - T, GROUND - depth, pit_l, FLOOR_Y - T / 2)
    lv.box("pit right", pit_r, GROUND - depth, pit_r + T, FLOOR_Y - T / 2)
    # Low kerbs on the rims (the hero steps over them): an archer's line in the pit stays below them.
    lv.box("kerb left", pit_l - 0.2, GROUND, pit_l, GROUND + 0.15)
    lv.box("kerb right", pit_r, GROUND, pit_r + 0.2, GROUND + 0.15)
    lv.box("left", -2.8, FLOOR_Y, -2.5, TOP)
    lv.box("right", 2.5, FLOOR_Y, 2.8, TOP)
    lv.box("roof", -2.8, TOP, 2.8, TOP + T)
    # The ceiling is higher than the chambers' slab: two tanks stand one over the other above the pit.
    ceiling = 0.3
    lv.box("slab", -1.5, ceiling, 2.5, ceiling + 0.3)
    lv.box("door wall", -1.5, GROUND + 1.7, -1.2, ceiling)
    lv.hero()
    lv.pin(("t", 0), "gate", "prefabs/PinShort", -1.35, GROUND + 0.8, 0)
    # Lava in the lower tank, water in the upper: pulled in turn, the water falls through the empty lava
    # tank onto the lava in the pit (pulled first, it hardens the lava in its tank and the rock drops).
    lava_y, water_y = GROUND + 1.25, GROUND + 2.0
    left, right = -0.75, 0.05
    lv.pin(("b", 0), "lava pin", "prefabs/PinShort", left + 0.4, lava_y, -90)
    lv.pin(("b", 1), "water pin", "prefabs/PinShort", left + 0.4, water_y, -90)
    lv.box("tank left", left - 0.2, lava_y + 0.12, left, ceiling)
    lv.box("tank right", right, lava_y + 0.12, right + 0.2, ceiling)
    lv.lava(("d", 0), "Magma over pit", left, lava_y + 0.12, right, water_y - 0.12, layout.get("lava", 14))
    lv.water(("d", 1), "blue tank", left, water_y + 0.12, right, ceiling, layout.get("water", 26))
    kind = layout.get("enemy", "goblin")
    lv.enemy(("e", 0), kind, -0.4 + layout.get("dx", 0), GROUND - depth, kind + " in the pit")
    goal = layout.get("goal", "chest")
    gx = layout.get("goal_x", 1.9)
    if goal == "chest":
        lv.mechanics.add("chest")
        lv.add(("g", 0), {"template": "prefabs/TreasureChest", "name": "chest", "position": [lv.x(gx), round(GROUND + 0.27, 3)]})
    else:
        lv.mechanics.add("princess")
        lv.add(("g", 0), {"template": "prefabs/Princess", "name": "princess", "position": [lv.x(gx), round(GROUND + 0.46, 3)]})
    lv.solution = [("l", "lava pin"), ("w", "water pin"), ("g", "gate")]
    return lv


def sword_level(layout, hints):
    """The hero fights: a sword lies on a shelf pin (frictionless, so that it drops straight down when the
    bar slides out), the goblin waits behind the gate. With the sword the hero wins the fight; opened
    first, the gate lets the goblin kill him. Lava over the hero is the trap. `layout["upper"]` adds an
    upper room whose enemy lava kills (its pin rests on the gate's top: the gate first)."""
    lv = Level(layout.get("mirror", False))
    dot = "." if hints else ""
    lv.box("floor", -2.8, FLOOR_Y - T / 2, 2.8, GROUND)
    lv.box("left", -2.8, FLOOR_Y, -2.5, TOP)
    lv.box("right", 2.5, FLOOR_Y, 2.8, TOP)
    lv.box("roof", -2.8, TOP, 2.8, TOP + T)
    gate_x = layout.get("gate_x", 0.0)
    lv.box("slab", gate_x - 0.15, SLAB_BOTTOM, 2.5, SLAB_TOP)
    lv.box("door wall", gate_x - 0.15, GROUND + 1.7, gate_x + 0.15, SLAB_BOTTOM)
    lv.hero()
    # the shelf pin, pulled left over the hero's head; the sword on its right half
    shelf_y = GROUND + 1.25
    lv.pin(("b", 0), "sword pin", "prefabs/PinShort", gate_x - 1.0, shelf_y, 90)
    lv.sword(("d", 0), gate_x - 0.75, shelf_y + 0.12 + 0.06)
    lv.solution.append(("s", "sword pin"))
    lv.pin(("b", 1), "gate", "prefabs/PinShort", gate_x, GROUND + 0.8, 0)
    lv.solution.append(("g", "gate"))
    kind = layout.get("enemy", "goblin")
    lv.enemy(("e", 1), kind, gate_x + 1.1 + layout.get("dx", 0), GROUND, kind + " 1")
    # Lava over the hero: the trap.
    lv.pin(("t", 0), "lava pin" + dot, "prefabs/PinShort", -1.75, 0.35, -90)
    lv.box("hero tank left", -2.5, 0.23, -2.3, 1.6)
    lv.box("hero tank right", -1.3, 0.23, -1.1, 1.6)
    lv.lava(("d", 9), "Magma over hero", -2.3, 0.47, -1.3, 1.5, 22)
    return lv


def times(n):
    return [0.5 + 2.5 * i for i in range(n)]


# ----------------------------------------------------------------------------- main series 11-25
MAIN = {
    11: ({"c1": "goblin"}, "A goblin waits behind the gate: drop the lava on it, and leave the gate shut.", {"tutObjs": ["lava pin"]}),
    12: ({"goal": "chest", "enemy": "goblin"}, "A goblin waits in the pit before the chest: burn it, harden the lava with the water, then open the gate.", None),
    13: ({"c1": "spider"}, "A spider bites whatever it reaches: burn it before the gate opens.", {"tutObjs": ["lava pin"]}),
    14: ({"c1": "spider", "c5": "goblin", "mirror": True}, "A spider at the gate and a goblin above it.", None),
    15: ({"c1": "archer"}, "An archer shoots along its own height: keep the gate shut until it burns.", {"tutObjs": ["lava pin"]}),
    16: ({"goal": "princess", "enemy": "archer", "mirror": True, "goal_x": 2.0}, "An archer waits in the pit before the princess: its line is below the rim, but the hero would drop in.", None),
    17: ({"c2": "goblin", "decoy": True}, "A crossbow on the wall sees the goblin once the shield pin is out.", {"tutObjs": ["shield pin"]}),
    18: ({"sword": True, "enemy": "goblin", "mirror": True}, "The sword first: with it the hero wins the fight the gate lets in.", {"tutObjs": ["sword pin", "gate"]}),
    19: ({"c1": "spider", "c2": "goblin", "mirror": True}, "The same lock the other way round, with a spider at the gate.", None),
    20: ({"c5": "goblin", "c3": "archer", "decoy": True}, "The lock upstairs: the crossbow first, then the lava.", None),
    21: ({"c1": "goblin", "c2": "archer", "c3": "spider"}, "Three locked pins: the top shield, the lower shield, the lava.", None),
    22: ({"c1": "archer", "c2": "goblin", "c3": "goblin", "mirror": True}, "Three locks again, mirrored, with an archer at the gate.", None),
    23: ({"c1": "spider", "c2": "archer", "c3": "spider", "c5": "goblin"}, "Four enemies behind four locked pins.", None),
    24: ({"c1": "goblin", "c2": "goblin", "c3": "archer", "c5": "spider", "mirror": True}, "Four locks, mirrored.", None),
    25: ({"c1": "archer", "c2": "archer", "c3": "goblin", "c5": "goblin", "dx": {"c1": 0.15, "c3": -0.1}}, "Four enemies, two of them archers.", None),
}


def sig(layout):
    """What a level looks like: which enemy in which chamber, their killers, the side, the decoy."""
    cells = tuple((k, layout.get(k)) for k in ("c1", "c2", "c3", "c4", "c5"))
    kills = (layout.get("k4", "lava") if layout.get("c4") else None, layout.get("k5", "lava") if layout.get("c5") else None,
             layout.get("k1", "lava") if layout.get("c1") else None)
    return cells, kills, bool(layout.get("mirror")), bool(layout.get("decoy")) and not layout.get("c1"), bool(layout.get("sword"))


# Block-mode levels that the stride below does not pick: the rock block and the pool of water come in
# (each first where it is the only new thing), the sword fight, and the five-move levels of the end.
# Level: layout. The moves grow 2 (1-16), 3 (17-35), then 3 to 5 with a peak at every fifth level.
# (The corner cell C4 is a free move, and so is C5 without C3: they come only beside the locked chain.)
GOBLIN_SET = {
    10: {"sword": True, "enemy": "goblin"},
    13: {"c1": "goblin", "c5": "goblin", "k5": "rock"},
    15: {"c5": "spider", "c3": "goblin", "k5": "rock", "decoy": True, "mirror": True},
    16: {"c1": "spider", "c5": "goblin", "k5": "wet", "mirror": True},
    36: {"c1": "goblin", "c2": "archer", "c3": "spider", "c4": "goblin", "k4": "rock"},
    37: {"c1": "spider", "c2": "goblin", "c3": "goblin", "c5": "archer", "k5": "wet", "mirror": True},
    39: {"c1": "archer", "c2": "goblin", "c3": "archer", "c4": "spider", "k4": "rock", "mirror": True},
    40: {"c1": "goblin", "c2": "goblin", "c3": "spider", "c5": "goblin", "c4": "goblin", "k5": "rock"},
    41: {"c1": "spider", "c2": "archer", "c3": "goblin", "c4": "goblin", "k4": "wet", "mirror": True},
    42: {"c1": "archer", "c2": "goblin", "c3": "goblin", "c5": "spider", "c4": "goblin", "k4": "rock", "mirror": True},
    44: {"c1": "goblin", "c2": "goblin", "c3": "spider", "c4": "archer", "k4": "wet"},
    45: {"c1": "spider", "c2": "goblin", "c3": "archer", "c5": "goblin", "c4": "spider", "k5": "wet", "k4": "rock"},
    46: {"c1": "goblin", "c2": "archer", "c3": "goblin", "c5": "goblin", "c4": "spider", "k5": "rock", "mirror": True},
    47: {"c1": "archer", "c2": "archer", "c3": "goblin", "c4": "goblin", "k4": "rock", "mirror": True},
    48: {"c1": "goblin", "c2": "goblin", "c3": "archer", "c5": "archer", "c4": "goblin", "k5": "wet", "k4": "wet"},
    49: {"c1": "spider", "c2": "archer", "c3": "goblin", "c5": "spider", "k5": "rock", "mirror": True},
    50: {"c1": "archer", "c2": "goblin", "c3": "spider", "c5": "goblin", "c4": "archer", "k5": "rock", "k4": "wet", "mirror": True},
}


WET_C1 = (21, 26, 30, 33)


def goblin_layouts():
    """Block-mode levels 1-50: a fixed stride through every choice of cells, of the enemy in each and of
    the side (1-16 two moves, 17-35 three), and the levels of GOBLIN_SET in their places."""
    import itertools
    kinds = ["goblin", "spider", "archer"]

    def choices(cells):
        out = []
        for mirror in (False, True):
            for ks in itertools.product(kinds, repeat=len(cells)):
                s = dict(zip(cells, ks))
                if s.get("c2") == "spider" and "c3" in s:
                    continue  # a spider's crossbow line is too low for a locked shield
                s["mirror"] = mirror
                s["decoy"] = "c1" not in s
                out.append(s)
        return out

    # The main series' layouts and the set levels are taken: no two levels of the catalogue look alike.
    # (Main 12, 16 and 18 once were chamber levels: their layouts stay out of the picks, which keeps the
    # block mode's levels as they were.)
    retired = [{"c1": "goblin", "c5": "goblin"}, {"c1": "archer", "c5": "spider", "mirror": True}, {"c1": "goblin", "c2": "spider"}]
    taken = ({sig(layout) for layout, _, _ in MAIN.values()} | {sig(layout) for layout in GOBLIN_SET.values()}
             | {sig(layout) for layout in retired})

    def pick(pool, n, stride):
        got, i = [], 0
        while len(got) < n:
            cand = pool[(i * stride) % len(pool)]
            if cand not in got and sig(cand) not in taken:
                got.append(cand)
            i += 1
        return got

    two = []
    for cells in (("c1", "c2"), ("c1", "c5"), ("c5", "c3"), ("c2", "c3"), ("c1", "c3"), ("c2", "c5")):
        two.append(choices(cells))
    picked = [pick(pool, 3, 7) for pool in two]
    layouts = [picked[i % 6][i // 6] for i in range(16)]
    # (C3, C2, C5 would be a chain too, but a shield locked from above lets its crossbow glimpse through.)
    three = choices(("c3", "c2", "c1"))
    layouts += [None] * 34
    for n, layout in GOBLIN_SET.items():
        layouts[n - 1] = layout
    # The rest of 17-50 (the breathers of the end among them) run through the lower chain.
    free = [i for i in range(16, 50) if layouts[i] is None]
    for i, layout in zip(free, pick(three, len(free), 11)):
        layouts[i] = layout
    # A few of the chain's levels stand C1's enemy in a pool (not a spider: falling stones barely
    # crush one).
    for n in WET_C1:
        assert layouts[n - 1]["c1"] != "spider", n
        layouts[n - 1] = dict(layouts[n - 1], k1="wet")
    assert len({json.dumps(x, sort_keys=True) for x in layouts}) == len(layouts)
    assert len({sig(x) for x in layouts}) == len(layouts)
    return layouts


def make(mode, n):
    if mode == "Block":
        layout, comment, fields = MAIN[n]
        lv = (sword_level if layout.get("sword") else pit_level if layout.get("goal") else build)(layout, hints=True)
        lv.write(mode, n, comment, times(len(lv.solution)), fields)
    else:
        layout = goblin_layouts()[n - 1]
        lv = (sword_level if layout.get("sword") else build)(layout, hints=False)
        what = "Pick up the sword, then let the goblin come" if layout.get("sword") else "Kill every enemy"
        lv.write(mode, n, "%s: %d moves." % (what, len(lv.solution)), times(len(lv.solution)))


if __name__ == "__main__":
    args = sys.argv[1:]
    if not args:
        for n in MAIN:
            make("Block", n)
        for n in range(1, 51):
            make("Goblin", n)
    else:
        mode = args[0]
        for a in args[1:]:
            make(mode, int(a))
