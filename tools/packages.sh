# The Debian packages Zentrovar builds, runs and tests with; installs the ones that are missing.
# Sourced by play.sh and test.sh.
zv_packages="build-essential cmake ninja-build pkg-config libglfw3-dev libgl1-mesa-dev libgl1-mesa-dri
  libopenal-dev libstb-dev libvorbis-dev libgtest-dev libbenchmark-dev xvfb xauth"
# Only the test command needs these: clang with its sanitizer and libFuzzer runtimes for the checked
# build, and llvm for llvm-symbolizer, which puts file and line into the sanitizers' reports.
zv_test_packages="clang libclang-rt-14-dev llvm"

# Installs the missing ones of zv_packages and of any packages named as arguments.
zv_install_packages() {
    local missing=""
    for package in $zv_packages "$@"; do
        dpkg -s "$package" >/dev/null 2>&1 || missing="$missing $package"
    done
    if [ -n "$missing" ]; then
        echo "Installing:$missing"
        apt-get update
        DEBIAN_FRONTEND=noninteractive apt-get install -y $missing
    fi
}
