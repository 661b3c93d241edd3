#pragma once

#include <string>
#include <vector>

namespace stubshell {

// The Windows form of a command line: one text that the started program splits into
// its arguments. Texts are UTF-8; the special characters are all ASCII.

// Quotes one argument so that splitting gives it back unchanged.
std::string QuoteArgument(const std::string& argument);

// The program path as the first token: quoted when it holds a blank or tab.
std::string QuoteProgram(const std::string& program);

// The command line of a process started with these arguments (argv[0] is the program).
std::string BuildCommandLine(const std::vector<std::string>& argv);

// Splits a command line as CommandLineToArgvW does: the first token is the program
// path (quotes only group, backslashes are plain); the others follow the backslash
// and quote rules. An empty line gives nothing (the caller supplies the program).
std::vector<std::string> SplitCommandLine(const std::string& line);

// Splits an argument text (no program token in front) with the rules of the
// arguments after the program.
std::vector<std::string> SplitArguments(const std::string& text);

// The running process's command line (GetCommandLineW), recorded from main's argv.
void SetProcessCommandLine(int argc, const char* const* argv);
const std::string& ProcessCommandLine();

} // namespace stubshell
