#!/usr/bin/env python3
"""Autoplayed sandbox fights (AI on, the fight restarting after each match) over many seeds,
each run twice: counts grabs, escapes, lifts, throws and breaks, finds the longest time any
fighter spent in GRAB, GRABBED, LIFT or AIR, and checks that a repeat gives the same trace.
Exit 1 when a fighter stays in one of those states too long or a repeat differs."""
import argparse
import collections
import concurrent.futures
import hashlib
import json
import os
import subprocess
import sys
import tempfile

WATCHED = ("GRAB", "GRABBED", "LIFT", "AIR")


def run(binary, seed, seconds, enemies, folder, tag):
    trace = os.path.join(folder, f"seed{seed}-{tag}.jsonl")
    data = os.path.join(folder, f"data{seed}-{tag}")
    subprocess.run([binary, "sim", "--sandbox", "--restart", "--autoplay", "--enemies", str(enemies),
                    "--seed", str(seed), "--seconds", str(seconds), "--trace", trace, "--data-dir", data],
                   check=True, stdout=subprocess.DEVNULL)
    return trace


def figures(trace):
    counts = collections.Counter()
    # Names are unique within one fight and a new fight starts with a "scene" event, so a
    # fighter is its name until the next scene; each has one state at a time.
    inside = {}  # fighter -> (watched state, time entered)
    longest = {s: (0.0, "") for s in WATCHED}

    def leave(obj, t):
        state, since = inside.pop(obj)
        if t - since > longest[state][0]:
            longest[state] = (t - since, obj)

    last_t = 0.0
    with open(trace) as f:
        for line in f:
            e = json.loads(line)
            last_t = e.get("t", last_t)
            kind = e.get("event")
            if kind == "grab":
                what = e["what"]
                who = "player" if e["obj"] == "Player" else "enemy"
                counts[f"grab {what} by {who}" if what == "start" else f"grab {what}"] += 1
            elif kind == "lift":
                counts[f"{e['what']} by {'player' if e['obj'] == 'Player' else 'enemy'}"] += 1
            elif kind == "break":
                counts["break"] += 1
            elif kind == "scene":
                for obj in list(inside):  # the fight is over with them still there
                    leave(obj, last_t)
            elif kind == "state":
                if e["obj"] in inside:
                    leave(e["obj"], e["t"])
                if e["to"] in WATCHED:
                    inside[e["obj"]] = (e["to"], e["t"])
    for obj in list(inside):  # still there when the run ended
        leave(obj, last_t)
    return counts, longest


def digest(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def main():
    p = argparse.ArgumentParser(description=__doc__)
    p.add_argument("--bin", default="build/ci/orange-alley")
    p.add_argument("--seeds", type=int, default=12)
    p.add_argument("--seconds", type=float, default=600)
    p.add_argument("--enemies", type=int, default=3)
    p.add_argument("--limit", type=float, default=5.0, help="longest allowed stay in a watched state")
    p.add_argument("--jobs", type=int, default=4)
    a = p.parse_args()
    failed = False
    total = collections.Counter()
    with tempfile.TemporaryDirectory(prefix="soak-grabs") as folder:
        with concurrent.futures.ThreadPoolExecutor(a.jobs) as pool:
            jobs = {(s, tag): pool.submit(run, a.bin, s, a.seconds, a.enemies, folder, tag)
                    for s in range(1, a.seeds + 1) for tag in ("a", "b")}
            traces = {k: j.result() for k, j in jobs.items()}
        for s in range(1, a.seeds + 1):
            counts, longest = figures(traces[(s, "a")])
            total.update(counts)
            same = digest(traces[(s, "a")]) == digest(traces[(s, "b")])
            worst = ", ".join(f"{st} {t:.2f} s ({who})" for st, (t, who) in longest.items())
            print(f"seed {s}: {dict(sorted(counts.items()))}; longest {worst}; repeat {'same' if same else 'DIFFERS'}")
            if not same or any(t > a.limit for t, _ in longest.values()):
                failed = True
    print(f"all {a.seeds} seeds of {a.seconds:g} s: {dict(sorted(total.items()))}")
    print("soak-grabs: " + ("FAILED" if failed else "ok"))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
