"""Main levels 81 to 150 as shipped: what the generator writes, and the run of level kinds."""
import json
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import main_mid_levels  # noqa: E402

SHIPPED = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "levels", "Block")
ENEMIES = {"prefabs/Goblin", "prefabs/GoblinArcher", "prefabs/Spider"}


def kind(doc):
    """The mark the HUD shows for a main level: coins, kill-all, chest or princess (a lava wall shows hers)."""
    dynamic = doc["children"][0]["children"][0]["children"]
    names = [o.get("name", "") for o in dynamic]
    templates = {o.get("template") for o in dynamic}
    if any("GoalSpawner" in n for n in names):
        return "coins"
    chest = "prefabs/TreasureChest" in templates or "prefabs/FakeChest" in templates
    if templates & ENEMIES and not chest and "prefabs/Princess" not in templates:
        return "kill-all"
    return "chest" if chest else "princess"


class MainMidLevels(unittest.TestCase):
    def test_the_shipped_files_are_what_the_generator_writes(self):
        # A change to the descriptions that was never written out, or a hand edit the next run would undo.
        self.assertEqual(sorted(main_mid_levels.LEVELS), list(range(81, 151)))
        with tempfile.TemporaryDirectory() as out:
            for n, make in sorted(main_mid_levels.LEVELS.items()):
                make().write(out)
                for ext in ("json", "solution"):
                    name = "Level %d.%s" % (n, ext)
                    with open(os.path.join(out, "Block", name)) as a, open(os.path.join(SHIPPED, name)) as b:
                        self.assertEqual(a.read(), b.read(), name + " differs from what main_mid_levels.py writes")

    def test_no_kind_runs_more_than_three_levels(self):
        kinds = []
        for n in range(81, 151):
            with open(os.path.join(SHIPPED, "Level %d.json" % n)) as f:
                kinds.append((n, kind(json.load(f))))
        for i in range(len(kinds) - 3):
            run = {k for _, k in kinds[i:i + 4]}
            self.assertGreater(len(run), 1, "levels %d-%d are all %s" % (kinds[i][0], kinds[i + 3][0], kinds[i][1]))
        self.assertEqual({k for _, k in kinds}, {"coins", "kill-all", "chest", "princess"})


if __name__ == "__main__":
    unittest.main()
