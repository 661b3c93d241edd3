#include "../TempFolder.h"
#include "TestDevice.h"

#include "params/PresetFormat.h"
#include "params/PresetManager.h"

#include <folders/SpecialFolders.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <string>

#include <sys/resource.h>

using namespace varsel;
using namespace varsel::preset;
using namespace zt_test;
namespace ids = varsel::ids;

namespace
{

ref::IdentityPath scopePathOf (std::vector<juce::Identifier> elements)
{
    return ref::IdentityPath (std::move (elements), false);
}

PresetScope scopeOf (const char* word, std::vector<juce::Identifier> path)
{
    return { word, {}, path.empty() ? ref::IdentityPath() : scopePathOf (std::move (path)) };
}

// While it lives, this process may write files up to `bytes` long; a write past that
// fails (EFBIG) instead of raising its signal.
class FileSizeCap
{
public:
    explicit FileSizeCap (rlim_t bytes)
    {
        previousHandler = std::signal (SIGXFSZ, SIG_IGN);
        ::getrlimit (RLIMIT_FSIZE, &previous);
        rlimit capped = previous;
        capped.rlim_cur = bytes;
        ::setrlimit (RLIMIT_FSIZE, &capped);
    }

    ~FileSizeCap()
    {
        ::setrlimit (RLIMIT_FSIZE, &previous);
        std::signal (SIGXFSZ, previousHandler);
    }

private:
    rlimit previous {};
    void (*previousHandler) (int) = nullptr;
};

PresetScope compressorScope() { return scopeOf ("compressor", { ids::Main, ids::Input1, ids::Compressor }); }

// A temporary Documents folder, a device and its installed tree.
struct PresetFixture : ::testing::Test
{
    void SetUp() override
    {
        documents = zt::test::makeTempFolder ("zt-presets-");
        zt::folders::setUserDocumentsOverride (documents.getFullPathName().toStdString());
        holder.setRoot (buildTestTree (device));
    }

    void TearDown() override
    {
        zt::folders::setUserDocumentsOverride (std::nullopt);
        documents.deleteRecursively();
    }

    juce::File presetsFolder() const { return documents.getChildFile ("VARSEL/TANDEM6/Presets"); }

    // The device reports new values; the tick's pull shows them.
    void deviceReports (const std::function<void (FakeDevice&)>& change)
    {
        change (device);
        device.desired = device.device;
        holder.root->pull();
    }

    // The tick after an edit: sync, then pull.
    void tick()
    {
        device.sync();
        holder.root->pull();
    }

    // Every value a preset of the scope holds, as the device reports it.
    juce::String stateOf (const PresetScope& scope)
    {
        PresetManager m (scope);
        return toJsonString (buildPayload (*m.findScope (holder), { ids::HardwareBox, ids::AutoMakeup }));
    }

    juce::File documents;
    FakeDevice device;
    component::DeviceTree holder;
};

// Fills every field with a random value of its domain (decibel fields in 1/256 dB steps).
void randomise (FakeDevice& d, std::mt19937& rng)
{
    std::uniform_int_distribution<int> raw (-32768, 32767), byte (0, 255), small (0, 5000), flag (0, 1);
    for (auto& f : d.device)
        f = raw (rng);
    using namespace slot;
    for (int s : { phantom, compActive, compAutoMakeup, expActive, eqActive, band1, band2, auxMute, duckActive, maxSwitch })
        d.device[static_cast<std::size_t> (s)] = flag (rng);
    for (int s : { band1 + 1, band2 + 1, duckButtons, ledBrightness })
        d.device[static_cast<std::size_t> (s)] = byte (rng);
    d.device[loopSource] = static_cast<std::int8_t> (byte (rng));
    d.device[maxTarget] = -256;
    d.device[maxThreshold] = -256 - small (rng);
}

} // namespace

TEST_F (PresetFixture, SavesTheScopesWritableValuesUnderNameAndScopeWord)
{
    deviceReports ([] (FakeDevice& d) {
        d.device[slot::compThreshold] = -20 * 256 - 1;
        d.device[slot::compAttack] = 12;
    });
    PresetManager manager (compressorScope());
    ASSERT_TRUE (manager.saveAs ("Vocal", holder));

    const auto file = presetsFolder().getChildFile ("Vocal.compressor.preset");
    ASSERT_TRUE (file.existsAsFile());
    const auto text = file.loadFileAsString();
    EXPECT_TRUE (text.contains ("\r\n"));
    auto object = parseJson (text);
    ASSERT_NE (object, nullptr);
    const auto& props = object->getProperties();
    ASSERT_EQ (props.size(), 4);
    EXPECT_EQ (props.getName (0).toString(), "name");
    EXPECT_EQ (props.getName (1).toString(), "presetVersion");
    EXPECT_EQ (props.getName (2).toString(), "scope");
    EXPECT_EQ (props.getName (3).toString(), "payload");
    EXPECT_EQ (object->getProperty ("name").toString(), "Vocal");
    EXPECT_EQ (static_cast<int> (object->getProperty ("presetVersion")), 2);
    EXPECT_EQ (object->getProperty ("scope").toString(), "Compressor");

    auto* payload = object->getProperty ("payload").getDynamicObject();
    ASSERT_NE (payload, nullptr);
    juce::StringArray keys;
    for (const auto& m : payload->getProperties())
        keys.add (m.name.toString());
    EXPECT_EQ (keys.joinIntoString (","), "Active,Threshold,Ratio,Attack,Release,Makeup");
    EXPECT_EQ (static_cast<double> (payload->getProperty (ids::Threshold)), -20.0 - 1.0 / 256.0);

    deviceReports ([] (FakeDevice& d) { d.device[slot::compAttack] = 30; });
    ASSERT_TRUE (manager.saveAs ("Vocal", holder));
    EXPECT_EQ (static_cast<int> (parseJson (file.loadFileAsString())->getProperty ("payload")[ids::Attack]), 30);
    EXPECT_EQ (presetsFolder().getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), 1);
}

TEST_F (PresetFixture, MainScopeLeavesOutScopeHardwareBoxAutoMakeupAndReadOnlyValues)
{
    PresetManager manager (scopeOf ("main", {}));
    ASSERT_TRUE (manager.saveAs ("Live", holder));
    auto object = parseJson (presetsFolder().getChildFile ("Live.main.preset").loadFileAsString());
    ASSERT_NE (object, nullptr);
    EXPECT_FALSE (object->hasProperty ("scope"));
    auto payload = object->getProperty ("payload");
    EXPECT_FALSE (payload.hasProperty (ids::HardwareBox));
    const auto input = payload[ids::Input1];
    EXPECT_FALSE (input.hasProperty (ids::Clipping));          // read-only
    EXPECT_TRUE (input[ids::StartGainCalibration].isVoid());   // an action, saved as null
    EXPECT_TRUE (input[ids::Compressor].hasProperty (ids::Threshold));
    EXPECT_FALSE (input[ids::Compressor].hasProperty (ids::AutoMakeup));
    EXPECT_FALSE (input[ids::Equalizer].hasProperty (ids::InLevel));
    EXPECT_TRUE (input[ids::Equalizer][ids::Channel2].hasProperty (ids::Frequency));
}

TEST_F (PresetFixture, RoundTripOfEveryScopeRestoresEveryWritableValueExactly)
{
    const PresetScope scopes[] = {
        scopeOf ("main", {}),
        scopeOf ("equalizer", { ids::Main, ids::Input1, ids::Equalizer }),
        compressorScope(),
        scopeOf ("expander", { ids::Main, ids::Input1, ids::Expander }),
        scopeOf ("ducker", { ids::Main, ids::AuxIn, ids::Ducker }),
    };
    std::mt19937 rng (1234);
    for (const auto& scope : scopes)
    {
        for (int round = 0; round < 3; ++round)
        {
            deviceReports ([&rng] (FakeDevice& d) { randomise (d, rng); });
            const auto saved = stateOf (scope);
            PresetManager manager (scope);
            ASSERT_TRUE (manager.saveAs ("Snapshot", holder));

            deviceReports ([&rng] (FakeDevice& d) { randomise (d, rng); });
            ASSERT_TRUE (manager.load ("Snapshot", holder));
            tick();
            EXPECT_EQ (stateOf (scope), saved) << scope.scopeName;
        }
    }
}

TEST_F (PresetFixture, LoadRestoresMaximizerSwitchEvenThoughTheAmountSetterTurnsItOn)
{
    // Saved: amount 5 with the maximizer switched off.
    deviceReports ([] (FakeDevice& d) {
        d.device[slot::maxTarget] = -256;
        d.device[slot::maxThreshold] = -256 - 2560;
        d.device[slot::maxSwitch] = 0;
    });
    PresetManager manager (scopeOf ("main", {}));
    ASSERT_TRUE (manager.saveAs ("Quiet", holder));

    deviceReports ([] (FakeDevice& d) { d.device[slot::maxThreshold] = -256; }); // amount 0, still off
    ASSERT_TRUE (manager.load ("Quiet", holder));
    tick();
    EXPECT_EQ (device.device[slot::maxThreshold], -256 - 2560);
    EXPECT_EQ (device.device[slot::maxSwitch], 0);
}

TEST_F (PresetFixture, LoadFitsEachValueToItsPropertyAndSkipsWhatDoesNotFit)
{
    deviceReports ([] (FakeDevice& d) {
        d.device[slot::compRatio] = 3 * 256;
        d.device[slot::compMakeup] = 256;
    });
    presetsFolder().createDirectory();
    presetsFolder().getChildFile ("Fit.compressor.preset").replaceWithText (R"({
        "presetVersion": 3,
        "payload": { "Threshold": -20.5, "Attack": -20.5, "Active": 1, "Makeup": "loud",
                     "Release": 1e30, "Unknown": 4 } })");
    PresetManager manager (compressorScope());
    ASSERT_TRUE (manager.load ("Fit", holder));
    EXPECT_EQ (device.desired[slot::compThreshold], -20 * 256 - 128);
    EXPECT_EQ (device.desired[slot::compAttack], -20);
    EXPECT_EQ (device.desired[slot::compActive], 1);
    EXPECT_EQ (device.desired[slot::compMakeup], 256);         // text skipped
    EXPECT_EQ (device.desired[slot::compRatio], 3 * 256);      // not mentioned
    EXPECT_EQ (device.desired[slot::compRelease], std::numeric_limits<int>::max()); // saturated, not undefined
    EXPECT_FALSE (manager.findScope (holder)->getTree().hasProperty ("Unknown"));
}

TEST_F (PresetFixture, OutOfRangeDecibelsStayQuietInsteadOfWrappingToFullVolume)
{
    presetsFolder().createDirectory();
    presetsFolder().getChildFile ("Loud.main.preset").replaceWithText (
        R"({"presetVersion": 2, "payload": {"Input1": {"Volume": -200, "Compressor": {"Threshold": 1e300}}}})");
    PresetManager manager (scopeOf ("main", {}));
    ASSERT_TRUE (manager.load ("Loud", holder));
    EXPECT_EQ (device.desired[slot::volume], -32768);
    EXPECT_EQ (device.desired[slot::compThreshold], 32767);
}

TEST_F (PresetFixture, LoadIntoReadOnlyValueOnlyShowsItUntilThePullAndNeverRunsActions)
{
    presetsFolder().createDirectory();
    presetsFolder().getChildFile ("Ro.main.preset").replaceWithText (
        R"({"presetVersion": 2, "payload": {"Input1": {"Clipping": -3, "StartGainCalibration": true}}})");
    PresetManager manager (scopeOf ("main", {}));
    ASSERT_TRUE (manager.load ("Ro", holder));
    auto input = holder.root->getTree().getChildWithName (ids::Input1);
    EXPECT_EQ (static_cast<double> (input[ids::Clipping]), -3.0);
    EXPECT_EQ (device.desired[slot::clipping], 0);
    EXPECT_EQ (device.actionRuns[slot::gainCalibration], 0);
    holder.root->pull();
    EXPECT_EQ (static_cast<double> (input[ids::Clipping]), 0.0);
}

TEST_F (PresetFixture, LoadSetsBusyOnlyWhileApplying)
{
    struct BusyProbe : juce::Value::Listener
    {
        explicit BusyProbe (const bool& b) : busy (b) {}
        void valueChanged (juce::Value&) override { sawBusy = busy; }
        const bool& busy;
        bool sawBusy = false;
    } probe (holder.busy);
    juce::Value phantom = holder.root->getTree().getChildWithName (ids::Input1).getPropertyAsValue (ids::PhantomPower, nullptr, true);
    phantom.addListener (&probe);

    presetsFolder().createDirectory();
    presetsFolder().getChildFile ("On.main.preset").replaceWithText (R"({"payload": {"input1": {"phantomPower": true}}})");
    PresetManager manager (scopeOf ("main", {}));
    ASSERT_TRUE (manager.load ("On", holder));
    EXPECT_TRUE (probe.sawBusy);
    EXPECT_FALSE (holder.busy);
    EXPECT_EQ (device.desired[slot::phantom], 1);
    phantom.removeListener (&probe);
}

TEST_F (PresetFixture, FailedLoadReportsFailureAndChangesNothing)
{
    presetsFolder().createDirectory();
    const struct
    {
        const char* name;
        const char* text; // null: no file
        PresetError error;
        bool otherScope = false;
        const char* linkTo = nullptr; // a file the preset name points at
    } cases[] = {
        { "Missing", nullptr, PresetError::notFound },
        // Opens, but every read fails.
        { "Unreadable", nullptr, PresetError::unreadable, false, "/proc/self/mem" },
        { "Garbage", "not json {", PresetError::notJson },
        { "Array", "[1, 2]", PresetError::notJson },
        { "Number", "42", PresetError::notJson },
        { "NoPayload", R"({"presetVersion": 2})", PresetError::noPayload },
        { "FlatPayload", R"({"presetVersion": 2, "payload": 5})", PresetError::noPayload },
        { "ArrayPayload", R"({"presetVersion": 2, "payload": [1]})", PresetError::noPayload },
        { "NoGroup", R"({"presetVersion": 2, "payload": {"Active": true}})", PresetError::noScopeGroup, true },
        { "../Escape", R"({"presetVersion": 2, "payload": {"Active": true}})", PresetError::invalidName },
    };
    const auto before = stateOf (scopeOf ("main", {}));
    const auto desiredBefore = device.desired;
    for (const auto& c : cases)
    {
        const auto scope = c.otherScope ? scopeOf ("compressor", { ids::Main, ids::Input2, ids::Compressor }) : compressorScope();
        const auto file = presetsFolder().getChildFile (juce::String (c.name) + ".compressor.preset");
        if (c.text != nullptr)
            file.replaceWithText (c.text);
        if (c.linkTo != nullptr)
            ASSERT_TRUE (juce::File (c.linkTo).createSymbolicLink (file, false)) << c.name;
        PresetManager manager (scope);
        EXPECT_FALSE (manager.load (c.name, holder)) << c.name;
        EXPECT_EQ (manager.getLastError(), c.error) << c.name;
        EXPECT_FALSE (holder.busy);
    }
    EXPECT_EQ (stateOf (scopeOf ("main", {})), before);
    EXPECT_EQ (device.desired, desiredBefore);
}

TEST_F (PresetFixture, ListsOnlyTheScopesOwnFilesByTheirFileName)
{
    presetsFolder().createDirectory();
    for (auto* name : { "Vocal.compressor.preset", "bass.compressor.preset", "Other.equalizer.preset",
                        "Shout.COMPRESSOR.preset", ".compressor.preset", "a..b.compressor.preset",
                        "back\\slash.compressor.preset", "notes.txt" })
        presetsFolder().getChildFile (name).replaceWithText ("{}");
    presetsFolder().getChildFile ("Dir.compressor.preset").createDirectory();

    PresetManager compressor (compressorScope());
    EXPECT_EQ (compressor.getNameList(), (std::vector<juce::String> { "bass", "Vocal" }));
    for (const auto& name : compressor.getNameList())
        EXPECT_EQ (compressor.presetFile (name, false).getFileName(), name + ".compressor.preset");
    EXPECT_EQ (compressor.indexOfName ("Vocal"), 1);
    EXPECT_EQ (compressor.indexOfName ("vocal"), -1);

    PresetManager equalizer (scopeOf ("equalizer", { ids::Main, ids::Input1, ids::Equalizer }));
    EXPECT_EQ (equalizer.getNameList(), (std::vector<juce::String> { "Other" }));
    EXPECT_EQ (equalizer.nameFromFileName ("Shout.EQUALIZER.preset"), "");
}

TEST_F (PresetFixture, ItemNumbersAreFreshOnEveryCall)
{
    presetsFolder().createDirectory();
    presetsFolder().getChildFile ("A.compressor.preset").replaceWithText ("{}");
    presetsFolder().getChildFile ("B.compressor.preset").replaceWithText ("{}");
    PresetManager manager (compressorScope());
    auto first = manager.getNames();
    auto second = manager.getNames();
    ASSERT_EQ (first.size(), 2u);
    EXPECT_EQ (first[0].value, 10);
    EXPECT_EQ (first[1].value, 11);
    EXPECT_EQ (second[0].value, 12);
    EXPECT_EQ (second[1].value, 13);
    EXPECT_EQ (second[1].text, "B");
}

TEST_F (PresetFixture, NamesThatWouldLeaveThePresetsFolderAreRefused)
{
    // A file outside the presets folder that a crafted name could reach.
    documents.getChildFile ("VARSEL/TANDEM6/victim.compressor.preset").create();
    PresetManager manager (compressorScope());
    for (auto* name : { "", "   ", ".", "..", "../victim", "a/b", "a\\b", "x..y", "/tmp/abs", "tab\tname" })
    {
        EXPECT_FALSE (manager.saveAs (name, holder)) << name;
        EXPECT_EQ (manager.getLastError(), PresetError::invalidName) << name;
        EXPECT_FALSE (manager.deletePreset (name)) << name;
        EXPECT_FALSE (manager.load (name, holder)) << name;
        EXPECT_EQ (manager.presetFile (name, false), juce::File()) << name;
    }
    EXPECT_TRUE (documents.getChildFile ("VARSEL/TANDEM6/victim.compressor.preset").existsAsFile());
    EXPECT_FALSE (presetsFolder().exists());
    EXPECT_TRUE (manager.saveAs ("Plain name (1)", holder));
}

TEST_F (PresetFixture, FailedOverwriteKeepsTheOldPresetWholeAndLeavesNoTemporaryFile)
{
    PresetManager manager (compressorScope());
    ASSERT_TRUE (manager.saveAs ("Vocal", holder));
    const auto file = presetsFolder().getChildFile ("Vocal.compressor.preset");
    const auto old = file.loadFileAsString();
    deviceReports ([] (FakeDevice& d) { d.device[slot::compAttack] = 30; });

    // Files may grow to no byte, or to a few bytes and then no further: the new text
    // cannot be written whole.
    for (rlim_t cap : { rlim_t (0), rlim_t (16) })
    {
        {
            FileSizeCap limit (cap);
            EXPECT_FALSE (manager.saveAs ("Vocal", holder)) << cap;
        }
        EXPECT_EQ (manager.getLastError(), PresetError::writeFailed) << cap;
        EXPECT_EQ (file.loadFileAsString(), old) << cap;
        EXPECT_EQ (presetsFolder().getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), 1) << cap;
    }

    // The target is a folder with content: the final rename cannot replace it.
    const auto blocked = presetsFolder().getChildFile ("Blocked.compressor.preset");
    blocked.getChildFile ("keep").create();
    EXPECT_FALSE (manager.saveAs ("Blocked", holder));
    EXPECT_EQ (manager.getLastError(), PresetError::writeFailed);
    EXPECT_TRUE (blocked.getChildFile ("keep").existsAsFile());
    EXPECT_EQ (presetsFolder().getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), 2);

    PresetManager noGroup (scopeOf ("compressor", { ids::Main, ids::Input2, ids::Compressor }));
    EXPECT_FALSE (noGroup.saveAs ("Piano", holder));
    EXPECT_EQ (noGroup.getLastError(), PresetError::noScopeGroup);
    EXPECT_FALSE (presetsFolder().getChildFile ("Piano.compressor.preset").exists());
}

TEST_F (PresetFixture, DeleteRemovesOnlyAnExistingPresetFile)
{
    PresetManager manager (compressorScope());
    ASSERT_TRUE (manager.saveAs ("Vocal", holder));
    EXPECT_EQ (manager.indexOfName ("Vocal"), 0);
    EXPECT_TRUE (manager.deletePreset ("Vocal"));
    EXPECT_EQ (manager.indexOfName ("Vocal"), -1);
    EXPECT_FALSE (manager.deletePreset ("Vocal"));
    presetsFolder().getChildFile ("Dir.compressor.preset").createDirectory();
    EXPECT_FALSE (manager.deletePreset ("Dir"));
    EXPECT_TRUE (presetsFolder().getChildFile ("Dir.compressor.preset").isDirectory());
}

// A fresh, empty folder as HOME while it lives; removed afterwards.
class TemporaryHome
{
public:
    TemporaryHome()
    {
        if (const char* home = std::getenv ("HOME"))
            previous = home;
        ::setenv ("HOME", folder.getFullPathName().toRawUTF8(), 1);
    }

    ~TemporaryHome()
    {
        if (previous)
            ::setenv ("HOME", previous->c_str(), 1);
        else
            ::unsetenv ("HOME");
        folder.deleteRecursively();
    }

    const juce::File folder = zt::test::makeTempFolder ("zt-presets-home-");

private:
    std::optional<std::string> previous;
};

TEST_F (PresetFixture, ATildeInANameIsTakenLiterallyWhenSavingListingLoadingAndDeleting)
{
    // A name read as a home folder would land here instead of in the presets folder.
    const TemporaryHome home;
    const auto folder = std::filesystem::path (presetsFolder().getFullPathName().toStdString());

    PresetManager manager (compressorScope());
    int threshold = -10 * 256;
    for (const juce::String name : { "~Mix", "~", "~root", "a~b" })
    {
        SCOPED_TRACE (name);
        threshold -= 256;
        deviceReports ([threshold] (FakeDevice& d) { d.device[slot::compThreshold] = threshold; });
        ASSERT_TRUE (manager.saveAs (name, holder)) << static_cast<int> (manager.getLastError());
        const auto file = folder / (name + ".compressor.preset").toStdString();
        EXPECT_TRUE (std::filesystem::is_regular_file (file));
        EXPECT_EQ (manager.presetFile (name, false).getFullPathName().toStdString(), file.string());

        EXPECT_EQ (manager.getNameList(), std::vector<juce::String> { name });
        const auto options = manager.getNames();
        ASSERT_EQ (options.size(), 1u);
        EXPECT_EQ (options[0].text, name);
        EXPECT_EQ (PresetManager (compressorScope()).getNameList(), std::vector<juce::String> { name });

        deviceReports ([] (FakeDevice& d) { d.device[slot::compThreshold] = -3 * 256; });
        ASSERT_TRUE (manager.load (name, holder)) << static_cast<int> (manager.getLastError());
        EXPECT_EQ (device.desired[slot::compThreshold], threshold);

        ASSERT_TRUE (manager.deletePreset (name)) << static_cast<int> (manager.getLastError());
        EXPECT_FALSE (std::filesystem::exists (file));
        EXPECT_TRUE (manager.getNameList().empty());
        EXPECT_TRUE (std::filesystem::is_empty (folder)) << "no temporary file is left";
    }
    EXPECT_EQ (home.folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), 0);
}

TEST_F (PresetFixture, NoDocumentsFolderMeansNoPresetsRatherThanTheWorkingDirectory)
{
    zt::folders::setUserDocumentsOverride (std::filesystem::path());
    PresetManager manager (compressorScope());
    EXPECT_EQ (manager.getFolder (true), juce::File());
    EXPECT_TRUE (manager.getNameList().empty());
    EXPECT_FALSE (manager.saveAs ("Vocal", holder));
}

TEST_F (PresetFixture, VersionOneFileIsConvertedOnLoad)
{
    presetsFolder().createDirectory();
    presetsFolder().getChildFile ("Old.compressor.preset").replaceWithText (
        R"({"name": "Old", "payload": {"compressor.threshold": -10, "compressor.isActive": true}})");
    PresetManager manager (compressorScope());
    ASSERT_TRUE (manager.load ("Old", holder));
    EXPECT_EQ (device.desired[slot::compThreshold], -10 * 256);
    EXPECT_EQ (device.desired[slot::compActive], 1);
}
