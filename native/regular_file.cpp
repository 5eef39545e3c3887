/*
 * Opens the path once and makes both checks on that descriptor, so the file tested is the file
 * read. A failed open or read comes back in the FileRead rather than as an exception.
 */
#include "regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace morvo {

FileRead readRegularFile(const std::string& path, unsigned long long maxSize)
{
    FileRead file;
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        file.status = errno == ENOENT ? FileRead::Missing : FileRead::Unusable;
        file.why = "cannot be opened (" + std::string(std::strerror(errno)) + ")";
        return file;
    }
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        // A failed fstat ends here too; status keeps its initial Unusable.
        file.why = "is not a regular file";
    } else if (static_cast<unsigned long long>(info.st_size) > maxSize) {
        file.why = "is larger than " + std::to_string(maxSize) + " bytes";
    } else {
        file.contents.resize(static_cast<size_t>(info.st_size));
        size_t done = 0;
        while (done < file.contents.size()) {
            const ssize_t got = read(fd, &file.contents[done], file.contents.size() - done);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                break;
            done += static_cast<size_t>(got);
        }
        // A read error or an early end leaves done short: of 100 bytes expected and 60 read,
        // contents is cut to 60, complete is false and status is still Read.
        file.complete = done == file.contents.size();
        file.contents.resize(done);
        file.status = FileRead::Read;
    }
    close(fd);
    return file;
}

}  // namespace morvo
