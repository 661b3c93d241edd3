#include "stubshell/Fakes.h"

namespace stubshell {

void FakeDialogHost::ShowMessage(const std::string& caption, const std::string& text)
{
    messages.push_back(caption + "|" + text);
}

DialogResult FakeDialogHost::ChooseFromList(const std::string&, const std::string&,
                                            const std::vector<std::string>& entries, int& selected, bool)
{
    ++listCalls;
    listEntries = entries;
    listPreselected = selected;
    if (listChoice >= 0)
        selected = listChoice;
    return listAnswer;
}

DialogResult FakeDialogHost::EditFolder(const std::string&, const std::string&, std::string& folder)
{
    ++folderCalls;
    folderShown = folder;
    if (folderAnswerEmpty)
        folder.clear();
    else if (!folderChoice.empty())
        folder = folderChoice;
    return folderAnswer;
}

void FakeDialogHost::SetProgressVisible(const std::string&, bool visible)
{
    progress.push_back(visible);
}

uint32_t FakeElevator::RunElevated(const std::string& prog, const std::vector<std::string>& args,
                                   const std::string& cwd, ElevationResult& result)
{
    ++calls;
    program = prog;
    arguments = args;
    workingDirectory = cwd;
    result = answer;
    return 0;
}

} // namespace stubshell
