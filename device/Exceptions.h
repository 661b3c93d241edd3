#pragma once

#include <stdexcept>
#include <string>

namespace VSL::Exceptions
{

// A driver or transfer failure; texts from the driver back-end begin "ORBELLE: ".
class USBBackendException : public std::runtime_error
{
public:
    explicit USBBackendException(const std::string& message) : std::runtime_error(message) {}
};

} // namespace VSL::Exceptions
