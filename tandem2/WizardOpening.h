#pragma once

namespace varsel::component::tandem2
{

class Tandem2Component;
class CaptionInputChannel;

// Opens the auto-setup wizard for the screen (the unit is in measurement mode already),
// replacing a wizard still open, and binds it to the device tree.
void openAutoSetupWizard (Tandem2Component& screen, CaptionInputChannel& caption);

} // namespace varsel::component::tandem2
