#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace stubshell {

// The layout of a program file: its ELF sections and where the image ends, so that
// data appended after the image (the installer's archive) can be found.
class ElfImage {
public:
    struct Section {
        std::string name;
        uint64_t offset = 0;
        uint64_t size = 0;
        bool occupiesFile = false;
    };

    // Reads the headers of the file; 0 or a Windows error (13 for a file that is no ELF image).
    uint32_t Open(const std::string& path);

    const std::vector<Section>& Sections() const { return sections_; }
    const Section* FindSection(const std::string& name) const;

    // First byte after the ELF image: after the last section, segment and header table.
    uint64_t ImageEnd() const { return imageEnd_; }
    uint64_t FileSize() const { return fileSize_; }

    // Reads a section's bytes from the file; 0 or a Windows error.
    uint32_t ReadSection(const Section& section, std::vector<uint8_t>& out) const;

private:
    std::string path_;
    std::vector<Section> sections_;
    uint64_t imageEnd_ = 0;
    uint64_t fileSize_ = 0;
};

} // namespace stubshell
