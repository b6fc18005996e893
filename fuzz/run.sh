#!/usr/bin/env bash
# Builds the fuzz targets (preset "fuzz", clang with libFuzzer, ASan and UBSan) and runs one of them.
#   fuzz/run.sh template|csv|localization|save|records|script [SECONDS]      (default 60 seconds)
# The seed corpus in fuzz/corpus/NAME is copied to build/fuzz/corpus/NAME, which collects what the run
# finds; a crashing input is written to build/fuzz/findings/NAME/. Extra libFuzzer flags: FUZZ_FLAGS.
set -euo pipefail
name=${1:?usage: fuzz/run.sh template|csv|localization|save|records|script|records|script [SECONDS]}
seconds=${2:-60}
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "${JOBS:-4}" --target "fuzz_$name"
corpus=build/fuzz/corpus/$name findings=build/fuzz/findings/$name
mkdir -p "$corpus" "$findings"
cp -n fuzz/corpus/"$name"/* "$corpus"/ 2>/dev/null || true
dict=()
[ -f "fuzz/$name.dict" ] && dict=(-dict="fuzz/$name.dict")
# shellcheck disable=SC2086
exec build/fuzz/fuzz/fuzz_"$name" "$corpus" "${dict[@]}" -max_total_time="$seconds" -max_len=8192 \
  -timeout=10 -rss_limit_mb=4096 -artifact_prefix="$findings/" -print_final_stats=1 ${FUZZ_FLAGS:-}
