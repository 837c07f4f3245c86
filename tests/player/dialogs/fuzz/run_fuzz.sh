#!/usr/bin/env bash
# Builds the probe with its fuzz target under libFuzzer, AddressSanitizer and UBSan, then runs it
# for a bounded time from the seed corpus. Exits 77 (skipped) when no clang with libFuzzer is found.
# Usage: run_fuzz.sh CLANGXX PROBE_SRC_DIR FUZZ_SRC_DIR OUT_DIR SEEDS_PROGRAM FIXTURES_DIR SECONDS
set -euo pipefail
clangxx="$1" probe="$2" src="$3" out="$4" seeds="$5" fixtures="$6" seconds="$7"
if [ -z "$clangxx" ] || ! command -v "$clangxx" >/dev/null 2>&1; then
  echo "no clang: fuzz target not built"
  exit 77
fi
# Each run starts from the seeds alone, so its length does not grow with earlier runs.
rm -rf "$out/corpus"
mkdir -p "$out/corpus" "$out/seeds" "$out/artifacts"
# clang without its sanitizer runtimes (Debian: libclang-rt-14-dev) cannot link a fuzz target.
printf 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }\n' > "$out/probe_runtime.cpp"
if ! "$clangxx" -fsanitize=fuzzer,address,undefined "$out/probe_runtime.cpp" -o "$out/probe_runtime" 2>/dev/null; then
  echo "$clangxx has no libFuzzer/sanitizer runtime: fuzz target not built"
  exit 77
fi
"$clangxx" -std=c++17 -g -O2 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -D_FILE_OFFSET_BITS=64 -I"$probe" "$probe"/MediaProbe*.cpp "$src/fuzz_mediaprobe.cpp" -o "$out/fuzz_mediaprobe"

"$seeds" "$out/seeds"
# The start of each real recording (its headers) as further seeds.
for f in h264_aac_ct_faststart.mp4 h264_aac.ts h265.ts h264_mp2.mpg h264_mp2_psm.mpg h264_ulaw.avi g711_part1.mov; do
  if [ -f "$fixtures/$f" ]; then head -c 32768 "$fixtures/$f" > "$out/seeds/real_$f"; fi
done

cd "$out"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1 \
  ./fuzz_mediaprobe -max_total_time="$seconds" -timeout=10 -max_len=32768 -rss_limit_mb=2048 \
  -dict="$src/mediaprobe.dict" -use_value_profile=1 -print_final_stats=1 -artifact_prefix="$out/artifacts/" "$out/corpus" "$out/seeds"
