#pragma once
// Writes a file so that a failed write leaves nothing at its name: the bytes go to a temporary
// file beside it, which is renamed over the name once it is complete and closed, and removed
// when anything failed (a full disk, a folder gone). An earlier file at the name stays as it was
// until the new one is whole. A name that is not a regular file (/dev/null, a pipe) is written
// in place, as renaming over it would replace the device or pipe itself.
#include <cstdio>
#include <functional>
#include <string>

namespace eng {

// `fill` writes the content into the open file and returns false (with `why` set) when it could
// not; a failed write or close of the file itself is caught here. False with the system's
// reason in `why` when the file could not be written.
bool writeFileWhole(const std::string& path, const std::function<bool(std::FILE*, std::string& why)>& fill,
                    std::string& why);

}  // namespace eng
