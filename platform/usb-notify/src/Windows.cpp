#include "zwin/Windows.h"

#include <condition_variable>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace zwin
{

namespace
{

thread_local DWORD lastError = ERROR_SUCCESS;

struct SentMessage
{
    MSG msg;
    LRESULT result = 0;
    bool done = false;
};

struct PostedMessage
{
    MSG msg;
    std::vector<std::uint8_t> payload;
};

// The message queue of one thread.
struct ThreadQueue
{
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<PostedMessage> posted;
    std::deque<std::shared_ptr<SentMessage>> sent;
    // Payload of the message being dispatched.
    std::vector<std::uint8_t> currentPayload;
};

std::shared_ptr<ThreadQueue> queueOfThisThread()
{
    thread_local auto queue = std::make_shared<ThreadQueue>();
    return queue;
}

} // namespace

struct WindowObject
{
    WNDPROC proc = nullptr;
    LONG_PTR userData = 0;
    std::thread::id owner;
    std::shared_ptr<ThreadQueue> queue;
    // Cleared under the queue's lock when the window is destroyed.
    bool alive = true;
};

namespace
{

// Windows and classes of the process.
struct Desktop
{
    std::mutex mutex;
    std::map<std::u16string, WNDCLASSW> classes;
    std::map<HWND, std::shared_ptr<WindowObject>> windows;
    DWORD failCreate = 0;
    DWORD failRegister = 0;
};

Desktop& desktop()
{
    static Desktop d;
    return d;
}

std::shared_ptr<WindowObject> lookup (HWND window)
{
    auto& d = desktop();
    std::lock_guard lock (d.mutex);
    auto it = d.windows.find (window);
    return it == d.windows.end() ? nullptr : it->second;
}

// The window behind the handle; for a stale handle, null and the invalid-window error.
std::shared_ptr<WindowObject> lookupOrFail (HWND window)
{
    auto w = lookup (window);
    if (w == nullptr)
        SetLastError (ERROR_INVALID_WINDOW_HANDLE);
    return w;
}

LRESULT callProc (const MSG& msg)
{
    auto w = lookup (msg.hwnd);
    if (w == nullptr || w->proc == nullptr)
        return 0;
    return w->proc (msg.hwnd, msg.message, msg.wParam, msg.lParam);
}

// Handles every message sent to this thread's windows from other threads.
void drainSent (ThreadQueue& q, std::unique_lock<std::mutex>& lock)
{
    while (! q.sent.empty())
    {
        auto s = q.sent.front();
        q.sent.pop_front();
        lock.unlock();
        s->result = callProc (s->msg);
        lock.lock();
        s->done = true;
        q.wake.notify_all();
    }
}

} // namespace

DWORD GetLastError()
{
    return lastError;
}

void SetLastError (DWORD error)
{
    lastError = error;
}

HINSTANCE GetModuleHandleW (const char16_t*)
{
    static int module = 0;
    return &module;
}

ATOM RegisterClassW (const WNDCLASSW* windowClass)
{
    if (windowClass == nullptr || windowClass->lpszClassName == nullptr || windowClass->lpfnWndProc == nullptr)
    {
        SetLastError (ERROR_INVALID_PARAMETER);
        return 0;
    }
    auto& d = desktop();
    std::lock_guard lock (d.mutex);
    if (d.failRegister != 0)
    {
        SetLastError (std::exchange (d.failRegister, 0));
        return 0;
    }
    const std::u16string name (windowClass->lpszClassName);
    if (d.classes.count (name) != 0)
    {
        SetLastError (ERROR_CLASS_ALREADY_EXISTS);
        return 0;
    }
    d.classes[name] = *windowClass;
    return static_cast<ATOM> (0xC000 + d.classes.size());
}

HWND CreateWindowExW (DWORD, const char16_t* className, const char16_t* windowName, DWORD, int, int, int, int, HWND parent, void*,
                      HINSTANCE instance, void* param)
{
    auto& d = desktop();
    auto window = std::make_shared<WindowObject>();
    HWND handle = window.get();
    {
        std::lock_guard lock (d.mutex);
        if (d.failCreate != 0)
        {
            SetLastError (std::exchange (d.failCreate, 0));
            return nullptr;
        }
        auto it = className != nullptr ? d.classes.find (className) : d.classes.end();
        if (it == d.classes.end())
        {
            SetLastError (ERROR_CANNOT_FIND_WND_CLASS);
            return nullptr;
        }
        window->proc = it->second.lpfnWndProc;
        window->owner = std::this_thread::get_id();
        window->queue = queueOfThisThread();
        d.windows[handle] = std::move (window);
    }
    CREATESTRUCTW create { param, instance, parent, windowName, className };
    if (callProc ({ handle, WM_CREATE, 0, reinterpret_cast<LPARAM> (&create) }) == -1)
    {
        DestroyWindow (handle);
        return nullptr;
    }
    return handle;
}

BOOL DestroyWindow (HWND window)
{
    auto w = lookup (window);
    if (w == nullptr || w->owner != std::this_thread::get_id())
    {
        SetLastError (ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    callProc ({ window, WM_DESTROY, 0, 0 });
    auto& d = desktop();
    std::shared_ptr<WindowObject> gone;
    {
        std::lock_guard lock (d.mutex);
        auto it = d.windows.find (window);
        if (it != d.windows.end())
        {
            gone = std::move (it->second);
            d.windows.erase (it);
        }
    }
    if (gone)
    {
        // Senders still waiting on this window get 0.
        std::lock_guard lock (gone->queue->mutex);
        gone->alive = false;
        for (auto& s : gone->queue->sent)
            if (s->msg.hwnd == window)
                s->done = true;
        gone->queue->wake.notify_all();
    }
    return 1;
}

LRESULT SendMessageW (HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto w = lookupOrFail (window);
    if (w == nullptr)
        return 0;
    if (w->owner == std::this_thread::get_id())
        return callProc ({ window, message, wParam, lParam });

    auto queue = w->queue;
    auto sent = std::make_shared<SentMessage>();
    sent->msg = { window, message, wParam, lParam };
    std::unique_lock lock (queue->mutex);
    queue->sent.push_back (sent);
    queue->wake.notify_all();
    queue->wake.wait (lock, [&] { return sent->done || ! w->alive; });
    return sent->done ? sent->result : 0;
}

BOOL PostMessageWithPayloadW (HWND window, UINT message, WPARAM wParam, const void* payload, std::uint32_t size)
{
    auto w = lookupOrFail (window);
    if (w == nullptr)
        return 0;
    auto queue = w->queue;
    PostedMessage posted { { window, message, wParam, 0 }, {} };
    if (payload != nullptr && size > 0)
    {
        const auto* bytes = static_cast<const std::uint8_t*> (payload);
        posted.payload.assign (bytes, bytes + size);
    }
    std::lock_guard lock (queue->mutex);
    queue->posted.push_back (std::move (posted));
    queue->wake.notify_all();
    return 1;
}

void PostQuitMessage (int exitCode)
{
    auto queue = queueOfThisThread();
    std::lock_guard lock (queue->mutex);
    queue->posted.push_back ({ { nullptr, WM_QUIT, static_cast<WPARAM> (exitCode), 0 }, {} });
    queue->wake.notify_all();
}

BOOL GetMessageW (MSG* msg, HWND window, UINT, UINT)
{
    if (msg == nullptr)
        return -1;
    auto queue = queueOfThisThread();
    std::unique_lock lock (queue->mutex);
    for (;;)
    {
        drainSent (*queue, lock);
        // The quit message comes through whatever window the loop filters on.
        for (auto it = queue->posted.begin(); it != queue->posted.end(); ++it)
        {
            if (window != nullptr && it->msg.hwnd != window && it->msg.message != WM_QUIT)
                continue;
            queue->currentPayload = std::move (it->payload);
            *msg = it->msg;
            if (! queue->currentPayload.empty())
                msg->lParam = reinterpret_cast<LPARAM> (queue->currentPayload.data());
            queue->posted.erase (it);
            return msg->message == WM_QUIT ? 0 : 1;
        }
        if (window != nullptr && lookup (window) == nullptr)
            return -1;
        queue->wake.wait (lock);
    }
}

BOOL TranslateMessage (const MSG*)
{
    return 0;
}

LRESULT DispatchMessageW (const MSG* msg)
{
    return msg != nullptr ? callProc (*msg) : 0;
}

LRESULT DefWindowProcW (HWND window, UINT message, WPARAM, LPARAM)
{
    if (message == WM_CLOSE)
        DestroyWindow (window);
    return 0;
}

LONG_PTR SetWindowLongPtrW (HWND window, int index, LONG_PTR value)
{
    auto w = lookup (window);
    if (w == nullptr || index != GWLP_USERDATA)
        return 0;
    return std::exchange (w->userData, value);
}

LONG_PTR GetWindowLongPtrW (HWND window, int index)
{
    auto w = lookup (window);
    return w != nullptr && index == GWLP_USERDATA ? w->userData : 0;
}

namespace testing
{
void failNextCreateWindow (DWORD error)
{
    std::lock_guard lock (desktop().mutex);
    desktop().failCreate = error;
}

void failNextRegisterClass (DWORD error)
{
    std::lock_guard lock (desktop().mutex);
    desktop().failRegister = error;
}
} // namespace testing

} // namespace zwin
