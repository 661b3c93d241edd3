#include "update/Update.h"

#include "controls/DeviceRoot.h"
#include "update/HttpRequest.h"
#include "update/LocalUpdateWindow.h"
#include "update/RemoteUpdateWindow.h"
#include "update/UpdateRules.h"
#include "update/UpdateServices.h"

#include <limits>

namespace varsel::update
{

UpdateInfo::UpdateInfo (const juce::String& program, const juce::String& firmware)
    : programVersion (program), firmwareVersion (firmware)
{
}

UpdateHost* findUpdateHost (component::DeviceRoot* root)
{
    return dynamic_cast<UpdateHost*> (root);
}

namespace
{

// One field of a version, read as a decimal integer is read from the start of a text:
// leading blanks and a sign allowed, then at least one digit, up to the first other
// character ("2rc1" reads 2). No digit, or a number beyond an int, makes no field.
bool readVersionField (const juce::String& token, int& value)
{
    auto p = token.getCharPointer();
    while (juce::CharacterFunctions::isWhitespace (*p))
        ++p;
    bool negative = false;
    if (*p == '+' || *p == '-')
        negative = (*p++ == '-');
    if (! juce::CharacterFunctions::isDigit (*p))
        return false;
    juce::int64 number = 0;
    for (; juce::CharacterFunctions::isDigit (*p); ++p)
    {
        number = number * 10 + (*p - '0');
        if (number > (juce::int64) std::numeric_limits<int>::max() + 1)
            return false;
    }
    number = negative ? -number : number;
    if (number > std::numeric_limits<int>::max() || number < std::numeric_limits<int>::min())
        return false;
    value = (int) number;
    return true;
}

bool readVersion (const juce::String& text, int (&fields)[3])
{
    juce::StringArray tokens;
    tokens.addTokens (text, ".", {});
    if (tokens.size() != 3)
        return false;
    for (int i = 0; i < 3; ++i)
        if (! readVersionField (tokens[i], fields[i]))
            return false;
    return true;
}

juce::URL queryAddress (const juce::String& device)
{
    return juce::URL (services().updateRoot).getChildURL ("driver/query/").withParameter ("device", device);
}

// The header line carries machine texts; keep them on one line.
juce::String oneLine (juce::String text)
{
    for (int i = 0; i < text.length(); ++i)
        if (text[i] < ' ' || text[i] == 0x7f)
            text = text.replaceSection (i, 1, " ");
    return text;
}

} // namespace

bool isNewerVersion (const juce::String& current, const juce::String& candidate)
{
    int now[3] {}, offered[3] {};
    if (! readVersion (current, now) || ! readVersion (candidate, offered))
        return false;
    if (offered[0] != now[0])
        return offered[0] > now[0];
    if (offered[1] != now[1])
        return offered[1] > now[1];
    return offered[2] > now[2];
}

void buildUserAgentHeader (UpdateInfo& info)
{
    const auto& s = services();
    auto language = s.userLanguage ? s.userLanguage() : juce::String();
    if (language.isEmpty())
        language = "en";
    const auto os = operatingSystemName (s.operatingSystemType ? s.operatingSystemType()
                                                               : juce::SystemStats::UnknownOS);
    const auto vendor = s.processorVendor ? s.processorVendor() : juce::String();

    info.userAgentHeader = "User-Agent: " + juce::String (programIdentifier) + "/" + oneLine (info.programVersion) + " ("
                           + os + "; " + oneLine (vendor) + "; " + oneLine (language) + ") FW/"
                           + oneLine (info.firmwareVersion);
}

bool runQuery (UpdateInfo& info, juce::URL address, UpdateQueryResult& answer)
{
    answer = {};
    buildUserAgentHeader (info);

    const auto& s = services();
    HttpRequest request;
    request.url = std::move (address);
    request.extraHeaders = info.userAgentHeader;
    request.connectionTimeoutMs = s.connectionTimeoutMs;
    request.capMs = s.requestCapMs;
    request.maxBytes = s.maxAnswerBytes;

    const auto outcome = HttpJob::perform (request);
    if (! outcome.succeeded())
        return false;
    return acceptAnswer (outcome.status, outcome.text, answer);
}

int checkForUpdates (UpdateInfo& info, int modelKind)
{
    info.lastCheckFailed = true;
    if (! runQuery (info, queryAddress ("ZT3-win"), info.programAnswer))
        return 0;
    if (! runQuery (info, queryAddress (modelKind == tandem2Kind ? "ZT-Tandem-Home" : "Tandem6"), info.firmwareAnswer))
        return 0;
    info.lastCheckFailed = false;

    const bool firmwareNewer = isNewerVersion (info.firmwareVersion, info.firmwareAnswer.version);
    const bool programNewer = isNewerVersion (info.programVersion, info.programAnswer.version);
    return (firmwareNewer ? newerFirmware : 0) | (programNewer ? newerProgram : 0);
}

void showRemoteUpdateWindow (UpdateInfo& info, VSL::VarselDevice* device, int updateMask, component::DeviceRoot* root,
                             int modelKind)
{
    buildUserAgentHeader (info);
    new RemoteUpdateWindow (device, info.firmwareAnswer, info.programAnswer, updateMask, info.userAgentHeader, root,
                            modelKind, updateMask == 0 && info.lastCheckFailed);
}

void openLocalUpdateWindow (UpdateInfo&, VSL::VarselDevice* device, const juce::String& path, component::DeviceRoot* root)
{
    new LocalUpdateWindow ("Software update", device, path, root);
}

} // namespace varsel::update
