#pragma once

#include "stubshell/DialogHost.h"
#include "stubshell/Elevator.h"

#include <string>
#include <vector>

namespace stubshell {

// Dialogs that record what they are asked and answer as a test says.
class FakeDialogHost : public DialogHost {
public:
    void ShowMessage(const std::string& caption, const std::string& text) override;
    DialogResult ChooseFromList(const std::string& caption, const std::string& prompt,
                                const std::vector<std::string>& entries, int& selected,
                                bool cancellable) override;
    DialogResult EditFolder(const std::string& caption, const std::string& prompt,
                                std::string& folder) override;
    void SetProgressVisible(const std::string& caption, bool visible) override;

    std::vector<std::string> messages;
    std::vector<std::string> listEntries;
    int listPreselected = -1;
    int listCalls = 0;
    int folderCalls = 0;
    std::string folderShown;
    DialogResult listAnswer = DialogResult::Ok;
    int listChoice = -1;  // -1 keeps the preselection
    DialogResult folderAnswer = DialogResult::Ok;
    std::string folderChoice;  // empty keeps the proposal
    bool folderAnswerEmpty = false;
    std::vector<bool> progress;
};

// Elevation that records the start it is asked for and answers as a test says.
class FakeElevator : public Elevator {
public:
    uint32_t RunElevated(const std::string& program, const std::vector<std::string>& arguments,
                         const std::string& workingDirectory, ElevationResult& result) override;

    std::string program;
    std::vector<std::string> arguments;
    std::string workingDirectory;
    ElevationResult answer;
    int calls = 0;
};

} // namespace stubshell
