#include "Dialogs.h"

#include "CmdLine.h"
#include "StubServices.h"
#include "StubStatus.h"

#include <kelvane/KVText.h>
#include <kvconfig/Cfg.h>
#include <kvconfig/LanguageMgr.h>

#include <stubshell/DialogHost.h>

#include <algorithm>

using kelvane::KVStatus;

namespace {

std::string Narrow(const std::wstring& text)
{
    return kelvane::KVWideToUtf8(text.c_str());
}

// What ReportStatus shows for a status and what it returns in its place.
struct StatusReport {
    KVStatus status;
    const wchar_t* message;  // null: nothing is shown
    KVStatus returned;
};

constexpr StatusReport kStatusReports[] = {
    {kelvane::KV_OK, nullptr, kelvane::KV_OK},
    {kelvane::KV_E_CANCELLED, nullptr, kelvane::KV_E_CANCELLED},
    {kelvane::KV_E_ELEVATION_DECLINED, nullptr, kelvane::KV_E_ELEVATION_DECLINED},
    {kelvane::KV_E_NO_USABLE_OPTION, L"The current platform is not supported.", kelvane::KV_E_NO_USABLE_OPTION},
    {kErrorAccessDenied, L"Administrator privileges required.", kelvane::KV_E_ADMIN_REQUIRED},
    {kHresultAccessDenied, L"Administrator privileges required.", kelvane::KV_E_ADMIN_REQUIRED},
    {kelvane::KV_E_COMMAND_LINE, L"The command line arguments are invalid.", kelvane::KV_E_COMMAND_LINE},
    {kErrorDirectory, L"The directory name is invalid.", kelvane::KV_E_DIRECTORY_NAME},
};

constexpr const wchar_t* kGeneralFailureMessage = L"The execution was aborted due to an error.";

const StatusReport* FindReport(KVStatus status)
{
    for (const auto& r : kStatusReports)
        if (r.status == status)
            return &r;
    return nullptr;
}

} // namespace

KVStatus ProgressDlg::Create()
{
    title_ = Cfg::Instance().title;
    created_ = true;
    Show(false);
    return kelvane::KV_OK;
}

void ProgressDlg::Show(bool visible)
{
    if (!created_)
        return;
    visible_ = visible;
    // --gui off keeps every window hidden.
    if (CmdLine::Current().guiMode == CmdLine::GuiOff && visible)
        return;
    Services().dialogs->SetProgressVisible(Narrow(title_), visible);
}

void ProgressDlg::Destroy()
{
    if (created_ && visible_)
        Services().dialogs->SetProgressVisible(Narrow(title_), false);
    created_ = visible_ = false;
}

int ExtractToDlg::DoModal()
{
    std::string text = Narrow(folder);
    switch (Services().dialogs->EditFolder(Narrow(Cfg::Instance().title), "Extract to:", text)) {
    case stubshell::DialogResult::Ok:
        folder = kelvane::KVUtf8ToWide(text.c_str());
        return 1;
    case stubshell::DialogResult::Cancel:
        return 2;
    case stubshell::DialogResult::Unavailable:
        break;
    }
    return 0;
}

std::vector<LanguageDlg::Entry> LanguageDlg::BuildEntries(int& preselected) const
{
    std::vector<Entry> entries;
    for (const auto& language : manager_.Languages()) {
        std::wstring text = language.localizedDisplayName;
        if (language.localizedDisplayName != language.englishDisplayName)
            text += L" [" + language.englishDisplayName + L"]";
        entries.push_back({text, language.tag});
    }
    // The list sorts its entries by their text.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.text < b.text; });

    preselected = 0;
    const std::wstring& selectedTag = manager_.Selected().tag;
    if (!selectedTag.empty())
        for (size_t i = 0; i < entries.size(); ++i)
            if (entries[i].tag == selectedTag) {
                preselected = int(i);
                break;
            }
    return entries;
}

int LanguageDlg::DoModal()
{
    if (manager_.Languages().empty())
        return 1;

    int selected = 0;
    const std::vector<Entry> entries = BuildEntries(selected);
    chosenTag = entries[size_t(selected)].tag;

    std::vector<std::string> texts;
    for (const auto& e : entries)
        texts.push_back(Narrow(e.text));
    const stubshell::DialogResult result = Services().dialogs->ChooseFromList(
        Narrow(Cfg::Instance().title), "Please select a language.", texts, selected, false);
    if (result == stubshell::DialogResult::Unavailable)
        return 0;
    if (result == stubshell::DialogResult::Cancel)
        return 2;
    if (selected >= 0 && size_t(selected) < entries.size())
        chosenTag = entries[size_t(selected)].tag;
    if (chosenTag.empty())
        return 2;
    return manager_.SelectByTag(chosenTag) == kelvane::KV_OK ? 1 : 2;
}

void ShowMessageBox(const std::wstring& text, const std::wstring& caption)
{
    Services().dialogs->ShowMessage(Narrow(caption), Narrow(text));
}

void ShowErrorIfNotSilent(const std::wstring& text)
{
    if (CmdLine::Current().guiMode != CmdLine::GuiOff)
        ShowMessageBox(text, Cfg::Instance().title);
}

std::wstring StatusMessage(KVStatus status)
{
    const StatusReport* report = FindReport(status);
    if (report == nullptr)
        return kGeneralFailureMessage;
    return report->message != nullptr ? report->message : L"";
}

KVStatus ReportStatus(KVStatus status)
{
    const std::wstring message = StatusMessage(status);
    if (!message.empty())
        ShowErrorIfNotSilent(message);
    const StatusReport* report = FindReport(status);
    return report != nullptr ? report->returned : status;
}
