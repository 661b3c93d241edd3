#pragma once

#include "AppendedArchive.h"

#include <kelvane/KVStatus.h>

#include <cstdint>
#include <memory>
#include <string>

// One step of the run, executed on the worker thread.
class Task {
public:
    virtual ~Task() = default;
    // Runs the step; `exitCode` is a program's exit code the step reports (0 when none).
    virtual kelvane::KVStatus Execute(uint32_t& exitCode) = 0;

    std::wstring targetFolder;
    bool quiet = false;
    uint32_t minimumDisplayTime = 0;
    bool runsAfterFailure = false;
};

// Unpacks the archive behind the stub's image into the target folder.
class ExtractFiles : public Task {
public:
    kelvane::KVStatus Execute(uint32_t& exitCode) override;

    // Filled with what the extraction created; shared with the clean-up.
    std::shared_ptr<ExtractionRecord> record = std::make_shared<ExtractionRecord>();
};

// Runs the configured command: directly, through the shell, or from an elevated copy of the stub.
class ExecuteLaunchCommand : public Task {
public:
    kelvane::KVStatus Execute(uint32_t& exitCode) override;

    // The arguments of the elevated copy of the stub.
    static std::wstring FormatInternalArgsWithLanguage(const std::wstring& target, const std::wstring& language,
                                                       const std::wstring& argumentText);
    static std::wstring FormatInternalArgs(const std::wstring& target, const std::wstring& argumentText);

    bool isCreateProcess = false;
    std::wstring executable;
    std::wstring arguments;
    bool wait = false;
    bool asAdmin = false;
    std::wstring language;
    // The stub's own argument text, handed on to the elevated copy.
    std::wstring argumentText;

private:
    kelvane::KVStatus RunCreateProcess(const std::wstring& exe, const std::wstring& args, uint32_t& exitCode);
    kelvane::KVStatus RunShell(const std::wstring& exe, const std::wstring& args, uint32_t& exitCode);
    kelvane::KVStatus RunAsAdmin(uint32_t& exitCode);
};

// Removes what the extraction of this run created.
class DeleteExtractedFiles : public Task {
public:
    DeleteExtractedFiles()
    {
        quiet = true;
        runsAfterFailure = true;
    }
    kelvane::KVStatus Execute(uint32_t& exitCode) override;

    // What the extraction created; null means the whole target folder is the run's own.
    std::shared_ptr<ExtractionRecord> record;
};

// The text between the double quotes around `text` that reads back as exactly `text`.
std::wstring EscapeForQuotes(const std::wstring& text);
