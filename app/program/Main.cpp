// Process entry of "VARSEL ZENTROP 3.exe".
#include "app/program/ZentropApplication.h"

int main (int argc, char* argv[])
{
    juce::JUCEApplicationBase::createInstance = &varsel::createApplication;
    return juce::JUCEApplicationBase::main (argc, const_cast<const char**> (argv));
}
