#include "update/HttpRequest.h"

#include <cmath>

namespace varsel::update
{

HttpJob::HttpJob (HttpRequest r) : juce::Thread ("UpdateDownload"), request (std::move (r)) {}

HttpJob::~HttpJob()
{
    cancel();
    stopThread (-1);
}

void HttpJob::start()
{
    startThread();
}

void HttpJob::cancel()
{
    cancelled = true;
    signalThreadShouldExit();
    const std::lock_guard<std::mutex> lock (streamLock);
    if (stream != nullptr)
        stream->cancel();
}

void HttpJob::run()
{
    outcome = execute();
    // Nothing half-written or refused stays behind under the target's name.
    if (! outcome.succeeded() && request.target != juce::File())
        request.target.deleteFile();
    finished = true;
    ended.signal();
}

HttpOutcome HttpJob::perform (const HttpRequest& request)
{
    HttpJob job (request);
    if (request.capMs <= 0)
    {
        job.run();
        return job.getOutcome();
    }

    // A read of the framework's stream returns only when its buffer is full or the
    // transfer ends, so a server that trickles bytes could hold a read far beyond the cap:
    // the cap is kept from outside the transfer instead.
    job.start();
    const auto deadline = juce::Time::getMillisecondCounterHiRes() + request.capMs;
    while (! job.isFinished())
    {
        const auto left = deadline - juce::Time::getMillisecondCounterHiRes();
        if (left <= 0)
        {
            job.cancel();
            job.stopThread (-1);
            return { HttpOutcome::Kind::timedOut, 0, {} };
        }
        job.ended.wait ((int) std::ceil (left));
    }
    job.stopThread (-1);
    return job.getOutcome();
}

HttpOutcome HttpJob::execute()
{
    using Kind = HttpOutcome::Kind;
    HttpOutcome result;
    const auto startTime = juce::Time::getMillisecondCounterHiRes();
    const auto overCap = [&] {
        return request.capMs > 0 && juce::Time::getMillisecondCounterHiRes() - startTime > request.capMs;
    };

    juce::WebInputStream web (request.url, false);
    web.withExtraHeaders (request.extraHeaders);
    web.withConnectionTimeout (request.connectionTimeoutMs);
    // A redirect could lead anywhere; every address the update uses has been checked
    // against the update site, so a redirect is taken as a failed answer, not followed.
    web.withNumRedirectsToFollow (0);
    {
        const std::lock_guard<std::mutex> lock (streamLock);
        if (cancelled)
            return { Kind::cancelled, 0, {} };
        stream = &web;
    }
    struct Unpublish
    {
        HttpJob& job;
        ~Unpublish()
        {
            const std::lock_guard<std::mutex> lock (job.streamLock);
            job.stream = nullptr;
        }
    } unpublish { *this };

    const bool connected = web.connect (nullptr);
    result.status = web.getStatusCode();
    if (cancelled)
        return { Kind::cancelled, result.status, {} };
    if (! connected || result.status <= 0)
        return { overCap() ? Kind::timedOut : Kind::noConnection, result.status, {} };
    if (result.status < 200 || result.status > 299)
        return { Kind::httpError, result.status, {} };

    const auto length = web.getTotalLength();
    totalLength = length;
    if (request.maxBytes >= 0 && length > request.maxBytes)
        return { Kind::tooLarge, result.status, {} };

    std::unique_ptr<juce::FileOutputStream> file;
    juce::MemoryOutputStream memory;
    if (request.target != juce::File())
    {
        request.target.deleteFile();
        file = request.target.createOutputStream();
        if (file == nullptr || file->failedToOpen())
            return { Kind::writeFailed, result.status, {} };
    }

    juce::HeapBlock<char> buffer (0x8000);
    for (;;)
    {
        if (cancelled)
            return { Kind::cancelled, result.status, {} };
        if (overCap())
            return { Kind::timedOut, result.status, {} };

        const auto read = web.read (buffer.get(), 0x8000);
        if (read < 0)
            return { cancelled ? Kind::cancelled : Kind::incomplete, result.status, {} };
        if (read == 0)
            break;

        const bool written = file != nullptr ? file->write (buffer.get(), (size_t) read)
                                             : memory.write (buffer.get(), (size_t) read);
        if (! written)
            return { Kind::writeFailed, result.status, {} };
        downloaded += read;
        if (request.maxBytes >= 0 && downloaded.load() > request.maxBytes)
            return { Kind::tooLarge, result.status, {} };
    }

    if (cancelled)
        return { Kind::cancelled, result.status, {} };
    if (web.isError() || (length >= 0 && downloaded.load() < length))
        return { overCap() ? Kind::timedOut : Kind::incomplete, result.status, {} };

    if (file != nullptr)
    {
        file->flush();
        if (file->getStatus().failed())
            return { Kind::writeFailed, result.status, {} };
    }
    else
    {
        result.text = memory.toUTF8();
    }
    result.kind = Kind::ok;
    return result;
}

} // namespace varsel::update
