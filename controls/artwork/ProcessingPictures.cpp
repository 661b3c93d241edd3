// Pictures of the processing windows (equaliser, compressor, expander, ducker).
#include "Pictures.h"

namespace zt::artwork
{

void addProcessingPictures (std::vector<PictureRecipe>&)
{
}

} // namespace zt::artwork
