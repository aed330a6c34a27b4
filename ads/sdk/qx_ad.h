#pragma once
// One object per ad unit id: it knows its unit and placement, keeps its last load, carries extra
// request values for the strategies and reporters, and turns Load and Show (and for banners Hide
// and Destroy) into calls of the mediation SDK.
#include <map>
#include <optional>
#include <string>

#include "ads/sdk/ad_report_params.h"
#include "ads/sdk/host_interfaces.h"
#include "ads/sdk/qx_ad_records.h"

namespace QxSdk::Ad {

class QxAd {
public:
    explicit QxAd(std::string adUnitId) : adUnitID_(std::move(adUnitId)) {}
    virtual ~QxAd() = default;
    QxAd(const QxAd&) = delete;
    QxAd& operator=(const QxAd&) = delete;

    const std::string& adUnitID() const { return adUnitID_; }
    const std::string& adPlacement() const { return adPlacement_; }
    virtual void SetAdPlacement(const std::string& placement) { adPlacement_ = placement; }
    virtual void Load() = 0;
    virtual void Show() = 0;
    virtual std::string ClassName() const = 0;

    void SetLoadedQxadInfo(const QxAdInfo& info) { loadedAdInfo_ = info; }
    const QxAdInfo* GetLoadedQxAdInfo() const { return loadedAdInfo_ ? &*loadedAdInfo_ : nullptr; }

    std::map<std::string, AdReport::ReportValue> externalParams;

    std::string ToString() const {
        return ClassName() + ",adUnitID: " + adUnitID_ + " , adPlacement: " + adPlacement_;
    }

private:
    std::string adUnitID_;
    std::string adPlacement_;
    std::optional<QxAdInfo> loadedAdInfo_;
};

class QxBannerAd : public QxAd {
public:
    explicit QxBannerAd(std::string adUnitId);
    void SetAdPlacement(const std::string& placement) override;
    void Load() override;
    void Show() override;
    virtual void Hide();
    virtual void Destroy();
    std::string ClassName() const override { return "QxBannerAd"; }

private:
    void CreateBanner();
};

// Switches the SDK's own refresh off and reloads the banner after it has been on screen for the
// network's interval (hidden time does not count; one reload request open at a time).
class QxBannerManualRefreshAd final : public QxBannerAd {
public:
    static constexpr const char* BannerRefreshCorTag = "BannerManualRefresh";

    explicit QxBannerManualRefreshAd(std::string adUnitId);
    ~QxBannerManualRefreshAd() override;
    void Show() override;
    void Hide() override;
    void Destroy() override;
    void OnLoaded(const QxAdInfo& info);
    std::string ClassName() const override { return "QxBannerManualRefreshAd"; }

    bool BannerIsShowing() const { return bannerIsShowing_; }
    int netWorkBannerRefreshSecond() const { return netWorkBannerRefreshSecond_; }
    int bannerTotalShowSecond() const { return bannerTotalShowSecond_; }
    bool hasSendManualRefreshBannerRequest() const { return hasSendManualRefreshBannerRequest_; }
    bool IsCounting() const { return runningEnumerator_.has_value(); }

private:
    void ManualBannerShow();
    void ManualBannerHide() { StopCounting(); }
    void ResetManualBannerTime();
    void ManualBannerRefresh();
    void StartCounting();
    void StopCounting();
    engine::Routine StartBannerShowTime();

    bool bannerIsShowing_ = false;
    int netWorkBannerRefreshSecond_ = 0;
    int bannerTotalShowSecond_ = 0;
    bool hasSendManualRefreshBannerRequest_ = false;
    double OneSecond = 1.0;
    std::optional<App::RoutineId> runningEnumerator_;
};

class QxInterstitialAd final : public QxAd {
public:
    using QxAd::QxAd;
    void Load() override;
    void Show() override;
    std::string ClassName() const override { return "QxInterstitialAd"; }
};

class QxRewardedAd final : public QxAd {
public:
    using QxAd::QxAd;
    void Load() override;
    void Show() override;
    std::string ClassName() const override { return "QxRewardedAd"; }
};

}  // namespace QxSdk::Ad
