"""The level toolkit: a level is a short description made of motifs, turned
into its level file and its solution.

    from levelkit import *
    lv = Level(3, "Lava in a pit; water hardens it.", stage=STAGE)
    lv.add(frame_with_pit(-0.7, 0.7, depth=1.0),
           tank("water pin", x=0.45, bottom=0.6, inner=1.4, height=2.4, water=90),
           pit_liquid(0, depth=1.0, lava=40),
           gate("gate", x=-0.95),
           hero(-1.4), princess(1.9))
    lv.solve("water pin", 0.5, "water first: it turns the lava to rock").solve("gate", 4)
    lv.write()

A motif returns a Part: objects for the master copy's Dynamic group and
walls. Positions are world units of the level as designed, the floor's top
at GROUND (-2.85), the side walls at x = -2.8 and 2.8; the level's `stage`
lifts everything when it is written, so the play sits between the
interface's top band and its bottom row of buttons.

What Level.write() takes care of, so no level has to:
  - every pin outside the solution is a trap and must have a "." in its name
    (the hint stops before it); pins are written in solution order, traps
    last, so the hint shows the solution step by step;
  - the map's "mechanics" list, from the prefabs placed;
  - walls at least 0.3 thick (droplets slip through thinner ones), unique pin
    names, solution steps that name the level's pins.
The files it writes are ordinary level files: edit them by hand if you like
(verify checks them either way), or change the description and run it again.
"""
import json
import os

T = 0.3                      # wall thickness
FLOOR_Y = -3.0               # middle of the floor slab
GROUND = FLOOR_Y + T / 2     # the floor's top
FLOOR_BOTTOM = FLOOR_Y - T / 2
WALL_COLOUR = [0.36, 0.3, 0.26, 1]
LEFT, RIGHT = -2.8, 2.8      # outer faces of the side walls
SIDE_TOP = 4.6               # the side walls' tops
MIN_WALL = 0.18             # a droplet is 0.18 across: thinner walls let droplets through

# How far a level is lifted when written. The interface's bottom row of buttons
# reaches up to about y = -3.4 and its top band down to about 3.4 at the 9:16
# reference (verify measures both from the interface itself and is the judge):
# lifted by 0.9 the floor's top is at -1.95, a pit 1.2 deep stays clear of the
# buttons and a tank may hold liquid up to about 2.5 above the design's origin.
STAGE = 0.9

# The mechanic each prefab brings into a level (the names `verify` knows).
MECHANICS = {"prefabs/Pin": "pin", "prefabs/PinShort": "pin", "prefabs/PinLong": "pin",
             "prefabs/liquid/WaterEmitter": "water", "prefabs/liquid/LavaEmitter": "lava",
             "prefabs/Hero": "hero", "prefabs/Princess": "princess", "prefabs/TreasureChest": "chest",
             "prefabs/FakeChest": "fake chest", "prefabs/Sword": "sword",
             "prefabs/SidePin": "side pin", "prefabs/Pad": "pad",
             "prefabs/mechanisms/LavaWall": "lava wall", "prefabs/Goblin": "goblin", "prefabs/GoblinArcher": "archer",
             "prefabs/Spider": "spider", "prefabs/ArrowTrap": "arrow trap",
             "prefabs/GoldGoblin": "gold goblin", "prefabs/Dragon": "dragon", "prefabs/mechanisms/Weight": "weight",
             "prefabs/hazards/ToxicCloud": "toxic cloud", "prefabs/hazards/FrostCloud": "frost cloud"}
# Gas clouds and the component that sets them; a cloud whose gravity is below 0 also brings "rising gas".
CLOUDS = {"prefabs/hazards/ToxicCloud": "ToxicCloud", "prefabs/hazards/FrostCloud": "FrostCloud"}
PINS = {"prefabs/Pin", "prefabs/PinShort", "prefabs/PinLong"}
SIDE_PINS = {"prefabs/SidePin"}
PADS = {"prefabs/Pad"}
# The move each kind of target takes in a solution, and whether the hint shows it.
WORDS = dict([(t, "pull") for t in PINS] + [(t, "push") for t in SIDE_PINS] + [(t, "drag") for t in PADS])
ROPE = "rope"                # the kind of an object carrying a Rope component (ropes have no prefab)
WORDS[ROPE] = "cut"
HINTED = PINS | SIDE_PINS | {ROPE}
LINK = 0.25                  # a rope link's length
PAD_HALF = 0.15              # half the pad's thickness: stand an actor PAD_HALF above its middle


def kind(o):
    """What a Dynamic object is for the toolkit: its prefab, or ROPE."""
    if any(c.get("$type") == "Rope" for c in o.get("components", [])):
        return ROPE
    return o.get("template")


class LevelError(Exception):
    pass


class Part:
    """What a motif adds: Dynamic objects, walls."""

    def __init__(self, dynamic=(), walls=()):
        self.dynamic = list(dynamic)
        self.walls = list(walls)

    def __add__(self, other):
        return Part(self.dynamic + other.dynamic, self.walls + other.walls)


def r3(v):
    return round(v, 3)


def mirrored(part):
    """The part seen in a mirror standing at x = 0: positions and turns swap sides (a pin pulled right is
    pulled left), nested children too. Vectors inside components (joint anchors) are left as they are."""
    def flip(o):
        o = dict(o)
        if "position" in o:
            o["position"] = [r3(-o["position"][0])] + list(o["position"][1:])
        if o.get("template") == "prefabs/Dragon":
            # It faces left; a scale of -1 on x faces it right.
            sx, sy = o.get("scale", [1, 1])
            o["scale"] = [-sx, sy]
        if o.get("template") == "prefabs/ArrowTrap":
            # It shoots along its right-hand direction: mirrored, it faces the other way.
            o["rotation"] = (180 - o.get("rotation", 0) + 180) % 360 - 180
        elif o.get("rotation"):
            o["rotation"] = -o["rotation"]
        if "children" in o:
            o["children"] = [flip(c) for c in o["children"]]
        return o
    return Part([flip(o) for o in part.dynamic], [flip(w) for w in part.walls])


# ---------------------------------------------------------------- plain pieces

def wall(name, left, bottom, right, top, rotation=0, tag="Ground"):
    """A wall by its edges (before turning it by `rotation` degrees about its middle)."""
    w, h = right - left, top - bottom
    o = {"name": name, "tag": tag, "position": [r3((left + right) / 2), r3((bottom + top) / 2)],
         "components": [{"$type": "BoxCollider2D", "size": [r3(w), r3(h)]},
                        {"$type": "SpriteView", "sprite": "sprites/wall", "drawMode": 1,
                         "size": [r3(w), r3(h)], "color": WALL_COLOUR}]}
    if rotation:
        o["rotation"] = rotation
    return Part(walls=[o])


def pin(name, x, y, rotation=0, length="Pin"):
    """A pin by the middle of its bar; pulled along its up direction (0 up, -90 right, 90 left, 180 down).
    `length`: "PinShort" (1.6), "Pin" (2.4), "PinLong" (3.4)."""
    return Part([{"template": "prefabs/" + length, "name": name, "position": [r3(x), r3(y)], "rotation": rotation}])


def side_pin(name, x, y, travel=1.6, rotation=0, locks=()):
    """A side pin by the middle of its bar at its first stop. A tap slides it `travel` along its right-hand
    direction (rotation 0: to the right, 180: to the left, 90: up) and the next tap back. `locks`: the
    pins (by name) whose bars must be gone before it moves (a pulled pin's bar goes 2 s after it is out)."""
    o = {"template": "prefabs/SidePin", "name": name, "position": [r3(x), r3(y)]}
    if rotation:
        o["rotation"] = rotation
    if travel != 1.6:
        o["children"] = [{"name": "stop1", "position": [r3(travel), 0]}]
    if locks:
        o["components"] = [{"$type": "TouchSidePin", "objects": ["../%s/bar" % lock for lock in locks]}]
    return Part([o])


def pad(name, x, y, dx, dy):
    """A pad by the middle of its platform (1.4 wide, 0.3 thick) at the start of its track; the end of
    the track lies (dx, dy) from there. Actors stand on it at y + PAD_HALF."""
    return Part([{"template": "prefabs/Pad", "name": name, "position": [r3(x), r3(y)],
                  "children": [{"name": "end", "position": [r3(dx), r3(dy)]}]}])


def standing(template, x, floor_top, half_height, name=None):
    o = {"template": template, "position": [r3(x), r3(floor_top + half_height + 0.01)]}
    if name:
        o["name"] = name
    return Part([o])


def hero(x, floor_top=GROUND):
    return standing("prefabs/Hero", x, floor_top, 0.46)


def princess(x, floor_top=GROUND):
    return standing("prefabs/Princess", x, floor_top, 0.45)


def chest(x, floor_top=GROUND, fake=False, tint=None):
    p = standing("prefabs/FakeChest" if fake else "prefabs/TreasureChest", x, floor_top, 0.26)
    if tint:
        p.dynamic[0]["components"] = [{"$type": "SkeletonView", "color": tint}]
    return p


def sword(x, floor_top=GROUND, name="sword"):
    """A sword lying on a floor (or on a pin's bar: its top is 0.12 above the pin's middle)."""
    return standing("prefabs/Sword", x, floor_top, 0.05, name)


def lava_wall(name, x, floor_top=GROUND):
    """A wall of solid lava (0.5 wide, 1.8 tall) standing on a floor: the hero breaks it with a sword, and
    that wins; without a sword it burns him. He runs at it as soon as he sees it, so keep it out of his
    sight (behind a gate or a wall) until he holds the sword."""
    return Part([{"template": "prefabs/mechanisms/LavaWall", "name": name, "position": [r3(x), r3(floor_top + 0.9)]}])


ENEMIES = {"goblin": ("prefabs/Goblin", 0.41), "archer": ("prefabs/GoblinArcher", 0.41), "spider": ("prefabs/Spider", 0.19)}


def enemy(kind, x, floor_top=GROUND, name=None):
    """A goblin, an archer or a spider standing on a floor (no patrol: it stands and looks)."""
    template, half = ENEMIES[kind]
    return standing(template, x, floor_top, half, name or kind)


def liquid(kind, x, y, count, name=None, area=None):
    """A body of water or lava poured at (x, y): `count` droplets (about W x H / 0.028 fill a chamber),
    scattered over the box of half-size `area` (the chamber's inner half-size less a droplet) if given."""
    if kind == "water":
        template, name = "prefabs/liquid/WaterEmitter", name or "blue water"
        if "blue" not in name:
            raise LevelError("a water emitter's name must contain 'blue': " + name)
    elif kind == "lava":
        template, name = "prefabs/liquid/LavaEmitter", name or "Magma"
        if "Magma" not in name:
            raise LevelError("a lava emitter's name must contain 'Magma': " + name)
    else:
        raise LevelError("no liquid " + kind)
    spawner = {"$type": "Dropwell_Spawner", "DropCount": count}
    if area:
        spawner["spawnArea"] = [r3(area[0]), r3(area[1])]
    return Part([{"template": template, "name": name, "position": [r3(x), r3(y)], "components": [spawner]}])


def goblin(x, floor_top=GROUND, name=None, archer=False):
    """A goblin (or, with `archer`, a goblin archer) standing on a floor."""
    return standing("prefabs/GoblinArcher" if archer else "prefabs/Goblin", x, floor_top, 0.4, name)


def spider(x, floor_top=GROUND, name=None):
    return standing("prefabs/Spider", x, floor_top, 0.18, name)


def gas(kind, x, y, amount, gravity=1.0, name=None):
    """A cloud of "toxic" or "frost" gas let go at (x, y) when the level starts: `amount` puffs (each
    takes about 0.09 square units once spread), `gravity` their gravity scale (below 0 they rise)."""
    if kind not in ("toxic", "frost"):
        raise LevelError("no gas " + kind)
    template = "prefabs/hazards/%sCloud" % kind.capitalize()
    return Part([{"template": template, "name": name or kind + " cloud", "position": [r3(x), r3(y)],
                  "components": [{"$type": CLOUDS[template], "amount": amount, "gravity": gravity}]}])


def gas_tank(pin_name, x, pin_y, left, right, top, kind, amount, pull=-90, name=None, length="Pin", sides="both",
             lid=True, gravity=1.0):
    """A chamber of gas held by a pin across its bottom, as `tank` holds liquid, closed by a lid at `top`
    (the cloud bursts out of its point when the level starts and would spill over open walls)."""
    base = pin_y + 0.12
    p = pin(pin_name, x, pin_y, pull, length) + gas(kind, (left + right) / 2, (base + top) / 2, amount, gravity, name)
    body = p.dynamic[1]["name"]
    if sides in ("both", "left"):
        p = p + wall(body + " left", left - 0.2, base, left, top)
    if sides in ("both", "right"):
        p = p + wall(body + " right", right, base, right + 0.2, top)
    if lid:
        p = p + wall(body + " lid", left - 0.2, top, right + 0.2, top + 0.2)
    return p


def rising_tank(pin_name, x, pin_y, left, right, bottom, kind, amount, gravity=-0.3, pull=-90, name=None, length="Pin",
                sides="both"):
    """A chamber of rising gas held down by a pin across its top: walls outside `left` and `right` from a
    floor at `bottom` up to just below the pin. Pulled, the gas rises out where the pin was."""
    roof = pin_y - 0.12
    p = (pin(pin_name, x, pin_y, pull, length) + gas(kind, (left + right) / 2, (bottom + roof) / 2, amount, gravity, name))
    body = p.dynamic[1]["name"]
    p = p + wall(body + " floor", left - 0.2, bottom - 0.3, right + 0.2, bottom)
    if sides in ("both", "left"):
        p = p + wall(body + " left", left - 0.2, bottom, left, roof)
    if sides in ("both", "right"):
        p = p + wall(body + " right", right, bottom, right + 0.2, roof)
    return p


def dragon(x, floor_top=GROUND, facing="right", name="dragon", fire_time=None):
    """A dragon sitting on a floor, breathing to the side it faces; its flame covers the floor from 1.0 to
    3.5 in front of it, up to about 0.7 high. `fire_time` lengthens its breaths (10 or more: silent)."""
    o = {"template": "prefabs/Dragon", "name": name, "position": [r3(x), r3(floor_top)]}
    if facing == "right":
        o["scale"] = [-1, 1]
    elif facing != "left":
        raise LevelError("a dragon faces left or right, not " + facing)
    if fire_time is not None:
        o["components"] = [{"$type": "Dragon", "fireTime": fire_time}]
    return Part([o])


# ---------------------------------------------------------------- motifs

def frame(floor=(LEFT, RIGHT)):
    """The outer walls: the floor from floor[0] to floor[1], and both sides."""
    return (wall("floor", floor[0], FLOOR_BOTTOM, floor[1], GROUND)
            + wall("left", LEFT, FLOOR_Y, LEFT + T, SIDE_TOP) + wall("right", RIGHT - T, FLOOR_Y, RIGHT, SIDE_TOP))


def frame_with_pit(left, right, depth):
    """The floor with a pit from `left` to `right` (inner faces), `depth` below the floor's bottom."""
    bottom = FLOOR_BOTTOM - depth
    return (wall("floor left", LEFT, FLOOR_BOTTOM, left, GROUND) + wall("floor right", right, FLOOR_BOTTOM, RIGHT, GROUND)
            + wall("pit floor", left - T, bottom - T, right + T, bottom)
            + wall("pit left", left - T, bottom, left, FLOOR_BOTTOM) + wall("pit right", right, bottom, right + T, FLOOR_BOTTOM)
            + wall("left", LEFT, FLOOR_Y, LEFT + T, SIDE_TOP) + wall("right", RIGHT - T, FLOOR_Y, RIGHT, SIDE_TOP))


def frame_with_basin(edge, depth, side):
    """The floor with a sunken basin reaching the `side` wall ("left" or "right") from `edge`."""
    bottom = FLOOR_BOTTOM - depth
    if side == "left":
        return (wall("basin floor", LEFT, bottom - T, edge, bottom) + wall("floor right", edge, FLOOR_BOTTOM, RIGHT, GROUND)
                + wall("basin step", edge, bottom - T, edge + T, FLOOR_BOTTOM)
                + wall("left", LEFT, FLOOR_Y - depth - T, LEFT + T, SIDE_TOP)
                + wall("right", RIGHT - T, FLOOR_Y, RIGHT, SIDE_TOP))
    return (wall("floor left", LEFT, FLOOR_BOTTOM, edge, GROUND) + wall("basin step", edge - T, bottom - T, edge, FLOOR_BOTTOM)
            + wall("basin floor", edge - T, bottom - T, RIGHT, bottom)
            + wall("left", LEFT, FLOOR_Y, LEFT + T, SIDE_TOP) + wall("right", RIGHT - T, FLOOR_Y - depth - T, RIGHT, SIDE_TOP))


def tank(pin_name, x, pin_y, left, right, top, kind, count, pull=-90, name=None, fill_at=None, base=None, sides="both",
         length="Pin"):
    """A chamber of liquid held by a pin across its bottom: side walls 0.2 thick outside `left` and
    `right` (their inner faces) from just above the pin (`base`) up to `top`, the pin's bar at `pin_y`,
    the liquid poured at `fill_at` (default 0.9 above the pin). `sides`: "both", "left" or "right" when
    another wall closes the chamber. `length`: the pin's prefab ("PinShort", "Pin", "PinLong")."""
    base = pin_y + 0.12 if base is None else base
    p = pin(pin_name, x, pin_y, pull, length) + liquid(kind, x, fill_at if fill_at is not None else pin_y + 0.9, count, name)
    body = p.dynamic[1]["name"]
    if sides in ("both", "left"):
        p = p + wall(body + " left", left - 0.2, base, left, top)
    if sides in ("both", "right"):
        p = p + wall(body + " right", right, base, right + 0.2, top)
    return p


def gate(name, x, floor_top=GROUND, length="Pin"):
    """A pin standing on the floor across the way, pulled up."""
    half = {"PinShort": 0.8, "Pin": 1.2, "PinLong": 1.7}[length]
    return pin(name, x, floor_top + half, 0, length)


def ledge(name, x, y, pull, actor, actor_x):
    """An actor waiting on a horizontal pin (pulled right: -90, left: 90)."""
    return pin(name, x, y, pull) + actor(actor_x, y + 0.12)


def shelf(name, left, right, y, rotation, pin_name, pin_x, pin_y, lava, lava_x, lava_y, lava_name="Magma shelf",
          length="Pin"):
    """A sloping shelf (0.2 thick, its bottom at `y`, turned by `rotation`) of lava held back by an upright pin."""
    return (wall(name, left, y, right, y + 0.2, rotation=rotation) + pin(pin_name, pin_x, pin_y, 0, length)
            + liquid("lava", lava_x, lava_y, lava, lava_name))


def rope(name, x, top, links, load="", hang_first=True):
    """A rope of `links` links (0.25 each) hanging from a hook at (x, top), holding the Dynamic object named
    `load` by its last link's bottom end, as laid out: put the load's top there (top - 0.25 x links). The
    move that takes it away is a cut (a swipe across it); a rope outside the solution is a trap, and its
    name needs a "." like a pin's."""
    segs = []
    for i in range(links):
        comps = [{"$type": "Body2D", "mass": 0.08, "drag": 0.4, "angularDrag": 2},
                 {"$type": "BoxCollider2D", "size": [0.1, LINK]},
                 {"$type": "SpriteView", "sprite": "gold/rope", "sortingOrder": 7},
                 {"$type": "HingeJoint2D", "anchor": [0, LINK / 2], "connectedBody": ("../link %d" % (i - 1)) if i else ""}]
        if i == links - 1:
            comps.append({"$type": "DistanceJoint2D", "anchor": [0, -LINK / 2], "connectedBody": name + " hook",
                          "maxDistanceOnly": True})
        segs.append({"name": "link %d" % i, "position": [0, r3(-LINK / 2 - LINK * i)], "components": comps})
    return Part([{"template": "prefabs/mechanisms/RopeHook", "name": name + " hook", "position": [r3(x), r3(top)]},
                 {"name": name, "position": [r3(x), r3(top)],
                  "components": [{"$type": "Rope", "topHook": name + " hook", "belowHook": load, "HangFirstSegment": hang_first}],
                  "children": segs}])


# ---------------------------------------------------------------- the level

class Level:
    def __init__(self, n, comment, mode="Block", map_type="WaterLevelMap", stage=STAGE, **map_fields):
        self.n, self.comment, self.mode, self.map_type, self.stage = n, comment, mode, map_type, stage
        self.map_fields = map_fields
        self.part = Part()
        self.steps = []        # (pin, seconds, note)
        self.note = None

    def add(self, *parts):
        for p in parts:
            self.part = self.part + p
        return self

    def solve(self, target, at, note=None, to=None):
        """A move of the solution: a pin is pulled, a side pin pushed, a pad dragged `to` "start" or "end"."""
        self.steps.append((target, at, note, to))
        return self

    def explain(self, note):
        """The solution file's first line, for the designer who opens it."""
        self.note = note
        return self

    # ---- checks and layout

    def pins(self):
        return [o["name"] for o in self.part.dynamic if o.get("template") in PINS]

    def targets(self):
        """Every move target of the level: name -> template."""
        return {o["name"]: kind(o) for o in self.part.dynamic if kind(o) in WORDS}

    def check(self):
        targets = self.targets()
        names = [n for n, t in targets.items() if t in HINTED]
        # Two siblings of one name are read as one object (the second overriding the first).
        for group, objects in (("Dynamic", self.part.dynamic), ("walls", self.part.walls)):
            named = [o["name"] for o in objects if "name" in o]
            dupes = {n for n in named if named.count(n) > 1}
            if dupes:
                raise LevelError("level %d: objects of %s share a name: %s" % (self.n, group, ", ".join(sorted(dupes))))
        solved = [s[0] for s in self.steps]
        if not solved:
            raise LevelError("level %d: no solution" % self.n)
        for name, _, _, to in self.steps:
            if name not in targets:
                raise LevelError("level %d: the solution moves '%s', which is no pin, side pin, pad or rope of the level"
                                 % (self.n, name))
            if (targets[name] in PADS) != (to in ("start", "end")):
                raise LevelError("level %d: '%s': a pad is dragged to \"start\" or \"end\", nothing else is"
                                 % (self.n, name))
        for name in set(solved):
            if solved.count(name) > 1 and targets[name] not in SIDE_PINS:
                raise LevelError("level %d: the solution moves '%s' twice; only a side pin goes back and forth"
                                 % (self.n, name))
        for p in names:
            if p not in solved and "." not in p:
                raise LevelError("level %d: pin '%s' is not in the solution, so it is a trap: give it a '.' in its "
                                 "name so the hint stops before it" % (self.n, p))
            if p in solved and "." in p:
                raise LevelError("level %d: pin '%s' is in the solution but named like a trap" % (self.n, p))
        for w in self.part.walls:
            size = w["components"][0]["size"]
            if min(size) < MIN_WALL - 1e-6:
                raise LevelError("level %d: wall '%s' is %.2f thin; droplets slip through walls under %.1f"
                                 % (self.n, w["name"], min(size), MIN_WALL))
        times = [s[1] for s in self.steps]
        if times != sorted(times):
            raise LevelError("level %d: the solution's steps are not in time order" % self.n)

    def dynamic(self):
        """Dynamic objects lifted onto the stage; pins and side pins in solution order, traps after them."""
        solved = [s[0] for s in self.steps]
        pins = [o for o in self.part.dynamic if kind(o) in HINTED]
        rest = [o for o in self.part.dynamic if kind(o) not in HINTED]
        pins.sort(key=lambda o: solved.index(o["name"]) if o["name"] in solved else len(solved))
        return [lift(o, self.stage) for o in pins + rest]

    def mechanics(self):
        found = {MECHANICS[o["template"]] for o in self.part.dynamic if o.get("template") in MECHANICS}
        for o in self.part.dynamic:
            if o.get("template") in CLOUDS:
                fields = [c for c in o.get("components", []) if c.get("$type") == CLOUDS[o["template"]]]
                if fields and fields[0].get("gravity", 1) < 0:
                    found.add("rising gas")
            if kind(o) == ROPE:
                found.add("rope")
        return sorted(found)

    def document(self):
        self.check()
        m = {"$type": self.map_type, "mechanics": self.mechanics()}
        m.update(self.map_fields)
        return {"name": "Level %d" % self.n, "comment": self.comment, "components": [m],
                "children": [{"name": "master", "active": False, "children": [
                    {"name": "Dynamic", "children": self.dynamic()},
                    {"name": "walls", "children": [lift(w, self.stage) for w in self.part.walls]}]}]}

    def solution(self):
        lines = ["# " + self.note] if self.note else []
        targets = self.targets()
        for name, at, note, to in self.steps:
            if note:
                lines.append("# " + note)
            word = WORDS[targets[name]]
            lines.append("%s %s%s at %g" % (word, name, " to " + to if to else "", at))
        return "\n".join(lines) + "\n"

    def write(self, root=None):
        out = os.path.join(root or os.path.join(os.path.dirname(__file__), "..", "..", "assets", "levels"), self.mode)
        os.makedirs(out, exist_ok=True)
        doc = self.document()
        with open(os.path.join(out, "Level %d.json" % self.n), "w") as f:
            json.dump(doc, f, indent=1)
            f.write("\n")
        with open(os.path.join(out, "Level %d.solution" % self.n), "w") as f:
            f.write(self.solution())
        return doc


def lift(o, dy):
    o = json.loads(json.dumps(o))
    o["position"] = [o["position"][0], r3(o["position"][1] + dy)]
    for c in o.get("components", []):
        if c.get("$type") == "Door" and "toPos" in c:  # a door's other end is a place on the stage too
            c["toPos"][1] = r3(c["toPos"][1] + dy)
    return o


def write_levels(levels, argv):
    """A generator's command line: `[N ...] [--out ROOT]` writes the levels named (all of them by
    default) under ROOT (the game's own assets/levels by default)."""
    args = list(argv)
    root = None
    if "--out" in args:
        i = args.index("--out")
        root = args[i + 1]
        del args[i:i + 2]
    for n in [int(a) for a in args] or sorted(levels):
        levels[n]().write(root)
