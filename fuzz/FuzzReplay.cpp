// Feeds every file of the given folders (or the given files) through a fuzz target once,
// so the seed corpus and every finding run as an ordinary test under any compiler.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size);

int main (int argc, char** argv)
{
    namespace fs = std::filesystem;
    std::vector<fs::path> inputs;
    for (int i = 1; i < argc; ++i)
    {
        const fs::path given = argv[i];
        if (fs::is_directory (given))
        {
            for (const auto& entry : fs::directory_iterator (given))
                if (entry.is_regular_file())
                    inputs.push_back (entry.path());
        }
        else if (fs::is_regular_file (given))
        {
            inputs.push_back (given);
        }
        else
        {
            std::fprintf (stderr, "no file or folder %s\n", argv[i]);
            return 1;
        }
    }
    if (inputs.empty())
    {
        std::fprintf (stderr, "no inputs to replay\n");
        return 1;
    }
    std::sort (inputs.begin(), inputs.end());
    for (const auto& path : inputs)
    {
        std::ifstream in (path, std::ios::binary);
        const std::vector<char> bytes ((std::istreambuf_iterator<char> (in)), std::istreambuf_iterator<char>());
        if (! in.good() && ! in.eof())
        {
            std::fprintf (stderr, "cannot read %s\n", path.c_str());
            return 1;
        }
        std::fprintf (stderr, "replaying %s\n", path.c_str());
        // A copy of exactly the file's size, so reading past it is caught by the sanitizers.
        std::vector<std::uint8_t> data (bytes.begin(), bytes.end());
        LLVMFuzzerTestOneInput (data.empty() ? nullptr : data.data(), data.size());
    }
    std::fprintf (stderr, "%zu inputs replayed\n", inputs.size());
    return 0;
}
