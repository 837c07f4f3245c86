#!/usr/bin/env bash
# Builds one libFuzzer target under AddressSanitizer and UBSan with clang, then runs it for a
# bounded time from its seeds: the inputs a seeds program writes, and every input an earlier run
# found (FOUND_DIR/*.hex, kept as hex text), which run first as regression cases. Exits 77
# (skipped) when no clang with libFuzzer is found. A new failing input is printed as hex, ready to
# be kept in FOUND_DIR.
# Usage: run_fuzz_target.sh CLANGXX NAME OUT_DIR SECONDS PER_INPUT_S MAX_LEN SEEDS_PROGRAM FOUND_DIR \
#          DICTIONARY -- CLANG_ARGUMENTS...       (SEEDS_PROGRAM and DICTIONARY may be "")
set -euo pipefail
clangxx="$1" name="$2" out="$3" seconds="$4" per_input="$5" max_len="$6" seeds="$7" found="$8" dict="$9"
shift 9
[ "${1:-}" = "--" ] && shift
if [ -z "$clangxx" ] || ! command -v "$clangxx" >/dev/null 2>&1; then
  echo "no clang: fuzz target $name not built"
  exit 77
fi
# Each run starts from the seeds alone, so its length does not grow with earlier runs.
rm -rf "$out/corpus" "$out/seeds" "$out/artifacts"
mkdir -p "$out/corpus" "$out/seeds" "$out/artifacts"
# clang without its sanitizer runtimes (Debian: libclang-rt-14-dev) cannot link a fuzz target.
printf 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }\n' > "$out/runtime.cpp"
if ! "$clangxx" -fsanitize=fuzzer,address,undefined "$out/runtime.cpp" -o "$out/runtime" 2>/dev/null; then
  echo "$clangxx has no libFuzzer/sanitizer runtime: fuzz target $name not built"
  exit 77
fi
"$clangxx" -std=c++17 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -D_FILE_OFFSET_BITS=64 "$@" -o "$out/$name"

if [ -n "$seeds" ]; then
  "$seeds" "$out/seeds"
fi
for f in "$found"/*.hex; do
  [ -f "$f" ] || continue
  /usr/bin/python3 -c 'import sys, binascii; open(sys.argv[2], "wb").write(binascii.unhexlify("".join(open(sys.argv[1]).read().split())))' \
    "$f" "$out/seeds/found_$(basename "$f" .hex)"
done

dict_arg=()
[ -n "$dict" ] && dict_arg=(-dict="$dict")
cd "$out"
set +e
ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1 \
  "./$name" -max_total_time="$seconds" -timeout="$per_input" -max_len="$max_len" -rss_limit_mb=2048 \
  "${dict_arg[@]}" -use_value_profile=1 -print_final_stats=1 -artifact_prefix="$out/artifacts/" "$out/corpus" "$out/seeds"
rc=$?
set -e
if [ "$rc" -ne 0 ]; then
  for a in "$out"/artifacts/*; do
    [ -f "$a" ] || continue
    echo "input that failed ($a), to keep in $found as a .hex file:"
    /usr/bin/python3 -c 'import sys, binascii; d = binascii.hexlify(open(sys.argv[1], "rb").read()).decode(); print("\n".join(d[i:i+96] for i in range(0, len(d), 96)))' "$a"
  done
fi
exit "$rc"
