#pragma once

#include "KVCmdLineParser.h"

#include <kelvane/KVStatus.h>
#include <kelvane/KVStdPath.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The word after which the stub's command line is handed on unparsed.
inline constexpr std::wstring_view kPassthroughWord = L"passthrough";

// The stub's command line: five options and an unparsed tail after "passthrough".
class CmdLine {
public:
    enum SFXGuiMode : int { GuiNotGiven = 0, GuiOn = 1, GuiOff = 2 };
    enum SFXInternalMode : int { InternalOff = 0, InternalOn = 1 };

    using Parser = kelvane::KVCmdLineParserT<char>;

    // The process-wide values, read by the run sequence, the tasks and the message boxes.
    static CmdLine& Current();

    // Parses the process's raw command line into Current(); messages go to standard error.
    static kelvane::KVStatus Parse();

    // Parses one raw command line (program path first) into this object.
    kelvane::KVStatus ParseRaw(const std::wstring& rawLine, const std::function<void(const std::string&)>& messages);

    // Registers the five options of this object with the parser.
    void DefineOptions(Parser& parser);

    SFXGuiMode guiMode = GuiNotGiven;
    SFXInternalMode internalMode = InternalOff;
    std::wstring commandId;
    std::wstring passthrough;
    kelvane::KVStdPath target;
    std::wstring language;
    std::vector<std::wstring> unparsed;
    // Everything after the program path; handed on to the elevated copy.
    std::wstring argumentText;
};

template <>
struct kelvane::KVCmdLineArgHandler<std::string, CmdLine::SFXGuiMode> {
    static kelvane::KVStatus ProcessValue(const std::string& value, CmdLine::SFXGuiMode& target);
};
template <>
struct kelvane::KVCmdLineArgHandler<std::string, CmdLine::SFXInternalMode> {
    static kelvane::KVStatus ProcessValue(const std::string& value, CmdLine::SFXInternalMode& target);
};
template <>
struct kelvane::KVCmdLineArgHandler<std::string, std::wstring> {
    static kelvane::KVStatus ProcessValue(const std::string& value, std::wstring& target);
};
template <>
struct kelvane::KVCmdLineArgHandler<std::string, kelvane::KVStdPath> {
    static kelvane::KVStatus ProcessValue(const std::string& value, kelvane::KVStdPath& target);
};
