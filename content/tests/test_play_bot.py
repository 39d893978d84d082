"""The progress check's reading of a run: what counts as a wall and as a day without progress."""
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
import play_bot  # noqa: E402


def run(stages, clears):
    """Days from the stages won and the own-level dungeon wins reached at each day's end."""
    return [{"day": i + 1, "stage": s, "dungeon_clears": {"resource": c}} for i, (s, c) in enumerate(zip(stages, clears))]


class WallsTest(unittest.TestCase):
    def test_cases(self):
        cases = (
            # stages won by day, dungeon wins by day, longest wall, days without progress
            ((3, 5, 8), (2, 4, 6), 0, []),
            ((3, 3, 3, 4), (2, 4, 6, 8), 2, []),      # a stage wall while the dungeons still move
            ((3, 3, 3, 3), (2, 4, 6, 8), 3, []),
            ((3, 3, 5), (2, 2, 4), 1, [2]),           # nothing at all on day 2
            ((0, 0), (0, 0), 2, [1, 2]),              # the first day counts from nothing
        )
        for stages, clears, longest, idle in cases:
            with self.subTest(stages=stages, clears=clears):
                self.assertEqual(play_bot.walls(run(stages, clears)), (longest, idle))

    def test_check_names_each_broken_limit(self):
        limits = {"wall_days": 2}
        self.assertEqual(play_bot.check(run((3, 3, 3, 4), (2, 4, 6, 8)), limits), [])
        problems = play_bot.check(run((3, 3, 3, 3), (2, 2, 6, 8)), limits)
        self.assertEqual(len(problems), 2)
        self.assertIn("[2]", problems[0])
        self.assertIn("3 days", problems[1])

    def test_check_holds_the_first_day(self):
        limits = {"wall_days": 2, "first_day_stages": 11}
        days = run((3, 5), (2, 4))
        self.assertEqual(play_bot.check(days, limits, {"stage": 11}), [])
        self.assertIn("won 10 stages", play_bot.check(days, limits, {"stage": 10})[0])


if __name__ == "__main__":
    unittest.main()
