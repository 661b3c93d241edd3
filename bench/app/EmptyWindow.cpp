// The framework's floor: an empty JUCE window of the six-channel screen's size, built like the
// program, for comparing start-up time, idle CPU and memory.
#include <juce_gui_basics/juce_gui_basics.h>

namespace
{

class Content : public juce::Component
{
public:
    Content() { setSize (1304, 730); }
    void paint (juce::Graphics& g) override
    {
        g.fillAll (juce::Colour (0xff1f1f1f));
        g.setColour (juce::Colours::white);
        g.setFont (25.0f);
        g.drawText ("Empty JUCE window", getLocalBounds(), juce::Justification::centred);
    }
};

class EmptyWindowApplication : public juce::JUCEApplication
{
public:
    const juce::String getApplicationName() override { return "Empty JUCE window"; }
    const juce::String getApplicationVersion() override { return "1.0"; }
    bool moreThanOneInstanceAllowed() override { return true; }

    void initialise (const juce::String&) override
    {
        window = std::make_unique<juce::DocumentWindow> ("Empty JUCE window", juce::Colours::black, juce::DocumentWindow::closeButton);
        window->setUsingNativeTitleBar (true);
        window->setContentOwned (new Content(), true);
        window->centreWithSize (1304, 730);
        window->setVisible (true);
    }
    void shutdown() override { window.reset(); }

private:
    std::unique_ptr<juce::DocumentWindow> window;
};

juce::JUCEApplicationBase* createEmptyWindowApplication()
{
    return new EmptyWindowApplication();
}

} // namespace

int main (int argc, char* argv[])
{
    juce::JUCEApplicationBase::createInstance = &createEmptyWindowApplication;
    return juce::JUCEApplicationBase::main (argc, const_cast<const char**> (argv));
}
