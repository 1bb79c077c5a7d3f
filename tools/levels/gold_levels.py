#!/usr/bin/env python3
"""Writes the treasure mode's levels 1-60 (assets/levels/Gold/Level N.json) and
the gold levels of the main series, 26-40 (assets/levels/Block/Level N.json),
with their .solution files. Every level is put together from a few motifs:
a shaft of gold over the weighing chest (or over the hero's floor), pins in
series under it, lock pins beside it that must come out first, a rope
trapdoor, and the traps that make a wrong move lose
(lava over the hero, a weight on a rope, the hero standing over a saw or a
spike trap, a gold goblin waiting for the gold). Levels differ in which motifs
they hold, their side, sizes and amounts.

    tools/levels/gold_levels.py              # all of them
    tools/levels/gold_levels.py Gold 3 4     # just treasure levels 3 and 4
    tools/levels/gold_levels.py Block 26     # just main level 26
"""
import json
import os
import random
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "levels")
if "--out" in sys.argv:
    # Drafts elsewhere (for `quillmoor --assets DIR`): DIR/levels/<mode>/.
    i = sys.argv.index("--out")
    ROOT = os.path.join(sys.argv[i + 1], "levels")
    del sys.argv[i:i + 2]

FLOOR_Y = -3.0
T = 0.3
G = FLOOR_Y + T / 2          # top of the floor
WALL_COLOUR = [0.36, 0.3, 0.26, 1]
LINK = 0.25                  # a rope link's length

MECHANICS = {"prefabs/Pin": "pin", "prefabs/PinShort": "pin", "prefabs/PinLong": "pin",
             "prefabs/liquid/WaterEmitter": "water", "prefabs/liquid/LavaEmitter": "lava",
             "prefabs/Hero": "hero", "prefabs/gold/GoldSpot": "gold", "prefabs/gold/OreHeap": "ore",
             "prefabs/mechanisms/Weight": "weight", "prefabs/mechanisms/WeightChest": "weighing chest",
             "prefabs/hazards/Saw": "saw", "prefabs/hazards/SpikeTrap": "spike trap",
             "prefabs/hazards/SpikeRow": "spikes", "prefabs/hazards/BearTrap": "bear trap",
             "prefabs/GoldGoblin": "gold goblin", "prefabs/gold/RockBlock": "rock block"}


def r3(v):
    return round(v, 3)


def box(name, left, bottom, right, top, tag="Ground"):
    w, h = right - left, top - bottom
    return {"name": name, "tag": tag, "position": [r3((left + right) / 2), r3((bottom + top) / 2)],
            "components": [{"$type": "BoxCollider2D", "size": [r3(w), r3(h)]},
                           {"$type": "SpriteView", "sprite": "sprites/wall", "drawMode": 1,
                            "size": [r3(w), r3(h)], "color": WALL_COLOUR}]}


def at(template, name, x, y, **extra):
    o = {"template": template, "name": name, "position": [r3(x), r3(y)]}
    o.update(extra)
    return o


def pin(name, x, y, rotation, template="prefabs/PinShort"):
    return at(template, name, x, y, rotation=rotation)


def spot(name, x, y, amount, lo=0, hi=1):
    return at("prefabs/gold/GoldSpot", "GoalSpawner " + name, x, y,
              components=[{"$type": "GoldSpot", "amount": amount, "from": lo, "to": hi}])


def lava(name, x, y, count, area):
    return at("prefabs/liquid/LavaEmitter", "Magma " + name, x, y,
              components=[{"$type": "Dropwell_Spawner", "DropCount": count, "spawnArea": [r3(area[0]), r3(area[1])]}])


def rope(name, x, top, links, load=None, hang_first=True):
    """A rope of `links` links hanging from a hook at (x, top), holding the object named `load`."""
    segs = []
    for i in range(links):
        comps = [{"$type": "Body2D", "mass": 0.08, "drag": 0.4, "angularDrag": 2},
                 {"$type": "BoxCollider2D", "size": [0.1, LINK]},
                 {"$type": "SpriteView", "sprite": "gold/rope", "sortingOrder": 7},
                 {"$type": "HingeJoint2D", "anchor": [0, LINK / 2],
                  "connectedBody": ("../link %d" % (i - 1)) if i else ""}]
        if i == links - 1:
            comps.append({"$type": "DistanceJoint2D", "anchor": [0, -LINK / 2],
                          "connectedBody": name + " hook", "maxDistanceOnly": True})
        segs.append({"name": "link %d" % i, "position": [0, r3(-LINK / 2 - LINK * i)], "components": comps})
    return [at("prefabs/mechanisms/RopeHook", name + " hook", x, top),
            {"name": name, "position": [r3(x), r3(top)],
             "components": [{"$type": "Rope", "topHook": name + " hook", "belowHook": load or "",
                             "HangFirstSegment": hang_first}],
             "children": segs}]


def mechanics(dynamic):
    held = set()
    for o in dynamic:
        if o.get("template") in MECHANICS:
            held.add(MECHANICS[o["template"]])
        if any(c.get("$type") == "Rope" for c in o.get("components", [])):
            held.add("rope")
    return sorted(held)


def write(mode, n, comment, dynamic, walls, solution, map_type, map_fields=None):
    # The hint walks the move targets in file order up to the first trap (named with a "."): the
    # solution's targets go first.
    dynamic = sorted(dynamic, key=lambda o: "." in o.get("name", ""))
    m = {"$type": map_type, "mechanics": mechanics(dynamic)}
    m.update(map_fields or {})
    doc = {"name": "Level %d" % n, "comment": comment, "components": [m],
           "children": [{"name": "master", "active": False, "children": [
               {"name": "Dynamic", "children": dynamic},
               {"name": "walls", "children": walls}]}]}
    out = os.path.join(ROOT, mode)
    os.makedirs(out, exist_ok=True)
    with open(os.path.join(out, "Level %d.json" % n), "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")
    with open(os.path.join(out, "Level %d.solution" % n), "w") as f:
        f.write(solution.strip() + "\n")


# ----------------------------------------------------------------------------- motifs

class Layout:
    """One level being put together: its moving parts, walls, solution and notes."""

    def __init__(self, side):
        self.side = side          # +1: the gold on the right, the hero on the left; -1 mirrored
        self.dynamic = []
        self.walls = [box("floor", -2.8, FLOOR_Y - T / 2, 2.8, G),
                      box("left", -2.8, G, -2.5, 4.6), box("right", 2.5, G, 2.8, 4.6)]
        self.moves = []           # (time, statement, note)
        self.lock_top = None      # the top of the highest lock pin, if there is one
        self.notes = []

    def x(self, v):
        return v * self.side

    def move(self, statement, note):
        self.moves.append((statement, note))

    def solution(self):
        lines = []
        t = 0.5
        for statement, note in self.moves:
            lines.append("# " + note)
            lines.append("%s at %g" % (statement, t))
            t += 1.5
        return "\n".join(lines)


# Lock pins. A locked gold pin is the long pin (2.4), shifted against its pull: pulled too early it
# slides until it meets the lock (a jam is only noticed between bars that start 0.3 apart or more)
# and its trailing end must still reach under the shaft's wall, or coins slip out. The lock stands
# beside the shaft (its middle LOCK_OFFSET from the shaft's), its bar from just below the lowest pin it
# locks; with a lock on each side they stand wider and the pins shift less, so that a pin's trailing
# end stays clear of the lock on its far side.
LOCK_OFFSET = {1: 1.35, 2: 1.5}
LOCKED_SHIFT = {1: 0.4, 2: 0.14}


def gold_shaft(L, cx, bottom, pins, amount, ore=0, rope_door=False, width=1.3, height=None, treasure=True,
               pulls=None, locks=(), h_min=None):
    """A walled shaft of gold over x = cx: the chamber (from the top pin up) and `pins` pins in
    series under it (the top one holds the gold, every one must go). With `rope_door` the chamber's
    floor is a plank hinged at one wall and held up by a rope along the other instead of the top pin.
    `pulls` gives each pin's side from the top down ("a": away from the hero, "h": towards him; by
    default they alternate), and `locks` the sides ("a", "h") on which an upright lock pin stands
    across the way of every pin pulled to that side: the lock comes out first, then those pins."""
    half = width / 2
    gap = 0.7
    if pulls is None:
        # Alternate the pulling side so that the rings stay apart (the lowest pin pulled away).
        pulls = ["a" if (pins - 1 - i) % 2 == 0 else "h" for i in range(pins)]
    assert len(pulls) == pins
    if height is None:
        # Room for what the spot pours (a settled coin takes about 0.06), and a little more.
        poured = amount + (15 if treasure else 0) + ore + (9 if treasure and ore else 0)
        height = poured * 0.06 / width + 0.25
    # Pin bars, lowest first: two pins pulled to the same side stand 1.0 apart (their rings' touch areas).
    ys = []
    for i in range(pins):
        k = pins - 1 - i                     # index from the top
        if not ys:
            ys.append(bottom)
        else:
            ys.append(ys[-1] + (1.0 if pulls[k] == pulls[k + 1] else gap))
    if h_min is not None:
        # A pin pulled towards the hero passes over his head.
        lift_by = max([0.0] + [h_min - y for i, y in enumerate(ys) if pulls[pins - 1 - i] == "h"])
        ys = [y + lift_by for y in ys]
    top_y = (ys[-1] if ys else bottom - gap) + (gap if rope_door else 0)
    chamber_floor = top_y
    names = []
    placed = []
    for i, y in enumerate(ys):
        side = pulls[pins - 1 - i]
        d = L.side if side == "a" else -L.side          # +1: pulled to the right
        rot = -90 if d > 0 else 90
        name = "gold pin %d" % (len(ys) - i) if len(ys) > 1 else "gold pin"
        if side in locks:
            o = pin(name, cx - LOCKED_SHIFT[len(locks)] * d, y, rot, "prefabs/Pin")
            # Its ring lies in the lock's touch area: drawn over the lock, a press there is its own.
            o["children"] = [{"name": "bar", "children": [{"name": "graphic", "children": [
                {"name": "sprite", "components": [{"$type": "SpriteView", "sortingOrder": 11}]}]}]}]
        else:
            o = pin(name, cx, y, rot)
        placed.append(o)
        names.append(name)
    lock_names = []
    for side in ("a", "h"):
        if side not in locks:
            continue
        locked = [y for i, y in enumerate(ys) if pulls[pins - 1 - i] == side]
        assert locked, "a lock with no pin to lock"
        d = L.side if side == "a" else -L.side
        lname = "lock pin" if len(locks) == 1 else ("far lock pin" if side == "a" else "near lock pin")
        # Its bar from 0.35 below the lowest pin it locks: pulled up, it frees them within half a unit.
        # The short pin where it reaches over them all, else the long one.
        half_bar = 0.8 if max(locked) - min(locked) < 1.0 else 1.2
        yc = min(locked) - 0.35 + half_bar
        assert max(locked) + 0.12 < yc + half_bar - 0.1, "a lock pin reaches 1.8 above the lowest pin it locks"
        lock_names.append(lname)
        placed.append(pin(lname, cx + LOCK_OFFSET[len(locks)] * d, yc, 0, "prefabs/PinShort" if half_bar < 1 else "prefabs/Pin"))
        L.lock_top = max(L.lock_top or -9, yc + half_bar)
    # Where the map gives hints they follow the file: the top pin (pulled first) comes first there.
    L.dynamic.extend(reversed(placed) if not treasure else placed)
    wall_bottom = (ys[0] + 0.14) if ys else chamber_floor - 0.1
    L.walls.append(box("shaft left", cx - half - 0.2, wall_bottom, cx - half, chamber_floor + height + 0.3))
    L.walls.append(box("shaft right", cx + half, wall_bottom, cx + half + 0.2, chamber_floor + height + 0.3))
    spot_y = chamber_floor + 0.25 + height / 2
    L.dynamic.append(spot("shaft", cx, spot_y, amount))
    if ore:
        L.dynamic.append(at("prefabs/gold/OreHeap", "ore heap", cx, spot_y + 0.3,
                            components=[{"$type": "RawGoldSpawner", "amount": ore}]))
    if rope_door:
        hinge_x = cx - half * L.side
        plank_w = width - 0.04
        plank = {"name": "trapdoor", "position": [r3(cx), r3(chamber_floor)],
                 "components": [{"$type": "Body2D", "mass": 0.6, "angularDrag": 1},
                                {"$type": "BoxCollider2D", "size": [r3(plank_w), 0.12]},
                                {"$type": "SpriteView", "sprite": "sprites/wall", "drawMode": 1,
                                 "size": [r3(plank_w), 0.12], "color": [0.62, 0.42, 0.22, 1], "sortingOrder": 3},
                                {"$type": "HingeJoint2D", "anchor": [r3((hinge_x - cx)), 0]}]}
        L.dynamic.append(plank)
        hold_x = cx + (half - 0.12) * L.side
        links = int(round((height + 0.2) / LINK))
        hook_y = chamber_floor + 0.06 + links * LINK
        # The rope holds the plank's far end; its last link hangs from the hook straight down to it.
        L.dynamic.extend(rope("door rope", hold_x, hook_y, links, "trapdoor"))
    for n in lock_names:
        L.move("pull " + n, "first the lock: %s stands across the way of the gold pins on its side" % n)
    for n in reversed(names):
        L.move("pull " + n, "open the gold's way: %s" % n)
    if rope_door:
        L.move("cut door rope", "cut the rope: the trapdoor swings open and the gold pours")
    return names


PIN_BAR = {"prefabs/PinShort": 1.6, "prefabs/Pin": 2.4, "prefabs/PinLong": 3.4}


def pin_locks(dynamic):
    """Which pin stops which: {(pin, the pin across its way)} for every pair where one bar's way
    out (along its pull direction, to the end) crosses the other's bar."""
    def bar(o):
        length, (x, y) = PIN_BAR[o["template"]], o["position"]
        rot = o.get("rotation", 0) % 360
        if rot in (0, 180):
            return (x - 0.12, y - length / 2, x + 0.12, y + length / 2), (0, 1 if rot == 0 else -1)
        return (x - length / 2, y - 0.12, x + length / 2, y + 0.12), (1 if rot == 270 else -1, 0)
    pins = [o for o in dynamic if o.get("template") in PIN_BAR]
    found = set()
    for a in pins:
        (l, b, r, t), (dx, dy) = bar(a)
        far = 40
        sweep = (min(l, l + dx * far), min(b, b + dy * far), max(r, r + dx * far), max(t, t + dy * far))
        for o in pins:
            if o is a:
                continue
            (l2, b2, r2, t2), _ = bar(o)
            if sweep[0] < r2 and l2 < sweep[2] and sweep[1] < t2 and b2 < sweep[3]:
                found.add((a["name"], o["name"]))
    return found


def chest(L, cx):
    L.dynamic.append(at("prefabs/mechanisms/WeightChest", "chest", cx, G + 0.07,
                        components=[{"$type": "WeightChest", "toPos": r3(G + 0.07 - 0.3)}]))


def hero_corner(L, hx, over=None, spikes=True):
    """The hero at x = hx (behind the spike row in the treasure mode). `over` stands him on a ledge
    with a pin for floor over a saw or a spike trap (the pin is a trap: pulling it drops him in).
    Returns the height of the hero's floor."""
    floor = G
    if over:
        floor = G + 1.1
        outer = -2.5 * L.side
        near, far = hx - 0.45 * L.side, hx + 0.45 * L.side
        end = hx + (1.75 if spikes else 0.8) * L.side
        a, b = sorted([outer, near])
        L.walls.append(box("ledge a", a, floor - 0.3, b, floor))
        a, b = sorted([far, end])
        L.walls.append(box("ledge b", a, floor - 0.3, b, floor))
        if not spikes:
            # The ledge stands on a foot at its end: no coin rolls under it, out of the hero's reach.
            L.walls.append(box("ledge foot", min(a, b) if L.side < 0 else max(a, b) - 0.2, G, (min(a, b) + 0.2) if L.side < 0 else max(a, b), floor - 0.3))
        L.dynamic.append(pin("floor.pin", hx + 0.35 * L.side, floor - 0.12, -90 if L.side > 0 else 90))
        if over == "saw":
            L.dynamic.append(at("prefabs/hazards/Saw", "saw", hx, G + 0.5))
        else:
            L.dynamic.append(at("prefabs/hazards/SpikeTrap", "spike trap", hx, G))
    L.dynamic.append(at("prefabs/Hero", "hero", hx, floor + 0.47))
    if spikes:
        L.dynamic.append(at("prefabs/hazards/SpikeRow", "spikes", hx + 0.95 * L.side, floor))
    return floor


def lava_over_hero(L, hx, count=40, bottom=0.3):
    """A pocket of lava over the hero, held by a pin: a trap."""
    cx = hx
    # High up (over lock pins) the pocket is shallower, below the interface's top band.
    depth = 1.3 if bottom < 1.2 else 0.95
    if depth < 1.3:
        count = 28
    L.walls.append(box("lava pocket a", cx - 0.65, bottom + 0.14, cx - 0.45, bottom + depth))
    L.walls.append(box("lava pocket b", cx + 0.45, bottom + 0.14, cx + 0.65, bottom + depth))
    rot = -90 if L.side > 0 else 90
    L.dynamic.append(pin("lava.pin", cx + 0.35 * L.side, bottom, rot))
    L.dynamic.append(lava("pocket", cx, bottom + 0.6 * depth / 1.3, count, (0.35, 0.3 * depth / 1.3)))


def weight_over_hero(L, hx, top=1.9, links=8):
    """A weight on a rope over the hero: cutting the rope is a trap."""
    L.dynamic.extend(rope("weight.rope", hx, top, links, "weight"))
    L.dynamic.append(at("prefabs/mechanisms/Weight", "weight", hx, top - links * LINK - 0.32))


def weight_on_pin(L, hx, y=0.9):
    """A weight resting on a pin over the hero: pulling that pin is a trap."""
    rot = -90 if L.side > 0 else 90
    L.dynamic.append(pin("weight.pin", hx + 0.35 * L.side, y, rot))
    L.dynamic.append(at("prefabs/mechanisms/Weight", "weight", hx, y + 0.12 + 0.38))
    L.walls.append(box("weight shelf a", hx - 0.65, y + 0.14, hx - 0.45, y + 1.1))
    L.walls.append(box("weight shelf b", hx + 0.45, y + 0.14, hx + 0.65, y + 1.1))


# ----------------------------------------------------------------------------- treasure levels

# Treasure levels 33-60: the lock pins. Each entry: the gold pins' sides from the top down ("a" away
# from the hero, "h" towards him), the sides that have a lock pin, and whether a rope trapdoor holds
# the gold. A lock stands across the way of every pin pulled to its side, so it must come out first;
# a trapdoor's rope may be cut at any time. Moves: locks + pins + the rope.
LOCKED = {
    33: ("a", "a", False),          # 2: the lock comes in
    34: ("h", "h", False),          # 2
    35: ("aa", "a", False),         # 3: one lock over two pins
    36: ("hh", "h", False),         # 3
    37: ("ah", "ah", False),        # 4: a lock on each side
    38: ("a", "a", False),          # 2: a breather, two traps
    39: ("aa", "a", True),          # 4: and the rope
    40: ("ha", "ah", False),        # 4
    41: ("aa", "a", False),         # 3: spike traps come in
    42: ("hh", "h", True),          # 4
    43: ("ah", "ah", False),        # 4
    44: ("a", "a", False),          # 2: a breather
    45: ("aha", "ah", False),       # 5: a small peak
    46: ("ha", "ah", False),        # 4
    47: ("aa", "a", True),          # 4
    48: ("ah", "ah", True),         # 5
    49: ("hh", "h", False),         # 3: a breather
    50: ("hah", "ah", False),       # 5
    51: ("ah", "ah", False),        # 4
    52: ("aha", "ah", False),       # 5
    53: ("aa", "a", True),          # 4
    54: ("ha", "ah", True),         # 5
    55: ("hah", "ah", False),       # 5
    56: ("hh", "h", True),          # 4
    57: ("aha", "ah", False),       # 5
    58: ("ah", "ah", False),        # 4
    59: ("ha", "ah", True),         # 5
    60: ("aha", "ah", False),       # 5
}


def treasure_plan(n):
    """(gold pins in series, a rope trapdoor, the traps, the pins' sides, the locks) of treasure level n.
    Ropes come in at 11, weights at 21, saws at 31, lock pins at 33 (the moves grow from two to five),
    spike traps at 41, and from 51 the traps come two at a time."""
    if n <= 2:
        return 1, False, [], None, ""
    if n <= 5:
        return 1, False, ["lava"], None, ""
    if n <= 10:
        return 2, False, ["lava"], None, ""
    if n <= 15:
        return (0 if n <= 12 else 1), True, ["lava"], None, ""
    if n <= 20:
        return 1, True, ["lava"], None, ""
    if n <= 25:
        return 2, False, ["weight rope" if n % 2 else "weight pin"], None, ""
    door = n % 2 == 0
    pins = 1 if door else 2
    if n <= 30:
        return pins, door, ["weight pin" if n % 4 < 2 else "weight rope"], None, ""
    if n <= 32:
        return pins, door, ["saw"], None, ""
    pulls, locks, door = LOCKED[n]
    if n <= 37:
        traps = ["saw"]
    elif n <= 40:
        traps = ["saw", "lava" if n % 4 < 2 else "weight rope"]
    elif n <= 45:
        traps = ["spike trap"]
    elif n <= 50:
        traps = ["spike trap", "weight pin" if n % 4 < 2 else "lava"]
    else:
        traps = [["lava", "saw"], ["weight rope", "spike trap"], ["weight pin", "saw"], ["lava", "spike trap"],
                 ["weight rope", "saw"], ["weight pin", "spike trap"]][(n - 51) % 6]
    return len(pulls), door, traps, list(pulls), locks


def treasure(n):
    rnd = random.Random(1000 + n)
    side = 1 if n % 2 else -1
    L = Layout(side)
    pins, rope_door, traps, pulls, locks = treasure_plan(n)
    # Levels of one plan differ in where the chest stands and how high the gold hangs.
    v = (n // 2) % 4
    # A lock needs room beside the shaft.
    xs = [1.25, 0.75, 1.0, 0.6] if not locks else [0.95, 0.75, 0.85, 0.6] if len(locks) == 1 else [0.8, 0.85, 0.82, 0.87]
    cx = L.x(xs[(v + n // 10) % 4] if n > 20 else (0.75 if v % 2 else 1.25))
    hx = L.x(-2.05)
    amount = 15 + (n % 4) * 2
    # Ore only where pins hold the gold: its weight would tear a trapdoor's rope.
    ore = 4 if n >= 33 and not rope_door and n % 4 == 1 else 0
    over = "saw" if "saw" in traps else "spike trap" if "spike trap" in traps else None
    floor = hero_corner(L, hx, over)
    chest(L, cx)
    moves = pins + rope_door + len(locks)
    if locks:
        # Tall stacks start lower; the traps over the hero hang above the near lock's bar.
        bottom = -1.15 - 0.2 * max(0, pins - 2) + rnd.uniform(0, 0.1)
    else:
        bottom = -1.1 + (0.5 if v >= 2 and moves == 1 else 0.25 if v in (1, 2) and moves == 2 else 0) + rnd.uniform(0, 0.1)
    # (The hero's head is 0.95 above his floor.)
    gold_shaft(L, cx, bottom, pins, amount, ore=ore, rope_door=rope_door, pulls=pulls, locks=locks,
               h_min=floor + 0.95 + 0.3 if locks else None)
    # The pins of the traps over the hero are pulled towards the shaft: they hang clear above the locks.
    # Over a lock on the hero's side they clear its ring too (a press there must be the lock's).
    high = max(0.0, L.lock_top + (1.0 if "h" in locks else 0.25) - 0.3) if L.lock_top is not None else 0
    if "lava" in traps:
        lava_over_hero(L, hx, bottom=0.3 + high)
    if "weight rope" in traps:
        weight_over_hero(L, hx, top=1.9 + (floor - G))
    if "weight pin" in traps:
        weight_on_pin(L, hx, y=max(0.9 + (floor - G) * 0.5, 0.3 + high))
    check_locks("treasure %d" % n, L, locks)
    notes = []
    if "lava" in traps:
        notes.append("the lava pin pours lava on the hero")
    if "weight rope" in traps:
        notes.append("the weight's rope drops it on the hero")
    if "weight pin" in traps:
        notes.append("the weight pin drops the weight on the hero")
    if over:
        notes.append("the floor pin drops the hero onto the %s" % over)
    comment = "Treasure %d: %d move%s to pour the gold into the chest%s%s." % (
        n, len(L.moves), "" if len(L.moves) == 1 else "s", ", the lock pins first" if locks else "",
        ("; leave alone: " + ", ".join(notes)) if notes else "")
    write("Gold", n, comment, L.dynamic, L.walls, L.solution(), "GoldMap")


def check_locks(level, L, locks):
    """Every pin that stops another is meant to: a lock pin across the way of the gold pins on its side."""
    for a, b in sorted(pin_locks(L.dynamic)):
        if not ("lock pin" in b and a.startswith("gold pin")):
            raise SystemExit("%s: %s would be stopped by %s" % (level, a, b))


# ----------------------------------------------------------------------------- main levels 26-40

def main_level(n):
    """The hero collects the coins a pin lets fall to his floor (more than 15 win); ropes,
    weights, saws, spike traps and gold goblins stand in the way."""
    rnd = random.Random(2000 + n)
    # 38 plays on the hero's left: on the right its saw ledge sends him hopping after a stray coin.
    side = 1 if n % 2 or n == 38 else -1
    L = Layout(side)
    k = n - 26
    goblin = "goblin" in [["lava"], ["weight rope"], ["saw"], ["goblin"], ["spike trap"]][k % 5]
    cx = L.x(0.7 if goblin else 0.9)
    hx = L.x(-1.9)
    pins = 1 if goblin or k < 5 else 2   # gold pins in series; a goblin's rope is the other move
    traps = [["lava"], ["weight rope"], ["saw"], ["goblin"] + (["lava"] if k < 5 else []), ["spike trap"]][k % 5]
    if k >= 10:
        traps = traps + [["weight rope"], ["lava"], ["lava"], ["weight pin"], ["weight rope"]][k % 5]
    over = "saw" if "saw" in traps else "spike trap" if "spike trap" in traps else None
    floor = hero_corner(L, hx, over, spikes=False)
    amount = 22 + (k % 3) * 2
    bottom = -1.6 + rnd.uniform(0, 0.2)
    # From 36 (but for the gold goblin's level) a lock pin stands across the way of both gold pins: the
    # lock first, then the pins.
    locks = "a" if n >= 36 and not goblin else ""
    pulls = ["a", "a"] if locks else None
    if locks and over:
        bottom += 0.3        # the lock's foot stays above the hero's floor pin
    gold_shaft(L, cx, bottom, pins, amount, width=1.1, treasure=False, pulls=pulls, locks=locks)
    high = max(0.0, L.lock_top + 0.25 - 0.3) if L.lock_top is not None else 0
    if not goblin:
        # The coins land in a shallow basin in front of the hero (he hops its kerbs): none rolls away
        # where he would chase it into a wall.
        for i, kx in enumerate((cx - 0.95, cx + 0.95)):
            L.walls.append(box("kerb %d" % i, kx - 0.1, G, kx + 0.1, G + 0.22))
    if "lava" in traps:
        lava_over_hero(L, hx, bottom=0.3 + high)
    if "weight rope" in traps:
        weight_over_hero(L, hx, top=1.9 + (floor - G))
    if "weight pin" in traps:
        weight_on_pin(L, hx, y=max(0.9 + (floor - G) * 0.5, 0.3 + high))
    check_locks("main %d" % n, L, locks)
    if "goblin" in traps:
        # A gold goblin waits beside the coins' landing, nearer to it than the hero; a weight hangs
        # over it: cut the rope first and it is crushed, or it runs to the gold and eats it.
        gx = L.x(2.0)
        L.dynamic[:0] = [at("prefabs/GoldGoblin", "gold goblin", gx, G + 0.41)] + rope("goblin rope", gx, 2.2, 8, "goblin weight") + \
            [at("prefabs/mechanisms/Weight", "goblin weight", gx, 2.2 - 8 * LINK - 0.32)]
        L.moves.insert(0, ("cut goblin rope", "first the weight on the gold goblin"))
    notes = []
    if "lava" in traps:
        notes.append("the lava pin pours lava on the hero")
    if "weight rope" in traps:
        notes.append("the weight's rope drops it on the hero")
    if "weight pin" in traps:
        notes.append("the weight pin drops the weight on the hero")
    if over:
        notes.append("the floor pin drops the hero onto the %s" % over)
    comment = "Main %d: the hero collects the coins (%d move%s%s)%s." % (
        n, len(L.moves), "" if len(L.moves) == 1 else "s", ", the lock pin first" if locks else "",
        ("; leave alone: " + ", ".join(notes)) if notes else "")
    write("Block", n, comment, L.dynamic, L.walls, L.solution(), "WaterLevelMap")


# The levels written by default.
TREASURE_DONE = range(1, 61)
MAIN_DONE = range(26, 41)


def main(argv):
    if len(argv) >= 2:
        mode, nums = argv[0], [int(a) for a in argv[1:]]
    else:
        mode, nums = None, None
    if mode in (None, "Gold"):
        for n in nums or TREASURE_DONE:
            treasure(n)
    if mode in (None, "Block"):
        for n in nums or MAIN_DONE:
            main_level(n)


if __name__ == "__main__":
    main(sys.argv[1:])
