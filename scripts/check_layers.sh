#!/usr/bin/env bash
# Checks the include graph between source folders: the core includes nothing of the drawing, the GUI
# or the command line, the drawing nothing of the GUI or the command line, the GUI nothing of the
# command line, and no two folders include each other, however indirectly. The test board stands
# beside them for the tests alone: it includes nothing but the core, and none of them include it.
# Prints the offending includes or the folders of a loop, and fails.
set -euo pipefail
cd "$(dirname "$0")/.."

edges=$(mktemp)
trap 'rm -f "$edges"' EXIT
status=0
while IFS= read -r file; do
  from=$(dirname "${file#src/}")
  while IFS= read -r to; do
    [ "$from" = "$to" ] && continue
    echo "$from $to" >>"$edges"
    case "$from/:$to/" in
      core/*:draw/* | core/*:gui/* | core/*:cli/* | draw/*:gui/* | draw/*:cli/* | gui/*:cli/* | \
        core/*:testboard/* | draw/*:testboard/* | gui/*:testboard/* | cli/*:testboard/* | \
        testboard/*:draw/* | testboard/*:gui/* | testboard/*:cli/*)
        echo "upward include: $file includes from $to"
        status=1
        ;;
    esac
  done < <(sed -nE 's|^#include "((core\|draw\|gui\|cli\|testboard)(/[^"/]+)*)/[^"/]+"$|\1|p' "$file")
done < <(find src -name '*.cpp' -o -name '*.h')

if ! sort -u "$edges" | tsort >/dev/null 2>"$edges.loop"; then
  echo "folders that include each other:"
  grep -v 'input contains a loop' "$edges.loop" | sed 's/^tsort: /  /'
  status=1
fi
rm -f "$edges.loop"
exit $status
