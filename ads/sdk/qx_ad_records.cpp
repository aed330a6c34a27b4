/*
 * Copies the mediation SDK's event structures into the layer's own records, so that listeners need
 * not handle the SDK's types. The two ConvertFrom functions add the format and a timestamp, and
 * the ToString functions turn a record into one line of text.
 */
#include "ads/sdk/qx_ad_records.h"

#include <sstream>

#include "ads/sdk/qx_ad_utils.h"

namespace QxSdk::Ad {

// The format comes from the caller and is not derived from the AdFormat text. MaxCallbackId is not
// filled here and stays empty.
QxAdInfo QxAdInfo::ConvertFrom(const Corvane::Ads::Mediation::AdInfo& info, QxSdk::AdType adType) {
    QxAdInfo r;
    r.AdUnitId = info.AdUnitIdentifier;
    r.AdFormat = info.AdFormat;
    r.AdType = adType;
    r.NetworkName = info.NetworkName;
    r.NetworkPlacement = info.NetworkPlacement;
    r.Placement = info.Placement;
    r.CreativeIdentifier = info.CreativeIdentifier;
    r.Revenue = info.Revenue;
    r.RevenuePrecision = info.RevenuePrecision;
    r.DspName = info.DspName;
    // This is the moment of conversion, not a time supplied by the SDK.
    r.EventTime = QxAdUtils::GetUtcNowTimeStamp();
    return r;
}

std::string QxAdInfo::ToString() const {
    std::ostringstream s;
    // EventTime and MaxCallbackId are left out of the text. Revenue is printed with the stream's
    // default six significant digits, so 0.0123456789 appears as 0.0123457; use the field itself
    // for sums.
    s << "[QxAdInfo AdUnitId: " << AdUnitId << ", adFormat: " << AdFormat
      << ", adType: " << AdTypeName(AdType) << ", networkName: " << NetworkName
      << ", networkPlacement: " << NetworkPlacement << ", creativeIdentifier: " << CreativeIdentifier
      << ", placement: " << Placement << ", revenue: " << Revenue
      << ", revenuePrecision: " << RevenuePrecision << ", dspName: " << DspName << "]";
    return s.str();
}

// The unit id is passed in separately by the caller, like the format.
QxAdError QxAdError::ConvertFrom(const Corvane::Ads::Mediation::ErrorInfo& error, const std::string& adUnitId,
                                 QxSdk::AdType adType) {
    QxAdError r;
    r.adUnitId = adUnitId;
    r.Code = error.Code;
    r.AdType = adType;
    r.Message = error.Message;
    r.MediatedNetworkErrorCode = error.MediatedNetworkErrorCode;
    r.MediatedNetworkErrorMessage = error.MediatedNetworkErrorMessage;
    r.AdLoadFailureInfo = error.AdLoadFailureInfo;
    r.EventTime = QxAdUtils::GetUtcNowTimeStamp();
    return r;
}

std::string QxAdError::ToString() const {
    std::string s = "[ErrorInfo code: " + std::to_string(Code) + ", message: " + Message;
    // The network's own code and message are printed only for a display failure, though the record
    // holds them for every error.
    if (Code == Corvane::Ads::Mediation::ErrorCode::kDisplayFailed)
        s += ", mediatedNetworkCode: " + std::to_string(MediatedNetworkErrorCode) +
             ", mediatedNetworkMessage: " + MediatedNetworkErrorMessage;
    return s + ", adLoadFailureInfo: " + AdLoadFailureInfo + "]";
}

}  // namespace QxSdk::Ad
