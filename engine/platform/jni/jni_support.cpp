/*
 * Gives native threads their way into Java: it keeps one process-wide VM pointer, attaches threads
 * to that VM on demand, looks up static methods and converts text between UTF-8 and Java strings.
 * setJavaVM has to come first; until then env returns null and lookups come back empty. Failed
 * lookups and conversions go through clearException, so that the next JNI call does not start with
 * an exception pending.
 */
#include "engine/platform/jni/jni_support.hpp"

#include <atomic>

#include "engine/base/log.hpp"
#include "engine/platform/jni/utf16.hpp"

namespace eng::jni {
namespace {

std::atomic<JavaVM*> g_vm{nullptr};
// Limits the message about a missing VM to one line however many lookups fail; setJavaVM re-arms
// it.
std::atomic<bool> g_reportedNoVm{false};

// Detaches, at thread exit, a thread that env() attached.
struct Attachment {
    JavaVM* vm = nullptr;
    ~Attachment() {
        // The comparison skips the detach when the VM was forgotten or replaced in the meantime,
        // as the stored pointer may then be dead.
        if (vm && vm == g_vm.load()) vm->DetachCurrentThread();
    }
};
thread_local Attachment t_attachment;

}  // namespace

void setJavaVM(JavaVM* vm) {
    g_vm.store(vm);
    g_reportedNoVm.store(false);
}

JavaVM* javaVM() { return g_vm.load(); }

JNIEnv* env() {
    JavaVM* vm = g_vm.load();
    if (!vm) return nullptr;
    JNIEnv* e = nullptr;
    jint r = vm->GetEnv(reinterpret_cast<void**>(&e), JNI_VERSION_1_4);
    // A thread that is already attached, such as one Java started, is not recorded in
    // t_attachment, so its exit does not detach it here.
    if (r == JNI_OK) return e;
    if (r != JNI_EDETACHED) {
        eng::log("jni: the VM does not offer JNI 1.4 (%d)", int(r));
        return nullptr;
    }
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&e), nullptr) != JNI_OK) {
        eng::log("jni: cannot attach this thread to the VM");
        return nullptr;
    }
    t_attachment.vm = vm;
    return e;
}

// The exception's own text (its toString), for the log line; empty when even that fails.
std::string describe(JNIEnv* env, jthrowable thrown) {
    if (!thrown) return {};
    LocalRef<jclass> cls(env, env->GetObjectClass(thrown));
    jmethodID toString = cls ? env->GetMethodID(cls.get(), "toString", "()Ljava/lang/String;") : nullptr;
    if (!toString) {
        // A failed lookup leaves its own exception pending. It is cleared directly, because
        // clearException would call describe again.
        env->ExceptionClear();
        return {};
    }
    LocalRef<jstring> text(env, static_cast<jstring>(env->CallObjectMethod(thrown, toString)));
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return {};
    }
    return toUtf8(env, text.get());
}

bool clearException(JNIEnv* env, const char* where) {
    if (!env || !env->ExceptionCheck()) return false;
    // The reference is taken before the clear, which would lose the exception, and describe runs
    // after it, because it makes JNI calls that are not allowed with one pending.
    jthrowable thrown = env->ExceptionOccurred();
    env->ExceptionDescribe();  // the stack trace, on stderr
    env->ExceptionClear();
    // The log is what a device keeps (stderr goes nowhere there), so the description goes in too.
    std::string what = describe(env, thrown);
    if (thrown) env->DeleteLocalRef(thrown);
    eng::log("jni: Java exception in %s, cleared: %s", where, what.empty() ? "(no description)" : what.c_str());
    return true;
}

StaticMethod StaticMethod::find(const char* classPath, const char* name, const char* signature) {
    StaticMethod found;
    JNIEnv* e = jni::env();
    if (!e) {
        if (!g_reportedNoVm.exchange(true)) eng::log("jni: no Java VM, calls into Java are skipped");
        return found;
    }
    std::string where = std::string(classPath) + "." + name + signature;
    clearException(e, "an earlier call");  // JNI forbids lookups with one pending
    std::string lookup = "the lookup of " + where;
    jclass cls = e->FindClass(classPath);
    if (!cls) {
        if (!clearException(e, lookup.c_str())) eng::log("jni: class %s not found", classPath);
        return found;
    }
    jmethodID method = e->GetStaticMethodID(cls, name, signature);
    if (!method) {
        if (!clearException(e, lookup.c_str())) eng::log("jni: %s not found", where.c_str());
        // found does not own the class yet, so its destructor would not delete this reference.
        e->DeleteLocalRef(cls);
        return found;
    }
    found.info_ = MethodInfo{e, cls, method};
    found.where_ = std::move(where);
    return found;
}

StaticMethod::~StaticMethod() {
    // The stored env belongs to the thread that did the lookup, so the object must also be
    // destroyed on that thread.
    if (info_.env && info_.cls) info_.env->DeleteLocalRef(info_.cls);
}

jstring newString(JNIEnv* env, std::string_view utf8) {
    if (!env) return nullptr;
    auto text = utf8ToUtf16(utf8);
    if (!text) {
        eng::log("jni: text is not valid UTF-8, not passed to Java");
        return nullptr;
    }
    // The length counts UTF-16 units, not characters: one past U+FFFF takes two.
    jstring s = env->NewString(reinterpret_cast<const jchar*>(text->data()), jsize(text->size()));
    if (!s) clearException(env, "NewString");
    return s;
}

std::string toUtf8(JNIEnv* env, jstring s) {
    if (!env || !s) return {};
    std::u16string text(std::size_t(env->GetStringLength(s)), u'\0');
    env->GetStringRegion(s, 0, jsize(text.size()), reinterpret_cast<jchar*>(text.data()));
    if (clearException(env, "GetStringRegion")) return {};
    return utf16ToUtf8(text);
}

}  // namespace eng::jni
