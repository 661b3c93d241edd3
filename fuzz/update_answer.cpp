// The update server's answers as the program reads them: a query answer taken as UTF-8,
// through the guarded JSON parse, into the update record; a download answer searched for
// the file's address on the update site.

#include <update/UpdateRules.h>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    // What the request does with a body it has read into memory.
    juce::MemoryOutputStream memory;
    memory.write (data, size);
    const auto body = memory.toUTF8();

    varsel::update::UpdateQueryResult answer;
    if (varsel::update::acceptAnswer (200, body, answer))
        (void) (answer.id + answer.md5 + answer.version);

    (void) varsel::update::findFileAddress (body, "http://127.0.0.1:4000/driver/");
    return 0;
}
