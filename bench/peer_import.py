#!/usr/bin/python3
"""Imports bookmark files into Falkon through its own import wizard and prints what it kept.

Run by hand (not part of `make test`), with the system Python that has pyatspi:

    /usr/bin/python3 bench/peer_import.py html tests/browser/bookmarks/fixtures/firefox-export.html
    /usr/bin/python3 bench/peer_import.py chromium tests/browser/bookmarks/fixtures/chromium-Bookmarks.json
    /usr/bin/python3 bench/peer_import.py firefox /path/to/places.sqlite
    /usr/bin/python3 bench/peer_import.py --time 1,2,5

Needs the Debian packages falkon, xvfb, at-spi2-core, python3-pyatspi and imagemagick (only
for --shot). Each import gets a new Falkon profile in a temporary HOME, on a private Xvfb
display and session bus. The wizard is driven through the accessibility bus (buttons) and
synthetic mouse clicks (the menu of the library's "Import and Export" button and the file
dialog, which the bus cannot open without blocking). What Falkon kept is read back from the
profile's bookmarks.json once Falkon has saved it, and printed one line per entry:
"level kind title | url | description".

--time N,M,...: writes Netscape files of N, M, ... megabytes (the shape of
BM_ReadNetscapeFile in BookmarksBench.cpp) and reports the seconds from pressing Next on
the wizard's file page to its result page (Falkon's parse, its model and the tree view).
"""
import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

STEP = 0.2
# A new bus client per look: one that started before Falkon joined may not see it.
LOOK = ("import pyatspi, sys; d = pyatspi.Registry.getDesktop(0); sys.exit(0 if "
        "any(d.getChildAtIndex(i).name == 'falkon' for i in range(d.childCount)) else 1)")


def netscape_file(path, megabytes, count=None):
    """Writes the file; `count` bookmarks, their icons padded to the size, when given."""
    size = megabytes * 1024 * 1024
    out = ["<!DOCTYPE NETSCAPE-Bookmark-file-1>\r\n<DL><p>\r\n"]
    total = len(out[0])
    icon = "iVBORw0KGgo="
    if count:
        icon += "A" * max(0, size // count - 150)
    i = 0
    while (total < size) if count is None else (i < count):
        chunk = ""
        if i % 50 == 0:
            chunk += '<DT><H3 ADD_DATE="1700000000">Folder</H3>\r\n<DL><p>\r\n'
        chunk += ('    <DT><A HREF="https://www.site%d.example/page/%d.html" ADD_DATE="1700000000" '
                  'ICON="data:image/png;base64,%s">Page %d &amp; more</A>\r\n'
                  % (i % 997, i, icon, i))
        if i % 50 == 49:
            chunk += "</DL><p>\r\n"
        out.append(chunk)
        total += len(chunk)
        i += 1
    out.append("</DL><p>\r\n")
    with open(path, "w", encoding="utf-8") as f:
        f.write("".join(out))
    return i


# ---- outer process: display and bus ----------------------------------------------------------

def outer(args):
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten",
                             "tcp"], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    display = xvfb.stdout.readline().decode().strip()
    # A runtime folder of its own: the accessibility bus's socket is named after the display
    # in it, and another session on a display of the same number would take it over.
    runtime = tempfile.mkdtemp(prefix="peer-import-run-")
    env = dict(os.environ, DISPLAY=":" + display, XDG_RUNTIME_DIR=runtime)
    try:
        return subprocess.call(["dbus-run-session", "--", sys.executable, os.path.abspath(__file__),
                                "--inner"] + sys.argv[1:], env=env)
    finally:
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(runtime, ignore_errors=True)


# ---- inner process: drive Falkon --------------------------------------------------------------

def inner(args):
    # The accessibility bus must be up before Falkon starts, or Qt does not join it; the
    # driver is a new process per Falkon, as the bus client caches the list of programs.
    subprocess.call([sys.executable, "-c", "import pyatspi; pyatspi.Registry.getDesktop(0)"])
    time.sleep(3)
    workdir = tempfile.mkdtemp(prefix="peer-import-")
    jobs = []
    if args.time:
        count = None
        for mb in [int(x) for x in args.time.split(",")]:
            path = os.path.join(workdir, "bookmarks-%dMB.html" % mb)
            n = netscape_file(path, mb, count)
            if args.same_count:
                count = n
            jobs.append(("html", path, "%d MB (%d bookmarks)" % (mb, n)))
    else:
        jobs.append((args.kind, os.path.abspath(args.file), ""))
    status = 0
    for kind, path, label in jobs:
        home = tempfile.mkdtemp(prefix="home-", dir=workdir)
        env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=home + "/.config",
                   XDG_DATA_HOME=home + "/.local/share", XDG_CACHE_HOME=home + "/.cache",
                   QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QTWEBENGINE_DISABLE_SANDBOX="1",
                   QTWEBENGINE_CHROMIUM_FLAGS="--disable-gpu")
        # Now and then Falkon does not join the accessibility bus: start it again then.
        for attempt in range(5):
            with open(os.path.join(home, "falkon.log"), "a") as log:
                falkon = subprocess.Popen(["nice", "falkon", "--no-extensions", "-geometry",
                                           "1024x768+0+0", "about:blank"], env=env, stdout=log,
                                          stderr=log)
                try:
                    joined = False
                    for _ in range(45):
                        if subprocess.call([sys.executable, "-c", LOOK],
                                           stderr=subprocess.DEVNULL) == 0:
                            joined = True
                            break
                        time.sleep(1)
                    if joined:
                        status |= subprocess.call([sys.executable, os.path.abspath(__file__),
                                                   "--drive", kind, path, home, label,
                                                   args.shot or ""])
                        break
                    print("Falkon did not join the accessibility bus; again", file=sys.stderr)
                finally:
                    falkon.terminate()
                    try:
                        falkon.wait(20)
                    except subprocess.TimeoutExpired:
                        falkon.kill()
        else:
            status = 1
    if args.keep:
        print("kept", workdir)
    else:
        shutil.rmtree(workdir, ignore_errors=True)
    return status


def drive(kind, path, home, label, shots):
    import pyatspi  # only the system Python has it

    reg = pyatspi.Registry

    def wait(what, timeout=60.0, quiet=False):
        end = time.time() + timeout
        while time.time() < end:
            try:
                found = what()
            except Exception:  # the tree changes under us while windows come and go
                found = None
            if found:
                return found
            time.sleep(STEP)
        if quiet:
            raise TimeoutError()
        shot("timeout")
        desk = reg.getDesktop(0)
        print("programs:", [desk.getChildAtIndex(i).name for i in range(desk.childCount)],
              file=sys.stderr)
        dump(falkon_app(), 0)
        raise RuntimeError("timed out waiting for %s" % what.__doc__)

    def dump(acc, depth):
        if acc is None or depth > 12:
            return
        print("  " * depth + "[%s] %r" % (acc.getRoleName(), acc.name), file=sys.stderr)
        for i in range(min(acc.childCount, 20)):
            dump(acc.getChildAtIndex(i), depth + 1)

    def find(root, pred, depth=40):
        if root is None:
            return None
        if pred(root):
            return root
        if depth == 0:
            return None
        for i in range(root.childCount):
            hit = find(root.getChildAtIndex(i), pred, depth - 1)
            if hit:
                return hit
        return None

    def falkon_app():
        desk = reg.getDesktop(0)
        desk.clear_cache()  # programs that joined since are not seen otherwise
        for i in range(desk.childCount):
            a = desk.getChildAtIndex(i)
            if a is not None and a.name == "falkon":
                return a
        return None

    def named(role, name):
        def look():
            return find(falkon_app(), lambda a: a.getRoleName() == role and a.name == name)
        look.__doc__ = "%s %r" % (role, name)
        return look

    def press(acc):
        action = acc.queryAction()
        names = [action.getName(i) for i in range(action.nActions)]
        for i, name in enumerate(names):
            if name in ("Press", "Click", "Toggle"):
                action.doAction(i)
                return
        raise RuntimeError("no press action on %r: %s" % (acc.name, names))

    def click(acc, dx=None, dy=None):
        x, y, w, h = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        reg.generateMouseEvent(x + (w // 2 if dx is None else dx),
                               y + (h // 2 if dy is None else dy), "b1c")

    def shot(name):
        if shots:
            subprocess.call(["import", "-window", "root", os.path.join(shots, name + ".png")])

    # The wizard's list of sources, in its order: Firefox, the Chromium family, two more,
    # a bookmark file.
    row = {"firefox": 0, "chromium": 1, "html": 4}[kind]

    def retry(action, look, tries=5):
        # Synthetic clicks can land before a window is placed: click again until it shows.
        for _ in range(tries):
            action()
            try:
                return wait(look, timeout=4, quiet=True)
            except TimeoutError:
                pass
        return wait(look)

    press(wait(named("menu item", "Organize Bookmarks")))
    button = wait(named("push button", "Import and Export"))
    time.sleep(1.0)

    def open_import():
        click(button)
        time.sleep(1.0)
        shot("menu")
        # The button's menu is not on the bus: its first item lies just below the button.
        x, y, w, h = button.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        reg.generateMouseEvent(x + 40, y + h + 12, "b1c")

    def source_row():
        dialog = find(falkon_app(), lambda a: a.getRoleName() == "dialog"
                      and a.name == "Import Bookmarks")
        sources = dialog and find(dialog, lambda a: a.getRoleName() == "list")
        return sources and sources.childCount > row and sources.getChildAtIndex(row)

    item = retry(open_import, source_row)
    # The wizard takes the list's current row: it must really be the one clicked.
    retry(lambda: click(item), lambda: item.getState().contains(pyatspi.STATE_SELECTED))
    press(wait(named("push button", "Next >")))
    choose = wait(named("push button", "Choose..."))
    time.sleep(0.5)
    # The file dialog's name field: the editable text labelled "File name".
    field = retry(lambda: click(choose),
                  lambda: find(falkon_app(), lambda a: a.getRoleName() == "text"
                               and "name" in (a.name or "").lower()))
    field.queryEditableText().setTextContents(path)
    time.sleep(0.5)
    shot("file-dialog")
    press(wait(lambda: find(falkon_app(), lambda a: a.getRoleName() == "push button"
                            and a.name in ("Open", "&Open"))))
    time.sleep(1.0)
    next_button = wait(named("push button", "Next >"))
    started = time.time()
    press(next_button)
    # The same button says "Finish" on the result page. Falkon answers the bus only between
    # events, so the first answer after the import is that name; the click itself comes
    # 100 ms after the press (an animated click). Only this one object is asked: a walk of
    # the window's tree would walk every imported row too.
    while next_button.name != "Finish":
        time.sleep(0.05)
    seconds = time.time() - started - 0.1
    shot("result-" + os.path.basename(path))
    if label:
        print("%s: %.2f s" % (label, seconds), flush=True)
        return 0
    press(next_button)
    store = os.path.join(home, ".config/falkon/profiles/default/bookmarks.json")
    print_store(wait(lambda: read_store(store), timeout=120))
    return 0


def read_store(path):
    """Falkon's saved bookmarks holding an import"""
    try:
        with open(path, encoding="utf-8") as f:
            data = json.load(f)
    except (OSError, ValueError):
        return None
    other = data.get("roots", {}).get("other", {})
    return data if other.get("children") else None


def short(text):
    """Long texts as their ends and their length."""
    return text if len(text) <= 120 else "%s...%s (%d characters)" % (text[:20], text[-10:],
                                                                       len(text))


def print_store(data):
    def walk(node, level):
        kind = node.get("type", "?")
        print("%d %s %s | %s | %s" % (level, kind, short(node.get("name", "")),
                                      short(node.get("url", "")),
                                      short(node.get("description", ""))))
        for child in node.get("children", []):
            walk(child, level + 1)

    for child in data["roots"]["other"]["children"]:
        walk(child, 1)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    if sys.argv[1:2] == ["--drive"]:
        return drive(*sys.argv[2:7])
    parser.add_argument("--inner", action="store_true", help=argparse.SUPPRESS)
    parser.add_argument("--time", help="megabytes of generated Netscape files, e.g. 1,2,5")
    parser.add_argument("--same-count", action="store_true",
                        help="the larger files hold as many bookmarks as the first, with longer"
                        " icons: the bytes grow, Falkon's model and tree stay the same")
    parser.add_argument("--shot", help="folder for screenshots of the wizard")
    parser.add_argument("--keep", action="store_true", help="keep the temporary profiles")
    parser.add_argument("kind", nargs="?", choices=["html", "chromium", "firefox"])
    parser.add_argument("file", nargs="?")
    args = parser.parse_args()
    if not args.time and not (args.kind and args.file):
        parser.error("give a kind and a file, or --time")
    return inner(args) if args.inner else outer(args)


if __name__ == "__main__":
    sys.exit(main())
