// zt-update-server: answers the program's update queries and downloads on 127.0.0.1.
#include "updateserver/UpdateServer.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace
{

void usage()
{
    std::fprintf (stderr,
                  "usage: zt-update-server [--port N] [--lifetime SECONDS]\n"
                  "                        [--program VERSION FILE] [--tandem6 VERSION FILE] [--tandem2 VERSION FILE]\n"
                  "                        [--wrong-md5] [--file-404] [--stall-query] [--trickle-query] [--stall-file] [--other-host]\n"
                  "                        [--no-length] [--query-status CODE] [--program-404] [--malformed-query]\n"
                  "                        [--redirect-off-site query|download|file]\n"
                  "Serves on 127.0.0.1 only. Point the program at it with ZT_UPDATE_ROOT=<printed address>.\n"
                  "Without --program the program query names the asking program's own version;\n"
                  "--program-404 answers it with 404 instead.\n");
}

bool readNumber (const char* text, int low, int high, int& value)
{
    char* end = nullptr;
    const long n = std::strtol (text, &end, 10);
    if (end == text || *end != '\0' || n < low || n > high)
        return false;
    value = static_cast<int> (n);
    return true;
}

} // namespace

int main (int argc, char** argv)
{
    zt::updateserver::Config config;
    int lifetime = 0;

    for (int i = 1; i < argc; ++i)
    {
        const std::string option = argv[i];
        const bool hasOne = i + 1 < argc, hasTwo = i + 2 < argc;
        if (option == "--port" && hasOne && readNumber (argv[i + 1], 0, 65535, config.port))
            ++i;
        else if (option == "--lifetime" && hasOne && readNumber (argv[i + 1], 1, 86400 * 7, lifetime))
            ++i;
        else if (option == "--query-status" && hasOne && readNumber (argv[i + 1], 100, 599, config.faults.queryStatus))
            ++i;
        else if ((option == "--program" || option == "--tandem6" || option == "--tandem2") && hasTwo)
        {
            const std::string file = argv[i + 2];
            if (! std::filesystem::is_regular_file (file))
            {
                std::fprintf (stderr, "zt-update-server: no file %s\n", file.c_str());
                return 2;
            }
            const char* device = option == "--program" ? "ZT3-win" : option == "--tandem6" ? "Tandem6" : "ZT-Tandem-Home";
            config.offers[device] = { argv[i + 1], std::filesystem::absolute (file).string() };
            i += 2;
        }
        else if (option == "--wrong-md5")
            config.faults.wrongMd5 = true;
        else if (option == "--file-404")
            config.faults.fileNotFound = true;
        else if (option == "--stall-query")
            config.faults.stallQuery = true;
        else if (option == "--trickle-query")
            config.faults.trickleQuery = true;
        else if (option == "--stall-file")
            config.faults.stallFile = true;
        else if (option == "--other-host")
            config.faults.otherHost = true;
        else if (option == "--no-length")
            config.faults.noLength = true;
        else if (option == "--program-404")
            config.faults.programNotFound = true;
        else if (option == "--malformed-query")
            config.faults.malformedQuery = true;
        else if (option == "--redirect-off-site" && hasOne
                 && (std::strcmp (argv[i + 1], "query") == 0 || std::strcmp (argv[i + 1], "download") == 0
                     || std::strcmp (argv[i + 1], "file") == 0))
            config.faults.redirectOffSite = argv[++i];
        else
        {
            usage();
            return 2;
        }
    }

    // SIGINT and SIGTERM end the server; they are waited for, not handled.
    sigset_t signals;
    sigemptyset (&signals);
    sigaddset (&signals, SIGINT);
    sigaddset (&signals, SIGTERM);
    sigaddset (&signals, SIGALRM);
    pthread_sigmask (SIG_BLOCK, &signals, nullptr);

    zt::updateserver::Server server (std::move (config));
    std::string error;
    if (! server.start (error))
    {
        std::fprintf (stderr, "zt-update-server: %s\n", error.c_str());
        return 1;
    }
    std::printf ("zt-update-server: serving on %s\n", server.root().c_str());
    std::fflush (stdout);

    if (lifetime > 0)
        alarm (static_cast<unsigned> (lifetime));
    int received = 0;
    sigwait (&signals, &received);
    server.stop();
    return 0;
}
