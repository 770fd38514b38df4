#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test under a virtual X server with
# OpenAL's silent output.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/packages.sh
zv_install_packages
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZV_BUILD_TESTS=ON
cmake --build build
cd build
ALSOFT_DRIVERS=null xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j "$(nproc)"
