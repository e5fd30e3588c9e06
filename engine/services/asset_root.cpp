/*
 * Tests a folder in steps, from existence to content, and returns the first reason that rules it
 * out.
 */
#include "engine/services/asset_root.hpp"

#include <filesystem>

namespace eng {

std::string assetRootProblem(const std::string& dir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::file_status status = fs::status(dir, ec);
    if (!fs::exists(status)) return "does not exist";
    if (!fs::is_directory(status)) return "is not a folder";
    // Testing ec keeps an unreadable folder from passing as usable.
    if (fs::is_empty(dir, ec) || ec) return ec ? "cannot be read (" + ec.message() + ")" : "is empty";
    return {};
}

}  // namespace eng
