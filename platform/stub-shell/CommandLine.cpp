#include "stubshell/CommandLine.h"

namespace stubshell {

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string& ProcessLine()
{
    static std::string line;
    return line;
}

// Reads one argument after the program token, from position i; false at the end.
bool NextArgument(const std::string& s, size_t& i, std::string& out)
{
    while (i < s.size() && IsBlank(s[i]))
        ++i;
    if (i >= s.size())
        return false;
    out.clear();
    bool quoted = false;
    while (i < s.size()) {
        const char c = s[i];
        if (c == '\\') {
            size_t n = 0;
            while (i < s.size() && s[i] == '\\') {
                ++n;
                ++i;
            }
            if (i < s.size() && s[i] == '"') {
                out.append(n / 2, '\\');
                if (n % 2 == 1) {
                    out.push_back('"');
                    ++i;
                }
            } else {
                out.append(n, '\\');
            }
            continue;
        }
        if (c == '"') {
            if (quoted && i + 1 < s.size() && s[i + 1] == '"') {
                out.push_back('"');
                i += 2;
                continue;
            }
            quoted = !quoted;
            ++i;
            continue;
        }
        if (!quoted && IsBlank(c))
            break;
        out.push_back(c);
        ++i;
    }
    return true;
}

} // namespace

std::string QuoteArgument(const std::string& argument)
{
    if (!argument.empty() && argument.find_first_of(" \t\n\v\"") == std::string::npos)
        return argument;
    std::string out = "\"";
    size_t backslashes = 0;
    for (char c : argument) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        // Backslashes count only in front of a quote: double them there.
        out.append(c == '"' ? backslashes * 2 + 1 : backslashes, '\\');
        backslashes = 0;
        out.push_back(c);
    }
    out.append(backslashes * 2, '\\');
    out.push_back('"');
    return out;
}

std::string QuoteProgram(const std::string& program)
{
    if (!program.empty() && program.find_first_of(" \t") == std::string::npos)
        return program;
    return "\"" + program + "\"";
}

std::string BuildCommandLine(const std::vector<std::string>& argv)
{
    std::string line;
    for (size_t i = 0; i < argv.size(); ++i) {
        if (i > 0)
            line.push_back(' ');
        line += i == 0 ? QuoteProgram(argv[i]) : QuoteArgument(argv[i]);
    }
    return line;
}

std::vector<std::string> SplitCommandLine(const std::string& line)
{
    std::vector<std::string> out;
    if (line.empty())
        return out;
    size_t i = 0;
    std::string program;
    if (line[0] == '"') {
        const size_t end = line.find('"', 1);
        program = line.substr(1, end == std::string::npos ? std::string::npos : end - 1);
        i = end == std::string::npos ? line.size() : end + 1;
    } else {
        while (i < line.size() && !IsBlank(line[i]))
            program.push_back(line[i++]);
    }
    out.push_back(program);
    std::string arg;
    while (NextArgument(line, i, arg))
        out.push_back(arg);
    return out;
}

std::vector<std::string> SplitArguments(const std::string& text)
{
    std::vector<std::string> out;
    size_t i = 0;
    std::string arg;
    while (NextArgument(text, i, arg))
        out.push_back(arg);
    return out;
}

void SetProcessCommandLine(int argc, const char* const* argv)
{
    std::vector<std::string> args(argv, argv + argc);
    ProcessLine() = BuildCommandLine(args);
}

const std::string& ProcessCommandLine()
{
    return ProcessLine();
}

} // namespace stubshell
