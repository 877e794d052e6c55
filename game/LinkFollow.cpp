/*
 * An action that opens a web link in the browser. Its link is the entered text or, by the chosen
 * method, the text of a global variable, read only when the action runs. Run checks the link's
 * scheme before handing it to the platform.
 */
#include "game/LinkFollow.h"

#include "actionlists/ActionFields.h"
#include "game/GameValues.h"
#include "platform/Application.h"
#include "platform/StringUtil.h"

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(LinkFollow, "LinkFollow")

LinkFollow::LinkFollow() {
    category = ActionCategory::Custom;
    title = "Link";
    description = "Opens a given URL in a browser.";
    isDisplayed = true;
}

void LinkFollow::VisitFields(Ostra::FieldVisitor& visitor) {
    Action::VisitFields(visitor);
    ActionFields::Enum(visitor, "setVarMethodString", setVarMethodString);
    ActionFields::Text(visitor, "urlToFollow", urlToFollow);
    visitor.Field("parameterID", parameterID);
    visitor.Field("setParameterID", setParameterID);
    visitor.Field("variableID", variableID);
}

void LinkFollow::AssignValues(std::vector<ActionParameter>* parameters) {
    variableID = AssignVariableID(parameters, parameterID, variableID);
    urlToFollow = AssignString(parameters, setParameterID, urlToFollow);
}

float LinkFollow::Run() {
    // A call that finds the flag set only clears it and opens nothing. The other paths leave it
    // set, including those for an empty or refused link.
    if (isRunning) {
        isRunning = false;
        return 0.0f;
    }
    isRunning = true;
    const std::string link = setVarMethodString == SetLinkMethod::CopiedFromGlobalVariable
                                 ? GameValues::GetText(variableID)
                                 : urlToFollow;
    // An empty link ends the action without a warning.
    if (link.empty()) return 0.0f;
    if (!IsWebLink(link)) {
        LogWarning("'" + link + "' is not a web link (http:// or https://): nothing is opened.");
        return 0.0f;
    }
    Ostra::Application::OpenURL(link);
    return 0.0f;
}

bool LinkFollow::IsWebLink(std::string_view link) {
    const std::string lower = Ostra::StringUtil::ToLower(link.substr(0, 8));
    return lower.starts_with("http://") || lower.starts_with("https://");
}

} // namespace Kel
