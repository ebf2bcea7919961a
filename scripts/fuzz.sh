#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer and UBSan on) into build-fuzz/ and
# runs each for a bounded time from its seed corpus in fuzz/corpus/<target>/.
# Usage: scripts/fuzz.sh [seconds per target]   (default 60)
# New inputs collect in build-fuzz/fuzz/work/<target>/; an input that breaks a target is left
# in build-fuzz/fuzz/artifacts/<target>/ and the script ends with status 1.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
case "$seconds" in '' | *[!0-9]*) echo "usage: $0 [seconds per target]" >&2; exit 2 ;; esac

scripts/setup.sh clang-14 libclang-rt-14-dev

build=build-fuzz
targets=(fuzz_receive fuzz_payload fuzz_ini fuzz_settingsfile fuzz_numberrange fuzz_portfacts
    fuzz_rfc2217)
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 \
    -DTRAVON77_FUZZ=ON >/dev/null
cmake --build "$build" -j"$(nproc)" --target "${targets[@]}"

export LC_ALL=C.UTF-8
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
failed=()
for t in "${targets[@]}"; do
    work="$build/fuzz/work/$t"
    artifacts="$build/fuzz/artifacts/$t"
    mkdir -p "$work" "$artifacts"
    echo "== $t: $seconds s"
    # The first folder takes the new inputs, so the seeds in the repository stay a handful.
    if ! "$build/fuzz/$t" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
        -artifact_prefix="$artifacts/" "$work" "fuzz/corpus/$t"; then
        failed+=("$t")
    fi
done

if [ ${#failed[@]} -gt 0 ]; then
    echo "Faults found by: ${failed[*]} (inputs in $build/fuzz/artifacts/)" >&2
    exit 1
fi
echo "No faults found in $seconds s per target."
