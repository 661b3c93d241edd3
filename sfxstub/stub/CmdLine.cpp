#include "CmdLine.h"

#include <kelvane/KVFormatter.h>
#include <kelvane/KVText.h>

#include <stubshell/CommandLine.h>

#include <cstdio>

using kelvane::KVStatus;

namespace {

// The program token as CommandLineToArgvW reads it: quoted up to the next quote,
// else up to the first blank or tab.
size_t ProgramTokenLength(const std::wstring& line)
{
    if (!line.empty() && line[0] == L'"') {
        const size_t close = line.find(L'"', 1);
        return close == std::wstring::npos ? line.size() : close + 1;
    }
    const size_t blank = line.find_first_of(L" \t");
    return blank == std::wstring::npos ? line.size() : blank;
}

} // namespace

KVStatus kelvane::KVCmdLineArgHandler<std::string, CmdLine::SFXGuiMode>::ProcessValue(const std::string& value,
                                                                                      CmdLine::SFXGuiMode& target)
{
    if (KVStrEqualNoCaseA(value.c_str(), "on"))
        target = CmdLine::GuiOn;
    else if (KVStrEqualNoCaseA(value.c_str(), "off"))
        target = CmdLine::GuiOff;
    else
        return KV_E_INVALID_ARGUMENT;
    return KV_OK;
}

KVStatus kelvane::KVCmdLineArgHandler<std::string, CmdLine::SFXInternalMode>::ProcessValue(
    const std::string& value, CmdLine::SFXInternalMode& target)
{
    const std::string one = KVFormat<char>("{}", static_cast<int>(CmdLine::InternalOn));
    if (!KVStrEqualNoCaseA(value.c_str(), one.c_str()))
        return KV_E_INVALID_ARGUMENT;
    target = CmdLine::InternalOn;
    return KV_OK;
}

KVStatus kelvane::KVCmdLineArgHandler<std::string, std::wstring>::ProcessValue(const std::string& value,
                                                                              std::wstring& target)
{
    target = KVUtf8ToWide(value.c_str());
    return KV_OK;
}

KVStatus kelvane::KVCmdLineArgHandler<std::string, kelvane::KVStdPath>::ProcessValue(const std::string& value,
                                                                                    kelvane::KVStdPath& target)
{
    target = KVUtf8ToWide(value.c_str());
    return KV_OK;
}

CmdLine& CmdLine::Current()
{
    static CmdLine current;
    return current;
}

KVStatus CmdLine::Parse()
{
    const std::wstring raw = kelvane::KVUtf8ToWide(stubshell::ProcessCommandLine().c_str());
    return Current().ParseRaw(raw, [](const std::string& message) {
        std::fputs(message.c_str(), stderr);
        std::fflush(stderr);
    });
}

KVStatus CmdLine::ParseRaw(const std::wstring& rawLine, const std::function<void(const std::string&)>& messages)
{
    // Everything after the word is handed on unparsed; the two dashes in front of it
    // end the part that is parsed.
    std::wstring toParse = rawLine;
    const size_t found = rawLine.find(kPassthroughWord);
    if (found != std::wstring::npos) {
        passthrough = kelvane::KVTrimWide(rawLine.substr(found + kPassthroughWord.size()));
        toParse = rawLine.substr(0, found >= 2 ? found - 2 : 0);
    }

    std::vector<std::string> arguments = stubshell::SplitCommandLine(kelvane::KVWideToUtf8(toParse.c_str()));
    // CommandLineToArgvW gives the running program for an empty line, so the split is never empty.
    if (arguments.empty())
        arguments.push_back(std::string());

    argumentText = kelvane::KVTrimWide(rawLine.substr(ProgramTokenLength(rawLine)));

    Parser parser;
    DefineOptions(parser);
    parser.unparsedWide = &unparsed;
    parser.messageCallback = messages;
    return parser.Parse(arguments);
}

void CmdLine::DefineOptions(Parser& parser)
{
    parser.AddOption(&guiMode, "", "gui", true);
    parser.AddOption(&commandId, "", "command", true);
    parser.AddOption(&internalMode, "", "internal", true);
    parser.AddOption(&target, "", "target", true);
    parser.AddOption(&language, "", "language", true);
}
