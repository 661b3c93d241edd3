// Pictures of the two-channel settings window and auto-setup wizard.
#include "Pictures.h"

namespace zt::artwork
{

void addTandem2SettingsPictures (std::vector<PictureRecipe>&)
{
}

} // namespace zt::artwork
