// Files users edit or replace, read whole: the font, the saved configuration,
// the JSON material files.
#pragma once

#include <string>

namespace morvo {

struct FileRead {
    enum Status { Read, Missing, Unusable };
    Status status = Unusable;
    std::string why;        // Missing, Unusable: what the log says of it ("is not a regular file", ...)
    std::string contents;   // Read: the bytes read
    bool complete = false;  // Read: every byte the file had when it was opened (it did not shrink meanwhile)
};

// Reads `path` when it is a regular file of at most `maxSize` bytes. It is
// opened without blocking, so a pipe in its place cannot stop the caller; a
// directory, a pipe or a device is Unusable, as is a file past `maxSize`
// (the renderer's readers block on a pipe, spin on a directory and read a
// device without end).
FileRead readRegularFile(const std::string& path, unsigned long long maxSize);

}  // namespace morvo
