#pragma once
// UTF-8 <-> UTF-16 conversion for strings that cross into Java: Java strings are UTF-16, and
// JNI's own UTF-8 calls use a modified form that mangles characters past U+FFFF. No JNI here.
#include <optional>
#include <string>
#include <string_view>

namespace eng::jni {

// Strict: overlong forms, surrogates, code points past U+10FFFF and cut-off sequences are
// invalid and give nullopt. Code points past U+FFFF become surrogate pairs.
std::optional<std::u16string> utf8ToUtf16(std::string_view utf8);
// A lone surrogate becomes U+FFFD.
std::string utf16ToUtf8(std::u16string_view utf16);

}  // namespace eng::jni
