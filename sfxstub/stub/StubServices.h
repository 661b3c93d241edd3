#pragma once

#include <kelvane/KVStatus.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace stubshell {
class DialogHost;
class Elevator;
} // namespace stubshell

// The services the stub takes from its surroundings; tests replace them.
struct StubServices {
    // Message boxes and dialogs.
    std::shared_ptr<stubshell::DialogHost> dialogs;
    // Starts the stub itself again with administrator rights.
    std::shared_ptr<stubshell::Elevator> elevator;
    // The stub's own file (the program image with the archive behind it).
    std::function<kelvane::KVStatus(std::wstring&)> modulePath;
    // Waits and the millisecond clock behind minimum display times and retries.
    std::function<void(uint32_t milliseconds)> sleep;
    std::function<uint64_t()> nowMilliseconds;
};

// The process-wide services: the real ones until a test sets others.
StubServices& Services();
void SetServices(StubServices services);
// The real services of this machine.
StubServices DefaultServices();
