#pragma once

#include <stubos/FileSystem.h>
#include <stubos/KernelObjects.h>
#include <stubos/Modules.h>
#include <stubos/Process.h>

#include <mutex>
#include <utility>

namespace kelvane
{
// Owner of one handle; Close releases it when it differs from the invalid value.
template <auto CloseFn, stubos::HANDLE (*InvalidValue)()>
class KVHandleT
{
public:
    KVHandleT() = default;
    explicit KVHandleT(stubos::HANDLE h) : handle(h) {}
    ~KVHandleT() { Close(); }

    KVHandleT(const KVHandleT&) = delete;
    KVHandleT& operator=(const KVHandleT&) = delete;
    KVHandleT(KVHandleT&& other) noexcept : handle(std::exchange(other.handle, InvalidValue())) {}
    KVHandleT& operator=(KVHandleT&& other) noexcept
    {
        if (this != &other)
        {
            Close();
            handle = std::exchange(other.handle, InvalidValue());
        }
        return *this;
    }

    void Close()
    {
        if (handle != InvalidValue())
        {
            CloseFn(handle);
            handle = InvalidValue();
        }
    }
    void Reset(stubos::HANDLE h)
    {
        Close();
        handle = h;
    }
    stubos::HANDLE Get() const { return handle; }
    bool IsValid() const { return handle != InvalidValue(); }

private:
    stubos::HANDLE handle = InvalidValue();
};

inline stubos::HANDLE KVNullHandle() { return nullptr; }
inline stubos::HANDLE KVInvalidHandle() { return stubos::INVALID_HANDLE_VALUE; }

// Process and thread handles (null when none).
using KVHandle = KVHandleT<&stubos::CloseHandle, &KVNullHandle>;
// File handles (INVALID_HANDLE_VALUE when none).
using KVFileHandle = KVHandleT<&stubos::CloseHandle, &KVInvalidHandle>;
// Directory listings.
using KVFindHandle = KVHandleT<&stubos::FindClose, &KVInvalidHandle>;
// A loaded library.
using KVModule = KVHandleT<&stubos::FreeLibrary, &KVNullHandle>;

// A lock with a guard that leaves it on destruction.
class KVCriticalSection
{
public:
    class Lock
    {
    public:
        explicit Lock(KVCriticalSection& section) : guard(section.mutex) {}

    private:
        std::lock_guard<std::recursive_mutex> guard;
    };

    void Enter() { mutex.lock(); }
    void Leave() { mutex.unlock(); }

private:
    std::recursive_mutex mutex;
};

// Start-up record of a new process: zeros except its size.
struct KVStartupInfo : stubos::STARTUPINFOW
{
    KVStartupInfo() : stubos::STARTUPINFOW{} { cb = stubos::kStartupInfoSize; }
};

// Handles of a started process; Close closes both and zeroes the record.
struct KVProcessInformation : stubos::PROCESS_INFORMATION
{
    KVProcessInformation() : stubos::PROCESS_INFORMATION{} {}
    ~KVProcessInformation() { Close(); }
    KVProcessInformation(const KVProcessInformation&) = delete;
    KVProcessInformation& operator=(const KVProcessInformation&) = delete;

    void Close()
    {
        if (hProcess != nullptr)
            stubos::CloseHandle(hProcess);
        if (hThread != nullptr)
            stubos::CloseHandle(hThread);
        static_cast<stubos::PROCESS_INFORMATION&>(*this) = stubos::PROCESS_INFORMATION{};
    }
};
} // namespace kelvane
