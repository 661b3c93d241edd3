#include "App.h"

#include "CmdLine.h"
#include "StubServices.h"
#include "StubStatus.h"

#include <kelvane/KVText.h>
#include <kelvane/KVWow64FsRedirectionGuard.h>
#include <kvconfig/Cfg.h>
#include <kvconfig/CfgCommands.h>
#include <kvconfig/CfgOptions.h>
#include <kvconfig/LanguageMgr.h>

#include <stubos/KernelObjects.h>
#include <stubshell/ResourceTable.h>

#include <chrono>

using kelvane::KVStatus;

namespace {

// Where the configuration document lies among the stub's resources.
constexpr uint32_t kConfigResourceName = 222;
constexpr uint16_t kConfigResourceLanguage = 1033;
constexpr uint32_t kMinimumDisplayStepMs = 100;

} // namespace

KVStatus MessageWindow::Create()
{
    created_ = true;
    return kelvane::KV_OK;
}

void MessageWindow::Destroy()
{
    created_ = false;
}

void MessageWindow::Post(uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    queue_.Post(message, wParam, lParam);
}

bool MessageWindow::Dispatch(const stubshell::Message& message)
{
    if (!created_)
        return false;
    if (message.message != stubshell::kWmTimer && message.message != App::kShowProgressMessage)
        return false;
    handler_.OnMessage(message.message, message.wParam, message.lParam);
    return true;
}

App::App() : messageWindow_(*this, queue_) {}

App::~App() = default;

KVStatus App::LoadConfiguration()
{
    std::wstring self;
    if (const KVStatus st = Services().modulePath(self); st != kelvane::KV_OK)
        return st;
    std::vector<uint8_t> data;
    const KVStatus st = stubshell::FindResourceInFile(kelvane::KVWideToUtf8(self.c_str()),
                                                      stubshell::kResourceTypeRcData, kConfigResourceName,
                                                      kConfigResourceLanguage, data);
    if (st == kErrorResourceTypeNotFound)
        return kelvane::KV_E_NO_CONFIGURATION;
    if (st != kelvane::KV_OK)
        return st;
    if (data.empty())
        return kelvane::KV_E_NO_CONFIGURATION;
    std::string text(data.begin(), data.end());
    return Cfg::Instance().LoadXml(text.c_str());
}

KVStatus App::ChooseLanguage()
{
    language_.clear();
    const Cfg& cfg = Cfg::Instance();
    if (!cfg.launch || cfg.extract || cfg.launch->options->languageNeutral
        || cfg.launch->options->languages->tags.empty())
        return kelvane::KV_OK;

    const CmdLine& cmd = CmdLine::Current();
    LanguageMgr manager(cfg);
    if (const KVStatus st = manager.LoadLanguages(); st != kelvane::KV_OK)
        return st;
    if (const KVStatus st = manager.SelectUserDefault(); st != kelvane::KV_OK)
        return st;

    if (!cmd.language.empty()) {
        if (manager.SelectByTag(cmd.language) != kelvane::KV_OK)
            return kelvane::KV_E_COMMAND_LINE;
        language_ = cmd.language;
        return kelvane::KV_OK;
    }
    if (cmd.guiMode == CmdLine::GuiOn
        || (cmd.guiMode == CmdLine::GuiNotGiven && cfg.launch->languageSelectionDialogEnabled)) {
        LanguageDlg dialog(manager);
        dialog.DoModal();
    }
    if (manager.Selected().tag.empty())
        return kelvane::KV_E_NO_MATCH;
    language_ = manager.Selected().tag;
    return kelvane::KV_OK;
}

KVStatus App::AddExtractTasks()
{
    const CmdLine& cmd = CmdLine::Current();
    const CfgExtract& extract = *Cfg::Instance().extract;

    std::wstring target = cmd.target.IsEmpty() ? extract.targetPath.Text() : cmd.target.Text();
    if (cmd.guiMode == CmdLine::GuiOn
        || (cmd.guiMode == CmdLine::GuiNotGiven && extract.folderSelectionDialogEnabled)) {
        ExtractToDlg dialog;
        dialog.folder = target;
        const int result = dialog.DoModal();
        if (result == 1)
            target = dialog.folder;
        else if (result > 0)
            return kelvane::KV_E_CANCELLED;
    }

    auto task = std::make_shared<ExtractFiles>();
    task->targetFolder = target;
    task->quiet = cmd.guiMode == CmdLine::GuiOff
        || (cmd.guiMode == CmdLine::GuiNotGiven && !extract.progressDialogEnabled);
    tasks_.push_back(task);
    return kelvane::KV_OK;
}

KVStatus App::AddLaunchTasks()
{
    const CmdLine& cmd = CmdLine::Current();
    const CfgLaunch& launch = *Cfg::Instance().launch;
    const CfgOptions& options = *launch.options;
    const bool internal = cmd.internalMode == CmdLine::InternalOn;

    const std::wstring target = cmd.target.IsEmpty() ? launch.targetPath.Text() : cmd.target.Text();
    const bool quiet = cmd.guiMode == CmdLine::GuiOff
        || (cmd.guiMode == CmdLine::GuiNotGiven && !launch.progressDialogEnabled);

    std::shared_ptr<ExtractFiles> extract;
    if (!internal) {
        extract = std::make_shared<ExtractFiles>();
        extract->targetFolder = target;
        extract->quiet = quiet;
        extract->minimumDisplayTime = quiet ? 0 : kLaunchExtractDisplayMs;
        tasks_.push_back(extract);
    }

    std::shared_ptr<CfgOption> option;
    if (options.languageNeutral) {
        if (options.usableIds.size() != 1)
            return kelvane::KV_E_NO_MATCH;
        option = options.options.at(options.usableIds.front());
    } else {
        if (language_.empty())
            return kelvane::KV_E_INVALID_ARGUMENT;
        for (const auto& id : options.usableIds) {
            const auto& candidate = options.options.at(id);
            if (candidate->languageTags->tags.count(language_) != 0) {
                option = candidate;
                break;
            }
        }
        if (!option)
            return kelvane::KV_E_NO_MATCH;
    }

    const CfgCommands& commands = *option->commands;
    const std::wstring id = cmd.commandId.empty() ? commands.defaultCommand : cmd.commandId;
    std::shared_ptr<CfgCommand> command;
    if (id.empty()) {
        if (commands.commands.size() != 1)
            return kelvane::KV_E_AMBIGUOUS;
        command = commands.commands.begin()->second;
    } else {
        const auto found = commands.commands.find(id);
        if (found == commands.commands.end())
            return kelvane::KV_E_COMMAND_LINE;
        command = found->second;
    }

    auto launchTask = std::make_shared<ExecuteLaunchCommand>();
    launchTask->targetFolder = target;
    launchTask->isCreateProcess = command->isCreateProcess;
    launchTask->executable = command->executable;
    launchTask->arguments = command->arguments;
    if (!cmd.passthrough.empty())
        launchTask->arguments += L" " + cmd.passthrough;
    if (!command->isCreateProcess) {
        launchTask->wait = command->wait;
        launchTask->asAdmin = command->asAdmin && !internal;
    }
    launchTask->language = language_;
    launchTask->argumentText = cmd.argumentText;
    launchTask->quiet = true;
    tasks_.push_back(launchTask);

    if (!internal && (command->isCreateProcess || command->wait)) {
        auto cleanup = std::make_shared<DeleteExtractedFiles>();
        cleanup->targetFolder = target;
        cleanup->record = extract->record;
        tasks_.push_back(cleanup);
    }
    return kelvane::KV_OK;
}

KVStatus App::PrepareTasks()
{
    const Cfg& cfg = Cfg::Instance();
    if (!cfg.extract && (!cfg.launch || !cfg.launch->options || cfg.launch->options->usableIds.empty()))
        return kelvane::KV_E_NO_USABLE_OPTION;

    if (const KVStatus st = ChooseLanguage(); st != kelvane::KV_OK)
        return st;

    tasks_.clear();
    return cfg.extract ? AddExtractTasks() : AddLaunchTasks();
}

KVStatus App::Run(uint32_t& exitCode)
{
    exitCode = 0;

    auto finish = [&](KVStatus status) {
        if (timerId_ != 0) {
            queue_.KillTimer(timerId_);
            timerId_ = 0;
        }
        messageWindow_.Destroy();
        progressDlg_.Destroy();
        exitCode = exitCode_;
        return status;
    };

    KVStatus st = LoadConfiguration();
    if (st == kelvane::KV_E_NO_CONFIGURATION)
        st = Cfg::Instance().UseDefault(std::wstring());
    if (st != kelvane::KV_OK)
        return finish(st);

    if (st = PrepareTasks(); st != kelvane::KV_OK)
        return finish(st);

    if (st = progressDlg_.Create(); st != kelvane::KV_OK)
        return finish(st);
    if (st = messageWindow_.Create(); st != kelvane::KV_OK)
        return finish(st);
    queue_.SetTimer(kTimerId, std::chrono::milliseconds(kTimerPeriodMs));
    timerId_ = kTimerId;

    if (st = StartWorker(); st != kelvane::KV_OK)
        return finish(st);

    stubshell::Message message;
    while (queue_.Get(message))
        messageWindow_.Dispatch(message);
    return finish(static_cast<KVStatus>(message.wParam));
}

KVStatus App::StartWorker()
{
    if (worker_.handle != nullptr)
        return kelvane::KV_E_ALREADY_STARTED;
    {
        kelvane::KVCriticalSection::Lock guard(lock_);
        worker_.result = kelvane::KV_OK;
        worker_.stopRequest = false;
        worker_.runState = kelvane::KVThread::Started;
    }
    stubos::DWORD threadId = 0;
    stubos::HANDLE thread = stubos::CreateThread(nullptr, worker_.stackSize, &App::WorkerThreadProc, this,
                                                 stubos::CREATE_SUSPENDED, &threadId);
    if (thread == nullptr) {
        const KVStatus error = stubos::GetLastError();
        worker_.stopRequest = true;
        worker_.WaitForExit();
        messageWindow_.Destroy();
        return error;
    }
    {
        kelvane::KVCriticalSection::Lock guard(lock_);
        worker_.handle = thread;
        worker_.threadId = threadId;
    }
    stubos::ResumeThread(thread);
    return kelvane::KV_OK;
}

stubos::DWORD App::WorkerThreadProc(void* app)
{
    static_cast<App*>(app)->RunTasks();
    return 0;
}

void App::RunTasks()
{
    {
        kelvane::KVCriticalSection::Lock guard(lock_);
        worker_.result = kelvane::KV_OK;
        worker_.runState = kelvane::KVThread::Running;
    }

    KVStatus failure = kelvane::KV_OK;
    {
        kelvane::KVWow64FsRedirectionGuard redirection;
        if (redirection.Status() != kelvane::KV_OK) {
            failure = redirection.Status();
        } else {
            StubServices& services = Services();
            for (size_t i = 0; i < tasks_.size(); ++i) {
                Task& task = *tasks_[i];
                if (failure != kelvane::KV_OK && !task.runsAfterFailure)
                    continue;
                const uint64_t start = services.nowMilliseconds();
                {
                    kelvane::KVCriticalSection::Lock guard(lock_);
                    currentTaskIndex_ = static_cast<int32_t>(i);
                }
                messageWindow_.Post(kShowProgressMessage, task.quiet ? 0 : 1, 0);

                uint32_t taskExitCode = 0;
                const KVStatus st = task.Execute(taskExitCode);
                while (services.nowMilliseconds() - start < task.minimumDisplayTime)
                    services.sleep(kMinimumDisplayStepMs);

                if (exitCode_ == 0)
                    exitCode_ = taskExitCode;
                if (st != kelvane::KV_OK && failure == kelvane::KV_OK)
                    failure = st;
            }
        }
    }

    kelvane::KVCriticalSection::Lock guard(lock_);
    worker_.result = failure;
    worker_.runState = kelvane::KVThread::Finished;
}

void App::OnMessage(uint32_t message, uintptr_t wParam, intptr_t)
{
    if (message == kShowProgressMessage) {
        progressDlg_.Show(wParam != 0);
        return;
    }
    if (message != stubshell::kWmTimer || wParam != kTimerId)
        return;

    bool running = false;
    KVStatus result = kelvane::KV_OK;
    {
        kelvane::KVCriticalSection::Lock guard(lock_);
        running = worker_.handle != nullptr && stubos::WaitForSingleObject(worker_.handle, 0) == stubos::WAIT_TIMEOUT;
        result = worker_.result;
    }
    if (running && result == kelvane::KV_OK)
        return;
    if (running)
        worker_.stopRequest = true;
    worker_.WaitForExit();
    queue_.PostQuit(result);
}
