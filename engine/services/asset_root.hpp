#pragma once
// The folder pictures and sounds are read from, checked before a program starts on it: one that
// is missing or empty would only give a placeholder for every picture and silence for every sound.
#include <string>

namespace eng {

// Why `dir` cannot be the asset root ("does not exist", "is not a folder", "is empty", "cannot be
// read (...)"), or empty when it can: it must be a folder with something in it.
std::string assetRootProblem(const std::string& dir);

}  // namespace eng
