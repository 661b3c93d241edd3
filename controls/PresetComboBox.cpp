#include "PresetComboBox.h"

#include "controls/Windows.h"

namespace varsel::component
{
namespace
{

std::vector<SelectorOption> optionsOf (preset::PresetManager& manager)
{
    std::vector<SelectorOption> options;
    for (const auto& record : manager.getNames())
        options.push_back ({ (juce::uint32) record.value, record.text, nullptr });
    return options;
}

} // namespace

PresetComboBox::PresetComboBox (preset::PresetManager* presetManager, DeviceTree* tree)
    : ComboBox ({}, {}), manager (presetManager), deviceTree (tree)
{
    showMessage = [] (const juce::String& text) {
        juce::AlertWindow::showMessageBoxAsync (juce::MessageBoxIconType::NoIcon, {}, text);
    };
    askYesNo = [] (const juce::String& title, const juce::String& message, std::function<void()> onYes) {
        box::showYesNo (title, message, std::move (onYes));
    };
    setEditableText (false);
    watchEditorClosing();
    refresh();
}

PresetComboBox::~PresetComboBox()
{
    stopTimer();
}

void PresetComboBox::refresh()
{
    clear (juce::dontSendNotification);
    options = manager != nullptr ? optionsOf (*manager) : std::vector<SelectorOption>();
    addOptionItems();

    addSeparator();
    addItem (juce::translate ("Save"), saveId);
    addItem (juce::translate ("Delete"), deleteId);
    addSeparator();
    addItem (juce::translate ("+ Add new"), addNewId);
    selectCurrent();
}

void PresetComboBox::selectCurrent()
{
    if (currentName.isNotEmpty())
        for (const auto& option : options)
            if (option.text == currentName)
            {
                setSelectedId ((int) option.value + 1, juce::dontSendNotification);
                return;
            }
    setSelectedId (0, juce::dontSendNotification);
}

void PresetComboBox::selectionChanged()
{
    if (isTextEditable())
    {
        commitTypedName();
        return;
    }

    switch (const int id = getSelectedId())
    {
        case addNewId:
            setEditableText (true);
            setText ({}, juce::dontSendNotification);
            showEditor();
            break;
        case saveId:
            if (currentName.isNotEmpty())
                savePreset (currentName);
            else
                selectCurrent();
            break;
        case deleteId:
            if (currentName.isNotEmpty())
                deletePreset (currentName);
            else
                selectCurrent();
            break;
        default:
            loadPresetWithId (id);
            break;
    }
}

void PresetComboBox::loadPresetWithId (int itemId)
{
    const auto* chosen = findOption (itemId - 1);
    if (chosen == nullptr || chosen->text.isEmpty() || manager == nullptr || deviceTree == nullptr)
        return;

    const auto name = chosen->text;
    if (manager->load (name, *deviceTree))
    {
        currentName = name;
        return;
    }

    // A preset that could not be applied must not look loaded.
    selectCurrent();
    showMessage (juce::translate ("Loading preset failed."));
}

void PresetComboBox::commitTypedName()
{
    const auto name = getText().trim();
    stopTimer();
    setEditableText (false);

    if (name.isNotEmpty() && manager != nullptr)
    {
        if (! preset::PresetManager::isValidName (name))
        {
            showMessage (juce::translate ("This name cannot be used for a preset."));
        }
        else if (manager->isNameTooLong (name))
        {
            showMessage (juce::translate ("This preset name is too long."));
        }
        else if (manager->indexOfName (name) < 0)
        {
            savePreset (name);
        }
        else
        {
            juce::Component::SafePointer<PresetComboBox> self (this);
            askYesNo (juce::translate ("Overwrite preset?"),
                      juce::translate ("A preset with the same name already exists.") + "\n"
                          + juce::translate ("Do you want to overwrite it?"),
                      [self, name] {
                          if (self != nullptr)
                              self->savePreset (name);
                      });
        }
    }
    selectCurrent();
}

void PresetComboBox::savePreset (const juce::String& name)
{
    if (manager != nullptr && deviceTree != nullptr && manager->saveAs (name, *deviceTree))
    {
        currentName = name;
        refresh();
        return;
    }
    selectCurrent();
    const bool tooLong = manager != nullptr && manager->getLastError() == preset::PresetError::nameTooLong;
    showMessage (juce::translate (tooLong ? "This preset name is too long." : "Saving preset failed."));
}

void PresetComboBox::deletePreset (const juce::String& name)
{
    if (manager != nullptr && manager->deletePreset (name))
    {
        manager->rescan();
        currentName = {};
        refresh();
        return;
    }
    selectCurrent();
    showMessage (juce::translate ("Deleting preset failed."));
}

void PresetComboBox::showPopup()
{
    // The framework's list, but the pick comes back here: the box itself reports only a
    // change of selection, and picking the loaded preset again must load it again.
    auto menu = *getRootMenu();
    const int selected = getSelectedId();
    for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
        if (auto& item = it.getItem(); item.itemID != 0)
            item.isTicked = item.itemID == selected;

    auto& lf = getLookAndFeel();
    auto options = juce::PopupMenu::Options().withTargetComponent (this);
    if (auto* label = findTextLabel())
        options = lf.getOptionsForComboBoxPopupMenu (*this, *label);
    menu.setLookAndFeel (&lf);
    menu.showMenuAsync (options, [safe = juce::Component::SafePointer<PresetComboBox> (this)] (int result) {
        if (safe != nullptr)
            safe->popupItemChosen (result);
    });
}

void PresetComboBox::popupItemChosen (int itemId)
{
    hidePopup();
    if (itemId == 0)
        return;
    if (itemId == getSelectedId() && ! isTextEditable())
        selectionChanged();
    else
        setSelectedId (itemId);
}

juce::Label* PresetComboBox::findTextLabel() const
{
    for (auto* child : getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (child))
            return label;
    return nullptr;
}

void PresetComboBox::lookAndFeelChanged()
{
    ComboBox::lookAndFeelChanged();
    watchEditorClosing();
}

void PresetComboBox::watchEditorClosing()
{
    if (auto* label = findTextLabel())
        label->onEditorHide = [this] { startTimer (cancelDelayMs); };
}

void PresetComboBox::timerCallback()
{
    stopTimer();
    // The editor closed without a committed name (Escape, a click elsewhere).
    if (isTextEditable())
    {
        setEditableText (false);
        selectCurrent();
    }
}

} // namespace varsel::component
