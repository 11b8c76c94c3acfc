#!/usr/bin/env python3
"""Soak run of tidewake: long use in one process, memory and resources watched.

Installs the staged deliverables into a private world (as startup_bench.py does), serves
pages from a local HTTP server, starts tidewake on the first one and lets the pages drive it:

  1. navigations: each page, once loaded, goes on to the next (--navigations, 1,000);
  2. windows: a page opens a window with window.open(), the new window's page closes
     itself with window.close() once loaded, the next follows (--windows, 50).

The server takes the samples itself while a page waits for its answer, so each sample sees
the process at rest between two pages: the sums of Pss, Rss and private pages over
tidewake's process tree, tidewake's open file descriptors and the number of processes in its
tree. Samples come after every hundred navigations and every ten windows.

It reports how the tree's resident memory (RSS; PSS and USS beside it, which also move with
other programs that map the same libraries) grew from the first plateau (after --plateau
navigations, 200) to the end of the navigations, and from the tenth window to the last; the
time from window.open() to the new window's onload and what a second window adds while open;
and whether the descriptors and processes came back to their count from before the first
window. It ends with status 1 when memory grew by 5 % or more or a count did not come back. No timing is judged. Python 3 standard library.
"""

import argparse
import http.server
import json
import os
import signal
import subprocess
import sys
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from startup_bench import World, install, process_tree, stop_tree, fail  # noqa: E402

NAV_PAGE = """<!DOCTYPE html><html><head><meta charset="utf-8"><title>Soak page {n}</title>
<style>body{{font:14px sans-serif}} .c{{display:inline-block;width:90px;height:40px;margin:3px;
background:linear-gradient(#9cf,#36c);border-radius:6px}}</style></head>
<body onload="go()"><h1>Soak page {n}</h1><p>{text}</p><div id="cards"></div>
<script>
function go() {{
  var box = document.getElementById('cards');
  for (var i = 0; i < 30; i++) {{ var d = document.createElement('div'); d.className = 'c';
    d.textContent = 'card ' + i; box.appendChild(d); }}
  fetch('/mark?nav={n}').then(function () {{ location.href = '{next}'; }});
}}
</script></body></html>"""

WINDOWS_PAGE = """<!DOCTYPE html><html><head><meta charset="utf-8"><title>Soak windows</title>
</head><body onload="fetch('/mark?before=1').then(function () {{ next(0); }})">
<h1>Windows</h1><p id="s"></p>
<script>
var total = {total};
function next(i) {{
  if (i >= total) {{ fetch('/mark?done=1'); return; }}
  document.getElementById('s').textContent = 'window ' + i;
  var w = window.open('/child?i=' + i + '&t0=' + Date.now(), '_blank');
  var wait = setInterval(function () {{
    if (w && !w.closed) return;
    clearInterval(wait);
    setTimeout(function () {{
      fetch('/mark?closed=' + (i + 1)).then(function () {{ next(i + 1); }});
    }}, 300);
  }}, 100);
}}
</script></body></html>"""

CHILD_PAGE = """<!DOCTYPE html><html><head><meta charset="utf-8"><title>Soak window {i}</title>
</head><body onload="fetch('/mark?child={i}&t0={t0}&t1=' + Date.now())
  .then(function () {{ window.close(); }})">
<h1>Window {i}</h1><p>{text}</p></body></html>"""

TEXT = "Lorem ipsum dolor sit amet, consectetur adipiscing elit. " * 20


def tree_sample(root):
    pids = process_tree(root)
    pss = rss = uss = 0
    for pid in pids:
        try:
            with open(f"/proc/{pid}/smaps_rollup") as f:
                for line in f:
                    if line.startswith("Pss:"):
                        pss += int(line.split()[1])
                    elif line.startswith("Rss:"):
                        rss += int(line.split()[1])
                    elif line.startswith(("Private_Clean:", "Private_Dirty:")):
                        uss += int(line.split()[1])
        except OSError:
            pass
    try:
        fds = len(os.listdir(f"/proc/{root}/fd"))
    except OSError:
        fds = -1
    return {"pss_mib": pss / 1024.0, "rss_mib": rss / 1024.0, "uss_mib": uss / 1024.0, "fds": fds,
            "processes": len(pids)}


class Soak:
    def __init__(self, args):
        self.args = args
        self.pid = None
        self.samples = []
        self.open_ms = []  # window.open() to the new window's onload, per window
        self.done = threading.Event()
        self.last_mark = time.monotonic()

    def sample(self, phase, count):
        s = tree_sample(self.pid)
        s.update({"phase": phase, "count": count, "t": round(time.monotonic() - self.t0, 1)})
        self.samples.append(s)
        print(f"  {phase:<11} {count:>5}   tree PSS {s['pss_mib']:6.1f}  USS {s['uss_mib']:6.1f}  "
              f"RSS {s['rss_mib']:6.1f} MiB   fds {s['fds']:3d}   processes {s['processes']:2d}",
              flush=True)

    def handler(self):
        soak = self

        class Handler(http.server.BaseHTTPRequestHandler):
            def log_message(self, *a):
                pass

            def send_text(self, body, kind="text/html; charset=utf-8"):
                data = body.encode("utf-8")
                self.send_response(200)
                self.send_header("Content-Type", kind)
                self.send_header("Content-Length", str(len(data)))
                self.send_header("Cache-Control", "no-store")
                self.end_headers()
                self.wfile.write(data)

            def do_GET(self):
                path, _, query = self.path.partition("?")
                params = dict(p.partition("=")[::2] for p in query.split("&") if p)
                soak.last_mark = time.monotonic()
                if path == "/nav":
                    n = int(params.get("n", "0"))
                    nxt = (f"/nav?n={n + 1}" if n < soak.args.navigations else "/windows")
                    self.send_text(NAV_PAGE.format(n=n, text=TEXT, next=nxt))
                elif path == "/windows":
                    self.send_text(WINDOWS_PAGE.format(total=soak.args.windows))
                elif path == "/child":
                    self.send_text(CHILD_PAGE.format(
                        i=params.get("i", "0"), t0=params.get("t0", "0"), text=TEXT))
                elif path == "/mark":
                    if "nav" in params:
                        n = int(params["nav"])
                        if n % 100 == 0 or n == soak.args.navigations:
                            soak.sample("navigations", n)
                    elif "before" in params:
                        soak.sample("one window", 0)
                    elif "child" in params:
                        soak.open_ms.append(int(params["t1"]) - int(params["t0"]))
                        if params["child"] == "0":
                            soak.sample("two windows", 1)
                    elif "closed" in params:
                        n = int(params["closed"])
                        if n % 10 == 0 or n == soak.args.windows:
                            soak.sample("windows", n)
                    elif "done" in params:
                        soak.done.set()
                    self.send_text("ok", "text/plain")
                else:
                    self.send_response(404)
                    self.end_headers()

        return Handler

    def run(self, world, program):
        server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), self.handler())
        threading.Thread(target=server.serve_forever, daemon=True).start()
        port = server.server_address[1]
        log_path = os.path.join(world.root, "tidewake.log")
        ok = True
        with open(log_path, "wb") as log:
            self.t0 = time.monotonic()
            proc = subprocess.Popen([program, "-u", f"http://127.0.0.1:{port}/nav?n=0"],
                                    env=world.env, stdout=log, stderr=subprocess.STDOUT,
                                    stdin=subprocess.DEVNULL, start_new_session=True)
            self.pid = proc.pid
            try:
                while not self.done.wait(1.0):
                    if proc.poll() is not None:
                        print(f"soak: tidewake ended ({proc.returncode}); log: {log_path}",
                              file=sys.stderr)
                        ok = False
                        break
                    if time.monotonic() - self.last_mark > self.args.stall:
                        print(f"soak: no page for {self.args.stall:g} s; log: {log_path}",
                              file=sys.stderr)
                        ok = False
                        break
                if ok:
                    time.sleep(1.0)
                    self.sample("end", self.args.windows)
            finally:
                graceful, _ = stop_tree(proc, grace=10.0)
                server.shutdown()
        return ok and graceful

    def report(self):
        navs = [s for s in self.samples if s["phase"] == "navigations"]
        wins = [s for s in self.samples if s["phase"] in ("windows", "end")]
        verdicts = []
        # Judged on the tree's resident memory (RSS summed over its processes): PSS and private
        # memory (USS) also move when other programs on the machine that map the same
        # libraries come and go. Both are printed beside it.
        def growth(first, last):
            change = (last["rss_mib"] - first["rss_mib"]) / first["rss_mib"] * 100.0
            return change, (f"RSS {first['rss_mib']:.1f} -> {last['rss_mib']:.1f} MiB "
                            f"({change:+.1f} %), PSS {first['pss_mib']:.1f} -> "
                            f"{last['pss_mib']:.1f}, USS {first['uss_mib']:.1f} -> "
                            f"{last['uss_mib']:.1f} MiB")
        plateau = next((s for s in navs if s["count"] >= self.args.plateau), None)
        if plateau and navs:
            change, text = growth(plateau, navs[-1])
            verdicts.append((change < 5.0, f"tree from {plateau['count']} to "
                                           f"{navs[-1]['count']} navigations: {text}"))
        one = next((s for s in self.samples if s["phase"] == "one window"), None)
        two = next((s for s in self.samples if s["phase"] == "two windows"), None)
        # The first window leaves caches behind; the windows' plateau is after ten.
        ten = next((s for s in wins if s["count"] >= 10), None)
        if ten and wins:
            change, text = growth(ten, wins[-1])
            verdicts.append((change < 5.0, f"tree from {ten['count']} to {wins[-1]['count']} "
                                           f"windows: {text}"))
        if (one or navs) and wins:
            before, after = one or navs[-1], wins[-1]
            verdicts.append((after["fds"] <= before["fds"],
                             f"file descriptors: {before['fds']} -> {after['fds']}"))
            verdicts.append((after["processes"] <= before["processes"],
                             f"processes in the tree: {before['processes']} -> "
                             f"{after['processes']}"))
        print()
        if self.open_ms:
            ordered = sorted(self.open_ms)
            print(f"  a second window, window.open() to its onload: median "
                  f"{ordered[len(ordered) // 2]} ms, min {ordered[0]} ms, max {ordered[-1]} ms "
                  f"({len(ordered)} windows)")
        if one and two:
            print(f"  memory the second window adds while open: tree RSS "
                  f"{two['rss_mib'] - one['rss_mib']:+.1f} MiB, PSS "
                  f"{two['pss_mib'] - one['pss_mib']:+.1f} MiB, processes "
                  f"{two['processes'] - one['processes']:+d}")
        for good, text in verdicts:
            print(f"  {'ok  ' if good else 'FAIL'} {text}")
        return bool(verdicts) and all(good for good, _ in verdicts)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    p = argparse.ArgumentParser(description="Soak run of tidewake.")
    p.add_argument("--stage", default=os.path.join(here, "..", "build", "stage"))
    p.add_argument("--navigations", type=int, default=1000)
    p.add_argument("--windows", type=int, default=50)
    p.add_argument("--plateau", type=int, default=200,
                   help="navigations after which memory should level off (default 200)")
    p.add_argument("--stall", type=float, default=120.0,
                   help="give up when no page comes for this many seconds (default 120)")
    p.add_argument("--xvfb", action="store_true", help="on a private Xvfb display")
    p.add_argument("--json", metavar="FILE", help="also write the samples as JSON to FILE")
    p.add_argument("--keep", action="store_true", help="keep the temporary world (logs)")
    args = p.parse_args()
    if args.navigations < 1 or args.windows < 1:
        fail("--navigations and --windows must be at least 1")

    world = World(args.keep)
    try:
        world.choose_display(args.xvfb)
        program = install(world, os.path.abspath(args.stage))
        world.answer_start_questions()
        print(f"soak: {args.navigations} navigations, then {args.windows} windows, "
              f"platform {world.env.get('QT_QPA_PLATFORM', 'default')}")
        soak = Soak(args)
        ran = soak.run(world, program)
        good = soak.report()
        if args.json:
            with open(args.json, "w") as f:
                json.dump({"samples": soak.samples, "open_ms": soak.open_ms}, f, indent=1)
        if not ran:
            world.keep = True
        return 0 if ran and good else 1
    finally:
        world.close()


if __name__ == "__main__":
    signal.signal(signal.SIGINT, signal.default_int_handler)
    sys.exit(main())
