"""The content checker finds each kind of fault, the shipped content is clean, and the tables are fresh."""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.dirname(HERE)
REPO = os.path.dirname(CONTENT)
RESOURCES = os.path.join(REPO, "resources")
sys.path.insert(0, CONTENT)
sys.path.insert(0, os.path.join(CONTENT, "tables"))

import check_content  # noqa: E402
import generate  # noqa: E402

OWNED = ("Configs", "Setting", "Heros")


def copy_tables(dst):
    for d in OWNED:
        shutil.copytree(os.path.join(RESOURCES, d), os.path.join(dst, d))


class Tree:
    """Edits JSON files of a copied resource tree in place."""

    def __init__(self, root):
        self.root = root

    def path(self, rel):
        return os.path.join(self.root, rel)

    def edit(self, rel, change):
        with open(self.path(rel), encoding="utf-8") as f:
            data = json.load(f)
        change(data)
        with open(self.path(rel), "w", encoding="utf-8") as f:
            json.dump(data, f, ensure_ascii=False)


def set_field(key, field, value):
    def change(d):
        d[key][field] = value
    return change


def replace(key, value):
    def change(d):
        d[key] = value
    return change


def delete(*path):
    def change(d):
        for p in path[:-1]:
            d = d[p]
        del d[path[-1]]
    return change


def all_things(field, value, colour):
    def change(d):
        for rec in d.values():
            if rec["color"] == colour:
                rec[field] = value
    return change


def every(field, value):
    def change(d):
        for rec in d.values():
            rec[field] = value
    return change


def lesson_level(stage):
    with open(os.path.join(RESOURCES, "Configs", "Lesson.json"), encoding="utf-8") as f:
        return json.load(f)[stage]["enemyLevel"].split(",")[0]


# (what is planted, file, edit, expected "file: key: field:" opening of the fault line)
CASES = (
    ("stage drop not in Thing", "Configs/Lesson.json", set_field("5", "drop2", "9999"),
     "Configs/Lesson.json: 5: drop2:"),
    ("shown drop not in Thing", "Configs/Lesson.json", set_field("6", "showDrop", "1002,9998"),
     "Configs/Lesson.json: 6: showDrop:"),
    ("stage with three idle items", "Configs/Lesson.json", set_field("7", "item4", ""),
     "Configs/Lesson.json: 7: item4:"),
    ("idle item not in Thing", "Configs/Lesson.json", set_field("8", "item3", "8888"),
     "Configs/Lesson.json: 8: item3:"),
    ("six enemies", "Configs/Lesson.json", set_field("20", "enemyList", "3101,3102,3103,3104,3105,3106"),
     "Configs/Lesson.json: 20: enemyList:"),
    ("enemy not a hero", "Configs/TupoDungeon.json", set_field("3", "enemyList", "3101,9999"),
     "Configs/TupoDungeon.json: 3: enemyList:"),
    ("enemy level without Monster row", "Configs/Monster.json", delete(lesson_level("10")),
     "Configs/Lesson.json: 10: enemyLevel:"),
    ("stage missing", "Configs/Lesson.json", delete("50"), "Configs/Lesson.json: 50: -:"),
    ("dungeon level missing", "Configs/JingyanDungeon.json", delete("12"), "Configs/JingyanDungeon.json: 12: -:"),
    ("dungeon award not in Thing", "Configs/QianghuashiDungeon.json", set_field("4", "awardItem1", "7777"),
     "Configs/QianghuashiDungeon.json: 4: awardItem1:"),
    ("equipment dungeon names no drop group", "Configs/EquipDungeon.json", set_field("2", "awardItem2", "99"),
     "Configs/EquipDungeon.json: 2: awardItem2:"),
    ("empty drop group", "Configs/EquipDrop.json", replace("3", []),
     "Configs/EquipDrop.json: 3: -:"),
    ("hero without wake-up rows", "Configs/HeroWakeUp.json", delete("3203"), "Configs/HeroWakeUp.json: 3203: -:"),
    ("hero without Thing row", "Configs/Thing.json", delete("3402"), "Configs/Hero.json: 3402: id:"),
    ("level cost not in Thing", "Configs/HeroLevel.json", set_field("5", "costID1", "6666"),
     "Configs/HeroLevel.json: 5: costID1:"),
    ("evolve cost without item", "Configs/HeroEvolve.json", set_field("20", "costID2", ""),
     "Configs/HeroEvolve.json: 20: costID2:"),
    ("summoned hero unknown", "Configs/SummonPool.json", set_field("3", "heroID", "4444"),
     "Configs/SummonPool.json: 3: heroID:"),
    ("advanced summon weighs nothing", "Configs/SummonPool.json", every("randomHigh", 0),
     "Configs/SummonPool.json: -: randomHigh:"),
    ("no orange goods in the market", "Configs/Thing.json", all_things("max", 0, "orange"),
     "Configs/Thing.json: -: color:"),
    ("negative stage reward", "Configs/Lesson.json", set_field("4", "num2", -5),
     "Configs/Lesson.json: 4: num2:"),
    ("negative dungeon reward", "Configs/TupoDungeon.json", set_field("6", "awardNum1", "-1"),
     "Configs/TupoDungeon.json: 6: awardNum1:"),
    ("integer written with a fraction", "Configs/Lesson.json", set_field("3", "num1", 12.5),
     "Configs/Lesson.json: 3: num1:"),
    ("empty message", "Configs/Tips.json", lambda d: d.update(refresh=""), "Configs/Tips.json: -: refresh:"),
    ("overlay key absent from the base", "Configs/i18n/Lesson_en.json", lambda d: d.update({"999": {"name": "x"}}),
     "Configs/i18n/Lesson_en.json: 999: -:"),
    ("overlay field the table does not translate", "Configs/i18n/Hero_vi.json", set_field("3101", "quality", "x"),
     "Configs/i18n/Hero_vi.json: 3101: quality:"),
    ("text missing in a language", "Configs/i18n/Hero_de.json", delete("3102", "name"),
     "Configs/i18n/Hero_de.json: 3102: name:"),
    ("record missing in a language", "Configs/i18n/Thing_kr.json", delete("1005"),
     "Configs/i18n/Thing_kr.json: 1005: name:"),
    ("hero without height", "Heros/hero_height.json", delete("3305"), "Heros/hero_height.json: 3305: -:"),
    ("daily task of a kind nothing counts", "Configs/DailyTask.json", set_field("2", "kind", "spendDiamonds"),
     "Configs/DailyTask.json: 2: kind:"),
    ("daily task done before it is begun", "Configs/DailyTask.json", set_field("4", "target", 0),
     "Configs/DailyTask.json: 4: target:"),
    ("daily task reward not in Thing", "Configs/DailyTask.json", set_field("1", "awardItem2", "5555"),
     "Configs/DailyTask.json: 1: awardItem2:"),
    ("daily task without a reward", "Configs/DailyTask.json", set_field("3", "awardNum1", 0),
     "Configs/DailyTask.json: 3: awardItem1:"),
    ("daily task text missing in a language", "Configs/i18n/DailyTask_vi.json", delete("5", "name"),
     "Configs/i18n/DailyTask_vi.json: 5: name:"),
    ("chest past the day's points", "Configs/DailyChest.json",
     replace("100", {"id": "100", "points": 1000, "awardItem1": "1001", "awardNum1": 1, "awardItem2": "", "awardNum2": 0}),
     "Configs/DailyChest.json: 100: points:"),
    ("achievement of an unknown kind", "Configs/Achievement.json", set_field("2", "kind", "stagesClear"),
     "Configs/Achievement.json: 2: kind:"),
    ("achievement reached before any play", "Configs/Achievement.json", set_field("3", "target", 0),
     "Configs/Achievement.json: 3: target:"),
    ("achievement reward not in Thing", "Configs/Achievement.json", set_field("1", "rewards", "1001:30,5555:1"),
     "Configs/Achievement.json: 1: rewards:"),
    ("achievement reward without a number", "Configs/Achievement.json", set_field("4", "rewards", "1001"),
     "Configs/Achievement.json: 4: rewards:"),
    ("achievement text missing in a language", "Configs/i18n/Achievement_vi.json", delete("5"),
     "Configs/i18n/Achievement_vi.json: 5: name:"),
)


class CheckerFindsFaults(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.mkdtemp()
        copy_tables(self.tmp)

    def tearDown(self):
        shutil.rmtree(self.tmp)

    def test_each_planted_fault_is_named_with_file_key_and_field(self):
        clean = os.path.join(self.tmp, "clean")
        os.mkdir(clean)
        copy_tables(clean)
        for what, rel, change, expected in CASES:
            with self.subTest(what):
                root = os.path.join(self.tmp, "case")
                shutil.rmtree(root, ignore_errors=True)
                shutil.copytree(clean, root)
                Tree(root).edit(rel, change)
                faults = check_content.Checker(root, skip_art=True).run()
                self.assertTrue(any(f.startswith(expected) for f in faults),
                                "%s: expected a line starting %r, got:\n%s" % (what, expected, "\n".join(faults)))

    def test_missing_art_is_named_once_the_rest_is_drawn(self):
        checker = check_content.Checker(self.tmp, skip_art=False)
        wanted = [f.split(":")[0] for f in checker.run()]
        self.assertIn("Icons/Equips/2031", wanted)
        self.assertIn("3204_tex.png", wanted)
        for rel in wanted:  # draw everything the checker asks for
            path = os.path.join(self.tmp, rel if os.path.splitext(rel)[1] else rel + ".png")
            os.makedirs(os.path.dirname(path), exist_ok=True)
            open(path, "w").close()
        self.assertEqual(check_content.Checker(self.tmp, skip_art=False).run(), [])
        os.remove(os.path.join(self.tmp, "Icons/Equips/2031.png"))
        os.remove(os.path.join(self.tmp, "3204_tex.png"))
        faults = check_content.Checker(self.tmp, skip_art=False).run()
        self.assertEqual(len(faults), 2, faults)
        self.assertTrue(any(f.startswith("3204_tex.png: 3204: id:") for f in faults), faults)
        self.assertTrue(any(f.startswith("Icons/Equips/2031: 2031: thingsType:") for f in faults), faults)

    def test_exit_status_follows_the_faults(self):
        script = os.path.join(CONTENT, "check_content.py")
        ok = subprocess.run([sys.executable, script, self.tmp, "--skip-art"], capture_output=True, text=True)
        self.assertEqual(ok.returncode, 0, ok.stdout)
        Tree(self.tmp).edit("Configs/Lesson.json", set_field("9", "drop1", "5555"))
        bad = subprocess.run([sys.executable, script, self.tmp, "--skip-art"], capture_output=True, text=True)
        self.assertEqual(bad.returncode, 1)
        self.assertIn("Configs/Lesson.json: 9: drop1:", bad.stdout)


class ShippedContent(unittest.TestCase):
    def test_shipped_content_is_clean(self):
        skip_art = not os.path.isdir(os.path.join(RESOURCES, "Icons"))
        faults = check_content.Checker(RESOURCES, skip_art=skip_art).run()
        self.assertEqual(faults, [], "\n".join(faults))

    def test_tables_match_their_design_source(self):
        self.assertEqual(generate.check(RESOURCES), [])

    def test_check_names_a_stale_and_an_extra_file(self):
        with tempfile.TemporaryDirectory() as tmp:
            generate.write(tmp)
            with open(os.path.join(tmp, "Configs", "Monster.json"), "a", encoding="utf-8") as f:
                f.write(" ")
            open(os.path.join(tmp, "Configs", "i18n", "Hero_xx.json"), "w").close()
            out = subprocess.run([sys.executable, os.path.join(CONTENT, "tables", "generate.py"), "--check",
                                  "--out", tmp], capture_output=True, text=True)
            self.assertEqual(out.returncode, 1)
            self.assertIn("stale: Configs/Monster.json", out.stdout)
            self.assertIn("stale: Configs/i18n/Hero_xx.json (not generated)", out.stdout)

    def test_generation_is_deterministic(self):
        self.assertEqual(generate.render(), generate.render())


if __name__ == "__main__":
    unittest.main()
