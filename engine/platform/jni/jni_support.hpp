#pragma once
// JNI support: keeps the Java VM that the load hook hands over and finds static Java methods
// for the host bridge. No Java exception is left pending by a lookup or a call made through
// here: its stack goes to stderr, its text into one log line, and it is cleared. Without a VM
// (desktop, headless) every lookup fails cleanly.
#include <jni.h>

#include <string>
#include <string_view>
#include <utility>

namespace eng::jni {

void setJavaVM(JavaVM* vm);  // from JNI_OnLoad; null forgets it (before the VM is destroyed)
JavaVM* javaVM();
// The calling thread's env, attaching the thread first when needed (it is detached when the
// thread exits); null without a VM. An env belongs to its thread: never hand it to another.
JNIEnv* env();

// Describes and clears a pending exception, logging `where` and the exception's text; true when
// there was one.
bool clearException(JNIEnv* env, const char* where);

struct MethodInfo {
    JNIEnv* env = nullptr;
    jclass cls = nullptr;  // a local reference
    jmethodID method = nullptr;
};

// A static method that was found, or an empty one. Owns the local class reference and deletes
// it when it goes, so lookups on a long-lived native thread do not fill the local table.
class StaticMethod {
public:
    // classPath in JNI form ("com/example/Host"); signature like "(Ljava/lang/String;)V".
    static StaticMethod find(const char* classPath, const char* name, const char* signature);

    StaticMethod() = default;
    StaticMethod(StaticMethod&& other) noexcept { swap(other); }
    StaticMethod& operator=(StaticMethod&& other) noexcept {
        StaticMethod(std::move(other)).swap(*this);
        return *this;
    }
    ~StaticMethod();

    explicit operator bool() const { return info_.method != nullptr; }
    const MethodInfo& info() const { return info_; }
    JNIEnv* env() const { return info_.env; }
    jclass cls() const { return info_.cls; }
    jmethodID method() const { return info_.method; }
    // Hands the class reference over; the caller deletes it (or leaves it to the JNI frame).
    MethodInfo release() { return std::exchange(info_, MethodInfo{}); }

    // Each calls the method (nothing happens on an empty one, which gives 0, false or null)
    // and then clears any exception the call raised. Arguments are JNI types in Java order.
    template <class... A>
    void callVoid(A... args) const {
        if (!*this) return;
        info_.env->CallStaticVoidMethod(info_.cls, info_.method, args...);
        afterCall();
    }
    template <class... A>
    jboolean callBoolean(A... args) const {
        return call<jboolean>(&JNIEnv::CallStaticBooleanMethod, args...);
    }
    template <class... A>
    jint callInt(A... args) const {
        return call<jint>(&JNIEnv::CallStaticIntMethod, args...);
    }
    template <class... A>
    jfloat callFloat(A... args) const {
        return call<jfloat>(&JNIEnv::CallStaticFloatMethod, args...);
    }
    // A new local reference, which the caller owns (LocalRef deletes it).
    template <class... A>
    jobject callObject(A... args) const {
        return call<jobject>(&JNIEnv::CallStaticObjectMethod, args...);
    }

private:
    template <class R, class F, class... A>
    R call(F f, A... args) const {
        if (!*this) return R{};
        R r = (info_.env->*f)(info_.cls, info_.method, args...);
        if (afterCall()) return R{};
        return r;
    }
    bool afterCall() const { return clearException(info_.env, where_.c_str()); }
    void swap(StaticMethod& other) noexcept {
        std::swap(info_, other.info_);
        std::swap(where_, other.where_);
    }

    MethodInfo info_;
    std::string where_;  // "Class.name(signature)" for log lines
};

// Owns one local reference of the current thread's frame.
template <class T>
class LocalRef {
public:
    LocalRef(JNIEnv* env, T ref) : env_(env), ref_(ref) {}
    LocalRef(const LocalRef&) = delete;
    LocalRef& operator=(const LocalRef&) = delete;
    ~LocalRef() {
        if (env_ && ref_) env_->DeleteLocalRef(ref_);
    }
    T get() const { return ref_; }
    explicit operator bool() const { return ref_ != nullptr; }

private:
    JNIEnv* env_;
    T ref_;
};

// A new Java string from UTF-8 (through UTF-16, so characters past U+FFFF survive); null when
// env is null or the text is not valid UTF-8, so the caller skips the call. The caller owns it.
jstring newString(JNIEnv* env, std::string_view utf8);
// The string's text as UTF-8; empty for null.
std::string toUtf8(JNIEnv* env, jstring s);

}  // namespace eng::jni
