#pragma once

#include "controls/DeviceRoot.h"
#include "controls/Panels.h"
#include "controls/TextButtons.h"
#include "update/UpdateThread.h"
#include "update/UpdateWindowBase.h"

#include <atomic>
#include <memory>

namespace varsel::component
{

// The progress page of the local firmware update: "Updating", a bar, a percentage and,
// at the end, the button that relaunches the program.
class UpdateComponent : public Component
{
public:
    UpdateComponent();
    ~UpdateComponent() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    std::shared_ptr<juce::ProgressBar> progressBar;
    std::shared_ptr<juce::Label> titleLabel;
    std::shared_ptr<juce::Label> messageLabel;
    std::shared_ptr<VarselTextButton> button;
    std::shared_ptr<juce::Label> percentLabel;
    juce::ImageComponent logo;
    bool relaunchRequested = false;
    double progressValue = 0.0;
};

} // namespace varsel::component

namespace varsel::update
{

// Writes a firmware file the user chose into the device, shows the progress and ends with
// the relaunch of the program, whatever the result.
class LocalUpdateWindow : public UpdateWindowBase, private juce::Timer
{
public:
    LocalUpdateWindow (const juce::String& title, VSL::VarselDevice* device, const juce::String& firmwareFilePath,
                       component::DeviceRoot* root = nullptr);
    ~LocalUpdateWindow() override;

    component::UpdateComponent& getPage() const { return *page; }
    bool isWriting() const { return thread != nullptr; }

    // One step of the 200 ms poll (tests call it directly).
    void poll() { timerCallback(); }

private:
    void timerCallback() override;

    std::unique_ptr<component::UpdateComponent> page;
    std::atomic<int> progress { 0 };
    std::unique_ptr<component::UpdateThread> thread;
    juce::String result { "OK" };
};

} // namespace varsel::update
