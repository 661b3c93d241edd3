#pragma once

#include "Dialogs.h"
#include "Task.h"

#include <kelvane/KVHandles.h>
#include <kelvane/KVStatus.h>
#include <kelvane/KVThread.h>

#include <stubshell/MessageQueue.h>

#include <cstdint>
#include <memory>
#include <vector>

// Receives the messages of the hidden message window.
class MessageHandler {
public:
    virtual ~MessageHandler() = default;
    virtual void OnMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) = 0;
};

// The hidden window of the main thread: it takes the 100 ms timer and the worker's
// show/hide requests and hands them to its handler.
class MessageWindow {
public:
    MessageWindow(MessageHandler& handler, stubshell::MessageQueue& queue) : handler_(handler), queue_(queue) {}

    kelvane::KVStatus Create();
    void Destroy();
    bool IsCreated() const { return created_; }
    // Any thread may post to the window.
    void Post(uint32_t message, uintptr_t wParam, intptr_t lParam);
    // The window procedure: true when the message was the window's.
    bool Dispatch(const stubshell::Message& message);

private:
    MessageHandler& handler_;
    stubshell::MessageQueue& queue_;
    bool created_ = false;
};

// The stub's run: configuration, language, task list, worker thread and message loop.
class App : public MessageHandler {
public:
    // Private message of the worker: wParam 1 shows the progress dialog, 0 hides it.
    static constexpr uint32_t kShowProgressMessage = stubshell::kWmApp + 1;
    static constexpr uint32_t kTimerId = 1;
    static constexpr uint32_t kTimerPeriodMs = 100;
    // Minimum time a shown extraction keeps the progress dialog up in Launch mode.
    static constexpr uint32_t kLaunchExtractDisplayMs = 1000;

    App();
    ~App() override;

    // The whole run; `exitCode` receives the first non-zero exit code a task reported.
    kelvane::KVStatus Run(uint32_t& exitCode);

    // Reads the configuration resource of the stub's own file into the configuration.
    kelvane::KVStatus LoadConfiguration();
    // Steps after the configuration: platform, language, task list.
    kelvane::KVStatus PrepareTasks();

    kelvane::KVStatus StartWorker();
    void RunTasks();
    void OnMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) override;

    const std::vector<std::shared_ptr<Task>>& Tasks() const { return tasks_; }
    const std::wstring& Language() const { return language_; }

private:
    static stubos::DWORD WorkerThreadProc(void* app);
    kelvane::KVStatus ChooseLanguage();
    kelvane::KVStatus AddExtractTasks();
    kelvane::KVStatus AddLaunchTasks();

    stubshell::MessageQueue queue_;
    MessageWindow messageWindow_;
    kelvane::KVThread worker_;
    kelvane::KVCriticalSection lock_;
    uint32_t timerId_ = 0;
    std::vector<std::shared_ptr<Task>> tasks_;
    int32_t currentTaskIndex_ = -1;
    uint32_t exitCode_ = 0;
    ProgressDlg progressDlg_;
    std::wstring language_;
};
