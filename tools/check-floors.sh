#!/usr/bin/env bash
# Fails when a folder of browser/ includes a folder on its own floor or above it, as
# docs/ARCHITECTURE.md draws the floors.
set -euo pipefail
cd "$(dirname "$0")/.."
declare -A floor=(
  [navigation]=1 [datafiles]=1 [toolbars]=1
  [history]=2
  [program]=3
  [commands]=4
  [bookmarks]=5 [links]=5 [downloads]=5 [dialogs]=5
  [menus]=6 [suggestions]=6
  [window]=7
  [panels]=8
  [app]=9
)
status=0
for dir in browser/*/; do
  name=$(basename "$dir")
  if [[ -z "${floor[$name]:-}" ]]; then
    echo "check-floors: browser/$name has no floor in tools/check-floors.sh" >&2
    status=1
    continue
  fi
  while IFS= read -r line; do
    file=${line%%:*}
    target=$(sed -E 's|.*#include "browser/([a-z]+)/.*|\1|' <<<"$line")
    [[ "$target" == "$name" ]] && continue
    if [[ -z "${floor[$target]:-}" || ${floor[$target]} -ge ${floor[$name]} ]]; then
      echo "check-floors: $file includes browser/$target, not below browser/$name" >&2
      status=1
    fi
  done < <(grep -rHo '#include "browser/[a-z]*/[^"]*"' "$dir" --include='*.cpp' --include='*.h' || true)
done
exit $status
