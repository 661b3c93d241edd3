// Pictures of the main window and tray.
#include "Pictures.h"

namespace zt::artwork
{

namespace
{

// The program's mark: two interlocked rings on a dark rounded square, as the tray shows it.
void drawProgramMark (juce::Graphics& g, float w, float h)
{
    const auto area = juce::Rectangle<float> (w, h).reduced (w * 0.04f);
    g.setColour (juce::Colour (0xff1b1d22));
    g.fillRoundedRectangle (area, w * 0.18f);
    const float ring = w * 0.11f;
    const float radius = w * 0.22f;
    g.setColour (juce::Colour (0xffe8e8e8));
    g.drawEllipse (juce::Rectangle<float> (radius * 2, radius * 2).withCentre ({ w * 0.38f, h * 0.5f }), ring);
    g.setColour (juce::Colour (0xff2fa8e0));
    g.drawEllipse (juce::Rectangle<float> (radius * 2, radius * 2).withCentre ({ w * 0.62f, h * 0.5f }), ring);
}

} // namespace

void addShellPictures (std::vector<PictureRecipe>& list)
{
    list.push_back ({ "shell_tray_icon", 32, 32, drawProgramMark });
    list.push_back ({ "shell_window_icon", 64, 64, drawProgramMark });
}

} // namespace zt::artwork
