#pragma once
// The native side of the bridge: one C-linkage function per static method of the host's
// CreativeWrapper, named like the Java method (its JNI signature in the comment). Each looks the
// method up anew on the current Host; a missing method makes it a no-op that returns 0, false
// or "". A null or invalid UTF-8 string argument skips the call with a log line.
// Called on the engine's thread only.
#include <string>

extern "C" {
void showBanner();                                 // ()V
void hideBanner();                                 // ()V
void showRectangleAds();                           // ()V
void hideRectangleAds();                           // ()V
void loadAds();                                    // ()V
void showVideo(int a, int b, const char* s);       // (IILjava/lang/String;)V
void changeBannerToTop();                          // ()V
void changeBannerToBottom();                       // ()V
void showInterstitial();                           // ()V
void showCrossPromotion();                         // ()V
void showCloseAds();                               // ()V
void logEvent(const char* name);                   // (Ljava/lang/String;)V
void shareFB();                                    // ()V
void showRate();                                   // ()V
void showFacebook();                               // ()V
void showTwitter();                                // ()V
void showUrl(const char* url);                     // (Ljava/lang/String;)V
void showMore();                                   // ()V
void showMail();                                   // ()V
void openOtherApps(const char* id);                // (Ljava/lang/String;)V
void restartApp();                                 // ()V
void setVolume(float v);                           // (F)V
float getVolume();                                 // ()F
bool isBannerLoaded();                             // ()Z
bool isRectangleLoaded();                          // ()Z
bool isTablet();                                   // ()Z
void copyScreenShot();                             // ()V
void shareScreenShot();                            // ()V
void shareIntent();                                // ()V
void sendScreenShotToEmail();                      // ()V
// Empty when the method is missing or returns null.
std::string getPackageName();                      // ()Ljava/lang/String;
}
