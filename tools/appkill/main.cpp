#include "AppKill.h"

// No arguments, no output; always exits with 0.
int main()
{
    varsel::tools::endMainProgramInstances();
    return 0;
}
