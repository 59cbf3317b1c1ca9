#!/usr/bin/env bash
# Runs every libFuzzer target of a sanitizer build for a bounded time.
# Usage: run-fuzzers.sh BUILD_DIR SECONDS
set -euo pipefail
build=$1
seconds=$2
shopt -s nullglob
targets=("$build"/fuzz/fuzz_*)
if [ ${#targets[@]} -eq 0 ]; then
  echo "no fuzz targets"
  exit 0
fi
for target in "${targets[@]}"; do
  [ -x "$target" ] || continue
  name=$(basename "$target")
  corpus="$build/fuzz/corpus-$name"
  mkdir -p "$corpus"
  seeds="fuzz/seeds/${name#fuzz_}"
  echo "== $name for ${seconds}s"
  args=(-max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 -print_final_stats=0)
  if [ -d "$seeds" ]; then
    "$target" "${args[@]}" "$corpus" "$seeds" >"$build/fuzz/$name.log" 2>&1 || { tail -n 60 "$build/fuzz/$name.log"; exit 1; }
  else
    "$target" "${args[@]}" "$corpus" >"$build/fuzz/$name.log" 2>&1 || { tail -n 60 "$build/fuzz/$name.log"; exit 1; }
  fi
  grep -E '^(Done|#[0-9]+ *DONE)' "$build/fuzz/$name.log" | tail -n 1 || true
done
