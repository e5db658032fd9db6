/*
 * Each SDK call appends its name and its arguments as text to one list, in call order. The
 * initialized flag is only stored: calls made before Initialize are recorded just the same.
 */
#include "engine/platform/AnalyticsSdk.h"

namespace engine {

const char* ToString(AnalyticsSdk::ProgressionStatus status) {
    switch (status) {
    case AnalyticsSdk::ProgressionStatus::Undefined:
        return "Undefined";
    case AnalyticsSdk::ProgressionStatus::Start:
        return "Start";
    case AnalyticsSdk::ProgressionStatus::Complete:
        return "Complete";
    case AnalyticsSdk::ProgressionStatus::Fail:
        return "Fail";
    }
    // Reached only by a value outside the enumerators.
    return "?";
}

const char* ToString(AnalyticsSdk::TrackingStatus status) {
    switch (status) {
    case AnalyticsSdk::TrackingStatus::NotDetermined:
        return "NotDetermined";
    case AnalyticsSdk::TrackingStatus::Restricted:
        return "Restricted";
    case AnalyticsSdk::TrackingStatus::Denied:
        return "Denied";
    case AnalyticsSdk::TrackingStatus::Authorized:
        return "Authorized";
    }
    return "?";
}

void AnalyticsSdk::Initialize() {
    _calls.push_back({"Initialize", {}});
    _initialized = true;
}

void AnalyticsSdk::RequestTrackingAuthorization(const std::function<void(TrackingStatus)>& listener) {
    _calls.push_back({"RequestTrackingAuthorization", {}});
    // The listener runs before this method returns, with the preset answer. The request is
    // recorded first, so calls made by the listener come after it in the list.
    if (listener) listener(trackingAnswer);
}

void AnalyticsSdk::AddProgressionEvent(ProgressionStatus status, const std::string& progression01) {
    // Start with "level1" is recorded as the arguments "Start", "level1". The overload below uses
    // the same name, so only the argument count tells them apart.
    _calls.push_back({"AddProgressionEvent", {ToString(status), progression01}});
}

void AnalyticsSdk::AddProgressionEvent(ProgressionStatus status, const std::string& progression01,
                                       const std::string& progression02) {
    _calls.push_back({"AddProgressionEvent", {ToString(status), progression01, progression02}});
}

void AnalyticsSdk::AddDesignEvent(const std::string& eventId) {
    _calls.push_back({"AddDesignEvent", {eventId}});
}

} // namespace engine
