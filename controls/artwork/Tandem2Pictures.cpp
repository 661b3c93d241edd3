// Pictures of the two-channel screen, its measurement and power-cycle windows and tour.
#include "Pictures.h"

namespace zt::artwork
{

void addTandem2Pictures (std::vector<PictureRecipe>&)
{
}

} // namespace zt::artwork
