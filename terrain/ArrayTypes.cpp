#include "ArrayTypes.h"

#include "Errors.h"

#include <string>

void TPointList::AddPoint(TPoint point) {
    FItems.push_back(std::make_unique<TPoint>(point));
}

void TPointList::GetPoint(int index, TPoint& point) const {
    if (index < 0 || index >= Count()) {
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    }
    point = *FItems[static_cast<std::size_t>(index)];
}

void TPointList::Clear() {
    for (auto& item : FItems) {
        item.reset();
    }
    FItems.clear();
}
