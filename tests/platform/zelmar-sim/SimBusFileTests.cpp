// The simulator's bus file as text: what it writes it reads back, and a damaged file is
// refused rather than giving units records of the wrong size.

#include <zelmar_sim/SimBus.h>

#include <gtest/gtest.h>

#include <string>

namespace
{

TEST (SimBusFile, WrittenBusReadsBackAndAModelChangeAfterRecordsIsRefused)
{
    auto bus = zsim::defaultBus();
    bus.devices.push_back (zsim::makeDevice (zsim::Model::tandem2, zsim::makeSerial (zsim::Model::tandem2, 2), { 1, 4, 0 }));
    const auto text = zsim::serialize (bus);
    const auto read = zsim::parse (text);
    ASSERT_TRUE (read.has_value());
    EXPECT_EQ (zsim::serialize (*read), text);

    // A second model line below the six-channel unit's records: they do not fit a TANDEM 2.
    auto damaged = text;
    const auto end = damaged.find ("end\n");
    ASSERT_NE (end, std::string::npos);
    damaged.insert (end, " model tandem2\n");
    EXPECT_FALSE (zsim::parse (damaged).has_value());

    // Naming the same model again is harmless.
    auto repeated = text;
    repeated.insert (repeated.find ("end\n"), " model tandem6\n");
    EXPECT_TRUE (zsim::parse (repeated).has_value());
}

} // namespace
