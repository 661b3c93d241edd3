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

std::string Server::askingProgramVersion (const std::string& userAgent)
{
    // "identifier/VERSION (system; processor; language) FW/firmware"
    const auto slash = userAgent.find ('/');
    if (slash == std::string::npos)
        return "0.0.0";
    const auto version = userAgent.substr (slash + 1, userAgent.find (' ', slash) - slash - 1);
    int fields = 0;
    bool digit = false;
    for (const char c : version)
    {
        if (c >= '0' && c <= '9')
            digit = true;
        else if (c == '.' && digit && fields < 2)
            ++fields, digit = false;
        else
            return "0.0.0";
    }
    return fields == 2 && digit ? version : "0.0.0";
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

    // Answers a request of `kind` with a redirect to the same request below "/mirror" on
    // localhost, a host name other than the root's, when that fault is set; true when it did.
    const auto redirected = [this, faults] (const char* kind, bool mirrored, const httplib::Request& request,
                                            httplib::Response& response) {
        if (mirrored || faults.redirectOffSite != kind)
            return false;
        response.set_redirect ("http://localhost:" + std::to_string (boundPort) + "/mirror" + request.target, 302);
        return true;
    };

    const auto query = [this, &s, faults, redirected] (bool mirrored, const httplib::Request& request,
                                                       httplib::Response& response) {
        if (redirected ("query", mirrored, request, response))
            return;
        if (faults.stallQuery)
        {
            s.stall();
            response.status = 503;
            return;
        }
        const auto device = request.get_param_value ("device");
        if (faults.malformedQuery)
        {
            // The three words are there, the object never ends.
            response.set_content ("{\"ID\": " + jsonText (device) + ", \"MD5\": \"\", \"version\": ", "application/json");
            return;
        }
        if (device == "ZT3-win" && ! faults.programNotFound && s.config.offers.count (device) == 0)
        {
            // No program offered: the asking program is told of its own version, so the
            // firmware query follows and nothing newer is offered for the program.
            const auto version = askingProgramVersion (request.get_header_value ("User-Agent"));
            response.status = faults.queryStatus;
            response.set_content ("{\"ID\": " + jsonText (device + "-" + version) + ", \"MD5\": \"\", \"version\": "
                                      + jsonText (version) + "}",
                                  "application/json");
            return;
        }
        const auto found = s.config.offers.find (device);
        if (found == s.config.offers.end() || (device == "ZT3-win" && faults.programNotFound))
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
    };

    const auto download = [this, &s, faults, redirected] (bool mirrored, const httplib::Request& request,
                                                          httplib::Response& response) {
        if (redirected ("download", mirrored, request, response))
            return;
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
    };

    const auto file = [&s, faults, redirected] (bool mirrored, const httplib::Request& request, httplib::Response& response) {
        if (redirected ("file", mirrored, request, response))
            return;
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
    };

    for (const bool mirrored : { false, true })
    {
        const std::string prefix = mirrored ? "/mirror" : "";
        http.Get (prefix + "/driver/query/", [query, mirrored] (const httplib::Request& q, httplib::Response& r) { query (mirrored, q, r); });
        http.Get (prefix + "/driver/download/",
                  [download, mirrored] (const httplib::Request& q, httplib::Response& r) { download (mirrored, q, r); });
        http.Get (prefix + R"(/driver/files/([^/]+))",
                  [file, mirrored] (const httplib::Request& q, httplib::Response& r) { file (mirrored, q, r); });
    }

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
