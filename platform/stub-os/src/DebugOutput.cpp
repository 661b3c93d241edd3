#include "stubos/DebugOutput.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace stubos
{
namespace
{
std::mutex sinkMutex;
std::function<void(std::string_view)> sink;
} // namespace

void OutputDebugStringA(const char* text)
{
    if (text == nullptr)
        return;
    {
        std::lock_guard lock(sinkMutex);
        if (sink)
        {
            sink(text);
            return;
        }
    }
    if (std::getenv("KV_DEBUG_TRACE") != nullptr)
        std::fputs(text, stderr);
}

void SetDebugOutputSink(std::function<void(std::string_view)> newSink)
{
    std::lock_guard lock(sinkMutex);
    sink = std::move(newSink);
}
} // namespace stubos
