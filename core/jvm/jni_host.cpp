/*
 * Turns a bridge call into a static JNI call on the wrapper class. It finds the method, packs the
 * arguments into jvalues, picks the call function from the signature's return letter, then clears
 * any Java exception and frees the local references it made.
 */
#include "core/jvm/jni_host.hpp"

#include <array>

#include "engine/base/log.hpp"
#include "engine/platform/jni/jni_support.hpp"

std::optional<HostValue> JniHost::callStatic(const char* method, const char* signature,
                                             std::span<const HostArg> args) {
    constexpr std::size_t kMaxArgs = 4;
    // Checked before anything is packed, because the arrays below have a fixed size.
    if (args.size() > kMaxArgs) {
        eng::log("host bridge: %s has %zu arguments, at most %zu pass", method, args.size(), kMaxArgs);
        return std::nullopt;
    }
    eng::jni::StaticMethod m = eng::jni::StaticMethod::find(kHostClassPath, method, signature);
    if (!m) return std::nullopt;
    JNIEnv* env = m.env();

    // A jvalue carries no type tag: Java reads the member the signature names, so the arguments
    // must match it in order and type.
    std::array<jvalue, kMaxArgs> values{};
    std::array<jstring, kMaxArgs> strings{};
    std::size_t stringCount = 0;
    bool argsOk = true;
    for (std::size_t i = 0; i < args.size() && argsOk; ++i) {
        if (const int* n = std::get_if<int>(&args[i])) {
            values[i].i = *n;
        } else if (const float* f = std::get_if<float>(&args[i])) {
            values[i].f = *f;
        } else {
            jstring s = eng::jni::newString(env, std::get<std::string>(args[i]));
            // A string that could not be created ends the loop and skips the call, but those
            // already made are still freed below.
            argsOk = s != nullptr;
            values[i].l = s;
            if (s) strings[stringCount++] = s;
        }
    }

    std::optional<HostValue> result;
    if (argsOk) {
        const std::string where = std::string("CreativeWrapper.") + method;
        // Starts as monostate and stays so for void methods and null strings, so a successful call
        // without a value still differs from nullopt.
        HostValue value;
        switch (hostReturnType(signature)) {
        case 'Z':
            value = env->CallStaticBooleanMethodA(m.cls(), m.method(), values.data()) == JNI_TRUE;
            break;
        case 'F':
            value = static_cast<float>(env->CallStaticFloatMethodA(m.cls(), m.method(), values.data()));
            break;
        case 'L': {
            jobject o = env->CallStaticObjectMethodA(m.cls(), m.method(), values.data());
            // JNI forbids most calls while an exception is pending, so the string is read only
            // after this check.
            if (o && !env->ExceptionCheck()) value = eng::jni::toUtf8(env, static_cast<jstring>(o));
            if (o) env->DeleteLocalRef(o);
            break;
        }
        default:
            env->CallStaticVoidMethodA(m.cls(), m.method(), values.data());
            break;
        }
        // A method that threw is treated as missing: its result is not trusted.
        if (!eng::jni::clearException(env, where.c_str())) result = std::move(value);
    }
    // Reached with or without a call. Local references otherwise last until control returns to
    // Java, so they could pile up over many calls within one native frame.
    for (std::size_t i = 0; i < stringCount; ++i) env->DeleteLocalRef(strings[i]);
    return result;
}
