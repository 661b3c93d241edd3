#include "update/UpdatePages.h"

#include "app/Fonts.h"
#include "app/ZTLookAndFeel.h"
#include "controls/Artwork.h"
#include "update/UpdateServices.h"

namespace varsel::update
{

ScreenLink::ScreenLink (component::DeviceRoot* root)
{
    if (auto* component = dynamic_cast<juce::Component*> (root))
    {
        screen = component;
        updateHost = findUpdateHost (root);
        hadScreen = true;
    }
}

UpdateHost* ScreenLink::host() const
{
    return screen != nullptr ? updateHost : nullptr;
}

void ScreenLink::clearUpdateCheck() const
{
    if (auto* h = host())
        h->getUpdateCheckInProgress().store (false);
}

void closeWindowOf (juce::Component& page)
{
    auto* window = page.getTopLevelComponent();
    if (window == nullptr)
        window = &page;
    if (window->isCurrentlyModal (false))
        window->exitModalState (0);
    delete window;
}

void relaunchProgram()
{
    // Copies: the services may be replaced while this runs in tests, never mid-call.
    const auto executable = services().ownExecutable ? services().ownExecutable() : juce::File();
    const auto start = services().startProgram;
    const auto quit = services().quitProgram;
    if (executable.existsAsFile() && start)
        start (executable, instanceToken);
    if (quit)
        quit();
}

juce::Image updateLogo()
{
    // The same mark as the main window's.
    const auto logo = artwork::picture ("shell_window_icon");
    for (auto it = logo.images.rbegin(); it != logo.images.rend(); ++it)
        if (it->isValid())
            return *it;
    return {};
}

void paintPageBackground (juce::Component& page, juce::Graphics& g)
{
    g.fillAll (page.getLookAndFeel().findColour (ZTLookAndFeel::windowBackgroundColourId));
}

juce::Font pageTitleFont()
{
    return juce::Font (getLanguageFontName(), 14.0f, juce::Font::bold);
}

std::unique_ptr<juce::Label> makePageLabel (const juce::String& text, juce::Rectangle<int> bounds, const juce::Font& font)
{
    auto label = std::make_unique<juce::Label> (juce::String(), juce::String());
    label->setFont (font);
    label->setBounds (bounds);
    label->setText (text, juce::dontSendNotification);
    return label;
}

} // namespace varsel::update

namespace varsel::component
{

BaseUpdateComponent::BaseUpdateComponent()
    : titleLabel (std::make_shared<juce::Label> (juce::String(), juce::String())),
      mainButton (std::make_shared<VarselTextButton> (1, juce::String(), makeFont (13.0f)))
{
    mainButton->onClick = [this] { onMainButtonClicked(); };
    logo.setImage (update::updateLogo(), juce::RectanglePlacement::centred);
    addAndMakeVisible (*mainButton);
    addAndMakeVisible (*titleLabel);
    addAndMakeVisible (logo);
}

BaseUpdateComponent::~BaseUpdateComponent() = default;

void BaseUpdateComponent::paint (juce::Graphics& g)
{
    update::paintPageBackground (*this, g);
}

void BaseUpdateComponent::resized()
{
    mainButton->setBounds (258, 134, 152, 32);
    mainButton->setFont (makeBoldFont (14.0f));
    titleLabel->setBounds (94, 22, 220, 25);
    titleLabel->setFont (update::pageTitleFont());
    logo.setBounds (24, 22, 48, 48);
}

void BaseUpdateComponent::onMainButtonClicked()
{
    update::closeWindowOf (*this);
}

UpdateComponentNoUpdates::UpdateComponentNoUpdates (DeviceRoot* root, int kind, bool checkFailed)
    : DeviceRootReferrer (root), screen (root), modelKind (kind)
{
    mainButton->setButtonText (TRANS ("OK"));
    if (checkFailed)
    {
        // Nothing is known about newer versions: saying "latest version" would be wrong.
        messageLabel = update::makePageLabel (TRANS (update::texts::serverUnreachable), { 94, 40, 485, 100 },
                                              makeFont (14.0f));
        titleLabel->setText (TRANS (update::texts::checkFailedTitle), juce::dontSendNotification);
        addAndMakeVisible (*messageLabel);
        return;
    }

    const juce::String message = juce::StringArray { TRANS ("You are already using the latest version of"),
                                                     TRANS ("Zentrop. Missing a new feature?"),
                                                     TRANS ("Try quitting the application and check again. If you"),
                                                     TRANS ("experience any other issues, please contact online"),
                                                     TRANS ("support.") }
                                     .joinIntoString ("\n");
    messageLabel = update::makePageLabel (message, { 94, 40, 485, 100 }, makeFont (14.0f));
    titleLabel->setText (TRANS ("No update available:"), juce::dontSendNotification);
    addAndMakeVisible (*messageLabel);
}

UpdateComponentNoUpdates::~UpdateComponentNoUpdates() = default;

void UpdateComponentNoUpdates::onMainButtonClicked()
{
    screen.clearUpdateCheck();
    update::closeWindowOf (*this);
}

} // namespace varsel::component
