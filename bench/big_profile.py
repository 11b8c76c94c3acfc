#!/usr/bin/env python3
"""Fills a program folder with a large bookmark file and a large history file.

    python3 bench/big_profile.py PROGRAM_FOLDER [--user NAME] [--bookmarks 10000]
                                 [--history 100000]

Writes the default bookmark file (twbmk_Tidewake.hvn, qdf3: folders of ten, three deep)
and the history file of the user (twh_<NAME>.dat, 371-byte records, every visit within the
last 20 days so that none expires), replacing what is there. The user name defaults to the
login name, which is what the browser names the history file after. Used to show that the
start does not grow with the profile. Python 3 standard library only.
"""

import argparse
import datetime
import getpass
import os
import struct

HISTORY_HEADER = b"Tidewake Browser History File version 1.00.00"
URL_SIZE, TITLE_SIZE = 255, 96


def field(text, size):
    data = text.encode("utf-8")[:size]
    return data + b" " * (size - len(data))


def history_record(url, title, first, last, visits):
    return (field(url, URL_SIZE) + field(title, TITLE_SIZE) +
            struct.pack("<ddi", first, last, visits))


def history_date(when):
    """Days since 1899-12-30, with the time of day as the fraction."""
    delta = when - datetime.datetime(1899, 12, 30)
    return delta.days + delta.seconds / 86400.0


def write_history(path, entries):
    now = datetime.datetime.now()
    with open(path + ".tmp", "wb") as f:
        f.write(history_record(HISTORY_HEADER.decode(), "", 0.0, 0.0, 0))
        for i in range(entries):
            when = history_date(now - datetime.timedelta(seconds=(entries - i) * 17))
            f.write(history_record(f"http://site{i}.example/page/index.html",
                                   f"Page number {i} of the big profile", when, when, 1 + i % 5))
    os.replace(path + ".tmp", path)


def write_bookmarks(path, entries, user):
    lines = [f"Halvorn Tidewake Browser <User Bookmarks for {user}>", "format=qdf3", "param=",
             "tag=", ""]
    for i in range(entries):
        # A folder opens every ten records, three deep; bookmarks fill the rest.
        level = 1 + (0 if i % 10 == 0 else 1 if i % 10 == 1 else 2 if i % 10 == 2 else 3)
        folder = i % 10 <= 2
        lines.append(f"lev={level}")
        lines.append(f"ttl={'Folder' if folder else 'Bookmark'} number {i}")
        lines.append("url=<folder>" if folder else f"url=http://www.site{i % 997}.example/{i}.html")
        if i % 4 == 0:
            lines.append(f"com=A comment on entry {i}")
    data = ("\r\n".join(lines) + "\r\n").encode("utf-8")
    with open(path + ".tmp", "wb") as f:
        f.write(data)
    os.replace(path + ".tmp", path)


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("folder", help="the installed program folder")
    p.add_argument("--user", default=getpass.getuser(), help="login name (default: yours)")
    p.add_argument("--bookmarks", type=int, default=10000)
    p.add_argument("--history", type=int, default=100000)
    args = p.parse_args()
    write_bookmarks(os.path.join(args.folder, "twbmk_Tidewake.hvn"), args.bookmarks, args.user)
    write_history(os.path.join(args.folder, f"twh_{args.user}.dat"), args.history)
    print(f"{args.folder}: {args.bookmarks} bookmarks, {args.history} history entries")


if __name__ == "__main__":
    main()
