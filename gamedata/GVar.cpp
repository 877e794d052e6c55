#include "gamedata/GVar.h"

#include "platform/StringUtil.h"

namespace Kel {

std::string GVar::GetValue(int) const {
    switch (type) {
    case VariableType::Boolean:
        return val == 1 ? "True" : "False";
    case VariableType::Integer:
        return Ostra::StringUtil::IntToString(val);
    case VariableType::Float:
        return Ostra::StringUtil::FloatToString(floatVal);
    case VariableType::String:
        return textVal;
    case VariableType::PopUp:
        return val >= 0 && val < static_cast<int>(popUps.size()) ? popUps[static_cast<std::size_t>(val)] : "";
    default:
        return "";
    }
}

} // namespace Kel
