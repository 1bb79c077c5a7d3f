"""The level toolkit's motifs and checks, tested once so levels built from them need not be."""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import levelkit as k  # noqa: E402


def walls(part):
    return {w["name"]: w for w in part.walls}


def edges(w):
    (x, y), (sx, sy) = w["position"], w["components"][0]["size"]
    return round(x - sx / 2, 3), round(y - sy / 2, 3), round(x + sx / 2, 3), round(y + sy / 2, 3)


class Motifs(unittest.TestCase):
    def test_a_tank_is_closed_by_its_pin_and_flanked_at_its_inner_faces(self):
        p = k.tank("water pin", 0.5, 0.6, -0.2, 1.2, 2.6, "water", 60, name="blue tank")
        w = walls(p)
        self.assertEqual(edges(w["blue tank left"]), (-0.4, 0.72, -0.2, 2.6))
        self.assertEqual(edges(w["blue tank right"]), (1.2, 0.72, 1.4, 2.6))
        pin, water = p.dynamic
        self.assertEqual((pin["name"], pin["position"], pin["rotation"]), ("water pin", [0.5, 0.6], -90))
        self.assertEqual(water["position"], [0.5, 1.5])
        self.assertEqual(water["components"][0]["DropCount"], 60)
        one_side = k.tank("p", 0, 0, -1, 1, 2, "lava", 10, name="Magma", sides="left")
        self.assertEqual(list(walls(one_side)), ["Magma left"])

    def test_floors_leave_a_pit_or_basin_of_the_asked_depth(self):
        w = walls(k.frame_with_pit(-0.5, 0.5, 0.6))
        self.assertEqual(edges(w["pit floor"])[3], round(k.FLOOR_BOTTOM - 0.6, 3))
        self.assertEqual(edges(w["floor left"])[2], -0.5)
        self.assertEqual(edges(w["floor right"])[0], 0.5)
        b = walls(k.frame_with_basin(0.4, 0.5, "right"))
        self.assertEqual(edges(b["basin floor"])[3], round(k.FLOOR_BOTTOM - 0.5, 3))
        self.assertEqual(edges(b["basin step"])[2], 0.4)

    def test_gates_stand_on_the_floor_and_actors_just_above_it(self):
        for length, half in (("PinShort", 0.8), ("Pin", 1.2), ("PinLong", 1.7)):
            g = k.gate("g", 1.0, length=length).dynamic[0]
            self.assertAlmostEqual(g["position"][1] - half, k.GROUND)
            self.assertEqual(g["template"], "prefabs/" + length)
        self.assertAlmostEqual(k.hero(0).dynamic[0]["position"][1], k.GROUND + 0.47)
        self.assertAlmostEqual(k.chest(0).dynamic[0]["position"][1], k.GROUND + 0.27)

    def test_swords_lava_walls_and_enemies_stand_on_their_floor_and_bring_their_mechanic(self):
        for part, half, mechanic in ((k.sword(0.5), 0.05, "sword"), (k.lava_wall("w", 0.5), 0.9, "lava wall"),
                                     (k.enemy("goblin", 0.5), 0.41, "goblin"), (k.enemy("spider", 0.5), 0.19, "spider")):
            o = part.dynamic[0]
            self.assertAlmostEqual(o["position"][1] - k.GROUND, half, delta=0.011)
            self.assertEqual(k.MECHANICS[o["template"]], mechanic)

    def test_a_mirrored_part_swaps_sides_pull_directions_and_the_crossbows_aim(self):
        part = (k.pin("p", 1.0, 0.5, -90) + k.gate("g", 0.7) + k.wall("w", 0.5, 0, 1.5, 0.3, rotation=10)
                + k.Part([{"template": "prefabs/ArrowTrap", "name": "bow", "position": [2, 0]},
                          {"name": "path", "position": [0, 0], "children": [{"name": "a", "position": [1.5, 1]}]}]))
        m = k.mirrored(part)
        pulled, gate, bow, path = m.dynamic
        self.assertEqual((pulled["position"], pulled["rotation"]), ([-1.0, 0.5], 90))
        self.assertEqual(gate["rotation"], 0)
        self.assertEqual((bow["position"], bow["rotation"] % 360), ([-2, 0], 180))
        self.assertEqual(path["children"][0]["position"], [-1.5, 1])
        self.assertEqual((m.walls[0]["position"][0], m.walls[0]["rotation"]), (-1.0, -10))
        self.assertEqual(part.dynamic[0]["position"], [1.0, 0.5], "the original stays as it was")

    def test_a_rope_is_cut_in_the_solution_listed_with_the_pins_and_a_trap_when_left_alone(self):
        lv = (k.Level(98, "ropes", stage=0)
              .add(k.frame(), k.gate("gate", 1.5), k.rope("sword rope", 0, 1, 4, "sword"), k.sword(0, 0),
                   k.rope("loose", -1, 1, 2), k.hero(-2)))
        lv.solve("sword rope", 0.5).solve("gate", 2)
        self.assertRaises(k.LevelError, lv.document)  # "loose" is no trap by its name
        lv = (k.Level(98, "ropes", stage=0)
              .add(k.frame(), k.gate("gate", 1.5), k.rope("sword rope", 0, 1, 4, "sword"), k.sword(0, 0),
                   k.rope("loose.rope", -1, 1, 2), k.hero(-2))
              .solve("sword rope", 0.5).solve("gate", 2))
        doc = lv.document()
        names = [o.get("name") for o in doc["children"][0]["children"][0]["children"]]
        self.assertEqual(names[:3], ["sword rope", "gate", "loose.rope"], "the hint's steps: the solution's, then the traps")
        self.assertIn("rope", doc["components"][0]["mechanics"])
        self.assertEqual(lv.solution(), "cut sword rope at 0.5\npull gate at 2\n")
        links = [o for o in doc["children"][0]["children"][0]["children"] if o.get("name") == "sword rope"][0]["children"]
        self.assertEqual(len(links), 4)
        self.assertEqual(links[-1]["components"][-1]["$type"], "DistanceJoint2D", "the last link keeps the rope from stretching")

    def test_liquids_are_named_as_the_map_finds_them(self):
        self.assertRaises(k.LevelError, k.liquid, "water", 0, 0, 10, "tank")
        self.assertRaises(k.LevelError, k.liquid, "lava", 0, 0, 10, "pit")
        self.assertEqual(k.liquid("lava", 0, 0, 10).dynamic[0]["template"], "prefabs/liquid/LavaEmitter")


class Clouds(unittest.TestCase):
    def test_a_gas_tank_is_closed_by_its_pin_below_and_a_lid_above(self):
        p = k.gas_tank("gas pin", 0.9, -0.6, 0.0, 1.8, 0.7, "toxic", 20)
        w = walls(p)
        self.assertEqual(edges(w["toxic cloud left"]), (-0.2, -0.48, 0.0, 0.7))
        self.assertEqual(edges(w["toxic cloud lid"]), (-0.2, 0.7, 2.0, 0.9))
        pin, cloud = p.dynamic
        self.assertEqual((pin["name"], pin["position"]), ("gas pin", [0.9, -0.6]))
        self.assertEqual(cloud["template"], "prefabs/hazards/ToxicCloud")
        self.assertEqual(cloud["components"][0], {"$type": "ToxicCloud", "amount": 20, "gravity": 1.0})
        self.assertLess(cloud["position"][1], 0.7)
        self.assertRaises(k.LevelError, k.gas, "smoke", 0, 0, 10)

    def test_a_rising_tank_is_held_down_by_its_pin_over_a_floor(self):
        p = k.rising_tank("lid", 0.8, -0.6, 0.2, 1.4, -2.0, "frost", 12)
        w = walls(p)
        self.assertEqual(edges(w["frost cloud floor"])[3], -2.0)
        self.assertEqual(edges(w["frost cloud left"])[3], -0.72)
        cloud = p.dynamic[1]
        self.assertLess(cloud["components"][0]["gravity"], 0)
        self.assertTrue(-2.0 < cloud["position"][1] < -0.72)

    def test_a_dragon_sits_on_the_floor_and_faces_the_way_asked(self):
        right = k.dragon(-1, facing="right").dynamic[0]
        self.assertEqual((right["position"], right["scale"]), ([-1, k.GROUND], [-1, 1]))
        self.assertNotIn("scale", k.dragon(1, facing="left").dynamic[0])
        self.assertRaises(k.LevelError, k.dragon, 0, facing="up")

    def test_clouds_that_rise_declare_rising_gas(self):
        def mechanics(gravity):
            lv = (k.Level(98, "test").add(k.frame(), k.gate("gate", 0), k.hero(-2), k.goblin(2),
                                          k.gas("frost", 1, 1, 10, gravity))
                  .solve("gate", 0.5))
            return lv.document()["components"][0]["mechanics"]
        self.assertEqual(mechanics(1), ["frost cloud", "goblin", "hero", "pin"])
        self.assertEqual(mechanics(-0.3), ["frost cloud", "goblin", "hero", "pin", "rising gas"])


class Levels(unittest.TestCase):
    def level(self):
        return (k.Level(99, "test", stage=1.0)
                .add(k.frame(), k.gate("trap.pin", -1), k.gate("second", 0), k.gate("first", 1), k.hero(-2), k.princess(2),
                     k.liquid("water", 0, 1, 20, "blue water"))
                .solve("first", 0.5).solve("second", 2, "then this one"))

    def test_pins_come_in_solution_order_then_traps_and_the_mechanics_are_declared(self):
        doc = self.level().document()
        dynamic = doc["children"][0]["children"][0]["children"]
        self.assertEqual([o.get("name") for o in dynamic[:3]], ["first", "second", "trap.pin"])
        self.assertEqual(doc["components"][0]["mechanics"], ["hero", "pin", "princess", "water"])
        self.assertFalse(doc["children"][0]["active"], "the master copy starts switched off")

    def test_the_stage_lifts_everything(self):
        doc = self.level().document()
        first = [o for o in doc["children"][0]["children"][0]["children"] if o.get("name") == "first"][0]
        self.assertAlmostEqual(first["position"][1], k.GROUND + 1.2 + 1.0)
        floor = [w for w in doc["children"][0]["children"][1]["children"] if w["name"] == "floor"][0]
        self.assertAlmostEqual(floor["position"][1], k.FLOOR_Y + 1.0)

    def test_the_stage_lifts_a_door_and_the_place_it_slides_to_alike(self):
        door = {"template": "prefabs/mechanisms/Door", "name": "stone Door", "position": [0, 0.5],
                "components": [{"$type": "Door", "isShut": True, "toPos": [0, -1.2, 0]}]}
        lv = k.Level(9, "a door").add(k.frame(), k.Part([door]), k.gate("gate", 0.5), k.hero(-1), k.princess(1))
        lv.stage = 1.0
        lifted = [o for o in lv.solve("gate", 1).document()["children"][0]["children"][0]["children"]
                  if o.get("name") == "stone Door"][0]
        self.assertEqual((lifted["position"][1], lifted["components"][0]["toPos"]), (1.5, [0, -0.2, 0]))
        self.assertEqual(door["components"][0]["toPos"], [0, -1.2, 0], "the description itself is left as it was")

    def test_mistakes_a_level_file_would_hide_are_refused(self):
        cases = {
            "a pin outside the solution without a dot": lambda lv: lv.add(k.gate("extra", 2)),
            "two walls of one name": lambda lv: lv.add(k.wall("floor", 0, 0, 1, 1)),
            "a solution step naming no pin": lambda lv: lv.solve("nowhere", 5),
            "a wall thinner than a droplet": lambda lv: lv.add(k.wall("sliver", 0, 0, 0.1, 2)),
            "a trap in the solution": lambda lv: lv.solve("trap.pin", 5),
            "steps out of time order": lambda lv: lv.add(k.gate("third", 2)).solve("third", 1),
        }
        for what, spoil in cases.items():
            with self.subTest(what):
                lv = self.level()
                spoil(lv)
                self.assertRaises(k.LevelError, lv.document)

    def test_it_writes_the_level_and_its_solution(self):
        with tempfile.TemporaryDirectory() as out:
            self.level().write(out)
            with open(os.path.join(out, "Block", "Level 99.solution")) as f:
                self.assertEqual(f.read(), "pull first at 0.5\n# then this one\npull second at 2\n")
            self.assertTrue(os.path.exists(os.path.join(out, "Block", "Level 99.json")))


class SlidingParts(unittest.TestCase):
    def level(self):
        return (k.Level(98, "side pins and a pad")
                .add(k.frame(), k.pad("lift", -1.5, -2.2, 0, 1.5), k.side_pin("trap.gate", 1, 0),
                     k.side_pin("gate", -1, 0.5, travel=-1.6, locks=["lock"]), k.pin("lock", 0, 2, -90), k.hero(-1.5))
                .solve("lock", 0.5).solve("gate", 3).solve("lift", 4, to="end").solve("gate", 6, "and back"))

    def test_side_pins_are_hint_steps_in_solution_order_and_pads_are_not(self):
        doc = self.level().document()
        dynamic = doc["children"][0]["children"][0]["children"]
        self.assertEqual([o.get("name") for o in dynamic[:4]], ["lock", "gate", "trap.gate", "lift"])
        gate = dynamic[1]
        self.assertEqual(gate["children"], [{"name": "stop1", "position": [-1.6, 0]}])
        self.assertEqual(gate["components"], [{"$type": "TouchSidePin", "objects": ["../lock/bar"]}])
        self.assertEqual(dynamic[3]["children"], [{"name": "end", "position": [0, 1.5]}])
        self.assertEqual(doc["components"][0]["mechanics"], ["hero", "pad", "pin", "side pin"])
        self.assertEqual(self.level().solution(),
                         "pull lock at 0.5\npush gate at 3\ndrag lift to end at 4\n# and back\npush gate at 6\n")
        self.assertAlmostEqual(k.PAD_HALF, 0.15)

    def test_mistakes_with_side_pins_and_pads_are_refused(self):
        cases = {
            "a pin pulled twice": lambda lv: lv.solve("lock", 7),
            "a pad dragged nowhere": lambda lv: lv.solve("lift", 7),
            "a pin dragged to an end": lambda lv: lv.solve("lock", 7, to="end"),
            "a side pin outside the solution without a dot": lambda lv: lv.add(k.side_pin("spare", 0, -1)),
        }
        for what, spoil in cases.items():
            with self.subTest(what):
                lv = self.level()
                spoil(lv)
                self.assertRaises(k.LevelError, lv.document)
        # A pad the solution leaves alone is no trap and needs no dot.
        self.level().add(k.pad("spare pad", 1, -2.2, 1, 0)).document()

if __name__ == "__main__":
    unittest.main()
