// Process entry of "VARSEL ZENTROP 3.exe".
#include "app/program/WindowProtocols.h"
#include "app/program/ZentropApplication.h"

int main (int argc, char* argv[])
{
    varsel::prepareWindowProtocols();
    juce::JUCEApplicationBase::createInstance = &varsel::createApplication;
    return juce::JUCEApplicationBase::main (argc, const_cast<const char**> (argv));
}
