#!/usr/bin/env python3
"""Seeded mutations of the designer data, preference files and input scripts, run against
check-assets and a short headless fight; every run is classified and the figures printed.

Asset mutations: check-assets on the mutated folder, then, when it accepts the folder, a
five-second autoplayed sandbox fight on it. Preference files and input scripts: the same
fight on the shipped assets with the mutated file. Exits 1 on any crash, hang, or accepted
data the fight then fails on. Each case is replayable from its seed and number (--only).
"""
import argparse
import copy
import json
import os
import random
import resource
import shutil
import subprocess
import sys
import tempfile
import threading
from concurrent.futures import ThreadPoolExecutor

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SENTINEL = "\u0001fuzz\u0001"
MEMORY_LIMIT = 3 << 30  # a run that grows past it is reported as a crash, not left to swap

CLEAN, OK, CRASH, HANG, FAILED = "clean error", "accepted+ran ok", "crash", "hang (timeout)", "accepted-but-sim-failed"
BAD = (CRASH, HANG, FAILED)


# ---- JSON mutations ----------------------------------------------------------------------

def paths(doc, here=()):
    """Every place inside a document, as a tuple of keys and indexes."""
    yield here
    if isinstance(doc, dict):
        for k, v in doc.items():
            yield from paths(v, here + (k,))
    elif isinstance(doc, list):
        for i, v in enumerate(doc):
            yield from paths(v, here + (i,))


def get(doc, path):
    for p in path:
        doc = doc[p]
    return doc


def put(doc, path, value):
    if not path:
        return value
    get(doc, path[:-1])[path[-1]] = value
    return doc


def raw(text):
    """A value written into the file as it is (JSON the writer would refuse to make)."""
    return SENTINEL + text + SENTINEL


def deep_text(depth, objects=False):
    """A value nested `depth` levels: arrays, or objects of one key."""
    return '{"a":' * depth + "0" + "}" * depth if objects else "[" * depth + "0" + "]" * depth


NUMBERS = [0, -1, 1, 2, -2, 0.5, -0.5, 7, 100, 1e3, -1e3, 1e6, -1e6, 1e9, -1e9, 2**31, -2**31, 2**63,
           -2**63, 1e30, -1e30, 1e-30, 3.4e38, -3.4e38, 1e300]
ODD_VALUES = [None, True, False, "", "x", "Fighters/Base", [], {}, [1, 2, 3], {"type": "Rigidbody"},
              "\u00e9\u6f22", "a" * 10000]


def mutate_value(rng, value):
    """One change of one value: a number, a type, a huge or deeply nested value."""
    kind = rng.choice(["number", "type", "nest", "huge", "raw", "scale"])
    if kind == "number" or (kind == "scale" and not isinstance(value, (int, float))):
        return kind, rng.choice(NUMBERS)
    if kind == "scale":
        return kind, value * rng.choice([-1, 0, 10, 1000, 1e12, -1e12])
    if kind == "type":
        return kind, copy.deepcopy(rng.choice(ODD_VALUES))
    if kind == "nest":
        return kind, rng.choice([[value], {"value": value}, [value, value], [[value]]])
    if kind == "huge":
        return kind, rng.choice([[value] * 5000, "z" * 1000000, list(range(100000))])
    return kind, rng.choice([raw("1e400"), raw("-1e400"), raw("1e-400"), raw("123456789012345678901234567890"),
                             raw(deep_text(1000)), raw(deep_text(100000)), raw(deep_text(1000000)),
                             raw(deep_text(100000, objects=True))])


def mutate_doc(rng, doc):
    """A changed copy of the document and a line saying what changed."""
    doc = copy.deepcopy(doc)
    places = list(paths(doc))
    path = rng.choice(places)
    target = get(doc, path)
    choice = rng.random()
    if choice < 0.18 and path:
        parent = get(doc, path[:-1])
        del parent[path[-1]]
        return doc, f"delete {fmt(path)}"
    if choice < 0.26 and isinstance(target, dict):
        target[rng.choice(["extra", "type", "fields", "children", "_health"])] = rng.choice(NUMBERS + ODD_VALUES)
        return doc, f"add a key in {fmt(path)}"
    if choice < 0.32 and isinstance(target, list) and target:
        target.append(copy.deepcopy(rng.choice(target)) if rng.random() < 0.5 else rng.choice(NUMBERS + ODD_VALUES))
        return doc, f"append to {fmt(path)}"
    kind, value = mutate_value(rng, target)
    return put(doc, path, value), f"{kind} at {fmt(path)} -> {short(value)}"


def fmt(path):
    return "$" + "".join(f"[{p}]" if isinstance(p, int) else f".{p}" for p in path)


def short(value):
    text = json.dumps(value, ensure_ascii=True)
    text = text.replace(json.dumps(SENTINEL)[1:-1], "")
    return text if len(text) < 60 else text[:40] + f"... ({len(text)} chars)"


def dumps(doc):
    text = json.dumps(doc, indent=1, ensure_ascii=False)
    quoted = json.dumps(SENTINEL, ensure_ascii=False)[1:-1]
    return text.replace('"' + quoted, "").replace(quoted + '"', "")


# ---- runs --------------------------------------------------------------------------------

def limit_memory():
    resource.setrlimit(resource.RLIMIT_AS, (MEMORY_LIMIT, MEMORY_LIMIT))


def run(cmd, timeout):
    """(exit code or None on timeout, stderr). A signal is a negative code."""
    try:
        p = subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, timeout=timeout,
                           preexec_fn=limit_memory)
        return p.returncode, p.stderr.decode(errors="replace")
    except subprocess.TimeoutExpired:
        return None, ""


def parse_layer(what, detail):
    """A failure of the JSON reader itself rather than of what the game does with the data."""
    return "number overflow" in detail or what.startswith("raw") or ": raw" in what


def classify_sim(code, accepted_label=OK):
    if code is None:
        return HANG
    if code == 0:
        return accepted_label
    if code in (1, 2):
        return FAILED
    return CRASH


class Fuzzer:
    def __init__(self, args):
        self.args = args
        self.bin = os.path.abspath(args.bin)
        self.assets = os.path.join(REPO, "assets")
        self.work = tempfile.mkdtemp(prefix="oa-fuzz-")
        self.lock = threading.Lock()
        self.results = {"assets": {}, "prefs": {}, "inputs": {}}
        self.bad = []
        self.parse_layer = {}
        self.files = sorted(os.path.relpath(os.path.join(d, f), self.assets)
                            for d, _, fs in os.walk(self.assets) for f in fs if f.endswith(".json"))

    def sim(self, case_dir, assets=None, data_dir=None, input_file=None, seed=1):
        cmd = [self.bin, "sim", "--sandbox", "--autoplay", "--seconds", str(self.args.seconds), "--seed", str(seed),
               "--assets", assets or self.assets, "--data-dir", data_dir or os.path.join(case_dir, "data")]
        if input_file:
            cmd += ["--input", input_file]
        return run(cmd, self.args.timeout)

    def record(self, group, case, label, what, detail):
        detail = detail if len(detail) < 400 else detail[:150] + " ... " + detail[-250:]
        detail = detail.strip().replace("\n", "\n    ")
        with self.lock:
            self.results[group][label] = self.results[group].get(label, 0) + 1
            if label in BAD:
                self.bad.append((group, case, label, what, detail))
                if parse_layer(what, detail):
                    self.parse_layer[group] = self.parse_layer.get(group, 0) + 1
            if self.args.verbose:
                print(f"{group} #{case}: {label}: {what} {detail}", flush=True)

    # One mutated copy of assets/: a changed value, a deleted key, or a removed file.
    def asset_case(self, case):
        rng = random.Random(f"{self.args.seed}/assets/{case}")
        case_dir = os.path.join(self.work, f"assets-{case}")
        assets = os.path.join(case_dir, "assets")
        shutil.copytree(self.assets, assets)
        file = rng.choice(self.files)
        if rng.random() < 0.06:
            os.remove(os.path.join(assets, file))
            what = f"remove {file}"
        else:
            with open(os.path.join(assets, file), encoding="utf-8") as f:
                doc = json.load(f)
            doc, change = mutate_doc(rng, doc)
            with open(os.path.join(assets, file), "w", encoding="utf-8") as f:
                f.write(dumps(doc))
            what = f"{file}: {change}"
        code, err = run([self.bin, "check-assets", "--assets", assets], self.args.timeout)
        if code is None:
            label, detail = HANG, "check-assets"
        elif code == 2 and "\nerror: " in "\n" + err:
            label, detail = CLEAN, ""
        elif code == 0:
            sim_code, sim_err = self.sim(case_dir, assets=assets, seed=case)
            label, detail = classify_sim(sim_code), f"sim exit {sim_code}: {sim_err}"
        else:
            label, detail = CRASH, f"check-assets exit {code}: {err}"
        self.record("assets", case, label, what, detail)
        shutil.rmtree(case_dir, ignore_errors=True)

    # A preference file in a fresh data folder; the fight must start on it.
    def prefs_case(self, case, base):
        rng = random.Random(f"{self.args.seed}/prefs/{case}")
        case_dir = os.path.join(self.work, f"prefs-{case}")
        data = os.path.join(case_dir, "data")
        os.makedirs(data)
        text, what = self.mutated_text(rng, base)
        with open(os.path.join(data, self.prefs_name), "w", encoding="utf-8", errors="surrogateescape") as f:
            f.write(text)
        code, err = self.sim(case_dir, data_dir=data, seed=case)
        label = classify_sim(code)
        self.record("prefs", case, CLEAN if label == FAILED and code == 2 else label, what, f"exit {code}: {err}")
        shutil.rmtree(case_dir, ignore_errors=True)

    # An input script of a few lines, one of them changed (or broken text).
    def input_case(self, case):
        rng = random.Random(f"{self.args.seed}/inputs/{case}")
        case_dir = os.path.join(self.work, f"input-{case}")
        os.makedirs(case_dir)
        lines = [{"frame": 10, "axis": {"Keyboard Left-Right": 1.0}}, {"frame": 30, "down": "Z"},
                 {"frame": 34, "up": "Z"}, {"frame": 40, "down": ["X", "Space"]}, {"frame": 44, "up": ["X", "Space"]},
                 {"frame": 60, "axis": {"Keyboard Left-Right": 0.0, "Keyboard Up-Down": -1.0}}]
        which = rng.randrange(len(lines))
        if rng.random() < 0.15:
            text, what = self.mutated_text(rng, json.dumps(lines[which]))
            body = [json.dumps(l) for l in lines]
            body[which] = text
            what = f"line {which + 1}: {what}"
        else:
            doc, change = mutate_doc(rng, lines[which])
            body = [json.dumps(l) for l in lines]
            body[which] = dumps(doc).replace("\n", "")
            what = f"line {which + 1}: {change}"
        script = os.path.join(case_dir, "input.jsonl")
        with open(script, "w", encoding="utf-8") as f:
            f.write("\n".join(body) + "\n")
        code, err = self.sim(case_dir, input_file=script, seed=case)
        label = classify_sim(code)
        # A script the game refuses with one clean line is the expected answer to a bad script.
        self.record("inputs", case, CLEAN if label == FAILED and code == 2 else label, what, f"exit {code}: {err}")
        shutil.rmtree(case_dir, ignore_errors=True)

    # A JSON text changed as a value (through mutate_doc) or as text (cut, garbled, empty).
    def mutated_text(self, rng, base):
        roll = rng.random()
        if roll < 0.1:
            cut = rng.randrange(max(1, len(base)))
            return base[:cut], f"cut at byte {cut}"
        if roll < 0.15:
            return rng.choice(["", "null", "[]", "42", '"x"', "\x00\xff garbage"]), "not an object"
        if roll < 0.2:
            return rng.choice(["1e400", '{"a": 1e400}', deep_text(100000), deep_text(1000000, objects=True)]), "raw"
        doc, change = mutate_doc(rng, json.loads(base))
        return dumps(doc), change

    # A store as the game keeps it: oranges, progress, settings and a fighter's upgrades.
    prefs_name = "prefs.json"
    BASE_PREFS = {
        "OC": {"type": "int", "value": 500}, "CityLVL": {"type": "int", "value": 12},
        "CityLVLOpened": {"type": "int", "value": 12}, "SelectedCHid": {"type": "int", "value": 0},
        "Mu": {"type": "int", "value": 1}, "So": {"type": "int", "value": 1}, "Dj": {"type": "int", "value": 1},
        "Ha": {"type": "int", "value": 1}, "DIFF": {"type": "int", "value": 2},
        "0.ChHUC": {"type": "int", "value": 3}, "0.ChPPUC": {"type": "int", "value": 2},
        "0.ChKPUC": {"type": "int", "value": 1}, "0.ChWTUC": {"type": "int", "value": 4},
        "pvpName": {"type": "string", "value": "Kenji"}, "Speed": {"type": "float", "value": 1.0},
    }

    def base_prefs(self):
        """The base preference file to mutate; the game must run on it as it is."""
        data = os.path.join(self.work, "base-data")
        os.makedirs(data)
        text = json.dumps(self.BASE_PREFS, indent=1)
        with open(os.path.join(data, self.prefs_name), "w", encoding="utf-8") as f:
            f.write(text)
        code, err = self.sim(self.work, data_dir=data)
        if code != 0:
            sys.exit(f"the shipped game does not run on the base preferences: exit {code}: {err}")
        return text

    def go(self):
        code, err = run([self.bin, "check-assets", "--assets", self.assets], self.args.timeout)
        if code != 0:
            sys.exit(f"the shipped assets do not pass check-assets: {err}")
        base = self.base_prefs()
        jobs = []
        with ThreadPoolExecutor(self.args.jobs) as pool:
            wanted = self.args.only
            for i in range(self.args.assets):
                if wanted is None or wanted == ("assets", i):
                    jobs.append(pool.submit(self.asset_case, i))
            for i in range(self.args.prefs):
                if wanted is None or wanted == ("prefs", i):
                    jobs.append(pool.submit(self.prefs_case, i, base))
            for i in range(self.args.inputs):
                if wanted is None or wanted == ("inputs", i):
                    jobs.append(pool.submit(self.input_case, i))
            for j in jobs:
                j.result()
        shutil.rmtree(self.work, ignore_errors=True)
        return self.report()

    def report(self):
        print(f"fuzz seed {self.args.seed}")
        for group, counts in self.results.items():
            total = sum(counts.values())
            parts = ", ".join(f"{label} {counts.get(label, 0)}" for label in (CLEAN, OK, CRASH, HANG, FAILED))
            print(f"  {group:7} {total:5} runs: {parts}")
            if self.parse_layer.get(group):
                print(f"          of the failures, {self.parse_layer[group]} in reading JSON text (huge numbers, deep nesting)")
        for group, case, label, what, detail in sorted(self.bad):
            print(f"{label}: {group} #{case} (--only {group}:{case}): {what}\n    {detail}")
        return 1 if self.bad else 0


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--bin", default=os.path.join(REPO, "build", "ci", "orange-alley"))
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--assets", type=int, default=2000, help="asset mutations (default 2000)")
    ap.add_argument("--prefs", type=int, default=200, help="preference files (default 200)")
    ap.add_argument("--inputs", type=int, default=200, help="input scripts (default 200)")
    ap.add_argument("--seconds", type=float, default=5.0, help="game seconds of each fight (default 5)")
    ap.add_argument("--timeout", type=float, default=60.0, help="seconds before a run counts as a hang")
    ap.add_argument("--jobs", type=int, default=max(1, (os.cpu_count() or 2) // 2))
    ap.add_argument("--only", type=lambda s: (s.split(":")[0], int(s.split(":")[1])), default=None,
                    help="replay one case, e.g. assets:17")
    ap.add_argument("-v", "--verbose", action="store_true", help="a line per run")
    args = ap.parse_args()
    sys.exit(Fuzzer(args).go())


if __name__ == "__main__":
    main()
