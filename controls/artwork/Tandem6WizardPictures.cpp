// Pictures of the six-channel auto-setup wizard.
#include "Pictures.h"

namespace zt::artwork
{

void addTandem6WizardPictures (std::vector<PictureRecipe>&)
{
}

} // namespace zt::artwork
