#pragma once
// Just enough JSON writing for traces and dumps: escaped strings and fixed-precision numbers.
#include <string>

namespace headless {

std::string jsonString(const std::string& s);
// Shortest plain form with at most `decimals` decimals ("12", "0.5", "-3.25").
std::string jsonNumber(double v, int decimals = 4);

}  // namespace headless
