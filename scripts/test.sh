#!/usr/bin/env bash
# Builds everything and runs every test, with the architecture and format checks: once as released (build/), then under
# AddressSanitizer and UndefinedBehaviorSanitizer (build-asan/). On a machine with fewer than
# four cores the sanitizer pass would take CI past its time: it runs there with --sanitize only.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=$(nproc)
# Warnings fail the build here; ccache keeps repeated runs on one machine short.
flags=(-G Ninja -DSTAMPELLA_WERROR=ON)
command -v ccache >/dev/null && flags+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)

cmake -S . -B build "${flags[@]}" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "$jobs"
(cd build && ctest --output-on-failure -j "$jobs" --timeout 300)

if [ "$jobs" -lt 4 ] && [ "${1:-}" != "--sanitize" ]; then
  echo "Sanitizer pass skipped on $jobs cores: run scripts/test.sh --sanitize"
  exit 0
fi

# Qt keeps some allocations for the life of the process: leak reports would be noise.
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cmake -S . -B build-asan "${flags[@]}" -DCMAKE_BUILD_TYPE=Debug -DSTAMPELLA_SANITIZE=ON >/dev/null
cmake --build build-asan -j "$jobs"
(cd build-asan && ctest --output-on-failure -j "$jobs" --timeout 600)
