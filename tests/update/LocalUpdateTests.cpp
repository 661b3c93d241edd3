#include "UpdateFixture.h"

#include "update/LocalUpdateWindow.h"
#include "update/UpdatePages.h"

using namespace varsel::update;

namespace
{

class LocalUpdate : public zt::test::UpdateFixture
{
protected:
    // Opens the local update as a firmware-file chooser does and runs the write to its end.
    LocalUpdateWindow* writeFile (const juce::File& file)
    {
        UpdateInfo info ("5.1.1", "0.0.0");
        screen->stopPollingAndUsbDetection();
        openLocalUpdateWindow (info, screen->device.get(), file.getFullPathName(), screen.get());
        window = openWindow<LocalUpdateWindow>();
        if (window == nullptr)
            return nullptr;
        EXPECT_EQ (window->getName(), "Software update");
        EXPECT_FALSE (window->getPage().button->isVisible());
        if (! pollUntil (*window, [&] { return ! window->isWriting(); }))
            return nullptr;
        window->poll();
        return window;
    }

    zsim::Firmware unitFirmware() const { return zsim::control::unit (serial)->firmware; }

    juce::Component::SafePointer<LocalUpdateWindow> window;
};

} // namespace

TEST_F (LocalUpdate, AGoodFileIsWrittenIntoEitherModelAndTheButtonRelaunches)
{
    struct Case
    {
        zsim::Model model;
        const char* tool;
        zsim::Firmware from;
        const char* to;
        zsim::Firmware expected;
    };
    const Case cases[] = {
        { zsim::Model::tandem6, "tandem6", { 2, 2, 0 }, "2.3.1", { 2, 3, 1 } },
        { zsim::Model::tandem2, "tandem2", { 1, 2, 0 }, "1.4.3", { 1, 4, 3 } },
    };
    for (const auto& c : cases)
    {
        attach (c.model, c.from);
        auto* w = writeFile (makeDfu (c.tool, c.to, juce::String (c.tool) + ".dfu"));
        ASSERT_NE (w, nullptr);
        auto& page = w->getPage();
        EXPECT_TRUE (page.button->isVisible());
        EXPECT_EQ (page.button->getButtonText(), "Relaunch app");
        EXPECT_EQ (page.percentLabel->getText(), "100%");
        EXPECT_EQ (unitFirmware(), c.expected);
        screenshot (page, juce::String ("local-written-") + c.tool);

        page.button->onClick();
        w->poll();
        EXPECT_EQ (window.getComponent(), nullptr);
        ASSERT_FALSE (started.empty());
        EXPECT_EQ (started.back().program, ownExecutable);
        EXPECT_EQ (started.back().commandLine, varsel::instanceToken);
        zsim::control::unplug (serial);
    }
    EXPECT_EQ (quits, 2);
}

TEST_F (LocalUpdate, AFileForTheOtherModelOrACorruptFileIsRefusedUntouched)
{
    attach (zsim::Model::tandem6, { 2, 2, 0 });
    const auto good = makeDfu ("tandem6", "2.3.1", "good.dfu");
    juce::MemoryBlock corruptBytes;
    good.loadFileAsData (corruptBytes);
    corruptBytes[100] = (char) (corruptBytes[100] ^ 0x5a);
    const auto corrupt = temp.getChildFile ("corrupt.dfu");
    corrupt.replaceWithData (corruptBytes.getData(), corruptBytes.getSize());
    const auto text = temp.getChildFile ("notes.dfu");
    text.replaceWithText ("not a firmware file");

    struct Case
    {
        juce::File file;
        const char* message;
        const char* shot;
    };
    const Case cases[] = {
        { makeDfu ("tandem2", "1.4.3", "other.dfu"), texts::notForThisDevice, "local-other-model" },
        { corrupt, texts::fileInvalid, "local-corrupt" },
        { text, texts::fileInvalid, "local-not-dfu" },
        { temp.getChildFile ("missing.dfu"), texts::fileInvalid, "local-missing" },
    };
    for (const auto& c : cases)
    {
        auto* w = writeFile (c.file);
        ASSERT_NE (w, nullptr);
        auto& page = w->getPage();
        EXPECT_EQ (page.messageLabel->getText(), c.message);
        EXPECT_TRUE (page.button->isVisible());
        EXPECT_EQ (page.button->getButtonText(), "Close");
        screenshot (page, c.shot);
        EXPECT_EQ (unitFirmware(), (zsim::Firmware { 2, 2, 0 }));
        EXPECT_FALSE (zsim::control::unit (serial)->dfu);

        // "Close" leads out the same way as after a good write.
        const auto before = started.size();
        page.button->onClick();
        w->poll();
        EXPECT_EQ (window.getComponent(), nullptr);
        EXPECT_EQ (started.size(), before + 1);
    }
}

TEST_F (LocalUpdate, AnExceptionFromTheDeviceIsReportedAsAFailedWrite)
{
    attach (zsim::Model::tandem2, { 1, 2, 0 });
    zsim::control::failTransfers (zsim::control::TransferFault::fail, -1);
    zsim::control::failOpens (-1);
    auto* w = writeFile (makeDfu ("tandem2", "1.4.3", "t2.dfu"));
    ASSERT_NE (w, nullptr);
    EXPECT_EQ (w->getPage().messageLabel->getText(), texts::writeFailed);
    EXPECT_EQ (w->getPage().button->getButtonText(), "Close");
}

TEST_F (LocalUpdate, TheWritingThreadChecksTheBytesItWritesAgainstTheAnswer)
{
    attach (zsim::Model::tandem6, { 2, 2, 0 });
    const auto file = makeDfu ("tandem6", "2.3.1", "t6.dfu");
    std::atomic<int> progress { 0 };
    juce::String result ("OK");
    {
        varsel::component::UpdateThread thread (file.getFullPathName(), screen->device.get(), &progress, &result,
                                                "00000000000000000000000000000000");
        thread.startThread();
    }
    EXPECT_EQ (result, texts::downloadDamaged);
    EXPECT_FALSE (file.existsAsFile());
    EXPECT_EQ (unitFirmware(), (zsim::Firmware { 2, 2, 0 }));
    EXPECT_FALSE (zsim::control::unit (serial)->dfu);
}
