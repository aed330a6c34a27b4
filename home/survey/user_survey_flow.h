#pragma once
// The survey's step of the home screen's popup flow ("ShowUserSurveyPopup"): offered when an
// automatic survey is due, done when its popups have closed.
namespace Corvane::UserSurvey {

void RegisterUserSurveyFlowItem();

}  // namespace Corvane::UserSurvey
