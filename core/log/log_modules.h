/*
 * Spells the module tags in one place, so that reports from the same subsystem carry the same
 * text. LogManager puts the tag before the message, so Launch with "ready" reads "Launch - ready",
 * and hands fatal loggers the tag on its own as well. Changing a string therefore changes the
 * logged text, while renaming a constant does not.
 */
#pragma once
// The shared module tags of LogManager reports; callers may pass any other tag too ("IAP",
// "Home", "Popup", ...).
namespace Basic::Log::Interface::LogModules {

inline constexpr const char* Launch = "Launch";
inline constexpr const char* Log = "Log";
// The logged text is "ArchDrosk", not the constant's name; Att and Vibration also differ from
// theirs.
inline constexpr const char* Drosk = "ArchDrosk";
inline constexpr const char* Flurry = "Flurry";
inline constexpr const char* Firebase = "Firebase";
inline constexpr const char* Durnel = "Durnel";
inline constexpr const char* Utils = "Utils";
inline constexpr const char* Att = "ATT";
inline constexpr const char* Brindex = "Brindex";
inline constexpr const char* SessionMgr = "SessionMgr";
inline constexpr const char* Downloader = "Downloader";
inline constexpr const char* UnitTest = "UnitTest";
inline constexpr const char* Recyclable = "Recyclable";
inline constexpr const char* EventBus = "EventBus";
inline constexpr const char* Audio = "Audio";
inline constexpr const char* Vibration = "VibrationModule";
inline constexpr const char* ServerLog = "ServerLog";
inline constexpr const char* MobileDialog = "MobileDialog";
inline constexpr const char* Activity = "Activity";
inline constexpr const char* GrandTickTimer = "GrandTickTimer";
inline constexpr const char* PageView = "PageView";
inline constexpr const char* SectionView = "SectionView";
inline constexpr const char* MgrInput = "MgrInput";
inline constexpr const char* CanvasController = "CanvasController";
inline constexpr const char* MiniGame = "MiniGame";

}  // namespace Basic::Log::Interface::LogModules
