// Pictures of the main window and tray.
#include "Pictures.h"

namespace zt::artwork
{

void addShellPictures (std::vector<PictureRecipe>&)
{
}

} // namespace zt::artwork
