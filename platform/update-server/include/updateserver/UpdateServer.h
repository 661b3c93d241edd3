#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace zt::updateserver
{

// One offered file: its version and where it lies on disk.
struct Offer
{
    std::string version;
    std::string file;
};

// The bad answers the server can give on purpose.
struct Faults
{
    bool wrongMd5 = false;       // the query answers name an MD5 that does not match the file
    bool fileNotFound = false;   // the file itself answers 404 with an error page
    bool stallQuery = false;     // the query is accepted and never answered
    bool trickleQuery = false;   // the query answer comes 200 bytes every quarter second, for about six seconds
    bool stallFile = false;      // the file stops after half of it
    bool otherHost = false;      // the download answer names the file on another host
    bool noLength = false;       // files are sent without a Content-Length
    int queryStatus = 200;       // status of the query answers (their body stays valid)
    bool programNotFound = false; // the program query answers 404 even without a program offer
    bool malformedQuery = false; // the query answers hold "ID", "MD5" and "version" but are no JSON object
    // Requests of this kind ("query", "download" or "file") are answered with a redirect to
    // the same answer on another host (localhost instead of 127.0.0.1, below "/mirror").
    std::string redirectOffSite;
};

struct Config
{
    // Offers by the query's "device" value: "ZT3-win", "Tandem6", "ZT-Tandem-Home".
    std::map<std::string, Offer> offers;
    Faults faults;
    // 0 for any free port.
    int port = 0;
};

// One request as the server saw it.
struct LoggedRequest
{
    std::string path;
    std::string query;
    std::string userAgent;
};

// The server, bound to 127.0.0.1 only, answering on threads of its own:
//   GET /driver/query/?device=NAME   JSON {"ID", "MD5", "version"} of the offer, 404 when none;
//                                    without a program offer the program query ("ZT3-win")
//                                    names the asking program's own version (nothing newer)
//   GET /driver/download/?uid=ID     a page holding the file's address in single quotes
//   GET /driver/files/NAME           the file
class Server
{
public:
    explicit Server (Config config);
    ~Server();

    // Binds and starts answering; false, with `error` set, when the port cannot be bound.
    bool start (std::string& error);
    // Stops answering and releases every stalled request.
    void stop();

    int port() const { return boundPort; }
    // "http://127.0.0.1:PORT/"
    std::string root() const;

    std::vector<LoggedRequest> requests() const;
    // Trickled query answers that were sent to their end.
    int tricklesSent() const;

    // The version the asking program gives in its User-Agent line ("0.0.0" when it gives none).
    static std::string askingProgramVersion (const std::string& userAgent);

    // The ID the server gives an offer, and the MD5 of a file in lower-case hex ("" when unreadable).
    static std::string idFor (const std::string& device, const Offer& offer);
    static std::string md5Of (const std::string& file);

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
    int boundPort = 0;
};

} // namespace zt::updateserver
