#!/usr/bin/env bash
# Lays out every C++ source git tracks in a repository with clang-format 14
# and the repository's .clang-format; with --check it changes nothing and
# fails, naming each place, when a file is not laid out so.
# Usage: format.sh [--check] [REPOSITORY]   (REPOSITORY: this one by default)
set -euo pipefail
mode=(-i)
if [ "${1:-}" = --check ]; then
  mode=(--dry-run -Werror)
  shift
fi
repository=${1:-$(dirname "$0")/..}
cd "$repository"
version=$(clang-format --version) || { echo "clang-format is missing: install the Debian package clang-format" >&2; exit 2; }
[[ "$version" == *"clang-format version 14."* ]] || { echo "the layout is that of clang-format 14, not of: $version" >&2; exit 2; }
git rev-parse --is-inside-work-tree > /dev/null || { echo "$(pwd) is not a git work tree" >&2; exit 2; }
if ! git ls-files -z -- '*.cpp' '*.h' | xargs -0 -r -n 40 -P "$(nproc)" clang-format "${mode[@]}"; then
  echo "the files above are not laid out as .clang-format says: make format lays them out" >&2
  exit 1
fi
