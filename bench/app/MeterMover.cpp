// Moves the simulated signal at both inputs of the first unit on the bus every 20 ms, so every
// level meter of the screen changes on every tick. The bus is the one ZT_SIM_STATE names.
//
//   zt-meter-mover <seconds>

#include <zelmar_sim/SimControl.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

int main (int argc, char** argv)
{
    const double seconds = argc > 1 ? std::atof (argv[1]) : 20.0;
    const auto units = zsim::control::units();
    if (units.empty())
    {
        std::fprintf (stderr, "no unit on the bus\n");
        return 1;
    }
    const auto serial = units.front().serial;

    using Clock = std::chrono::steady_clock;
    const auto end = Clock::now() + std::chrono::duration<double> (seconds);
    auto next = Clock::now();
    // A triangle between -50 and -3 dBFS in 1 dB steps: every step moves every bar.
    double db = -50.0, step = 1.0;
    while (Clock::now() < end)
    {
        // One change of the bus per step, as one reading of a real unit brings both.
        zsim::control::setSignals (serial, db, db - 6.0);
        if (db + step > -3.0 || db + step < -50.0)
            step = -step;
        db += step;
        next += std::chrono::milliseconds (20);
        std::this_thread::sleep_until (next);
    }
    return 0;
}
