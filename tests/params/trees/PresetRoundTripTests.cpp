// Presets of every scope of both models saved from simulated units and loaded back:
// what the unit holds afterwards is what it held when the preset was saved.

#include "TreeCheck.h"

#include <device/Tandem2Device.h>
#include <device/Tandem6Device.h>
#include <device/UsbIdLists.h>
#include <device/driver/VarselDeviceFactory.h>
#include <folders/SpecialFolders.h>
#include <params/DeviceTree.h>
#include <params/PresetManager.h>
#include <params/TreeIdentifiers.h>
#include <params/trees/Tandem2DeviceTree.h>
#include <params/trees/Tandem6DeviceTree.h>
#include <zelmar_sim/SimControl.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <random>

namespace
{

using varsel::tree::Group;
using varsel::tree::Property;

// Properties a preset does not carry (see PresetManager::saveAs).
bool leftOutOfPresets (const juce::Identifier& id)
{
    return id == varsel::ids::HardwareBox || id == varsel::ids::AutoMakeup;
}

bool isAction (const Property& p)
{
    return dynamic_cast<const dev::Value<void>*> (&p.getParameter()) != nullptr;
}

// Every property a preset of the group holds, by path, with the value shown.
void collectShown (const Group& group, const std::string& prefix, std::map<std::string, juce::var>& out)
{
    for (auto* p : group.getProperties())
        if (! leftOutOfPresets (p->getName()) && ! p->getParameter().isReadOnly() && ! isAction (*p))
            out[prefix + p->getNameText().toStdString()] = p->getValueObject().getValue();
    for (auto* g : group.getChildGroups())
        if (! leftOutOfPresets (g->getName()))
            collectShown (*g, prefix + g->getNameText().toStdString() + "/", out);
}

// Every group below the root by its absolute path (the root's name first): each
// processing section is a preset scope, and any group can be one.
void collectGroups (Group& group, std::vector<juce::Identifier> path, std::vector<std::vector<juce::Identifier>>& out)
{
    path.push_back (group.getName());
    for (auto* g : group.getChildGroups())
    {
        out.push_back (path);
        out.back().push_back (g->getName());
        collectGroups (*g, path, out);
    }
}

// Gives every writable property of the tree a new value from its own domain.
void changeEverything (Group& group, std::mt19937& rng)
{
    for (auto* p : group.getProperties())
    {
        if (p->getParameter().isReadOnly() || isAction (*p) || leftOutOfPresets (p->getName()))
            continue;
        const auto current = p->getValueObject().getValue();
        juce::var next;
        if (current.isBool())
            next = (rng() & 1) != 0;
        else if (current.isDouble())
            next = static_cast<double> (current) + 0.5 * (static_cast<int> (rng() % 25) - 12);
        else if (static_cast<int> (current) >= 0 && static_cast<int> (current) < 16)
            next = static_cast<int> (rng() % 4);
        else if (static_cast<int> (current) >= 0 && static_cast<int> (current) <= 255)
            next = static_cast<int> (rng() % 101);
        else
            next = static_cast<int> (rng() & 0xFFFFFF);
        p->getValueObject().setValue (next);
    }
    for (auto* g : group.getChildGroups())
        changeEverything (*g, rng);
}

class PresetRoundTrip : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "zt-roundtrip-XXXXXX").string();
        ASSERT_NE (::mkdtemp (pattern.data()), nullptr);
        folder = pattern;
        ::setenv ("ZT_SIM_STATE", (folder / "bus").c_str(), 1);
        ::setenv ("ZT_REGISTRY_FILE", (folder / "no-registry").c_str(), 1);
        zt::folders::setUserDocumentsOverride (folder / "Documents");
        zsim::control::clearFaults();
        zsim::control::clearBus();
    }

    void TearDown() override
    {
        zt::folders::setUserDocumentsOverride (std::nullopt);
        std::error_code ignored;
        std::filesystem::remove_all (folder, ignored);
    }

    template <typename Device>
    std::shared_ptr<Device> openFirst (const std::vector<VSL::UsbId>& ids)
    {
        auto devices = VSL::VarselDevice::createDevices (ids);
        auto device = devices.empty() ? nullptr : std::dynamic_pointer_cast<Device> (devices.front());
        if (device != nullptr)
            device->open (false);
        return device;
    }

    // The tick after edits: the unit takes them, the tree shows what it holds.
    static void tick (VSL::VarselDevice& device, varsel::component::DeviceTree& tree)
    {
        device.sync (true);
        tree.root->pull();
    }

    // Saves each scope, changes everything, loads it back and compares what the unit holds.
    void roundTripEveryScope (VSL::VarselDevice& device, varsel::component::DeviceTree& tree)
    {
        // The whole tree (the empty path) and every group.
        std::vector<std::vector<juce::Identifier>> scopes { {} };
        collectGroups (*tree.root, {}, scopes);
        std::mt19937 rng (1234);
        for (const auto& path : scopes)
        {
            std::string where = "whole tree";
            if (! path.empty())
            {
                where.clear();
                for (const auto& id : path)
                    where += "/" + id.toString().toStdString();
            }
            for (int round = 0; round < 3; ++round)
            {
                changeEverything (*tree.root, rng);
                tick (device, tree);

                varsel::preset::PresetManager manager ({ "main", {}, varsel::ref::IdentityPath (path, false) });
                ASSERT_TRUE (manager.saveAs ("Saved", tree)) << where;
                std::map<std::string, juce::var> saved;
                collectShown (*manager.findScope (tree), "", saved);

                changeEverything (*tree.root, rng);
                tick (device, tree);
                ASSERT_TRUE (manager.load ("Saved", tree)) << where;
                tick (device, tree);

                std::map<std::string, juce::var> loaded;
                collectShown (*manager.findScope (tree), "", loaded);
                for (const auto& [name, value] : saved)
                    EXPECT_TRUE (treecheck::sameVar (loaded[name], value))
                        << where << ": " << name << " saved " << treecheck::describe (value) << ", loaded "
                        << treecheck::describe (loaded[name]);
            }
        }
    }

    std::filesystem::path folder;
};

TEST_F (PresetRoundTrip, TwoChannelPresetsOfEveryScopeLoadAsSaved)
{
    zsim::control::plugNew (zsim::Model::tandem2, { 1, 4, 0 });
    auto device = openFirst<VSL::Tandem2::Tandem2Device> (VSL::UsbIds::tandem2);
    ASSERT_NE (device, nullptr);
    device->sync (true);
    varsel::component::DeviceTree tree;
    tree.setRoot (varsel::component::tandem2::buildDeviceTree (device.get()));
    tree.root->pull();
    roundTripEveryScope (*device, tree);
}

TEST_F (PresetRoundTrip, SixChannelPresetsOfEveryScopeLoadAsSaved)
{
    zsim::control::plugNew (zsim::Model::tandem6, { 2, 2, 4 });
    auto device = openFirst<VSL::Tandem6::Tandem6Device> (VSL::UsbIds::tandem6);
    ASSERT_NE (device, nullptr);
    device->sync (true);
    varsel::component::DeviceTree tree;
    tree.setRoot (varsel::component::tandem6::buildDeviceTree (*device));
    tree.root->pull();
    roundTripEveryScope (*device, tree);
}

// The direct monitor's two switches share one byte: "instrument only" saved while the
// unit monitored both must come back as instrument only, not both.
TEST_F (PresetRoundTrip, InstrumentOnlyDirectMonitoringLoadsAsSaved)
{
    const auto serial = zsim::control::plugNew (zsim::Model::tandem2, { 1, 4, 0 });
    auto device = openFirst<VSL::Tandem2::Tandem2Device> (VSL::UsbIds::tandem2);
    ASSERT_NE (device, nullptr);
    device->sync (true);
    varsel::component::DeviceTree tree;
    tree.setRoot (varsel::component::tandem2::buildDeviceTree (device.get()));
    tree.root->pull();

    auto* microphone = treecheck::findProperty (*tree.root, "Main/Monitor/MonitorMicrophone");
    auto* instrument = treecheck::findProperty (*tree.root, "Main/Monitor/MonitorInstrument");
    ASSERT_NE (microphone, nullptr);
    ASSERT_NE (instrument, nullptr);
    const auto directSource = [&] {
        return zsim::control::recordBytes (serial, 0)->at (offsetof (VSL::Tandem2::APIv1::iface_settings_t, monitor.direct_source));
    };

    instrument->getValueObject().setValue (true);
    microphone->getValueObject().setValue (false);
    tick (*device, tree);
    ASSERT_EQ (directSource(), 0);

    varsel::preset::PresetManager manager ({ "main", {}, {} });
    ASSERT_TRUE (manager.saveAs ("Instrument", tree));
    microphone->getValueObject().setValue (true);
    tick (*device, tree);
    ASSERT_EQ (directSource(), 2);

    ASSERT_TRUE (manager.load ("Instrument", tree));
    tick (*device, tree);
    EXPECT_EQ (directSource(), 0);
}

} // namespace
