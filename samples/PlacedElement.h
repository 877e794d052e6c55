#pragma once

#include "menus/MenuElement.h"
#include "platform/Geometry.h"
#include "platform/Vector.h"

#include <memory>
#include <string>

namespace Samples {

// A menu element of the sample, declared, then placed by hand in pixels within its menu.
template <class T> std::shared_ptr<T> Placed(const std::string& title, Ostra::Rect rect) {
    auto element = std::make_shared<T>();
    element->Declare();
    element->title = title;
    element->sizeType = Kel::Kel_SizeType::AbsolutePixels;
    element->slotSize = Ostra::Vector2(rect.width, rect.height);
    element->positionType = Kel::Kel_PositionType2::AbsolutePixels;
    element->relativeRect = rect;
    element->fontScaleFactor = 3.0f;
    return element;
}

} // namespace Samples
