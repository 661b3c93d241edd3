#pragma once

#include "StubServices.h"

#include <stubshell/DialogHost.h>
#include <stubshell/Elevator.h>

#include <filesystem>
#include <string>
#include <vector>

namespace sfxtest {

// A fresh folder, removed with everything in it at the end of the test.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    const std::filesystem::path& Path() const { return path_; }
    std::string Str() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

// Records what the stub asks and answers as the test says.
class FakeDialogHost : public stubshell::DialogHost {
public:
    void ShowMessage(const std::string& caption, const std::string& text) override;
    stubshell::DialogResult ChooseFromList(const std::string& caption, const std::string& prompt,
                                           const std::vector<std::string>& entries, int& selected,
                                           bool cancellable) override;
    stubshell::DialogResult EditFolder(const std::string& caption, const std::string& prompt,
                                       std::string& folder) override;
    void SetProgressVisible(const std::string& caption, bool visible) override;

    std::vector<std::string> messages;
    std::vector<std::string> listEntries;
    int listPreselected = -1;
    int listCalls = 0;
    int folderCalls = 0;
    std::string folderShown;
    stubshell::DialogResult listAnswer = stubshell::DialogResult::Ok;
    int listChoice = -1;  // -1 keeps the preselection
    stubshell::DialogResult folderAnswer = stubshell::DialogResult::Ok;
    std::string folderChoice;  // empty keeps the proposal
    bool folderAnswerEmpty = false;
    std::vector<bool> progress;
};

// Records the elevated start and answers as the test says.
class FakeElevator : public stubshell::Elevator {
public:
    uint32_t RunElevated(const std::string& program, const std::vector<std::string>& arguments,
                         const std::string& workingDirectory, stubshell::ElevationResult& result) override;

    std::string program;
    std::vector<std::string> arguments;
    std::string workingDirectory;
    stubshell::ElevationResult answer;
    int calls = 0;
};

// Replaces the stub's services for one test and restores them afterwards.
class ServicesScope {
public:
    ServicesScope();
    ~ServicesScope();

    std::shared_ptr<FakeDialogHost> dialogs = std::make_shared<FakeDialogHost>();
    std::shared_ptr<FakeElevator> elevator = std::make_shared<FakeElevator>();
    std::wstring modulePath = L"/nonexistent/kv-sfxstub";
    uint64_t now = 0;
    std::vector<uint32_t> sleeps;

private:
    StubServices saved_;
};

// Resets the process-wide command line and configuration between tests.
void ResetStubState();

// Writes a file with the given text, making its folder.
void WriteFile(const std::filesystem::path& path, const std::string& text);
std::string ReadFile(const std::filesystem::path& path);

// Result of running a program to its end.
struct RunResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs argv[0] with the arguments in `cwd` with extra environment entries ("NAME=value"),
// standard input from /dev/null.
RunResult RunProgram(const std::vector<std::string>& argv, const std::string& cwd,
                     const std::vector<std::string>& environment = {});

} // namespace sfxtest
