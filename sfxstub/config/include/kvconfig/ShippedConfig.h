#pragma once

#include <string_view>

// The configuration document the stub of this product carries as its resource.
std::string_view ShippedConfigXml();
