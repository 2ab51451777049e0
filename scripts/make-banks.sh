#!/usr/bin/env bash
# Rebuilds the seven factory bank files in resources/banks/ from their text sources there.
# Run it after editing a source; the bank tests fail while a bank file is out of date.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/build.sh zk_make_banks
./build/bin/zk_make_banks resources/banks resources/banks
