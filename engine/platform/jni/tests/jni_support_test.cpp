/*
 * Runs the UTF-8 and UTF-16 converters over tables of named strings, then exercises the JNI
 * helpers with no Java VM set. Valid strings must convert and come back byte for byte, while
 * malformed ones must give nullopt. The last test expects a failed lookup to be usable without a
 * check: calls through it yield zero values, and the cause is logged a single time.
 */
#include <gtest/gtest.h>

#include "engine/base/log.hpp"
#include "engine/platform/jni/jni_support.hpp"
#include "engine/platform/jni/utf16.hpp"

namespace eng::jni {
namespace {

struct Utf8Case {
    // Becomes the test's suffix, so GoogleTest needs it unique within the table and free of spaces
    // and punctuation.
    const char* name;
    std::string utf8;
    std::u16string utf16;
};

class ValidUtf8 : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(ValidUtf8, ConvertsToUtf16AndBack) {
    auto converted = utf8ToUtf16(GetParam().utf8);
    ASSERT_TRUE(converted.has_value());
    EXPECT_EQ(*converted, GetParam().utf16);
    EXPECT_EQ(utf16ToUtf8(*converted), GetParam().utf8);
}

// Several cases sit on the edge of a range. U+1F600 shows the surrogate pair: less 0x10000 it is
// 0xF600, whose upper ten bits 0x3D give 0xD83D and lower ten bits 0x200 give 0xDE00. EmbeddedNul
// passes an explicit length, because a plain literal would end at the NUL.
INSTANTIATE_TEST_SUITE_P(
    Utf16, ValidUtf8,
    ::testing::Values(Utf8Case{"Empty", "", u""}, Utf8Case{"Ascii", "Lagu1AlphabethSong", u"Lagu1AlphabethSong"},
                      Utf8Case{"EmbeddedNul", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
                      Utf8Case{"TwoBytes", "\xC3\xA9t\xC3\xA9", u"\u00E9t\u00E9"},
                      Utf8Case{"ThreeBytes", "\xE2\x82\xAC", u"\u20AC"},
                      Utf8Case{"LastBeforeSurrogates", "\xED\x9F\xBF", u"\uD7FF"},
                      Utf8Case{"LastOfPlaneZero", "\xEF\xBF\xBF", u"\uFFFF"},
                      Utf8Case{"FourBytesToSurrogatePair", "\xF0\x9F\x98\x80", u"\xD83D\xDE00"},
                      Utf8Case{"FirstPastPlaneZero", "\xF0\x90\x80\x80", u"\xD800\xDC00"},
                      Utf8Case{"LastCodePoint", "\xF4\x8F\xBF\xBF", u"\xDBFF\xDFFF"},
                      Utf8Case{"Mixed", "ok \xF0\x9F\x8E\xB5 \xC3\xA0", u"ok \xD83C\xDFB5 \u00E0"}),
    [](const auto& info) { return std::string(info.param.name); });

struct BadCase {
    const char* name;
    std::string utf8;
};

class InvalidUtf8 : public ::testing::TestWithParam<BadCase> {};

TEST_P(InvalidUtf8, GivesNothing) { EXPECT_FALSE(utf8ToUtf16(GetParam().utf8).has_value()); }

// Several fall just outside the valid ranges: ED A0 80 would decode to U+D800, a surrogate, and F4
// 90 80 80 to U+110000. C0 AF would be a second spelling of the slash, 0x2F.
INSTANTIATE_TEST_SUITE_P(
    Utf16, InvalidUtf8,
    ::testing::Values(BadCase{"LoneContinuation", "a\x80"}, BadCase{"CutTwoByte", "a\xC3"},
                      BadCase{"CutFourByte", "\xF0\x9F\x98"}, BadCase{"NoContinuation", "\xE2\x82x"},
                      BadCase{"OverlongTwo", "\xC0\xAF"}, BadCase{"OverlongC1", "\xC1\xBF"},
                      BadCase{"OverlongThree", "\xE0\x80\xAF"}, BadCase{"OverlongFour", "\xF0\x80\x80\xAF"},
                      BadCase{"EncodedSurrogate", "\xED\xA0\x80"}, BadCase{"PastMax", "\xF4\x90\x80\x80"},
                      BadCase{"F5Lead", "\xF5\x80\x80\x80"}, BadCase{"FFByte", "\xFF"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Utf16, LoneSurrogatesReadBackAsReplacement) {
    // The literals are split because a hex escape would take the b as another digit.
    EXPECT_EQ(utf16ToUtf8(u"a\xD800" "b"), "a\xEF\xBF\xBD" "b");
    EXPECT_EQ(utf16ToUtf8(u"\xDC00"), "\xEF\xBF\xBD");
    EXPECT_EQ(utf16ToUtf8(u"\xD83D"), "\xEF\xBF\xBD");
}

TEST(JniWithoutVm, EveryLookupFailsCleanlyAndSaysSoOnce) {
    setJavaVM(nullptr);
    LogCapture log;
    EXPECT_EQ(javaVM(), nullptr);
    EXPECT_EQ(env(), nullptr);
    for (const char* sig : {"()V", "()Z", "()F", "()Ljava/lang/String;"}) {
        StaticMethod m = StaticMethod::find("com/morvantix/wrapper/CreativeWrapper", "isTablet", sig);
        EXPECT_FALSE(m);
        EXPECT_EQ(m.env(), nullptr);
        EXPECT_EQ(m.cls(), nullptr);
        EXPECT_EQ(m.method(), nullptr);
        m.callVoid(jint(1), jfloat(0.5f));
        EXPECT_EQ(m.callBoolean(), JNI_FALSE);
        EXPECT_EQ(m.callInt(), 0);
        EXPECT_EQ(m.callFloat(), 0.0f);
        EXPECT_EQ(m.callObject(), nullptr);
        MethodInfo info = m.release();
        EXPECT_EQ(info.method, nullptr);
    }
    EXPECT_EQ(newString(env(), "SceneMenu"), nullptr);
    EXPECT_EQ(toUtf8(env(), nullptr), "");
    // Four lookups and repeated env() calls have run by now, yet they share one message.
    EXPECT_EQ(log.count("no Java VM"), 1);
    EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace
}  // namespace eng::jni
