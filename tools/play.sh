#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it from the project folder (where it keeps
# data/ and graphics.ini).
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/packages.sh
zv_install_packages
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --target zentrovar build_content_pack zentrovar_headless
[ -f data/content.pak ] || ./build/tools/build_content_pack data/content.pak
exec ./build/zentrovar
