#!/usr/bin/env python3
"""A forgiveness figure per level: how much a winning run may be off and still win.

For each level it lets the autoplay bot play (`ziprun sim --level N --autoplay --record`),
takes the bot's pointer as a pointer script, and plays that script again with its timing
shifted (every event after the first press moved by the same few hundredths of a second)
and its drags scaled (every position's sideways distance from the press point times a
factor near 1), over a grid of both. The figure is the share of those perturbed runs that
still win. The grid is fixed, so the figures are reproducible.

It then says whether the levels measured keep the curve's rule: the first level's figure
at least FIRST_LEVEL_FLOOR, every level won by the bot with a figure of at least FLOOR,
and no level more than RISE points above the last level before it that is not a finale (a
finale may be a step harder than the levels around it; the level after it is held to the
level before it). With --rule the exit status is that verdict.

    scripts/forgiveness.py [--ziprun PATH] [--assets DIR] [--levels 1-40] [--jobs N] [--json FILE] [--rule]
"""
import argparse
import concurrent.futures
import json
import os
import subprocess
import sys
import tempfile

STEPS = 6  # grid points to each side of the recording, in both directions
SHIFTS = [round(0.05 * i, 2) for i in range(-STEPS, STEPS + 1)]       # seconds, -0.3 ... 0.3
SCALES = [round(1.0 + 0.05 * i, 2) for i in range(-STEPS, STEPS + 1)]  # times the drag, 0.7 ... 1.3
SCREEN_WIDTH = 1080
FRAME = 1.0 / 60.0  # the recording's frame time: a shifted event lands a frame after the press at the soonest

FIRST_LEVEL_FLOOR = 95  # per cent
FLOOR = 40              # per cent: every level leaves a careful player room
RISE = 5                # points a level may lie above the last ordinary level before it

ASSETS = []  # ["--assets", DIR] to play a level maker's copy
# The shipped assets, which the game plays without --assets, from any working folder.
SHIPPED_ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "assets")


def sim(ziprun, level, extra, folder):
    report = os.path.join(folder, "report.json")
    subprocess.run([ziprun, "sim"] + ASSETS + ["--level", str(level), "--data-dir", os.path.join(folder, "data"),
                    "--report", report] + extra, check=False, capture_output=True)
    with open(report) as f:
        return json.load(f)["outcome"]


def perturb(script, shift, scale):
    """The script with its events after the first press moved by `shift` seconds (never
    into the press's own frame: the level reads the hold's anchor in that frame, and a
    drag arriving with it would move the anchor and turn every later aim by as much) and
    every position's x distance from the latest press scaled."""
    events = script["events"]
    first = next(i for i, e in enumerate(events) if "press" in e)
    press_time = events[first]["t"]
    width = script.get("screen", [SCREEN_WIDTH])[0]
    out, anchor = [], None
    for i, event in enumerate(events):
        e = dict(event)
        if i > first:
            e["t"] = max(press_time + FRAME, e["t"] + shift)
        if "press" in e:
            anchor = e["press"][0]
        for key in ("press", "move"):
            if key in e and anchor is not None:
                x = anchor + (e[key][0] - anchor) * scale
                e[key] = [min(max(x, 0.0), width - 1.0), e[key][1]]
        out.append(e)
    # A shift may bring later events level with the press: keep the order of times.
    for i in range(1, len(out)):
        out[i]["t"] = max(out[i]["t"], out[i - 1]["t"])
    return {"screen": script.get("screen", [SCREEN_WIDTH, 1920]), "events": out}


def replay(ziprun, level, script, shift, scale):
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "input.json")
        with open(path, "w") as f:
            json.dump(perturb(script, shift, scale), f)
        return sim(ziprun, level, ["--input", path], folder)


def figure(ziprun, level, pool):
    """(won, runs, the bot's own outcome) for one level."""
    with tempfile.TemporaryDirectory() as folder:
        record = os.path.join(folder, "record.json")
        outcome = sim(ziprun, level, ["--autoplay", "--record", record], folder)
        with open(record) as f:
            script = json.load(f)
    cases = [(s, k) for s in SHIFTS for k in SCALES if (s, k) != (0.0, 1.0)]
    outcomes = list(pool.map(lambda c: replay(ziprun, level, script, *c), cases))
    return sum(o == "won" for o in outcomes), len(cases), outcome


def boot_manager(assets):
    """The boot scene's GlobalGameManager fields."""
    with open(os.path.join(assets, "scenes", "Boot.json")) as f:
        boot = json.load(f)
    for item in boot["objects"]:
        for component in item.get("components", []):
            if component.get("type") == "GlobalGameManager":
                return component
    raise SystemExit("forgiveness: the boot scene lists no levels")


def finale_levels(manager):
    """The numbers of the levels the boot scene's manager marks as finales."""
    finales = set(manager.get("_finaleScenes", []))
    return {n for n, name in enumerate(manager["_sceneNames"], 1) if name in finales}


def rule_breaks(figures, finales):
    """What breaks the curve's rule among `figures` ({level: {"won", "runs", "bot"}}), in
    play order; empty when the rule holds."""
    breaks = []
    last_ordinary = None  # (level, per cent)
    for level in sorted(figures):
        f = figures[level]
        percent = round(100.0 * f["won"] / f["runs"])  # as the table shows it
        if f["bot"] != "won":
            breaks.append(f"Level {level}: the bot {f['bot']}")
        if level == 1 and percent < FIRST_LEVEL_FLOOR:
            breaks.append(f"Level 1: {percent:.0f} % is below {FIRST_LEVEL_FLOOR} %")
        if percent < FLOOR:
            breaks.append(f"Level {level}: {percent:.0f} % is below {FLOOR} %")
        if last_ordinary and percent > last_ordinary[1] + RISE:
            breaks.append(f"Level {level}: {percent:.0f} % is more than {RISE} points above "
                          f"Level {last_ordinary[0]}'s {last_ordinary[1]:.0f} %")
        if level not in finales:
            last_ordinary = (level, percent)
    return breaks


def levels(text):
    first, _, last = text.partition("-")
    return range(int(first), int(last or first) + 1)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--ziprun", default="build/default/app/ziprun")
    parser.add_argument("--levels", help="a level or a range, e.g. 1-40 (default: every level of the boot list)")
    parser.add_argument("--jobs", type=int, default=max(1, (os.cpu_count() or 2) // 2))
    parser.add_argument("--json", help="also write the figures to this file")
    parser.add_argument("--assets", help="play the levels of this assets folder instead of the shipped ones")
    parser.add_argument("--rule", action="store_true", help="exit 1 unless the levels measured keep the rule")
    args = parser.parse_args()
    if args.assets:
        ASSETS.extend(["--assets", args.assets])
    manager = boot_manager(args.assets or SHIPPED_ASSETS)
    if not args.levels:
        args.levels = f"1-{len(manager['_sceneNames'])}"
    figures = {}
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        for level in levels(args.levels):
            won, runs, bot = figure(args.ziprun, level, pool)
            figures[level] = {"won": won, "runs": runs, "share": round(won / runs, 3), "bot": bot}
            print(f"Level {level}: {won} of {runs} perturbed runs win ({100 * won / runs:.0f} %); the bot {bot}",
                  flush=True)
    if args.json:
        with open(args.json, "w") as f:
            json.dump(figures, f, indent=1)
    breaks = rule_breaks(figures, finale_levels(manager))
    print("The curve keeps its rule." if not breaks else "The curve breaks its rule:\n  " + "\n  ".join(breaks))
    if args.rule:
        return 1 if breaks else 0
    return 0 if all(f["bot"] == "won" for f in figures.values()) else 1


if __name__ == "__main__":
    sys.exit(main())
