#!/bin/sh
# Random-fault transfers over pseudo-terminals, more than ctest runs and from a new seed each time
# (ctest runs fixed seeds): chaos_soak.sh [TRANSFERS [SEED]] (1000 by default). Needs a build in
# ./build (or BUILD=folder).
set -e
cd "$(dirname "$0")/../../.."
export VARNOKI_CHAOS_TRANSFERS="${1:-1000}"
export VARNOKI_CHAOS_SEED="${2:-random}"
exec "${BUILD:-build}/bin/test_download_chaos" --gtest_filter='Chaos/*'
