#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test, then the outside validators
# (scripts/validate.sh), the ThreadSanitizer stress run and the bounded fuzz runs
# (scripts/sanitizers.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/build.sh
ctest --test-dir build --output-on-failure -j "$(nproc)"
./scripts/validate.sh
./scripts/sanitizers.sh
echo "All tests passed."
