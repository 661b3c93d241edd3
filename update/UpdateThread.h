#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <memory>

namespace VSL
{
class VarselDevice;
}

namespace varsel::component
{

// Writes a firmware file into the device on a thread of its own. It shares with the
// window only the progress counter (0 to 100) and the result text, which the window sets
// to "OK" before the start and the thread replaces on any failure. The window reads the
// result only after the thread has ended.
class UpdateThread : public juce::Thread
{
public:
    // With `expectedMd5` the file's bytes must match it before anything is written; a file
    // that does not is deleted. `keepAlive`, when given, holds the device until the end.
    UpdateThread (juce::String firmwareFilePath, VSL::VarselDevice* device, std::atomic<int>* progress,
                  juce::String* result, juce::String expectedMd5 = {},
                  std::shared_ptr<VSL::VarselDevice> keepAlive = {});
    // Waits for a running write to end.
    ~UpdateThread() override;

    void run() override;

private:
    void write();

    juce::String firmwareFilePath;
    VSL::VarselDevice* device;
    std::atomic<int>* progress;
    juce::String* result;
    juce::String expectedMd5;
    std::shared_ptr<VSL::VarselDevice> keepAlive;
};

} // namespace varsel::component
