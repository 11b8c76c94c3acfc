#!/usr/bin/env python3
"""Start-up benchmark of tidewake.

Installs the staged deliverables with twsetup into a private world (temporary HOME, XDG
folders and settings database), then starts tidewake several times and measures

  * start-up: wall time from spawning the process to the line
    "document-complete res://tw30plus.dll/gohome.htm" in the event file the browser
    writes to ($TIDEWAKE_EVENTS), i.e. the go-home page finished loading;
  * peak PSS: the largest sum of Pss over tidewake and all its descendants (the web
    engine's helper processes), sampled every 20 ms from spawn until a short settling
    time after the page finished.

Each run ends with SIGTERM, on which the browser closes its windows and saves.
Python 3 standard library only.
"""

import argparse
import json
import os
import shutil
import signal
import sqlite3
import statistics
import struct
import subprocess
import sys
import tempfile
import time

READY_EVENT = "document-complete res://tw30plus.dll/gohome.htm"


def fail(text):
    print(f"startup_bench: {text}", file=sys.stderr)
    sys.exit(1)


def parse_args():
    here = os.path.dirname(os.path.abspath(__file__))
    p = argparse.ArgumentParser(description="Start-up time and memory of tidewake.")
    p.add_argument("--stage", default=os.path.join(here, "..", "build", "stage"),
                   help="folder with the built deliverables (default: build/stage)")
    p.add_argument("--runs", type=int, default=5, help="measured runs (default 5)")
    p.add_argument("--warmup", type=int, default=1,
                   help="runs before the measured ones, not counted (default 1)")
    p.add_argument("--timeout", type=float, default=60.0,
                   help="seconds to wait for the go-home page (default 60)")
    p.add_argument("--settle", type=float, default=1.0,
                   help="seconds to keep sampling memory after the page finished (default 1)")
    p.add_argument("--interval", type=float, default=0.02,
                   help="memory sampling interval in seconds (default 0.02)")
    p.add_argument("--xvfb", action="store_true",
                   help="run on a private Xvfb display instead of the offscreen platform")
    p.add_argument("--json", metavar="FILE", help="also write every run as JSON to FILE")
    p.add_argument("--keep", action="store_true", help="keep the temporary world (logs)")
    return p.parse_args()


# ---------------------------------------------------------------- process tree and memory

def read_proc_table():
    """pid -> (ppid, session id) for every process we can see."""
    table = {}
    for name in os.listdir("/proc"):
        if not name.isdigit():
            continue
        try:
            with open(f"/proc/{name}/stat", "rb") as f:
                data = f.read().decode("ascii", "replace")
        except OSError:
            continue
        # The command name may hold blanks and parentheses: fields follow the last ')'.
        fields = data[data.rfind(")") + 2:].split()
        try:
            table[int(name)] = (int(fields[1]), int(fields[3]))
        except (IndexError, ValueError):
            continue
    return table


def process_tree(root):
    """The root, its descendants, and whatever still runs in its session (orphans)."""
    table = read_proc_table()
    children = {}
    for pid, (ppid, _) in table.items():
        children.setdefault(ppid, []).append(pid)
    tree, todo = set(), [root]
    while todo:
        pid = todo.pop()
        if pid in tree:
            continue
        tree.add(pid)
        todo.extend(children.get(pid, []))
    tree.update(pid for pid, (_, sid) in table.items() if sid == root)
    return tree


def pss_kib(pid):
    try:
        with open(f"/proc/{pid}/smaps_rollup") as f:
            for line in f:
                if line.startswith("Pss:"):
                    return int(line.split()[1])
    except (OSError, ValueError):
        pass
    return 0


def tree_pss_kib(root):
    return sum(pss_kib(pid) for pid in process_tree(root))


# ---------------------------------------------------------------- the private world

class World:
    def __init__(self, keep):
        self.root = tempfile.mkdtemp(prefix="twbench-")
        self.keep = keep
        for sub in ("home", "config", "data", "cache", "runtime", "home/Desktop"):
            os.makedirs(os.path.join(self.root, sub), exist_ok=True)
        os.chmod(os.path.join(self.root, "runtime"), 0o700)
        self.prefix = os.path.join(self.root, "program")
        self.env = dict(os.environ)
        self.env.update({
            "HOME": os.path.join(self.root, "home"),
            "XDG_CONFIG_HOME": os.path.join(self.root, "config"),
            "XDG_DATA_HOME": os.path.join(self.root, "data"),
            "XDG_CACHE_HOME": os.path.join(self.root, "cache"),
            "XDG_RUNTIME_DIR": os.path.join(self.root, "runtime"),
            "TIDEWAKE_REGISTRY": os.path.join(self.root, "config", "registry.sqlite3"),
            "TIDEWAKE_FAVORITES": os.path.join(self.root, "home", "Favorites"),
        })
        self.env.setdefault("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu")
        if os.geteuid() == 0:
            self.env["QTWEBENGINE_DISABLE_SANDBOX"] = "1"
        self.xvfb = None

    def set_dword(self, key, name, value):
        """Writes a REG_DWORD into the world's settings database (its documented schema)."""
        root = -2147483647  # HKEY_CURRENT_USER
        with sqlite3.connect(self.env["TIDEWAKE_REGISTRY"]) as db:
            db.execute("INSERT OR IGNORE INTO keys(root, path) VALUES(?, ?)", (root, key))
            key_id = db.execute("SELECT id FROM keys WHERE root = ? AND path = ?",
                                (root, key)).fetchone()[0]
            db.execute("INSERT OR REPLACE INTO vals(key_id, name, type, data) VALUES(?, ?, 4, ?)",
                       (key_id, name, struct.pack("<i", value)))

    def answer_start_questions(self):
        """The first start asks whether to become the default browser; answered "no, and do
        not ask again" beforehand, as a user would have, so no question holds a run."""
        self.set_dword("Software\\Halvorn\\TidewakeBrowser\\Users\\Default", "Default Browser", 0)

    def use_offscreen(self):
        self.env["QT_QPA_PLATFORM"] = "offscreen"

    def choose_display(self, xvfb):
        """A private Xvfb when asked for; offscreen when there is no display to use."""
        if xvfb:
            self.start_xvfb()
        elif not self.env.get("DISPLAY") or self.env.get("QT_QPA_PLATFORM") == "offscreen":
            self.use_offscreen()

    def start_xvfb(self):
        if not shutil.which("Xvfb"):
            fail("--xvfb: Xvfb is not installed")
        read_end, write_end = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24",
             "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            start_new_session=True)
        os.close(write_end)
        with os.fdopen(read_end) as f:
            display = f.readline().strip()
        if not display:
            fail("Xvfb did not start")
        self.env["DISPLAY"] = ":" + display
        self.env["QT_QPA_PLATFORM"] = "xcb"

    def close(self):
        if self.xvfb:
            self.xvfb.terminate()
            try:
                self.xvfb.wait(5)
            except subprocess.TimeoutExpired:
                self.xvfb.kill()
                self.xvfb.wait()
        if self.keep:
            print(f"kept: {self.root}")
        else:
            shutil.rmtree(self.root, ignore_errors=True)


# ---------------------------------------------------------------- one run

def stop_tree(proc, grace):
    """SIGTERM to tidewake; after `grace` seconds SIGKILL to what is left of its tree."""
    started = time.monotonic()
    if proc.poll() is None:
        proc.send_signal(signal.SIGTERM)
    try:
        proc.wait(grace)
        graceful = True
    except subprocess.TimeoutExpired:
        graceful = False
    shutdown_ms = (time.monotonic() - started) * 1000.0
    leftovers = process_tree(proc.pid) - {proc.pid}
    if not graceful:
        leftovers |= {proc.pid}
    for pid in leftovers:
        try:
            os.kill(pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
    if proc.poll() is None:
        proc.wait()
    return graceful, shutdown_ms


def read_events(path, offset):
    try:
        with open(path, "rb") as f:
            f.seek(offset)
            data = f.read()
    except FileNotFoundError:
        return [], offset
    end = data.rfind(b"\n") + 1  # only whole lines
    lines = data[:end].decode("utf-8", "replace").splitlines()
    return lines, offset + end


def one_run(world, program, number, args):
    events = os.path.join(world.root, f"events-{number}.txt")
    log_path = os.path.join(world.root, f"tidewake-{number}.log")
    env = dict(world.env, TIDEWAKE_EVENTS=events)
    result = {"run": number, "ok": False, "log": log_path}
    with open(log_path, "wb") as log:
        t0 = time.monotonic()
        proc = subprocess.Popen([program], env=env, stdout=log, stderr=subprocess.STDOUT,
                                stdin=subprocess.DEVNULL, start_new_session=True)
        peak, offset, ready_at, seen = 0, 0, None, []
        try:
            while True:
                now = time.monotonic()
                peak = max(peak, tree_pss_kib(proc.pid))
                lines, offset = read_events(events, offset)
                seen.extend(lines)
                if ready_at is None and any(line.strip() == READY_EVENT for line in lines):
                    ready_at = now
                    result["startup_ms"] = (now - t0) * 1000.0
                if ready_at is not None and now - ready_at >= args.settle:
                    break
                if proc.poll() is not None:
                    result["error"] = f"tidewake ended with status {proc.returncode} before " \
                                      f"it reported \"{READY_EVENT}\" (log: {log_path})"
                    break
                if ready_at is None and now - t0 > args.timeout:
                    result["error"] = f"no \"{READY_EVENT}\" within {args.timeout:g} s " \
                                      f"(log: {log_path})"
                    break
                time.sleep(args.interval)
        finally:
            graceful, shutdown_ms = stop_tree(proc, grace=10.0)
    lines, offset = read_events(events, offset)
    seen.extend(lines)
    result.update({
        "peak_pss_mib": peak / 1024.0,
        "graceful_exit": graceful,
        "shutdown_ms": shutdown_ms,
        "closed_event": any(line.strip() == "closed" for line in seen),
        "events": seen,
    })
    result["ok"] = "startup_ms" in result and "error" not in result
    return result


# ---------------------------------------------------------------- main

def install(world, stage):
    setup = os.path.join(stage, "twsetup")
    if not os.access(setup, os.X_OK):
        fail(f"no twsetup in {stage}: build the deliverables first")
    if not os.access(os.path.join(stage, "tidewake"), os.X_OK):
        fail(f"no tidewake in {stage}: build the deliverables first")
    done = subprocess.run([setup, "--prefix", world.prefix], env=world.env,
                          capture_output=True, text=True)
    if done.returncode != 0:
        fail(f"twsetup failed ({done.returncode}):\n{done.stderr}")
    return os.path.join(world.prefix, "tidewake")


def summary_row(name, values, fmt):
    if not values:
        return f"{name:<18} {'-':>10} {'-':>10} {'-':>10}"
    return (f"{name:<18} {fmt.format(statistics.median(values)):>10} "
            f"{fmt.format(min(values)):>10} {fmt.format(max(values)):>10}")


def main():
    args = parse_args()
    if args.runs < 1 or args.warmup < 0:
        fail("--runs must be at least 1 and --warmup at least 0")
    stage = os.path.abspath(args.stage)
    world = World(args.keep)
    try:
        world.choose_display(args.xvfb)
        program = install(world, stage)
        world.answer_start_questions()
        platform = world.env.get("QT_QPA_PLATFORM", "default")
        print(f"tidewake from {stage}, platform {platform}, "
              f"{args.warmup} warm-up + {args.runs} runs")

        results = []
        for number in range(args.warmup + args.runs):
            warm = number < args.warmup
            r = one_run(world, program, number, args)
            r["warmup"] = warm
            results.append(r)
            label = "warm-up" if warm else f"run {number - args.warmup + 1}"
            if r["ok"]:
                print(f"  {label:<8} start-up {r['startup_ms']:8.0f} ms   "
                      f"peak PSS {r['peak_pss_mib']:7.1f} MiB   "
                      f"exit {'clean' if r['graceful_exit'] else 'killed'}")
            else:
                print(f"  {label:<8} FAILED: {r['error']}", file=sys.stderr)
                with open(r["log"], "rb") as f:
                    tail = f.read().decode("utf-8", "replace").splitlines()[-20:]
                for line in tail:
                    print(f"    | {line}", file=sys.stderr)
                if not args.keep:
                    world.keep = True  # the log is the only clue
                break

        measured = [r for r in results if not r["warmup"] and r["ok"]]
        print()
        print(f"{'':<18} {'median':>10} {'min':>10} {'max':>10}")
        print(summary_row("start-up ms", [r["startup_ms"] for r in measured], "{:.0f}"))
        print(summary_row("peak PSS MiB", [r["peak_pss_mib"] for r in measured], "{:.1f}"))
        print(summary_row("shutdown ms", [r["shutdown_ms"] for r in measured], "{:.0f}"))
        if args.json:
            with open(args.json, "w") as f:
                json.dump(results, f, indent=1)
        if len(measured) < args.runs:
            return 1
        return 0
    finally:
        world.close()


if __name__ == "__main__":
    sys.exit(main())
