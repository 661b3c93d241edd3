// kv-sfxres: writes the resource table of an installer stub.
//
//   kv-sfxres OUTPUT [TYPE:NAME:LANGUAGE=FILE]...
//
// Each argument adds one resource with the bytes of FILE (numbers in decimal). The
// table goes into the stub's ".kvrsrc" section (see make-installer.sh).

#include <stubshell/ResourceTable.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace {

bool ParseNumber(const std::string& text, unsigned long limit, unsigned long& value)
{
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    value = std::strtoul(text.c_str(), nullptr, 10);
    return value <= limit;
}

bool ParseResource(const std::string& spec, stubshell::Resource& resource)
{
    const size_t eq = spec.find('=');
    const size_t c1 = spec.find(':');
    const size_t c2 = c1 == std::string::npos ? std::string::npos : spec.find(':', c1 + 1);
    if (eq == std::string::npos || c2 == std::string::npos || c2 > eq)
        return false;
    unsigned long type = 0, name = 0, language = 0;
    if (!ParseNumber(spec.substr(0, c1), 0xFFFFFFFFul, type)
        || !ParseNumber(spec.substr(c1 + 1, c2 - c1 - 1), 0xFFFFFFFFul, name)
        || !ParseNumber(spec.substr(c2 + 1, eq - c2 - 1), 0xFFFFul, language))
        return false;
    std::ifstream in(spec.substr(eq + 1), std::ios::binary);
    if (!in)
        return false;
    resource.type = uint32_t(type);
    resource.name = uint32_t(name);
    resource.language = uint16_t(language);
    resource.data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTPUT [TYPE:NAME:LANGUAGE=FILE]...\n", argv[0]);
        return 2;
    }
    std::vector<stubshell::Resource> resources;
    for (int i = 2; i < argc; ++i) {
        stubshell::Resource r;
        if (!ParseResource(argv[i], r)) {
            std::fprintf(stderr, "%s: bad resource %s\n", argv[0], argv[i]);
            return 2;
        }
        resources.push_back(std::move(r));
    }
    const std::vector<uint8_t> table = stubshell::BuildResourceTable(resources);
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(table.data()), std::streamsize(table.size()));
    out.close();
    if (!out) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
        return 1;
    }
    return 0;
}
