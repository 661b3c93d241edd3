#pragma once

#include "StubServices.h"

#include <stubshell/Fakes.h>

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

// Replaces the stub's services for one test and restores them afterwards.
class ServicesScope {
public:
    ServicesScope();
    ~ServicesScope();

    std::shared_ptr<stubshell::FakeDialogHost> dialogs = std::make_shared<stubshell::FakeDialogHost>();
    std::shared_ptr<stubshell::FakeElevator> elevator = std::make_shared<stubshell::FakeElevator>();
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

// One item of a test archive.
struct ArchiveItem {
    std::string path;
    std::string data;
    bool folder = false;
    int mode = 0644;
};

// A 7z archive with exactly these items, whatever their paths say.
std::string SevenZipArchive(const std::vector<ArchiveItem>& items);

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
