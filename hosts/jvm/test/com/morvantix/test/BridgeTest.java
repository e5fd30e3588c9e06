package com.morvantix.test;

import com.morvantix.engine.GameRenderer;
import com.morvantix.wrapper.CreativeWrapper;
import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.Callable;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;

/**
 * Drives the library inside a real JVM: java BridgeTest full|bare LIBRARY HELPER.
 * "full" runs with the complete test host, "bare" with the sparse one. Exits 1 on a failed check.
 */
public final class BridgeTest {
    private static int checks = 0;
    private static final List<String> failures = new ArrayList<>();
    private static final ExecutorService renderThread = Executors.newSingleThreadExecutor(r -> {
        Thread t = new Thread(r, "render");
        t.setDaemon(true);
        return t;
    });
    private static final GameRenderer renderer = new GameRenderer();

    private BridgeTest() {}

    public static void main(String[] args) throws Exception {
        if (args.length != 3) {
            boolean help = args.length == 1 && args[0].equals("--help");
            (help ? System.out : System.err).println(
                "usage: BridgeTest full|bare LIBRARY HELPER\n"
                + "  full: the complete test host; bare: the sparse one (first on the class path)\n"
                + "  LIBRARY: libsingalong.so; HELPER: the test's native helper library");
            System.exit(help ? 0 : 2);
        }
        System.load(args[1]);
        System.load(args[2]);
        if (args[0].equals("bare")) {
            bareHost();
        } else {
            launchAndLifecycle();
            bannerCallbacksFromOtherThreads();
            contextLoss();
            valueMethods();
            throwingMethods();
            strings();
            localReferences();
        }
        renderThread.shutdown();
        for (String f : failures) System.out.println("FAIL: " + f);
        System.out.println(failures.isEmpty() ? "OK: " + checks + " checks" : failures.size() + " of " + checks + " checks failed");
        System.exit(failures.isEmpty() ? 0 : 1);
    }

    private static void check(boolean ok, String what) {
        ++checks;
        if (!ok) failures.add(what);
    }

    private static <T> T onRender(Callable<T> task) throws Exception {
        return renderThread.submit(task).get();
    }

    private static void frames(int n) {
        for (int i = 0; i < n; ++i) renderer.nativeRender(1.0 / 60);
    }

    private static long countCalls(String call) {
        synchronized (CreativeWrapper.calls) {
            return CreativeWrapper.calls.stream().filter(call::equals).count();
        }
    }

    private static void launchAndLifecycle() throws Exception {
        onRender(() -> {
            check(NativeHelper.createContext(1024, 768), "an EGL context is current on the render thread");
            NativeHelper.watchForeground();
            renderer.nativeInit(1024, 768);
            frames(60);
            return null;
        });
        check(NativeHelper.delegatesCreated() == 1, "the first nativeInit creates one delegate");
        check("SceneSplash".equals(onRender(NativeHelper::runningLayer)), "the splash runs after launch");
        synchronized (CreativeWrapper.events) {
            check(CreativeWrapper.events.size() == 1, "one analytics event after launch: " + CreativeWrapper.events);
            Object event = CreativeWrapper.events.isEmpty() ? null : CreativeWrapper.events.get(0);
            check(event instanceof String && event.equals("SceneSplash"),
                  "logEvent delivers exactly \"SceneSplash\" as a Java string: " + event);
        }
        onRender(() -> {
            renderer.nativeOnPause();
            check(!NativeHelper.isAnimating(), "pause stops the animation");
            frames(5);
            renderer.nativeOnResume();
            check(NativeHelper.isAnimating(), "resume starts the animation");
            frames(5);
            check(!renderer.nativeHasEnded(), "the application is still running");
            return null;
        });
    }

    private static void bannerCallbacksFromOtherThreads() throws Exception {
        Thread loaded = new Thread(() -> { for (int i = 0; i < 20000; ++i) CreativeWrapper.onBannerAdsLoaded(); });
        Thread failed = new Thread(() -> { for (int i = 0; i < 20000; ++i) CreativeWrapper.onBannerAdsFailedToLoad(); });
        loaded.start();
        failed.start();
        onRender(() -> {
            frames(300);
            return null;
        });
        loaded.join();
        failed.join();
        Thread last = new Thread(CreativeWrapper::onBannerAdsFailedToLoad);
        last.start();
        last.join();
        check(!NativeHelper.bannerFlag(), "a failed-to-load report from another thread clears the flag");
        last = new Thread(CreativeWrapper::onBannerAdsLoaded);
        last.start();
        last.join();
        check(NativeHelper.bannerFlag(), "a loaded report from another thread sets the flag");
        check(countCalls("logEvent:SceneSplash") == 1, "the callbacks start nothing");
    }

    private static void contextLoss() throws Exception {
        final long scene = onRender(NativeHelper::runningScene);
        check(scene != 0, "a scene runs before the context loss");
        for (int loss = 1; loss <= 2; ++loss) {
            final int n = loss;
            onRender(() -> {
                check(NativeHelper.recreateContext(), "context " + n + " re-created");
                renderer.nativeInit(1024, 768);
                frames(30);
                return null;
            });
            check(NativeHelper.delegatesCreated() == 1, "no second delegate after context loss " + n);
            check(countCalls("logEvent:SceneSplash") == 1, "no second splash after context loss " + n);
            check(NativeHelper.foregroundPosts() == n, "event_come_to_foreground posted at context loss " + n
                  + " (" + NativeHelper.foregroundPosts() + ")");
            check(onRender(NativeHelper::runningScene) == scene, "the running scene survives context loss " + n);
        }
    }

    private static void valueMethods() throws Exception {
        onRender(() -> {
            CreativeWrapper.tablet = true;
            check(NativeHelper.isTablet(), "isTablet returning true gives true");
            CreativeWrapper.tablet = false;
            check(!NativeHelper.isTablet(), "isTablet returning false gives false");
            CreativeWrapper.packageName = null;
            check("".equals(NativeHelper.packageName()), "getPackageName returning null gives \"\"");
            CreativeWrapper.packageName = "com.morvantix.singalong";
            check("com.morvantix.singalong".equals(NativeHelper.packageName()), "getPackageName's text comes back");
            CreativeWrapper.packageName = "com.ex\u00e4mple.\ud834\udd1e";
            check(CreativeWrapper.packageName.equals(NativeHelper.packageName()), "non-ASCII package names survive");
            check(NativeHelper.volume() == 0.75f, "getVolume's float comes back");
            return null;
        });
    }

    private static void throwingMethods() throws Exception {
        onRender(() -> {
            NativeHelper.shareFB();
            check(!NativeHelper.exceptionPending(), "a throwing void method leaves no pending exception");
            check(!NativeHelper.isRectangleLoaded(), "a throwing bool method gives false");
            check(!NativeHelper.exceptionPending(), "a throwing bool method leaves no pending exception");
            return null;
        });
        check(countCalls("shareFB") == 1 && countCalls("isRectangleLoaded") == 1, "the throwing methods were called");
    }

    private static void strings() throws Exception {
        onRender(() -> {
            int before = CreativeWrapper.events.size();
            String text = "Caf\u00e9 \u2603 \ud834\udd1e";
            NativeHelper.logEventBytes(text.getBytes(StandardCharsets.UTF_8));
            NativeHelper.logEventBytes(new byte[] {(byte) 0xC3, 0x28});
            NativeHelper.logEventBytes(new byte[] {(byte) 0xED, (byte) 0xA0, (byte) 0x80});
            NativeHelper.logEventBytes(null);
            check(CreativeWrapper.events.size() == before + 1, "only the valid string reaches the host");
            check(text.equals(CreativeWrapper.events.get(before)), "UTF-8 text arrives as the same Java string");
            int calls = CreativeWrapper.calls.size();
            NativeHelper.callAll("x");
            check(CreativeWrapper.calls.size() == calls + 31, "every bridge function reaches its method ("
                  + (CreativeWrapper.calls.size() - calls) + ")");
            check(CreativeWrapper.calls.contains("showVideo:1,2,x"), "showVideo passes a, b, then the string");
            check(!NativeHelper.exceptionPending(), "no exception pending after every function");
            return null;
        });
    }

    private static void localReferences() throws Exception {
        onRender(() -> {
            long id = Thread.currentThread().getId();
            int probe = NativeHelper.localRefsWith(10, id);
            check(probe == 10, "the local-reference counter sees 10 new references (" + probe + ")");
            CreativeWrapper.recording = false;
            int delta = NativeHelper.localRefDelta(100000, id);
            CreativeWrapper.recording = true;
            check(delta == 0, "100,000 bridge calls leave the local references flat (" + delta + ")");
            return null;
        });
    }

    private static void bareHost() throws Exception {
        onRender(() -> {
            check(!NativeHelper.isTablet(), "a host without isTablet gives false");
            check(!NativeHelper.exceptionPending(), "a missing method leaves no pending exception");
            check("".equals(NativeHelper.packageName()), "a host without getPackageName gives \"\"");
            NativeHelper.callAll("x");
            check(!NativeHelper.exceptionPending(), "no exception pending after calling every missing method");
            check(CreativeWrapper.calls.equals(List.of("logEvent:x")),
                  "only logEvent reaches the sparse host; showBanner(int) is not showBanner()V: " + CreativeWrapper.calls);
            return null;
        });
    }
}
