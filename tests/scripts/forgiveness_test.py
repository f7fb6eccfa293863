"""The forgiveness tool's perturbation of a pointer script and its verdict on a curve."""
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "scripts"))
import forgiveness  # noqa: E402

FRAME = 1.0 / 60.0
PRESS_T = 2 * FRAME
# A recording as `sim --record` writes it: a move before the press, the press, then a drag
# to the left one frame at a time.
RECORDING = {"screen": [1080, 1920], "events": (
    [{"t": FRAME, "move": [540.0, 960.0]}, {"t": PRESS_T, "press": [540.0, 960.0]}] +
    [{"t": PRESS_T + FRAME * (i + 1), "move": [540.0 - 10.0 * (i + 1), 960.0]} for i in range(60)])}


class PerturbTest(unittest.TestCase):
    def test_the_press_keeps_its_frame_time_and_place(self):
        for shift in forgiveness.SHIFTS:
            for scale in (0.7, 1.0, 1.3):
                with self.subTest(shift=shift, scale=scale):
                    events = forgiveness.perturb(RECORDING, shift, scale)["events"]
                    press = events[1]
                    self.assertEqual(press, {"t": PRESS_T, "press": [540.0, 960.0]})
                    # The level reads the hold's anchor in the press's frame: no drag may
                    # arrive with it, however far the shift moves the events.
                    later = [e["t"] for e in events[2:]]
                    self.assertGreaterEqual(min(later), PRESS_T + FRAME * 0.999)
                    self.assertEqual(later, sorted(later))

    def test_drags_are_scaled_about_the_press_and_kept_on_the_screen(self):
        cases = [(1.0, 0, 530.0), (1.3, 0, 527.0), (0.7, 59, 540.0 - 0.7 * 600.0), (1.3, 59, 0.0)]
        for scale, index, x in cases:
            with self.subTest(scale=scale, index=index):
                events = forgiveness.perturb(RECORDING, 0.0, scale)["events"]
                self.assertAlmostEqual(events[2 + index]["move"][0], x, places=3)
                self.assertEqual(events[2 + index]["move"][1], 960.0)

    def test_a_shift_moves_every_event_after_the_press_alike(self):
        events = forgiveness.perturb(RECORDING, 0.2, 1.0)["events"]
        self.assertEqual(events[0]["t"], FRAME)
        for before, after in zip(RECORDING["events"][2:], events[2:]):
            self.assertAlmostEqual(after["t"], before["t"] + 0.2)


def curve(*percents, lost=()):
    return {n: {"won": p, "runs": 100, "bot": "lost" if n in lost else "won"} for n, p in enumerate(percents, 1)}


class RuleTest(unittest.TestCase):
    def test_verdicts(self):
        finales = {3}
        cases = [
            ("falling", curve(100, 95, 90, 88), []),
            ("a rise of the allowed size", curve(100, 95, 96, 100), []),
            ("a rise above it", curve(100, 90, 88, 96), ["Level 4: 96 % is more than 5 points above Level 2's 90 %"]),
            ("a finale a step harder, the level after held to the one before it",
             curve(100, 90, 70, 94), []),
            ("after a finale, still no jump", curve(100, 90, 70, 96),
             ["Level 4: 96 % is more than 5 points above Level 2's 90 %"]),
            ("a first level that is not forgiving", curve(90, 88), ["Level 1: 90 % is below 95 %"]),
            ("a level near unwinnable", curve(100, 95, 90, 30), ["Level 4: 30 % is below 40 %"]),
            ("the bot loses", curve(100, 95, lost={2}), ["Level 2: the bot lost"]),
        ]
        for what, figures, breaks in cases:
            with self.subTest(what):
                self.assertEqual(forgiveness.rule_breaks(figures, finales), breaks)


if __name__ == "__main__":
    unittest.main()
