#include "AppendedArchive.h"

#include "StubStatus.h"

#include <stubshell/ElfImage.h>
#include <stubshell/Errors.h>
#include <stubshell/UniqueFd.h>

#include <archive.h>
#include <archive_entry.h>

#include <cerrno>
#include <clocale>
#include <fcntl.h>
#include <locale.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using stubshell::UniqueFd;

// Name of an item stored without a path.
constexpr const char* kDefaultItemName = "Default";
constexpr mode_t kDefaultFileMode = 0644;
constexpr mode_t kDefaultFolderMode = 0755;
// Name of the file an item is written to before it takes its own name.
constexpr const char* kPartialName = ".kv-sfxstub-partial";

// The archive as libarchive sees it: the bytes of the program file from the end of
// its image on.
struct ArchiveSource {
    int fd = -1;
    int64_t base = 0;
    int64_t size = 0;
    int64_t pos = 0;
    uint8_t buffer[64 * 1024];
};

la_ssize_t ReadSource(struct archive*, void* data, const void** out)
{
    auto* s = static_cast<ArchiveSource*>(data);
    const int64_t left = s->size - s->pos;
    if (left <= 0)
        return 0;
    const size_t want = left < int64_t(sizeof s->buffer) ? size_t(left) : sizeof s->buffer;
    ssize_t n;
    do {
        n = ::pread(s->fd, s->buffer, want, s->base + s->pos);
    } while (n < 0 && errno == EINTR);
    if (n < 0)
        return ARCHIVE_FATAL;
    s->pos += n;
    *out = s->buffer;
    return n;
}

la_int64_t SeekSource(struct archive*, void* data, la_int64_t offset, int whence)
{
    auto* s = static_cast<ArchiveSource*>(data);
    int64_t next = whence == SEEK_SET ? offset : whence == SEEK_CUR ? s->pos + offset : s->size + offset;
    if (next < 0)
        return ARCHIVE_FATAL;
    s->pos = next;
    return next;
}

la_int64_t SkipSource(struct archive*, void* data, la_int64_t request)
{
    auto* s = static_cast<ArchiveSource*>(data);
    const int64_t left = s->size - s->pos;
    const int64_t n = request < left ? request : left;
    s->pos += n;
    return n;
}

// Makes this thread read and write multibyte text as UTF-8 while it lives. The archive
// keeps its item names in UTF-16 and converts them to the thread's character set; in the
// "C" locale every non-ASCII name would be lost.
class Utf8ThreadLocale {
public:
    Utf8ThreadLocale()
        : utf8_(::newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0)))
    {
        if (utf8_ != static_cast<locale_t>(0))
            previous_ = ::uselocale(utf8_);
    }
    ~Utf8ThreadLocale()
    {
        if (utf8_ != static_cast<locale_t>(0)) {
            ::uselocale(previous_);
            ::freelocale(utf8_);
        }
    }
    Utf8ThreadLocale(const Utf8ThreadLocale&) = delete;
    Utf8ThreadLocale& operator=(const Utf8ThreadLocale&) = delete;
    bool Active() const { return utf8_ != static_cast<locale_t>(0); }

private:
    locale_t utf8_;
    locale_t previous_ = LC_GLOBAL_LOCALE;
};

struct ArchiveDeleter {
    void operator()(struct archive* a) const { archive_read_free(a); }
};

// Makes `folder` with its missing parents; records the first level this run made.
uint32_t MakeFolderTree(const std::string& folder, ExtractionRecord& record)
{
    struct stat st {};
    if (::stat(folder.c_str(), &st) == 0) {
        if (!S_ISDIR(st.st_mode))
            return kErrorDirectory;
        return 0;
    }
    std::string prefix;
    size_t pos = 0;
    while (pos <= folder.size()) {
        size_t next = folder.find('/', pos);
        if (next == std::string::npos)
            next = folder.size();
        prefix = folder.substr(0, next);
        pos = next + 1;
        if (prefix.empty() || prefix.back() == '/')
            continue;
        if (::mkdir(prefix.c_str(), kDefaultFolderMode) == 0) {
            if (!record.targetCreated) {
                record.targetCreated = true;
                record.createdRoot = prefix;
            }
        } else if (errno != EEXIST) {
            return stubshell::StatusFromErrno(errno);
        }
    }
    return 0;
}

bool SetTimes(int fd, time_t mtime, long nsec)
{
    struct timespec times[2];
    times[0].tv_sec = 0;
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_sec = mtime;
    times[1].tv_nsec = nsec;
    return ::futimens(fd, times) == 0;
}

// Writes one item below the output folder; false when the item fails.
class ItemWriter {
public:
    ItemWriter(int root, time_t defaultTime, ExtractionRecord& record)
        : root_(root), defaultTime_(defaultTime), record_(record)
    {
    }

    bool Write(struct archive* a, struct archive_entry* entry)
    {
        const char* raw = archive_entry_pathname_utf8(entry);
        if (raw == nullptr)
            raw = archive_entry_pathname(entry);
        std::string path = raw != nullptr ? raw : "";
        if (path.empty())
            path = kDefaultItemName;

        std::vector<std::string> parts;
        if (!SplitItemPath(path, parts))
            return false;
        if (parts.empty())
            return true;  // the output folder itself

        const mode_t type = archive_entry_filetype(entry);
        const bool isFolder = type == AE_IFDIR;
        if (!isFolder && type != AE_IFREG)
            return false;

        const time_t mtime = archive_entry_mtime_is_set(entry) ? archive_entry_mtime(entry) : defaultTime_;
        const long mtimeNsec = archive_entry_mtime_is_set(entry) ? archive_entry_mtime_nsec(entry) : 0;
        // Set-id and sticky bits are dropped: a run as root must not leave a set-user-id program.
        mode_t perm = archive_entry_perm(entry) & 0777;

        // Walk down the parents without following links, so nothing lands outside.
        UniqueFd parent(::dup(root_));
        std::string relative;
        const size_t folderCount = isFolder ? parts.size() : parts.size() - 1;
        for (size_t i = 0; i < folderCount; ++i) {
            relative += (relative.empty() ? "" : "/") + parts[i];
            if (::mkdirat(parent.Get(), parts[i].c_str(), kDefaultFolderMode) == 0)
                record_.createdFolders.push_back(relative);
            UniqueFd next(::openat(parent.Get(), parts[i].c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
            if (next.Get() < 0)
                return false;
            parent = std::move(next);
        }
        if (isFolder) {
            // A folder whose time cannot be set is still usable.
            SetTimes(parent.Get(), mtime, mtimeNsec);
            return true;
        }

        const std::string& name = parts.back();
        relative += (relative.empty() ? "" : "/") + name;
        struct stat st {};
        const bool existed = ::fstatat(parent.Get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
        if (existed && S_ISDIR(st.st_mode))
            return false;

        // The item is written beside its place and renamed into it when complete, so a
        // failing item leaves neither a half-written file nor a lost older one.
        const std::string partial = kPartialName;
        ::unlinkat(parent.Get(), partial.c_str(), 0);
        UniqueFd out(
            ::openat(parent.Get(), partial.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (out.Get() < 0)
            return false;
        const bool written = WriteData(a, out.Get());
        if (perm == 0)
            perm = kDefaultFileMode;
        bool ok = written && ::fchmod(out.Get(), perm) == 0;
        if (ok)
            SetTimes(out.Get(), mtime, mtimeNsec);
        ok = ::close(out.Release()) == 0 && ok;
        if (ok)
            ok = ::renameat(parent.Get(), partial.c_str(), parent.Get(), name.c_str()) == 0;
        if (!ok) {
            ::unlinkat(parent.Get(), partial.c_str(), 0);
            return false;
        }
        if (!existed)
            record_.createdFiles.push_back(relative);
        return true;
    }

private:
    static bool WriteData(struct archive* a, int fd)
    {
        const void* block = nullptr;
        size_t size = 0;
        la_int64_t offset = 0;
        for (;;) {
            const int r = archive_read_data_block(a, &block, &size, &offset);
            if (r == ARCHIVE_EOF)
                return true;
            if (r != ARCHIVE_OK)
                return false;
            if (::lseek(fd, offset, SEEK_SET) < 0 || !WriteAll(fd, block, size))
                return false;
        }
    }

    static bool WriteAll(int fd, const void* data, size_t size)
    {
        auto* p = static_cast<const uint8_t*>(data);
        while (size > 0) {
            const ssize_t n = ::write(fd, p, size);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false;
            p += n;
            size -= size_t(n);
        }
        return true;
    }

    int root_;
    time_t defaultTime_;
    ExtractionRecord& record_;
};

} // namespace

bool SplitItemPath(const std::string& path, std::vector<std::string>& parts)
{
    parts.clear();
    if (path.empty())
        return true;
    if (path[0] == '/' || path[0] == '\\')
        return false;
    if (path.size() >= 2 && path[1] == ':')
        return false;
    std::string part;
    for (size_t i = 0; i <= path.size(); ++i) {
        if (i == path.size() || path[i] == '/' || path[i] == '\\') {
            if (part == "..")
                return false;
            if (!part.empty() && part != ".")
                parts.push_back(part);
            part.clear();
        } else {
            part.push_back(path[i]);
        }
    }
    return true;
}

uint32_t ExtractAppendedArchive(const std::string& programPath, const std::string& outputFolder,
                                ExtractionRecord& record)
{
    record = ExtractionRecord{};
    record.target = outputFolder;

    const Utf8ThreadLocale utf8;
    if (!utf8.Active())
        return kelvane::KV_E_FAILURE;

    stubshell::ElfImage image;
    if (image.Open(programPath) != 0)
        return kelvane::KV_E_FAILURE;
    ArchiveSource source;
    UniqueFd file(::open(programPath.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.Get() < 0)
        return kelvane::KV_E_FAILURE;
    struct stat programStat {};
    if (::fstat(file.Get(), &programStat) != 0)
        return kelvane::KV_E_FAILURE;
    source.fd = file.Get();
    source.base = int64_t(image.ImageEnd());
    source.size = int64_t(image.FileSize()) - source.base;

    std::unique_ptr<struct archive, ArchiveDeleter> a(archive_read_new());
    if (!a || archive_read_support_format_7zip(a.get()) != ARCHIVE_OK)
        return kelvane::KV_E_FAILURE;
    archive_read_set_read_callback(a.get(), ReadSource);
    archive_read_set_seek_callback(a.get(), SeekSource);
    archive_read_set_skip_callback(a.get(), SkipSource);
    archive_read_set_callback_data(a.get(), &source);
    if (source.size <= 0 || archive_read_open1(a.get()) != ARCHIVE_OK)
        return kelvane::KV_E_FAILURE;
    // The first header brings the archive's item table: a damaged or truncated archive
    // fails here, before any folder is made for it.
    struct archive_entry* entry = nullptr;
    int r = archive_read_next_header(a.get(), &entry);
    if (r != ARCHIVE_EOF && r != ARCHIVE_OK && r != ARCHIVE_WARN)
        return kelvane::KV_E_FAILURE;

    if (const uint32_t st = MakeFolderTree(outputFolder, record); st != 0)
        return st;
    UniqueFd root(::open(outputFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (root.Get() < 0)
        return stubshell::StatusFromErrno(errno);

    ItemWriter writer(root.Get(), programStat.st_mtime, record);
    for (;;) {
        if (r == ARCHIVE_EOF)
            return 0;
        if (r != ARCHIVE_OK && r != ARCHIVE_WARN)
            return kelvane::KV_E_FAILURE;
        if (!writer.Write(a.get(), entry))
            return kelvane::KV_E_FAILURE;
        r = archive_read_next_header(a.get(), &entry);
    }
}
