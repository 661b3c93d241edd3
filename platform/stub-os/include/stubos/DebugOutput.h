#pragma once

#include <functional>
#include <string_view>

// The debugger output channel. Without a debugger attached the text goes nowhere, unless the
// environment variable KV_DEBUG_TRACE is set, in which case it goes to the standard error stream.
namespace stubos
{
void OutputDebugStringA(const char* text);

// Replaces the debugger with a receiver of every text (tests); an empty function restores it.
void SetDebugOutputSink(std::function<void(std::string_view)> sink);
} // namespace stubos
