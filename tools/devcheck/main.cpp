#include "DeviceCheck.h"

// No arguments, no output: the exit code is the product ID of the device found, or 0.
int main()
{
    return varsel::tools::findPresentProduct();
}
