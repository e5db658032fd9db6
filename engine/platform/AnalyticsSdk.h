#pragma once

#include "engine/platform/Platform.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

/// The analytics service SDK's front. No service is reachable from here: every call is recorded (tests and
/// traces read the record) and nothing is sent.
class AnalyticsSdk {
public:
    enum class ProgressionStatus { Undefined, Start, Complete, Fail };
    enum class TrackingStatus { NotDetermined, Restricted, Denied, Authorized };

    struct Call {
        std::string name;
        std::vector<std::string> arguments;
        bool operator==(const Call&) const = default;
    };

    /// Platform the SDK believes it runs on (the tracking prompt exists only on the iPhone).
    Platform platform = CurrentPlatform();
    /// The answer the platform's tracking prompt gives.
    TrackingStatus trackingAnswer = TrackingStatus::Authorized;

    void Initialize();
    bool isInitialized() const { return _initialized; }
    /// Shows the platform's tracking-authorisation prompt; the answer reaches `listener` on the main thread.
    void RequestTrackingAuthorization(const std::function<void(TrackingStatus)>& listener);
    void AddProgressionEvent(ProgressionStatus status, const std::string& progression01);
    void AddProgressionEvent(ProgressionStatus status, const std::string& progression01,
                             const std::string& progression02);
    void AddDesignEvent(const std::string& eventId);

    const std::vector<Call>& calls() const { return _calls; }

private:
    std::vector<Call> _calls;
    bool _initialized = false;
};

const char* ToString(AnalyticsSdk::ProgressionStatus status);
const char* ToString(AnalyticsSdk::TrackingStatus status);

} // namespace engine
