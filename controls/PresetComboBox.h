#pragma once

#include "controls/ComboBox.h"

#include <params/DeviceTree.h>
#include <params/PresetManager.h>

#include <functional>

namespace varsel::component
{

// The drop-down through which the user loads, saves, deletes and names the presets
// of one scope. Presets are found by their item id and name, never by position.
class PresetComboBox : public ComboBox, public juce::Timer
{
public:
    PresetComboBox (preset::PresetManager* manager, DeviceTree* deviceTree);
    ~PresetComboBox() override;

    // Item ids of the action entries.
    enum ActionId { saveId = 1, deleteId = 2, addNewId = 3 };
    static constexpr int cancelDelayMs = 200;

    void refresh();
    void savePreset (const juce::String& name);
    void deletePreset (const juce::String& name);
    void selectCurrent();

    void lookAndFeelChanged() override;
    void selectionChanged() override;
    void showPopup() override;
    // The item the user picked in the drop-down list (0: none).
    void popupItemChosen (int itemId);
    void timerCallback() override;

    // Shows a message to the user (a message box unless replaced).
    std::function<void (const juce::String&)> showMessage;
    // Asks a yes/no question and calls the function on "Yes" (the program's box unless replaced).
    std::function<void (const juce::String& title, const juce::String& message, std::function<void()> onYes)> askYesNo;

    preset::PresetManager* manager;
    DeviceTree* deviceTree;
    juce::String currentName;

private:
    void commitTypedName();
    void loadPresetWithId (int itemId);
    juce::Label* findTextLabel() const;
    // Starts the cancel delay when the name editor closes; the box makes its text label
    // anew whenever it restyles, so this runs after each restyle too.
    void watchEditorClosing();
};

} // namespace varsel::component
