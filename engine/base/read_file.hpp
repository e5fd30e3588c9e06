#pragma once
// Reads a whole file into memory with every failure reported as a value, never as an exception:
// a file that opens but fails to read (a bad flash sector, a network folder gone, /proc/self/mem)
// gives the system's error text, and the caller decides what to log.
#include <cstddef>
#include <string>

namespace eng {

struct FileRead {
    bool ok = false;
    bool missing = false;   // nothing at that path, or a file where one of its folders should be
    std::string text;       // the bytes read, when ok
    std::string error;      // why not, when !ok: "No such file or directory", "Is a directory"...
};

// Reads `path` if it is a regular file of at most `maxBytes` bytes; with `streams` also a pipe or
// device (a script given as <(...)), read to its end under the same limit: a named pipe is waited
// for until its writer has opened it and closed it again. Never a folder. Over the limit, the
// error says so ("larger than N bytes") and nothing is kept.
FileRead readWholeFile(const std::string& path, std::size_t maxBytes, bool streams = false);
// The same for a descriptor already open (standard input), as a stream; it is left open.
FileRead readWholeDescriptor(int fd, std::size_t maxBytes);

}  // namespace eng
