#pragma once

#include <string>
#include <utility>

namespace VSL::testing
{

// The message of the `E` that `action` throws; "no exception" when it returns.
template <typename E, typename Action>
std::string thrownText(Action&& action)
{
    try
    {
        std::forward<Action>(action)();
    }
    catch (const E& e)
    {
        return e.what();
    }
    return "no exception";
}

} // namespace VSL::testing
