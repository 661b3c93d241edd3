#include "tandem2/WizardOpening.h"

#include "tandem2/Tandem2Component.h"

#include <device/Tandem2Device.h>

#if __has_include("tandem2/wizard/AutoSetupWindow.h")
#include "tandem2/wizard/AutoSetupWindow.h"
#define ZT_T2_HAS_WIZARD 1
#endif

namespace varsel::component::tandem2
{

void openAutoSetupWizard (Tandem2Component& screen, [[maybe_unused]] CaptionInputChannel& caption)
{
#ifdef ZT_T2_HAS_WIZARD
    auto* window = new AutoSetupWindow (juce::translate ("Autosetup wizard"),
                                        std::make_unique<AutoSetupBaseComponent> (&caption, &screen), &screen);
    screen.autoSetupWindow.reset (window);
    bindWindowContent (screen, *window);
#else
    // Without a wizard there is nothing to measure for: end the mode at once.
    screen.showMeasurementOverlay (false, 2);
    screen.stopPolling();
    if (screen.device != nullptr)
        screen.device->triggers()->command = 5;
    screen.resumePolling();
#endif
}

} // namespace varsel::component::tandem2
