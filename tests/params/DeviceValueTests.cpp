#include "params/DeviceValue.h"
#include "params/TreeIdentifiers.h"

#include <gtest/gtest.h>

TEST (DeviceValue, Placeholder) { EXPECT_EQ (varsel::ids::all().size(), 114u); }
