#!/bin/sh
# Builds and measures the program (with the simulated TANDEM 6) and an empty JUCE window in the
# same run: time to the first painted frame, CPU use over 60 s with nothing moving, and RSS;
# then the program's CPU use while every level meter moves at 50 Hz; then the program with the
# simulated TANDEM 2 in place of the TANDEM 6.
#   bench/app/startup.sh [build folder] [seconds]
# A whole minute, because a shorter look cannot tell half a point of a core on a shared machine:
# two identical empty windows, measured over the same 20 s, came out up to 0.45 point apart,
# and over the same 60 s at most 0.24 apart. The program's automatic update check, half a
# minute after the start, falls inside the minute and is counted.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
build="${1:-${ZT_BUILD_DIR:-$root/build}}"
idle="${2:-60}"
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$build" --target zentrop_program zt-empty-window zt-startup-bench zt-meter-mover -j "${ZT_JOBS:-4}"
"$build/bench/zt-startup-bench" "$build/bench/zt-empty-window" "Empty JUCE window" "$idle"
"$build/bench/zt-startup-bench" "$build/VARSEL ZENTROP 3.exe" "VARSEL ZENTROP" "$idle"
"$build/bench/zt-startup-bench" "$build/VARSEL ZENTROP 3.exe" "VARSEL ZENTROP" "$idle" moving
"$build/bench/zt-startup-bench" "$build/VARSEL ZENTROP 3.exe" "VARSEL ZENTROP" "$idle" tandem2
