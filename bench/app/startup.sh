#!/bin/sh
# Builds and measures the program (with the simulated TANDEM 6) and an empty JUCE window in the
# same run: time to the first painted frame, CPU use over 20 s with nothing moving, and RSS;
# then the program's CPU use while every level meter moves at 50 Hz; then the program with the
# simulated TANDEM 2 in place of the TANDEM 6.
#   bench/app/startup.sh [build folder] [seconds]
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
build="${1:-${ZT_BUILD_DIR:-$root/build}}"
idle="${2:-20}"
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$build" --target zentrop_program zt-empty-window zt-startup-bench zt-meter-mover -j "${ZT_JOBS:-4}"
"$build/bench/zt-startup-bench" "$build/bench/zt-empty-window" "Empty JUCE window" "$idle"
"$build/bench/zt-startup-bench" "$build/VARSEL ZENTROP 3.exe" "VARSEL ZENTROP" "$idle"
"$build/bench/zt-startup-bench" "$build/VARSEL ZENTROP 3.exe" "VARSEL ZENTROP" "$idle" moving
"$build/bench/zt-startup-bench" "$build/VARSEL ZENTROP 3.exe" "VARSEL ZENTROP" "$idle" tandem2
