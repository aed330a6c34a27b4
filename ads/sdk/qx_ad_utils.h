#pragma once
// The ad layer's utilities: time stamps and ids, the unit id and format name as reports show
// them, the per-format preference keys; revenue, eCPM and the normalised network name; log lines.
#include <chrono>
#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "ads/sdk/ad_type.h"
#include "ads/sdk/qx_ad_records.h"

namespace QxSdk {

class QxAdUtils {
public:
    using DateTime = std::chrono::time_point<std::chrono::system_clock, std::chrono::nanoseconds>;

    // Milliseconds from 1970-01-01 00:00:00 to `dateTime` read as a zone-less date-time, to the
    // nearest millisecond (halves to even).
    static std::int64_t ConvertDataTimeToLong(DateTime dateTime);
    // Local wall-clock milliseconds (UTC shifted by the zone offset).
    static std::int64_t GetCurrentTimestamp();
    // Unix time in milliseconds.
    static std::int64_t GetUtcNowTimeStamp();
    static DateTime ConvertLongToDateTime(std::int64_t ms);
    // Whole days from `earlier` to `later`, cut toward zero.
    static int TimeInterval(DateTime earlier, DateTime later);
    static std::string GetGUID();
    static std::string FormatAdUnitId(const Ad::QxAdInfo* info);
    static std::string FormatAdType(AdType adType);
    static std::string GetAdTypeShowCountKey(AdType adType);
    static std::string GetAdTypeRevenueKey(AdType adType);
};

class QxAdExtened {
public:
    static const std::vector<std::string>& ADToTrans();
    static double RevenuePositive(const Ad::QxAdInfo& info) { return info.Revenue > 0 ? info.Revenue : 0.0; }
    static float Ecpm(const Ad::QxAdInfo& info) { return static_cast<float>(RevenuePositive(info) * 1000.0); }
    static std::string FormatNetwork(const Ad::QxAdInfo* info);
    static bool MatchWaterFallFailErrorType(const Ad::QxAdError& error);
};

class AdLogger {
public:
    static void Log(const std::string& message);
    static void Log(AdType adType, const std::string& message);
    // To the host's fatal log; nothing before the host is known.
    static void LogFatal(const std::string& message, const std::exception_ptr& exception = nullptr);
};

}  // namespace QxSdk
