// Pictures of the update windows.
#include "Pictures.h"

namespace zt::artwork
{

void addUpdatePictures (std::vector<PictureRecipe>&)
{
}

} // namespace zt::artwork
