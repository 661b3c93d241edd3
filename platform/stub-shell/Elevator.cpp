#include "stubshell/Elevator.h"

#include "stubshell/Process.h"

#include <cstdlib>

namespace stubshell {

namespace {
// pkexec's exit codes when the program did not run.
constexpr uint32_t kPkexecDismissed = 126;
constexpr uint32_t kPkexecNotAuthorized = 127;
} // namespace

PkexecElevator::PkexecElevator(std::string tool) : tool_(std::move(tool)) {}

uint32_t PkexecElevator::RunElevated(const std::string& program, const std::vector<std::string>& arguments,
                                     const std::string& workingDirectory, ElevationResult& result)
{
    result = {};
    SpawnRequest request;
    request.argv.push_back(tool_);
    request.argv.push_back(program);
    request.argv.insert(request.argv.end(), arguments.begin(), arguments.end());
    request.workingDirectory = workingDirectory;

    pid_t pid = -1;
    if (const uint32_t st = SpawnProcess(request, pid); st != 0)
        return st;
    if (const uint32_t st = WaitProcess(pid, result.exitCode); st != 0)
        return st;
    result.declined = result.exitCode == kPkexecDismissed;
    result.refused = result.exitCode == kPkexecNotAuthorized;
    return 0;
}

std::string DefaultElevationTool()
{
    const char* tool = std::getenv("KV_SFXSTUB_ELEVATOR");
    return tool != nullptr && *tool != '\0' ? tool : "pkexec";
}

} // namespace stubshell
