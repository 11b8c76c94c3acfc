#!/usr/bin/env bash
# Checks the Debian package that `make package` made in BUILD/package/: lintian finds no
# error, the menu entry and the AppStream data validate, the package holds what it must with
# stripped programs and computed dependencies that apt can satisfy here, and it works as
# installed: unpacked into a temporary root, a user's first start runs against it with a
# temporary HOME, then an upgrade (the package unpacked again) and a purge's message. Nothing
# outside the temporary folder is touched.
set -euo pipefail
build=${1:-build}
deb=$(find "$build/package" -maxdepth 1 -name 'tidewake_*.deb' ! -name '*dbgsym*' | sort | tail -1)
[ -n "$deb" ] || { echo "check-package: no package in $build/package" >&2; exit 1; }
work=$(mktemp -d)
browser_pid=
cleanup() {
  [ -n "$browser_pid" ] && kill "$browser_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "check-package: $*" >&2; exit 1; }
echo "check-package: $deb"

# lintian: warnings are listed, errors fail.
lintian --fail-on error --tag-display-limit 0 "$deb"

# What the package must hold.
dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' > "$work/files"
for path in /usr/bin/tidewake /usr/lib/tidewake/tidewake /usr/lib/tidewake/twupdate \
    /usr/lib/tidewake/twsetup /usr/lib/tidewake/libtw30plus.so /usr/lib/tidewake/libtwdialogs.so \
    /usr/lib/tidewake/system-install /usr/lib/tidewake/tidewake.png /usr/share/applications/tidewake.desktop \
    /usr/share/metainfo/org.halvorn.Tidewake.metainfo.xml /usr/share/man/man1/tidewake.1.gz \
    /usr/share/doc/tidewake/copyright /usr/share/doc/tidewake/changelog.Debian.gz; do
  grep -qx "$path" "$work/files" || fail "the package lacks $path"
done
for size in 16 22 24 32 48 64 128 256 512; do
  grep -qx "/usr/share/icons/hicolor/${size}x${size}/apps/tidewake.png" "$work/files" ||
    fail "the package lacks the ${size}x${size} icon"
done
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libc6 libqt6core6 libqt6webenginecore6 libsqlite3-0 libqt6webenginecore6-bin; do
  [[ "$depends" == *"$lib"* ]] || fail "Depends lacks $lib: $depends"
done

# apt resolves the dependencies on this machine (a simulation: nothing is installed).
apt-get install --simulate --no-install-recommends "$(realpath "$deb")" > "$work/apt" 2>&1 ||
  fail "apt cannot install the package: $(tail -5 "$work/apt")"
grep -q '^Inst tidewake ' "$work/apt" || fail "apt would not install the package: $(tail -5 "$work/apt")"

root="$work/root"
dpkg-deb -x "$deb" "$root"
desktop-file-validate "$root/usr/share/applications/tidewake.desktop"
appstreamcli validate --no-net "$root/usr/share/metainfo/org.halvorn.Tidewake.metainfo.xml"
system="$root/usr/lib/tidewake"
for program in tidewake twupdate twsetup libtw30plus.so libtwdialogs.so; do
  if readelf -S "$system/$program" | grep -q '\.debug_info'; then fail "$program is not stripped"; fi
done
dbgsym=$(find "$build/package" -maxdepth 1 -name 'tidewake-dbgsym_*.ddeb' | sort | tail -1)
[ -n "$dbgsym" ] && [ "$(dpkg-deb -c "$dbgsym" | grep -c '/usr/lib/debug/\.build-id/.*\.debug$')" -eq 5 ] ||
  fail "the debug symbols of the five programs are not in a -dbgsym package"
[ "$(readlink "$root/usr/bin/tidewake")" = ../lib/tidewake/tidewake ] ||
  fail "/usr/bin/tidewake does not lead to the browser"

# A user's first start, in a world of its own.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
export XDG_CACHE_HOME="$work/home/.cache" XDG_RUNTIME_DIR="$work/runtime"
export TIDEWAKE_FAVORITES="$HOME/Favorites" QT_QPA_PLATFORM=offscreen
export QTWEBENGINE_CHROMIUM_FLAGS="${QTWEBENGINE_CHROMIUM_FLAGS:---disable-gpu}"
# The page renderer's sandbox does not run as root (a CI container).
if [ "$(id -u)" -eq 0 ]; then export QTWEBENGINE_DISABLE_SANDBOX=1; fi
unset TIDEWAKE_REGISTRY
mkdir -p "$HOME" "$XDG_CONFIG_HOME/halvorn" "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
user="$XDG_DATA_HOME/halvorn/TidewakeBrowser"
registry="$XDG_CONFIG_HOME/halvorn/registry.sqlite3"
# The user answered the default-browser question before, so the start asks nothing.
sqlite3 "$registry" "PRAGMA journal_mode=WAL;
  CREATE TABLE keys(id INTEGER PRIMARY KEY, root INTEGER NOT NULL,
                    path TEXT NOT NULL COLLATE NOCASE, UNIQUE(root, path));
  CREATE TABLE vals(key_id INTEGER NOT NULL REFERENCES keys(id) ON DELETE CASCADE,
                    name TEXT NOT NULL COLLATE NOCASE, type INTEGER NOT NULL, data BLOB,
                    PRIMARY KEY(key_id, name));
  INSERT INTO keys VALUES(1, -2147483647, 'Software\\Halvorn\\TidewakeBrowser\\Users\\Default');
  INSERT INTO vals VALUES(1, 'Default Browser', 4, X'00000000');
  PRAGMA user_version=1;" > /dev/null
(cd "$system" && find . | sort) > "$work/system-before"

# Starts the installed `tidewake` until its start page is shown, then closes it as the
# session would.
start_browser() {
  local events="$work/events-$1.log"
  rm -f "$events"
  TIDEWAKE_EVENTS="$events" "$root/usr/bin/tidewake" &
  browser_pid=$!
  for _ in $(seq 1 600); do
    grep -qx 'document-complete res://tw30plus.dll/gohome.htm' "$events" 2>/dev/null && break
    kill -0 "$browser_pid" 2>/dev/null || fail "tidewake ended before showing its start page ($1)"
    sleep 0.2
  done
  grep -qx 'document-complete res://tw30plus.dll/gohome.htm' "$events" ||
    fail "tidewake never showed its start page ($1)"
  kill -TERM "$browser_pid"
  wait "$browser_pid" || fail "tidewake did not end cleanly ($1)"
  browser_pid=
}

start_browser first
for program in tidewake twupdate twsetup libtw30plus.so libtwdialogs.so tidewake.png; do
  [ "$(readlink "$user/$program")" = "$system/$program" ] ||
    fail "the user's $program does not link to $system/$program"
done
data=$(find "$user" -maxdepth 1 -type f -name 'tw*.hvn' | sort | head -1)
[ -n "$data" ] || fail "the first start wrote no data file into $user: $(ls -A "$user")"
app_path=$(sqlite3 "$registry" "SELECT CAST(data AS TEXT) FROM vals JOIN keys ON key_id = id
  WHERE path = 'Software\\Halvorn\\TidewakeBrowser\\Main' AND name = 'App Path'" | tr -d '\0')
[ "$app_path" = "$(realpath "$user")/" ] || fail "App Path is '$app_path', not the user's folder"
(cd "$system" && find . | sort) > "$work/system-after"
cmp -s "$work/system-before" "$work/system-after" || fail "the first start wrote into $system"

# An upgrade replaces the programs behind the links and leaves the user's files.
echo "the user's own line" >> "$data"
cp "$data" "$work/data-before"
dpkg-deb -x "$deb" "$root"
start_browser upgraded
cmp -s "$work/data-before" "$data" || fail "the upgrade changed the user's $(basename "$data")"

# Purge says where the users' files are.
dpkg-deb -e "$deb" "$work/control"
"$work/control/postrm" purge | grep -q '~/.local/share/halvorn/TidewakeBrowser/' ||
  fail "purge does not say where the users' files are"
echo "check-package: the package is sound"
