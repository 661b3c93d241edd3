#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace stubshell {

// How a dialog ended; Unavailable means it could not be shown at all.
enum class DialogResult { Unavailable = 0, Ok = 1, Cancel = 2 };

// Presents the installer stub's dialogs and message boxes. Texts are UTF-8.
class DialogHost {
public:
    virtual ~DialogHost() = default;
    // A message box with one OK button.
    virtual void ShowMessage(const std::string& caption, const std::string& text) = 0;
    // A list to pick one entry from; `selected` holds the preselection and the choice.
    // `cancellable` says whether the dialog can be left without a choice.
    virtual DialogResult ChooseFromList(const std::string& caption, const std::string& prompt,
                                        const std::vector<std::string>& entries, int& selected,
                                        bool cancellable) = 0;
    // An editable folder; `folder` holds the proposal and the answer.
    virtual DialogResult EditFolder(const std::string& caption, const std::string& prompt,
                                    std::string& folder) = 0;
    // Shows or hides the "working" indicator.
    virtual void SetProgressVisible(const std::string& caption, bool visible) = 0;
};

// Dialogs on the controlling terminal; null when standard input is no terminal.
std::unique_ptr<DialogHost> MakeTerminalDialogHost();

// The terminal dialogs over any pair of streams (tests); the streams stay the caller's.
std::unique_ptr<DialogHost> MakeStreamDialogHost(std::FILE* in, std::FILE* out);

// No dialogs: each reports Unavailable; message boxes are written to `messages`
// (standard error when null).
std::unique_ptr<DialogHost> MakeSilentDialogHost(std::FILE* messages = nullptr);

// The terminal host when there is a terminal, else the silent one.
std::unique_ptr<DialogHost> MakeDefaultDialogHost();

} // namespace stubshell
