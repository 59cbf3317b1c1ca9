#!/usr/bin/env bash
# The layout check of tools/format.sh: silent on a laid-out tree, failing
# with the file and line on a planted fault, and ignoring what git does not
# track; make format then lays the fault out.
# Usage: format-check.sh SOURCE_DIR
set -uo pipefail
source=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

git -C "$work" init -q
cp "$source/.clang-format" "$work/"
mkdir "$work/core"
printf 'int sum(int a, int b)\n{\n    const int total = a + b;\n    return total;\n}\n' > "$work/core/Sum.cpp"
printf '#pragma once\nint sum(int a,int b);\n' > "$work/core/Sum.h"
printf 'int  untracked;\n' > "$work/core/Scratch.cpp"
git -C "$work" add .clang-format core/Sum.cpp core/Sum.h

"$source/tools/format.sh" --check "$work" > "$work/out" 2>&1
status=$?
[ $status -eq 1 ] || fail "status $status on a misplaced blank, not 1"
grep -q 'core/Sum.h:2:' "$work/out" || fail "the fault's file and line are not named: $(cat "$work/out")"
grep -q 'Sum.cpp\|Scratch.cpp' "$work/out" && fail "a laid-out or untracked file is named: $(cat "$work/out")"

"$source/tools/format.sh" "$work" || fail "format.sh could not lay the tree out"
grep -qx 'int sum(int a, int b);' "$work/core/Sum.h" || fail "format.sh left: $(cat "$work/core/Sum.h")"
"$source/tools/format.sh" --check "$work" || fail "the tree laid out by format.sh does not pass the check"

"$source/tools/format.sh" --check "$source" || fail "the sources are not laid out as .clang-format says"
exit $((failures > 0))
