// Pictures of the six-channel screen, its settings window and tour.
#include "Pictures.h"

namespace zt::artwork
{

void addTandem6Pictures (std::vector<PictureRecipe>&)
{
}

} // namespace zt::artwork
