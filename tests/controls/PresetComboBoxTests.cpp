#include "TestSupport.h"

#include <controls/PresetComboBox.h>

namespace
{

using namespace zt::test;
using namespace varsel::component;
namespace ids = varsel::ids;

class ControlsPresetSelector : public GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        manager = std::make_unique<varsel::preset::PresetManager> (varsel::preset::PresetScope {
            "compressor", {}, varsel::ref::IdentityPath ({ ids::Main, ids::Input1, ids::Compressor }, false) });
        box = std::make_unique<PresetComboBox> (manager.get(), &device.deviceTree);
        box->showMessage = [this] (const juce::String& text) { messages.add (text); };
        box->askYesNo = [this] (const juce::String& title, const juce::String& message, std::function<void()> onYes) {
            questions.add (title);
            questionTexts.add (message);
            pendingYes = std::move (onYes);
        };
    }

    void TearDown() override
    {
        box.reset();
        manager.reset();
        GuiTest::TearDown();
    }

    int idOfText (const juce::String& text) const
    {
        for (int i = 0; i < box->getNumItems(); ++i)
            if (box->getItemText (i) == text)
                return box->getItemId (i);
        return 0;
    }

    void pick (int id)
    {
        box->setSelectedId (id, juce::sendNotificationSync);
        drainMessages();
    }

    // Chooses "+ Add new", types the name and presses Enter.
    void typeNewName (const juce::String& typed)
    {
        pick (PresetComboBox::addNewId);
        ASSERT_TRUE (box->isTextEditable());
        box->setText (typed, juce::sendNotificationSync);
        drainMessages();
    }

    juce::File presetFile (const juce::String& name) const { return manager->presetFile (name, false); }

    FakeDevice device;
    std::unique_ptr<varsel::preset::PresetManager> manager;
    std::unique_ptr<PresetComboBox> box;
    juce::StringArray messages, questions, questionTexts;
    std::function<void()> pendingYes;
};

TEST_F (ControlsPresetSelector, SavingATypedNameWritesAndSelectsIt)
{
    device.threshold.device = -31.5;
    device.deviceTree.root->pull();
    typeNewName ("  Vocals  ");

    EXPECT_FALSE (box->isTextEditable());
    EXPECT_TRUE (presetFile ("Vocals").existsAsFile());
    EXPECT_EQ (box->currentName, "Vocals");
    EXPECT_EQ (box->getText(), "Vocals");
    EXPECT_TRUE (messages.isEmpty());
}

TEST_F (ControlsPresetSelector, ExistingNameAsksBeforeOverwriting)
{
    typeNewName ("Vocals");
    const auto before = presetFile ("Vocals").loadFileAsString();

    device.threshold.device = -12.0;
    device.deviceTree.root->pull();
    typeNewName ("Vocals");
    ASSERT_EQ (questions, juce::StringArray ("Overwrite preset?"));
    EXPECT_EQ (questionTexts[0], "A preset with the same name already exists.\nDo you want to overwrite it?");
    EXPECT_EQ (presetFile ("Vocals").loadFileAsString(), before);
    EXPECT_EQ (box->getText(), "Vocals");

    // "No" is simply never calling back; "Yes" overwrites.
    pendingYes();
    EXPECT_NE (presetFile ("Vocals").loadFileAsString(), before);
    EXPECT_EQ (box->getText(), "Vocals");
}

TEST_F (ControlsPresetSelector, SaveAndDeleteActOnTheCurrentPresetOnly)
{
    pick (PresetComboBox::saveId);
    pick (PresetComboBox::deleteId);
    EXPECT_TRUE (messages.isEmpty());
    EXPECT_EQ (box->getSelectedId(), 0);

    typeNewName ("Bass");
    pick (PresetComboBox::deleteId);
    EXPECT_FALSE (presetFile ("Bass").exists());
    EXPECT_EQ (box->currentName, "");
    EXPECT_EQ (box->getSelectedId(), 0);
    EXPECT_EQ (idOfText ("Bass"), 0);
}

TEST_F (ControlsPresetSelector, FailedSaveIsReportedAndChangesNothing)
{
    typeNewName ("Keep");

    // The preset folder cannot be written: a file stands where it should be.
    const auto folder = manager->getFolder (false);
    ASSERT_TRUE (folder.deleteRecursively());
    ASSERT_TRUE (folder.replaceWithText ("in the way"));

    typeNewName ("Other");
    EXPECT_EQ (messages, juce::StringArray ("Saving preset failed."));
    EXPECT_EQ (box->currentName, "Keep");
    EXPECT_EQ (box->getText(), "Keep");
}

TEST_F (ControlsPresetSelector, ANameTooLongForItsFileIsRefusedWithThatReason)
{
    typeNewName ("Keep");
    const auto longest = juce::String::repeatedString ("n", 200);
    typeNewName (longest);
    EXPECT_TRUE (messages.isEmpty());
    EXPECT_TRUE (presetFile (longest).existsAsFile());

    // 300 letters, and fewer letters that take more bytes each, do not fit a file name.
    for (const auto& name : { juce::String::repeatedString ("n", 300), juce::String::repeatedString (juce::String::fromUTF8 ("\xc3\xa9"), 120) })
    {
        messages.clear();
        typeNewName (name);
        EXPECT_EQ (messages, juce::StringArray ("This preset name is too long.")) << name.length();
        EXPECT_EQ (box->currentName, longest);
        EXPECT_EQ (box->getText(), longest);
    }
    EXPECT_EQ (manager->getFolder (false).getNumberOfChildFiles (juce::File::findFiles), 2);
}

TEST_F (ControlsPresetSelector, ANameWhoseTemporaryFileNameIsExactly255BytesFitsAndOneByteMoreIsRefused)
{
    // The temporary file is "." + name + ".compressor.preset" + "9999.tmp": 27 bytes beside the
    // name. "\u00fc" takes two bytes, so 110 of them and 8 letters make 228 bytes in 118 characters.
    const auto fits = juce::String::repeatedString (juce::String::fromUTF8 ("\xc3\xbc"), 110) + "abcdefgh";
    const auto oneByteMore = fits + "i";
    ASSERT_EQ (("." + fits + manager->fileSuffix() + "9999.tmp").getNumBytesAsUTF8(), 255u);
    ASSERT_EQ (fits.length(), 118);

    device.threshold.device = -31.5;
    device.deviceTree.root->pull();
    typeNewName (fits);
    EXPECT_TRUE (messages.isEmpty());
    EXPECT_EQ (box->currentName, fits);
    const auto file = manager->getFolder (false).getChildFile (fits + manager->fileSuffix());
    EXPECT_TRUE (file.existsAsFile());
    EXPECT_GT (file.getSize(), 0);
    EXPECT_EQ (manager->getNameList(), std::vector<juce::String> { fits });
    ASSERT_NE (idOfText (fits), 0);

    // Loaded back after another preset became the current one.
    device.threshold.device = -5.0;
    device.deviceTree.root->pull();
    typeNewName ("Other");
    pick (idOfText (fits));
    EXPECT_TRUE (messages.isEmpty());
    EXPECT_EQ (box->currentName, fits);
    EXPECT_EQ ((double) device.threshold.device, -31.5);

    typeNewName (oneByteMore);
    EXPECT_EQ (messages, juce::StringArray ("This preset name is too long."));
    EXPECT_EQ (box->currentName, fits);
    EXPECT_FALSE (manager->saveAs (oneByteMore, device.deviceTree));
    EXPECT_EQ (manager->getLastError(), varsel::preset::PresetError::nameTooLong);
    EXPECT_EQ (manager->getFolder (false).getNumberOfChildFiles (juce::File::findFilesAndDirectories), 2);
}

TEST_F (ControlsPresetSelector, EscapeWhileNamingReturnsToTheCurrentPreset)
{
    typeNewName ("Keep");
    pick (PresetComboBox::addNewId);
    ASSERT_TRUE (box->isTextEditable());

    // The editor closes without a commit; the delayed check restores the selection.
    box->timerCallback();
    EXPECT_FALSE (box->isTextEditable());
    EXPECT_EQ (box->getText(), "Keep");
}

TEST_F (ControlsPresetSelector, EmptyOrBlankNameSavesNothing)
{
    typeNewName ("   ");
    EXPECT_FALSE (box->isTextEditable());
    EXPECT_TRUE (manager->getNameList().empty());
    EXPECT_TRUE (messages.isEmpty());
}

TEST_F (ControlsPresetSelector, UnsafeNamesAreRefusedWithAMessage)
{
    for (const char* name : { "../escape", "a/b", "..", "sub\\dir" })
    {
        messages.clear();
        typeNewName (name);
        EXPECT_EQ (messages.size(), 1) << name;
    }
    EXPECT_TRUE (manager->getNameList().empty());
    EXPECT_FALSE (documents.getChildFile ("VARSEL/TANDEM6/escape.compressor.preset").exists());
}

TEST_F (ControlsPresetSelector, LoadingPicksThePresetByItsIdAfterEveryRefresh)
{
    device.threshold.device = -10.0;
    device.deviceTree.root->pull();
    typeNewName ("A");
    device.threshold.device = -20.0;
    device.deviceTree.root->pull();
    typeNewName ("B");

    // A preset file with an empty name sorts first; it must not shift the items.
    ASSERT_TRUE (presetFile ("A").copyFileTo (manager->getFolder (false).getChildFile (manager->fileSuffix())));
    manager->rescan();

    const int oldIdOfA = idOfText ("A");
    box->refresh();
    EXPECT_NE (idOfText ("A"), oldIdOfA);
    EXPECT_EQ (box->getItemText (0), "A");
    EXPECT_EQ (box->getItemText (1), "B");
    EXPECT_EQ (box->getText(), "B");

    pick (idOfText ("A"));
    drainMessages();
    EXPECT_EQ (box->currentName, "A");
    EXPECT_EQ (box->getText(), "A");
    EXPECT_EQ ((double) device.threshold.device, -10.0);

    device.threshold.device = -5.0;
    device.deviceTree.root->pull();
    pick (idOfText ("B"));
    EXPECT_EQ (box->currentName, "B");
    EXPECT_EQ ((double) device.threshold.device, -20.0);
}

TEST_F (ControlsPresetSelector, FailedLoadIsReportedAndDoesNotBecomeCurrent)
{
    typeNewName ("Good");
    typeNewName ("Broken");
    presetFile ("Broken").replaceWithText ("not json");

    pick (idOfText ("Good"));
    pick (idOfText ("Broken"));
    EXPECT_EQ (messages, juce::StringArray ("Loading preset failed."));
    EXPECT_EQ (box->currentName, "Good");
    EXPECT_EQ (box->getText(), "Good");
}

} // namespace
