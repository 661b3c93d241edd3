// The intro tour and the firmware-update notice of the two-channel screen.
#include "tandem2/Tandem2Component.h"

#include <app/AppSettings.h>
#include <app/Fonts.h>
#include <app/ZTLookAndFeel.h>
#include <controls/Layout.h>
#include <device/Tandem2Device.h>
#include <folders/SpecialFolders.h>

namespace varsel::component::tandem2
{

namespace
{

struct FramePoint
{
    int region;
    int corner; // 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right
};

struct TourPage
{
    std::array<bool, 12> dimmed;
    juce::String title, headline, text;
    juce::String back, next, skip;
    juce::Point<int> textPosition;
    std::vector<FramePoint> frame;
};

constexpr float frameInsetX = 1.5f;
constexpr float frameInsetY = 1.0f;

// Every region dimmed except the listed ones.
std::array<bool, 12> allBut (std::initializer_list<int> lit)
{
    std::array<bool, 12> dimmed;
    dimmed.fill (true);
    for (int i : lit)
        dimmed[(size_t) i] = false;
    return dimmed;
}

juce::String lines (std::initializer_list<const char*> parts)
{
    juce::StringArray translated;
    for (auto* p : parts)
        translated.add (juce::translate (p));
    return translated.joinIntoString ("\n");
}

const std::vector<TourPage>& tourPages()
{
    static const std::vector<TourPage> pages = [] {
        std::vector<TourPage> p;
        std::array<bool, 12> none {};
        p.push_back ({ none, {}, {}, {}, {}, {}, {}, { 0, 0 }, {} });
        p.push_back ({ allBut ({}), juce::translate ("Welcome to TANDEM 2"), juce::translate ("Make yourself heard."),
                       lines ({ "Take control of your VARSEL TANDEM 2 with the", "ZENTROP app. Quickly set and monitor your",
                                "levels, mute microphones or control your sound", "processing from your computer." }),
                       {}, juce::translate ("Next"), juce::translate ("Skip"), { 85, 60 }, {} });
        p.push_back ({ allBut ({ 1, 5, 6 }), {}, juce::translate ("Hardware inputs"),
                       juce::translate ("Connect a mic or instrument to TANDEM 2"), juce::translate ("Back"),
                       juce::translate ("Next"), juce::translate ("Skip"), { 380, 85 }, { { 1, 0 }, { 1, 1 }, { 6, 3 }, { 5, 2 } } });
        p.push_back ({ allBut ({ 7 }), {}, juce::translate ("Loopback"), juce::translate ("Record your computer audio"),
                       juce::translate ("Back"), juce::translate ("Next"), juce::translate ("Skip"), { 60, 85 },
                       { { 7, 0 }, { 7, 1 }, { 7, 3 }, { 7, 2 } } });
        p.push_back ({ allBut ({ 3, 8, 9, 11 }), {}, juce::translate ("Hardware outputs"),
                       juce::translate ("Control your hardware output loudness"), juce::translate ("Back"),
                       juce::translate ("Next"), juce::translate ("Skip"), { 60, 85 }, { { 3, 0 }, { 3, 1 }, { 9, 3 }, { 8, 2 } } });
        p.push_back ({ allBut ({ 4, 10 }), {}, juce::translate ("Monitoring settings"),
                       lines ({ "Define how you want to monitor your signal. Direct",
                                "monitoring means you listen to the input signal of the",
                                "interface rather than your computer playback." }),
                       juce::translate ("Back"), juce::translate ("Finish"), {}, { 80, 85 },
                       { { 4, 0 }, { 4, 1 }, { 10, 3 }, { 10, 2 } } });
        return p;
    }();
    return pages;
}

juce::Point<float> cornerPoint (const FramePoint& point)
{
    const auto r = Tandem2Component::regionBounds (point.region).toFloat();
    const bool right = point.corner == 1 || point.corner == 3;
    const bool bottom = point.corner >= 2;
    return { right ? r.getRight() - frameInsetX : r.getX() + frameInsetX, bottom ? r.getBottom() - frameInsetY : r.getY() + frameInsetY };
}

} // namespace

void Tandem2Component::initTourComponents()
{
    for (auto& overlay : regionOverlays)
        addChildComponent (overlay);
    addChildComponent (tourDots);
    addChildComponent (tourFrame);
    for (auto* label : { &tourTitle, &tourHeadline, &tourText })
        addChildComponent (label);
    for (auto* button : { &tourBackButton, &tourNextButton, &tourSkipButton })
        addChildComponent (button);
    addChildComponent (automaticUpdatesToggle);
    addChildComponent (dataAnalyticsToggle);

    tourTitle.setFont (makeBoldFont (14.0f));
    tourTitle.setColour (juce::Label::textColourId, findColour (ZTLookAndFeel::accentColourId));
    tourHeadline.setFont (makeBoldFont (40.0f));
    tourHeadline.setColour (juce::Label::textColourId, findColour (ZTLookAndFeel::textColourId));
    tourText.setFont (makeFont (20.0f));
    tourText.setColour (juce::Label::textColourId, findColour (ZTLookAndFeel::textColourId));
    for (auto* button : { &tourBackButton, &tourNextButton, &tourSkipButton })
        button->setFont (makeBoldFont (14.0f));
    for (auto* toggle : { &automaticUpdatesToggle, &dataAnalyticsToggle })
    {
        toggle->setColour (juce::ToggleButton::textColourId, findColour (ZTLookAndFeel::textColourId));
        toggle->setColour (juce::ToggleButton::tickColourId, findColour (ZTLookAndFeel::accentColourId));
    }
    tourFrame.setFill (juce::FillType (juce::Colours::transparentBlack));
    tourFrame.setStrokeFill (juce::FillType (findColour (ZTLookAndFeel::accentColourId)));
    tourFrame.setStrokeThickness (2.0f);
    tourFrame.setInterceptsMouseClicks (false, false);
    tourDots.setDotColour (findColour (ZTLookAndFeel::accentColourId));
}

void Tandem2Component::startTour()
{
    showTourStep (1);
}

void Tandem2Component::showTourStep (int page)
{
    const int p = page >= 0 && page < 6 ? page : 0;
    buildTourPage (p);
    tourBackButton.onClick = nullptr;
    tourNextButton.onClick = nullptr;
    tourSkipButton.onClick = nullptr;
    if (p != 0)
    {
        tourBackButton.onClick = [this, p] { showTourStep (p - 1); };
        tourNextButton.onClick = [this, p] { onTourButton (p); };
        tourSkipButton.onClick = [this] { skipTour(); };
    }
}

void Tandem2Component::buildTourPage (int p)
{
    if (! appMode)
        return;
    currentTourPage = juce::jlimit (0, 5, p);
    const auto& r = tourPages()[(size_t) currentTourPage];

    for (int i = 0; i < 12; ++i)
        regionOverlays[(size_t) i].setVisible (r.dimmed[(size_t) i]);

    int x = r.textPosition.x, y = r.textPosition.y;
    const std::pair<juce::Label*, const juce::String*> labels[] = { { &tourTitle, &r.title }, { &tourHeadline, &r.headline }, { &tourText, &r.text } };
    for (auto [label, text] : labels)
    {
        label->setVisible (text->isNotEmpty());
        if (text->isEmpty())
            continue;
        label->setText (*text, juce::dontSendNotification);
        fitLabelToText (*label, x, y);
        y += label->getHeight() + 20;
    }

    int bx = x + 6;
    const std::pair<VarselTextButton*, const juce::String*> buttons[] = { { &tourBackButton, &r.back }, { &tourNextButton, &r.next }, { &tourSkipButton, &r.skip } };
    for (auto [button, text] : buttons)
    {
        button->setVisible (text->isNotEmpty());
        if (text->isEmpty())
            continue;
        button->setButtonText (*text);
        const int width = getLookAndFeel().getTextButtonWidthToFitText (*button, 32);
        button->setBounds (bx, y, width, 32);
        bx += width + 10;
    }

    const int y2 = y + 65;
    automaticUpdatesToggle.setButtonText (juce::translate ("Enable automatic updates"));
    dataAnalyticsToggle.setButtonText (juce::translate ("Send data analytics"));
    automaticUpdatesToggle.setVisible (currentTourPage == 1);
    dataAnalyticsToggle.setVisible (currentTourPage == 1);
    automaticUpdatesToggle.setBounds (x + 2, y2, 100, 18);
    dataAnalyticsToggle.setBounds (x + 2, y2 + 28, 100, 18);
    automaticUpdatesToggle.changeWidthToFitText();
    dataAnalyticsToggle.changeWidthToFitText();
    if (currentTourPage == 1)
    {
        automaticUpdatesToggle.setToggleState (settings::getBoolValue (updateSettings, "automaticUpdates", true), juce::dontSendNotification);
        dataAnalyticsToggle.setToggleState (settings::getBoolValue (onboardingSettings, "dataAnalytics", true), juce::dontSendNotification);
    }

    tourFrame.setBounds (getLocalBounds());
    tourFrame.setVisible (! r.frame.empty());
    if (! r.frame.empty())
    {
        juce::Path path;
        path.startNewSubPath (cornerPoint (r.frame.front()));
        for (size_t i = 1; i < r.frame.size(); ++i)
            path.lineTo (cornerPoint (r.frame[i]));
        path.closeSubPath();
        tourFrame.setPath (path);
    }

    tourDots.numDots = 4;
    tourDots.filledCount = juce::jmax (0, currentTourPage - 1);
    tourDots.setBounds (statusBar.getBounds().withSizeKeepingCentre (4 * (7 + 10), statusBar.getHeight()));
    tourDots.setVisible (currentTourPage > 1);
    tourDots.repaint();

    for (auto* c : std::initializer_list<juce::Component*> { &tourFrame, &tourDots, &tourTitle, &tourHeadline, &tourText, &tourBackButton,
                                                            &tourNextButton, &tourSkipButton, &automaticUpdatesToggle, &dataAnalyticsToggle })
        c->toFront (false);
}

void Tandem2Component::onTourButton (int page)
{
    if (page == 1)
    {
        settings::setValue (updateSettings, "automaticUpdates", automaticUpdatesToggle.getToggleState());
        settings::setValue (onboardingSettings, "dataAnalytics", dataAnalyticsToggle.getToggleState());
        showTourStep (2);
        return;
    }
    showTourStep (page + 1);
    if (page + 1 == 6)
        settings::setValue (onboardingSettings, "onboardingDidNotRunYet", false);
}

void Tandem2Component::skipTour()
{
    showTourStep (0);
    settings::setValue (onboardingSettings, "onboardingDidNotRunYet", false);
}

// ---- firmware notice ------------------------------------------------------------------

void Tandem2Component::showFirmwareNotice()
{
    for (auto& overlay : regionOverlays)
    {
        overlay.setVisible (true);
        addAndMakeVisible (overlay);
    }
    addAndMakeVisible (noticeUpdateButton);
    addAndMakeVisible (noticeCancelButton);
    addAndMakeVisible (noticeManualButton);
    for (auto& label : noticeLabels)
        addAndMakeVisible (label);

    for (auto* button : { &noticeUpdateButton, &noticeCancelButton, &noticeManualButton })
        button->setFont (makeBoldFont (20.0f));
    noticeLabels[0].setFont (makeBoldFont (33.0f));
    const char* texts[] = { "Firmware update required", "Please disconnect or turn off any", "speakers and headphones before",
                            "updating to the latest firmware" };
    for (size_t i = 0; i < noticeLabels.size(); ++i)
    {
        if (i > 0)
            noticeLabels[i].setFont (makeFont (25.0f));
        noticeLabels[i].setColour (juce::Label::textColourId, findColour (ZTLookAndFeel::textColourId));
        noticeLabels[i].setText (juce::translate (texts[i]), juce::dontSendNotification);
    }

    noticeUpdateButton.onClick = [this] { onNoticeUpdate(); };
    noticeCancelButton.onClick = [this] { onNoticeCancel(); };
    noticeManualButton.onClick = [this] { chooseFirmwareFile(); };
}

void Tandem2Component::onNoticeUpdate()
{
    updateInfo = std::make_unique<update::UpdateInfo> ("5.1.1", "0.0.0");
    const int mask = update::checkForUpdates (*updateInfo, update::tandem2Kind);
    if (mask != 0 && device != nullptr)
        update::showRemoteUpdateWindow (*updateInfo, device, mask, this, update::tandem2Kind);
}

void Tandem2Component::chooseFirmwareFile()
{
    updateInfo = std::make_unique<update::UpdateInfo> ("5.1.1", "0.0.0");
    juce::File location;
    if (const auto documents = zt::folders::userDocuments(); ! documents.empty())
        location = juce::File (juce::String (documents.string()));
    firmwareChooser = std::make_unique<juce::FileChooser> (juce::translate ("Select firmware file..."), location, "*.dfu");
    firmwareChooser->launchAsync (juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles,
                                  [this] (const juce::FileChooser& chooser) { onFirmwareFileChosen (chooser); });
}

void Tandem2Component::onFirmwareFileChosen (const juce::FileChooser& chooser)
{
    const auto file = chooser.getResult();
    if (file.getSize() > 0 && device != nullptr && ! updateCheckInProgress.exchange (true))
    {
        stopPollingAndUsbDetection();
        update::openLocalUpdateWindow (*updateInfo, device, file.getFullPathName(), this);
    }
    firmwareChooser.reset();
}

void Tandem2Component::onNoticeCancel()
{
    if (auto* app = juce::JUCEApplicationBase::getInstance())
        app->systemRequestedQuit();
}

} // namespace varsel::component::tandem2
