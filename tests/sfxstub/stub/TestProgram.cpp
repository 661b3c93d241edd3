// Started by the test installers: writes its working folder and its arguments, one per
// line, to the file named by KV_TESTPROG_LOG and exits with the code given by
// "--exit N" (0 without).

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

int main(int argc, char** argv)
{
    int code = 0;
    if (const char* log = std::getenv("KV_TESTPROG_LOG")) {
        if (std::FILE* f = std::fopen(log, "w")) {
            char cwd[4096] = {};
            if (::getcwd(cwd, sizeof cwd) == nullptr)
                cwd[0] = '\0';
            std::fprintf(f, "%s\n", cwd);
            for (int i = 1; i < argc; ++i)
                std::fprintf(f, "%s\n", argv[i]);
            std::fclose(f);
        }
    }
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--exit") == 0)
            code = std::atoi(argv[i + 1]);
    return code;
}
