#include "updateserver/UpdateServer.h"

#include <httplib.h>
#include <juce_cryptography/juce_cryptography.h>

#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

namespace zt::updateserver
{

struct Server::Impl
{
    Config config;
    httplib::Server http;
    std::thread thread;
    mutable std::mutex lock;
    std::condition_variable released;
    bool stopping = false;
    std::vector<LoggedRequest> log;
    int tricklesSent = 0;

    // Holds a stalled answer until the server stops (or a minute has passed).
    void stall()
    {
        std::unique_lock<std::mutex> guard (lock);
        released.wait_for (guard, std::chrono::seconds (60), [this] { return stopping; });
    }
};

namespace
{

std::string readFile (const std::string& path)
{
    std::ifstream in (path, std::ios::binary);
    return std::string (std::istreambuf_iterator<char> (in), {});
}

std::string jsonText (const std::string& text)
{
    std::string out = "\"";
    for (char c : text)
    {
        if (c == '"' || c == '\\')
            out += '\\';
        if (static_cast<unsigned char> (c) >= 0x20)
            out += c;
    }
    return out + "\"";
}

} // namespace

Server::Server (Config config) : impl (std::make_unique<Impl>())
{
    impl->config = std::move (config);
}

Server::~Server()
{
    stop();
}

std::string Server::idFor (const std::string& device, const Offer& offer)
{
    return device + "-" + offer.version;
}

std::string Server::md5Of (const std::string& file)
{
    const juce::File f { juce::String (file) };
    if (! f.existsAsFile())
        return {};
    return juce::MD5 (f).toHexString().toStdString();
}

std::string Server::root() const
{
    return "http://127.0.0.1:" + std::to_string (boundPort) + "/";
}

int Server::tricklesSent() const
{
    const std::lock_guard<std::mutex> guard (impl->lock);
    return impl->tricklesSent;
}

std::vector<LoggedRequest> Server::requests() const
{
    const std::lock_guard<std::mutex> guard (impl->lock);
    return impl->log;
}

bool Server::start (std::string& error)
{
    auto& s = *impl;
    auto& http = s.http;
    const auto faults = s.config.faults;

    // Logged before the answer goes out, so a caller that has its answer finds its request.
    http.set_pre_routing_handler ([&s] (const httplib::Request& request, httplib::Response&) {
        std::string query;
        for (const auto& [key, value] : request.params)
            query += (query.empty() ? "" : "&") + key + "=" + value;
        const std::lock_guard<std::mutex> guard (s.lock);
        s.log.push_back ({ request.path, query, request.get_header_value ("User-Agent") });
        return httplib::Server::HandlerResponse::Unhandled;
    });

    http.Get ("/driver/query/", [this, &s, faults] (const httplib::Request& request, httplib::Response& response) {
        if (faults.stallQuery)
        {
            s.stall();
            response.status = 503;
            return;
        }
        const auto found = s.config.offers.find (request.get_param_value ("device"));
        if (found == s.config.offers.end())
        {
            response.status = 404;
            response.set_content ("{\"error\": \"unknown device\"}", "application/json");
            return;
        }
        auto md5 = md5Of (found->second.file);
        if (faults.wrongMd5 && ! md5.empty())
            md5[0] = md5[0] == '0' ? '1' : '0';
        response.status = faults.queryStatus;
        if (faults.trickleQuery)
        {
            // Blanks ahead of a valid answer, fast enough never to count as a stalled transfer.
            auto body = std::make_shared<std::string> (std::string (4800, ' ') + "{\"ID\": "
                                                       + jsonText (idFor (found->first, found->second)) + ", \"MD5\": "
                                                       + jsonText (md5) + ", \"version\": "
                                                       + jsonText (found->second.version) + "}");
            response.set_chunked_content_provider ("application/json", [&s, body] (size_t offset, httplib::DataSink& sink) {
                if (offset >= body->size())
                {
                    {
                        const std::lock_guard<std::mutex> guard (s.lock);
                        ++s.tricklesSent;
                    }
                    sink.done();
                    return true;
                }
                {
                    std::unique_lock<std::mutex> guard (s.lock);
                    if (s.released.wait_for (guard, std::chrono::milliseconds (250), [&s] { return s.stopping; }))
                        return false;
                }
                const auto n = offset < 4800 ? std::min<size_t> (200, 4800 - offset) : body->size() - offset;
                sink.write (body->data() + offset, n);
                return true;
            });
            return;
        }
        response.set_content ("{\"ID\": " + jsonText (idFor (found->first, found->second)) + ", \"MD5\": " + jsonText (md5)
                                  + ", \"version\": " + jsonText (found->second.version) + "}",
                              "application/json");
    });

    http.Get ("/driver/download/", [this, &s, faults] (const httplib::Request& request, httplib::Response& response) {
        const auto uid = request.get_param_value ("uid");
        for (const auto& [device, offer] : s.config.offers)
        {
            if (idFor (device, offer) != uid)
                continue;
            const auto name = std::filesystem::path (offer.file).filename().string();
            auto address = root() + "driver/files/" + name;
            if (faults.otherHost)
                address = "http://127.0.0.2:" + std::to_string (boundPort) + "/driver/files/" + name + "?mirror=" + root();
            response.set_content ("<html><body><p>Your download starts shortly.</p><a href='" + address + "'>" + name
                                      + "</a></body></html>",
                                  "text/html");
            return;
        }
        response.status = 404;
        response.set_content ("<html><body>Unknown update.</body></html>", "text/html");
    });

    http.Get (R"(/driver/files/([^/]+))", [&s, faults] (const httplib::Request& request, httplib::Response& response) {
        const auto name = request.matches[1].str();
        const Offer* match = nullptr;
        for (const auto& [device, offer] : s.config.offers)
            if (std::filesystem::path (offer.file).filename().string() == name)
                match = &offer;
        if (match == nullptr || faults.fileNotFound)
        {
            response.status = 404;
            response.set_content ("<html><body><h1>404 Not Found</h1></body></html>", "text/html");
            return;
        }
        auto bytes = std::make_shared<std::string> (readFile (match->file));
        if (faults.stallFile)
        {
            response.set_content_provider (bytes->size(), "application/octet-stream",
                                           [&s, bytes] (size_t offset, size_t, httplib::DataSink& sink) {
                                               if (offset < bytes->size() / 2)
                                               {
                                                   sink.write (bytes->data(), bytes->size() / 2);
                                                   return true;
                                               }
                                               s.stall();
                                               return false;
                                           });
            return;
        }
        if (faults.noLength)
        {
            response.set_chunked_content_provider ("application/octet-stream",
                                                   [bytes] (size_t offset, httplib::DataSink& sink) {
                                                       if (offset < bytes->size())
                                                       {
                                                           const auto n = std::min<size_t> (4096, bytes->size() - offset);
                                                           sink.write (bytes->data() + offset, n);
                                                       }
                                                       else
                                                       {
                                                           sink.done();
                                                       }
                                                       return true;
                                                   });
            return;
        }
        response.set_content (*bytes, "application/octet-stream");
    });

    if (s.config.port == 0)
        boundPort = http.bind_to_any_port ("127.0.0.1");
    else
        boundPort = http.bind_to_port ("127.0.0.1", s.config.port) ? s.config.port : -1;
    if (boundPort <= 0)
    {
        error = "cannot bind 127.0.0.1:" + std::to_string (s.config.port);
        boundPort = 0;
        return false;
    }
    s.thread = std::thread ([&http] { http.listen_after_bind(); });
    // A stop before the server runs would be lost; start returns once it runs.
    while (! http.is_running())
        std::this_thread::sleep_for (std::chrono::milliseconds (1));
    return true;
}

void Server::stop()
{
    if (! impl->thread.joinable())
        return;
    {
        const std::lock_guard<std::mutex> guard (impl->lock);
        impl->stopping = true;
    }
    impl->released.notify_all();
    impl->http.stop();
    impl->thread.join();
}

} // namespace zt::updateserver
