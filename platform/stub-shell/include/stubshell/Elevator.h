#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace stubshell {

// What became of a request to run a program with administrator rights.
struct ElevationResult {
    bool declined = false;  // the user dismissed the authentication prompt
    bool refused = false;   // not authorized, or the elevation tool failed
    uint32_t exitCode = 0;  // the program's exit code when it ran
};

// Runs a program with administrator rights and waits for it.
class Elevator {
public:
    virtual ~Elevator() = default;
    // 0 when the elevation tool ran (see the result), else the status of its start.
    virtual uint32_t RunElevated(const std::string& program, const std::vector<std::string>& arguments,
                                 const std::string& workingDirectory, ElevationResult& result) = 0;
};

// Elevation through pkexec (or the program named by KV_SFXSTUB_ELEVATOR, which must
// behave like it: run its arguments as a program, exit 126 when the user declines,
// 127 when not authorized).
class PkexecElevator : public Elevator {
public:
    explicit PkexecElevator(std::string tool);
    uint32_t RunElevated(const std::string& program, const std::vector<std::string>& arguments,
                         const std::string& workingDirectory, ElevationResult& result) override;

private:
    std::string tool_;
};

// The elevation tool of this machine: $KV_SFXSTUB_ELEVATOR, else "pkexec".
std::string DefaultElevationTool();

} // namespace stubshell
