#pragma once

#include <kelvane/KVStatus.h>

#include <string>
#include <vector>

class LanguageMgr;

// The modeless progress dialog: shown while a task that is not quiet runs.
class ProgressDlg {
public:
    // Creates the dialog hidden, with the configuration's title.
    kelvane::KVStatus Create();
    void Show(bool visible);
    void Destroy();
    bool IsCreated() const { return created_; }
    bool IsVisible() const { return visible_; }

private:
    std::wstring title_;
    bool created_ = false;
    bool visible_ = false;
};

// Modal dialog that asks where to extract to: 1 extract, 2 cancel, 0 not shown.
class ExtractToDlg {
public:
    int DoModal();

    std::wstring folder;
};

// Modal dialog that asks for the language: 1 chosen, 2 none, 0 or less not shown.
class LanguageDlg {
public:
    explicit LanguageDlg(LanguageMgr& manager) : manager_(manager) {}
    int DoModal();

    // One list entry: its text and its language tag.
    struct Entry {
        std::wstring text;
        std::wstring tag;
    };
    // The entries as the list shows them (sorted) and the one preselected.
    std::vector<Entry> BuildEntries(int& preselected) const;

    std::wstring chosenTag;

private:
    LanguageMgr& manager_;
};

// A message box with an error icon and one OK button.
void ShowMessageBox(const std::wstring& text, const std::wstring& caption);
// The message box with the configuration's title, unless the command line turned the GUI off.
void ShowErrorIfNotSilent(const std::wstring& text);
// Shows the status's message (none for success, cancel and declined elevation) and
// returns the status; access denied and an invalid directory name map to own codes.
kelvane::KVStatus ReportStatus(kelvane::KVStatus status);
// The message for a status; empty when there is none to show.
std::wstring StatusMessage(kelvane::KVStatus status);
