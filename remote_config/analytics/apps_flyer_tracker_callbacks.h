#pragma once
// The scene singleton that receives the attribution SDK's callbacks; the SDK is started with it
// as its callback object. The conversion-data handling arrives with the SDK itself.
#include "core/pattern/mono_singleton.h"

namespace Infrastructure::Analytics {

class AppsFlyerTrackerCallbacks : public QxLib::Basic::Pattern::MonoSingleton<AppsFlyerTrackerCallbacks> {};

}  // namespace Infrastructure::Analytics
