#!/usr/bin/env python3
"""The whole game from the splash under seeded random input: taps on whatever a finger could
press at that moment (picked inside the game with its seeded random, see "tap-random" in the
input scripts), random keys held for random times and the stick pushed about, through the
menu, the settings, the upgrades, the duel, the levels and their panels, the lessons and the
dialogue. Some runs also let the bot fight, so that levels end in a win as well as a loss.

Each seed gives the same run again: its script, its data folder and the game's seed all come
from it. Every run is one of: ok, errors logged (exit 1), refused (exit 2: a usage or script
error, which the monkey never means to make), crash (a signal) or hang (over the time limit).
Prints the figures and a line per bad run; exits 1 on any crash, hang or refusal, and on
logged errors too with --strict.
"""
import argparse
import json
import os
import random
import re
import resource
import shutil
import subprocess
import sys
import tempfile
from collections import Counter
from concurrent.futures import ThreadPoolExecutor

MEMORY_LIMIT = 3 << 30  # a run that grows past it shows as a crash, not as swapping

OK, ERRORS, REFUSED, CRASH, HANG = "ok", "errors logged", "refused", "crash", "hang (timeout)"
CLASSES = (OK, ERRORS, REFUSED, CRASH, HANG)

# Keys and how often the monkey reaches for them: the fight keys most, the back key rarely
# (it opens the pause menu or the quit offer, which the taps then answer).
KEYS = {"Left": 6, "Right": 8, "Up": 4, "Down": 4, "Z": 8, "X": 6, "C": 4, "V": 3, "Space": 4,
        "Enter": 4, "Escape": 1, "P": 2}
AXES = ("Keyboard Left-Right", "Keyboard Up-Down")
# The quit offer's button ends the run; most runs leave it alone so they get further. The pause
# button is on screen all through a fight: half the runs leave it and the pause menu's ways out
# alone too, or a fight would hardly ever reach its end.
QUIT_BUTTONS = ["ExitQuitButton"]
FIGHT_STOPPERS = ["PauseButton", "PauseRestartButton", "PauseMenuButton"]
# How often a run taps rather than presses keys: a busy finger, or one that lets the fight run.
TAP_SHARES = (0.45, 0.2, 0.05)
FPS = 60
# Names a player might type: plain, long, accented, wide characters, emoji, blanks and markup.
TEXTS = ("Rico", "x" * 300, "Ay\u015fe \u00c7elik", "\u5c0f\u660e", "\U0001F34A\U0001F34A", "   ", "\"}{<b>",
         "\u0301\u200b", "a\nb\tc")
STUCK_FRAMES = 20 * FPS
LEVELS = 26
# How the house adverts behave in a run (None: as the settings say).
ADS = (None, None, "fill", "no-fill", "fail-open", "off")
# A rich start lets the upgrades, the fighters' unlocks and the shop be bought; one at the brim
# of int (a long-kept store) has every gain land at the top.
RICH_BALANCES = (100000, 2147483600)


def parse_seeds(text):
    seeds = []
    for part in text.replace(",", " ").split():
        lo, _, hi = part.partition("-")
        seeds.extend(range(int(lo), int(hi or lo) + 1))
    return seeds


def make_script(rng, frames, may_quit, calm):
    """Seeded lines of an input script covering `frames` frames; a calm one leaves the fight
    running (no pause button, few taps)."""
    lines = []
    held = {}  # key -> frame it goes up
    frame = rng.randint(20, 90)
    stop = not calm and rng.random() < 0.5
    except_names = ([] if may_quit else QUIT_BUTTONS) + ([] if stop else FIGHT_STOPPERS)
    tap = {"except": except_names} if except_names else True
    tap_share = rng.choice(TAP_SHARES[1:] if calm else TAP_SHARES)
    keys, weights = zip(*KEYS.items())
    while frame < frames:
        step = {"frame": frame}
        roll = rng.random()
        if roll < tap_share * 0.9:
            step["tap-random"] = tap
            # Typed only when the tap lands on a text field (the duel profile's name).
            if rng.random() < 0.3:
                step["text"] = rng.choice(TEXTS)
        elif roll < tap_share:
            # A finger anywhere: on the edge of a control, on the joystick's ground, on nothing.
            step["tap"] = [round(rng.uniform(0, 1920), 1), round(rng.uniform(0, 1080), 1)]
        elif roll < tap_share + (1.0 - tap_share) * 0.75:
            key = rng.choices(keys, weights)[0]
            if key not in held:
                step["down"] = key
                held[key] = frame + rng.choice((0, 1, 2, 5, 10, 30, 90))
        else:
            step["axis"] = {rng.choice(AXES): rng.choice((-1.0, -0.5, 0.0, 0.5, 1.0))}
        ups = sorted(k for k, f in held.items() if f <= frame)
        for k in ups:
            del held[k]
        if ups:
            step["up"] = ups
        if len(step) > 1:
            lines.append(step)
        # Now and then a second finger in the same frame: two presses before the first one's
        # scene change or panel has happened.
        if rng.random() < 0.05:
            lines.append({"frame": frame, "tap-random": tap})
        frame += rng.choice((1, 2, 4, 8, 15, 30, 60))
    if held:
        lines.append({"frame": frames, "up": sorted(held)})
    return lines


class Monkey:
    def __init__(self, args, work):
        self.args = args
        self.work = work

    def plan(self, seed):
        """What a seed runs: its game seconds, whether the bot fights, the adverts, whether it
        starts rich (when its data folder is new) and its script."""
        rng = random.Random(seed * 7919 + 17)
        seconds = rng.uniform(self.args.min_seconds, self.args.max_seconds)
        autoplay = rng.random() < self.args.autoplay
        ads = rng.choice(ADS)
        rich = rng.random() < 0.3
        may_quit = rng.random() < 0.1
        # A share of the runs start in a level (the bot fighting in most), so that the ends of
        # fights and their panels are reached often, not only by the few runs that get there.
        start = rng.random()
        level = rng.randint(1, LEVELS) if start < self.args.levels else 0
        # And a few in the sandbox, a new fight after each one ends.
        sandbox = not level and start < self.args.levels + 0.1
        if level:
            autoplay = rng.random() < 0.8
            seconds *= 2.5  # a level takes the bot a few minutes
        script = make_script(rng, int(seconds * FPS), may_quit, calm=bool(level and autoplay))
        return seconds, autoplay, ads, rich, level, sandbox, script

    def command(self, seed, data):
        seconds, autoplay, ads, rich, level, sandbox, script = self.plan(seed)
        prefs = os.path.join(data, "prefs.json")
        if rich and not os.path.exists(prefs):
            with open(prefs, "w") as f:
                json.dump({"OC": {"type": "int", "value": RICH_BALANCES[seed % 2]}}, f)
        base = os.path.join(self.work, f"seed{seed}")
        with open(base + "-input.jsonl", "w") as f:
            for line in script:
                f.write(json.dumps(line) + "\n")
        if level:
            start = ["--level", str(level), "--difficulty", str(seed % 4), "--fighter", str(seed // 4 % 8)]
        elif sandbox:
            start = ["--sandbox", "--restart", "--enemies", str(seed % 13), "--fighter", str(seed // 4 % 8)]
        else:
            start = ["--menu"]
        cmd = [self.args.bin, "sim", *start, "--seed", str(seed), "--seconds", f"{seconds:.1f}",
               "--input", base + "-input.jsonl", "--data-dir", data, "--trace", base + "-trace.jsonl"]
        if autoplay:
            cmd.append("--autoplay")
        if ads:
            cmd += ["--ads", ads]
        return cmd, base

    def run(self, seed, data):
        cmd, base = self.command(seed, data)
        code, out, err = execute(cmd, self.args.timeout, not self.args.no_memory_cap)
        kind = classify(code)
        return {"seed": seed, "kind": kind, "code": code, "cmd": cmd, "err": err,
                "seconds": game_seconds(out), "trace": summarize_trace(base + "-trace.jsonl")}

    def chain(self, seeds):
        """Runs one after the other in one data folder (fresh when the chain is one run long)."""
        data = tempfile.mkdtemp(prefix="data-", dir=self.work)
        results = [self.run(seed, data) for seed in seeds]
        shutil.rmtree(data, ignore_errors=True)
        return results


def limit_memory():
    resource.setrlimit(resource.RLIMIT_AS, (MEMORY_LIMIT, MEMORY_LIMIT))


def execute(cmd, timeout, capped=True):
    """(exit code, or None on a timeout; a signal is a negative code), stdout, stderr."""
    try:
        p = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=timeout,
                           preexec_fn=limit_memory if capped else None, text=True, errors="replace")
        return p.returncode, p.stdout, p.stderr
    except subprocess.TimeoutExpired as e:
        return None, e.stdout or "", e.stderr or ""


def classify(code):
    if code is None:
        return HANG
    if code < 0 or code > 128:
        return CRASH
    return {0: OK, 1: ERRORS, 2: REFUSED}.get(code, CRASH)


def game_seconds(out):
    if isinstance(out, bytes):
        out = out.decode(errors="replace")
    m = re.search(r"frames, ([0-9.]+) s game time", out)
    return float(m.group(1)) if m else 0.0


def summarize_trace(path):
    """Scenes loaded, panels shown, random taps made, fights ended, lessons, dialogue lines and
    duel rivals met (each counted by name)."""
    scenes, panels, taps, moments = Counter(), Counter(), Counter(), Counter()
    # The longest stretch of random taps that found nothing to press, and the scene it was in.
    empty_from, scene, stuck = None, "", (0, "")
    try:
        with open(path, errors="replace") as f:
            for line in f:
                try:
                    e = json.loads(line)
                except ValueError:
                    continue
                kind = e.get("event")
                if kind == "scene":
                    scenes[e.get("name")] += 1
                    scene, empty_from = e.get("name"), None
                elif kind == "panel" and e.get("shown"):
                    panels[e.get("name")] += 1
                elif kind == "tap" and e.get("of") == 0 and not e.get("leftOut"):
                    empty_from = e["frame"] if empty_from is None else empty_from
                    stuck = max(stuck, (e["frame"] - empty_from, scene))
                elif kind == "tap":
                    if e.get("name"):
                        taps[e.get("name")] += 1
                    empty_from = None
                elif kind == "match":
                    moments["fight " + str(e.get("result"))] += 1
                elif kind in ("lesson", "dialogue", "duel"):
                    moments[f"{kind} {e.get('what')}"] += 1
        os.remove(path)
    except OSError:
        pass
    return {"scenes": scenes, "panels": panels, "taps": taps, "moments": moments, "stuck": stuck}


def first_lines(text, n=3):
    lines = [l for l in text.splitlines() if l.strip()]
    return " | ".join(lines[:n])[:400]


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--bin", required=True, help="the orange-alley program")
    ap.add_argument("--seeds", default="1-300", help='seeds to run, e.g. "1-300" or "4 9 12"')
    ap.add_argument("--min-seconds", type=float, default=60.0, help="shortest run, game seconds")
    ap.add_argument("--max-seconds", type=float, default=120.0, help="longest run, game seconds")
    ap.add_argument("--autoplay", type=float, default=0.4, help="share of runs in which the bot fights too")
    ap.add_argument("--levels", type=float, default=0.3, help="share of runs that start in a random level")
    ap.add_argument("--chain", type=int, default=1,
                    help="runs in a row sharing one data folder (1: each run starts fresh)")
    ap.add_argument("--jobs", type=int, default=max(1, (os.cpu_count() or 2) // 2))
    ap.add_argument("--timeout", type=float, default=300.0, help="wall seconds before a run counts as a hang")
    ap.add_argument("--no-memory-cap", action="store_true",
                    help="no 3 GB cap on a run's address space (a sanitizer build reserves far more)")
    ap.add_argument("--strict", action="store_true", help="exit 1 on logged errors as well, and when no random tap pressed anything")
    ap.add_argument("--keep", help="keep each run's input script in this folder (replay with sim --input)")
    ap.add_argument("-v", "--verbose", action="store_true", help="print every run's command and outcome")
    args = ap.parse_args()

    seeds = parse_seeds(args.seeds)
    chains = [seeds[i:i + max(1, args.chain)] for i in range(0, len(seeds), max(1, args.chain))]
    work = args.keep or tempfile.mkdtemp(prefix="oa-monkey-")
    os.makedirs(work, exist_ok=True)
    monkey = Monkey(args, work)
    with ThreadPoolExecutor(args.jobs) as pool:
        results = [r for rs in pool.map(monkey.chain, chains) for r in rs]
    if not args.keep:
        shutil.rmtree(work, ignore_errors=True)

    counts = Counter(r["kind"] for r in results)
    scenes, panels, taps, moments = Counter(), Counter(), Counter(), Counter()
    for r in results:
        moments.update(r["trace"]["moments"])
        scenes.update(r["trace"]["scenes"])
        panels.update(r["trace"]["panels"])
        taps.update(r["trace"]["taps"])
        if args.verbose:
            print(f"seed {r['seed']}: {r['kind']}, {r['seconds']:.1f} s  {' '.join(r['cmd'])}")
    print(f"monkey: {len(results)} runs, {sum(r['seconds'] for r in results):.0f} s game time, "
          + ", ".join(f"{counts[c]} {c}" for c in CLASSES))
    print("scenes loaded: " + ", ".join(f"{k} {v}" for k, v in scenes.most_common()))
    print("panels shown: " + (", ".join(f"{k} {v}" for k, v in panels.most_common(20)) or "none"))
    print("moments: " + (", ".join(f"{k} {v}" for k, v in sorted(moments.items())) or "none"))
    print(f"random taps: {sum(taps.values())} on {len(taps)} controls; most: "
          + ", ".join(f"{k} {v}" for k, v in taps.most_common(12 if not args.verbose else None)))
    stuck = sorted((r for r in results if r["trace"]["stuck"][0] >= STUCK_FRAMES), key=lambda r: -r["trace"]["stuck"][0])
    where = Counter(r["trace"]["stuck"][1] for r in stuck)
    print(f"nothing to press for {STUCK_FRAMES // FPS} s or more: {len(stuck)} runs ("
          + ", ".join(f"{k} {v}" for k, v in where.most_common()) + ")"
          + "".join(f"; seed {r['seed']} {r['trace']['stuck'][0] / FPS:.0f} s in {r['trace']['stuck'][1]}"
                    for r in stuck[:8]))
    bad = [r for r in results if r["kind"] != OK]
    for r in bad:
        print(f"  seed {r['seed']}: {r['kind']} (exit {r['code']}): {first_lines(r['err'])}")
    failing = {CRASH, HANG, REFUSED} | ({ERRORS} if args.strict else set())
    if args.strict and not taps:
        # Runs that pressed nothing would pass while testing nothing.
        print("monkey: no random tap pressed anything")
        return 1
    return 1 if any(r["kind"] in failing for r in results) else 0


if __name__ == "__main__":
    sys.exit(main())
