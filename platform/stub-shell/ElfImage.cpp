#include "stubshell/ElfImage.h"

#include "stubshell/Errors.h"
#include "stubshell/UniqueFd.h"

#include <elf.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace stubshell {

namespace {

bool ReadAt(int fd, uint64_t offset, void* buffer, size_t size)
{
    auto* p = static_cast<uint8_t*>(buffer);
    while (size > 0) {
        const ssize_t n = ::pread(fd, p, size, static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        size -= static_cast<size_t>(n);
        offset += static_cast<uint64_t>(n);
    }
    return true;
}

// Whether `size` bytes from `offset` lie inside a file of `fileSize` bytes; the sum is
// never formed, so a damaged header whose offset plus size wraps around is refused.
bool WithinFile(uint64_t offset, uint64_t size, uint64_t fileSize)
{
    return offset <= fileSize && size <= fileSize - offset;
}

// Both ELF classes share the walk; only the record types differ.
template <typename Ehdr, typename Shdr, typename Phdr>
bool ReadLayout(int fd, uint64_t fileSize, std::vector<ElfImage::Section>& sections, uint64_t& imageEnd)
{
    Ehdr eh{};
    if (!ReadAt(fd, 0, &eh, sizeof eh))
        return false;
    imageEnd = sizeof eh;

    if (eh.e_phnum > 0) {
        if (eh.e_phentsize != sizeof(Phdr) || !WithinFile(eh.e_phoff, uint64_t(eh.e_phnum) * sizeof(Phdr), fileSize))
            return false;
        imageEnd = std::max<uint64_t>(imageEnd, eh.e_phoff + uint64_t(eh.e_phnum) * sizeof(Phdr));
        for (unsigned i = 0; i < eh.e_phnum; ++i) {
            Phdr ph{};
            if (!ReadAt(fd, eh.e_phoff + uint64_t(i) * sizeof ph, &ph, sizeof ph)
                || !WithinFile(ph.p_offset, ph.p_filesz, fileSize))
                return false;
            imageEnd = std::max<uint64_t>(imageEnd, uint64_t(ph.p_offset) + ph.p_filesz);
        }
    }

    if (eh.e_shnum == 0)
        return imageEnd <= fileSize;
    if (eh.e_shentsize != sizeof(Shdr) || eh.e_shstrndx >= eh.e_shnum
        || !WithinFile(eh.e_shoff, uint64_t(eh.e_shnum) * sizeof(Shdr), fileSize))
        return false;
    imageEnd = std::max<uint64_t>(imageEnd, eh.e_shoff + uint64_t(eh.e_shnum) * sizeof(Shdr));

    std::vector<Shdr> headers(eh.e_shnum);
    if (!ReadAt(fd, eh.e_shoff, headers.data(), headers.size() * sizeof(Shdr)))
        return false;

    const Shdr& names = headers[eh.e_shstrndx];
    if (!WithinFile(names.sh_offset, names.sh_size, fileSize))
        return false;
    std::vector<char> nameTable(names.sh_size + 1, '\0');
    if (names.sh_size > 0 && !ReadAt(fd, names.sh_offset, nameTable.data(), names.sh_size))
        return false;

    for (const Shdr& sh : headers) {
        ElfImage::Section s;
        if (sh.sh_name < names.sh_size)
            s.name = &nameTable[sh.sh_name];
        s.offset = sh.sh_offset;
        s.size = sh.sh_size;
        s.occupiesFile = sh.sh_type != SHT_NOBITS && sh.sh_type != SHT_NULL;
        if (s.occupiesFile) {
            if (!WithinFile(s.offset, s.size, fileSize))
                return false;
            imageEnd = std::max(imageEnd, s.offset + s.size);
        }
        sections.push_back(std::move(s));
    }
    return imageEnd <= fileSize;
}

} // namespace

uint32_t ElfImage::Open(const std::string& path)
{
    path_ = path;
    sections_.clear();
    imageEnd_ = fileSize_ = 0;

    const UniqueFd f(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (f.Get() < 0)
        return StatusFromErrno(errno);
    struct stat st {};
    if (::fstat(f.Get(), &st) != 0)
        return StatusFromErrno(errno);
    fileSize_ = static_cast<uint64_t>(st.st_size);

    unsigned char ident[EI_NIDENT] = {};
    if (!ReadAt(f.Get(), 0, ident, sizeof ident) || std::memcmp(ident, ELFMAG, SELFMAG) != 0
        || ident[EI_DATA] != ELFDATA2LSB)
        return winerr::kBadExeFormat;

    const bool ok = ident[EI_CLASS] == ELFCLASS64
        ? ReadLayout<Elf64_Ehdr, Elf64_Shdr, Elf64_Phdr>(f.Get(), fileSize_, sections_, imageEnd_)
        : ident[EI_CLASS] == ELFCLASS32
            ? ReadLayout<Elf32_Ehdr, Elf32_Shdr, Elf32_Phdr>(f.Get(), fileSize_, sections_, imageEnd_)
            : false;
    if (!ok) {
        sections_.clear();
        imageEnd_ = 0;
        return winerr::kBadExeFormat;
    }
    return 0;
}

const ElfImage::Section* ElfImage::FindSection(const std::string& name) const
{
    for (const auto& s : sections_)
        if (s.name == name)
            return &s;
    return nullptr;
}

uint32_t ElfImage::ReadSection(const Section& section, std::vector<uint8_t>& out) const
{
    out.clear();
    if (!section.occupiesFile)
        return 0;
    const UniqueFd f(::open(path_.c_str(), O_RDONLY | O_CLOEXEC));
    if (f.Get() < 0)
        return StatusFromErrno(errno);
    out.resize(section.size);
    if (section.size > 0 && !ReadAt(f.Get(), section.offset, out.data(), out.size())) {
        out.clear();
        return winerr::kHandleEof;
    }
    return 0;
}

} // namespace stubshell
