#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <mutex>

namespace varsel::update
{

// One GET request against the update server or the site it names.
struct HttpRequest
{
    juce::URL url;
    juce::String extraHeaders;
    int connectionTimeoutMs = 5000;
    // Longest the whole request may take; 0 for no limit.
    int capMs = 0;
    // Largest answer taken; -1 for no limit.
    juce::int64 maxBytes = -1;
    // Where the answer is written; a null file keeps it as text in the outcome.
    juce::File target;
};

// How a request ended.
struct HttpOutcome
{
    enum class Kind
    {
        ok,
        noConnection, // no answer at all (refused, unreachable, timed out before the headers)
        httpError,    // an answer with a status other than 2xx (a redirect too: none is followed)
        tooLarge,
        timedOut,     // the whole request took longer than its cap
        incomplete,   // the transfer broke off or stalled
        writeFailed,
        cancelled
    };

    Kind kind = Kind::noConnection;
    int status = 0;
    juce::String text;

    bool succeeded() const noexcept { return kind == Kind::ok; }
};

// A request run on a thread of its own; the owner polls its counters and outcome and may
// cancel it at any time. Destroying it cancels it and waits for its thread.
class HttpJob : private juce::Thread
{
public:
    explicit HttpJob (HttpRequest request);
    ~HttpJob() override;

    void start();
    void cancel();

    bool isFinished() const noexcept { return finished.load(); }
    // Valid once isFinished() is true.
    const HttpOutcome& getOutcome() const noexcept { return outcome; }
    juce::int64 getDownloaded() const noexcept { return downloaded.load(); }
    // The announced length of the answer, -1 while unknown or when the server gave none.
    juce::int64 getTotalLength() const noexcept { return totalLength.load(); }

    // Runs `request` and waits for its outcome. With a cap the request runs on a thread
    // of its own and is cancelled once the cap has passed, however slowly the server
    // answers; the caller is never held much longer than the cap.
    static HttpOutcome perform (const HttpRequest& request);

private:
    void run() override;
    HttpOutcome execute();

    const HttpRequest request;
    HttpOutcome outcome;
    std::atomic<bool> finished { false };
    juce::WaitableEvent ended { true };
    std::atomic<bool> cancelled { false };
    std::atomic<juce::int64> downloaded { 0 };
    std::atomic<juce::int64> totalLength { -1 };
    std::mutex streamLock;
    juce::WebInputStream* stream = nullptr;
};

} // namespace varsel::update
