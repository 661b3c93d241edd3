#include "StubServices.h"

#include <kelvane/KVWinModuleFileName.h>

#include <stubshell/DialogHost.h>
#include <stubshell/Elevator.h>

#include <chrono>
#include <thread>

namespace {

StubServices& Storage()
{
    static StubServices services = DefaultServices();
    return services;
}

} // namespace

StubServices& Services()
{
    return Storage();
}

void SetServices(StubServices services)
{
    Storage() = std::move(services);
}

StubServices DefaultServices()
{
    StubServices s;
    s.dialogs = stubshell::MakeDefaultDialogHost();
    s.elevator = std::make_shared<stubshell::PkexecElevator>(stubshell::DefaultElevationTool());
    s.modulePath = [](std::wstring& path) { return kelvane::KVWinGetModulePathAndFileName(path); };
    s.sleep = [](uint32_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };
    s.nowMilliseconds = [] {
        return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                         std::chrono::steady_clock::now().time_since_epoch())
                                         .count());
    };
    return s;
}
