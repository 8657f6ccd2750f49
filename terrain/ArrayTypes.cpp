#include "terrain/ArrayTypes.h"

#include "platform/core/Errors.h"

void TPointList::AddPoint(TPoint point) {
    // Each point gets its own allocation, so growth of the vector moves only pointers.
    FItems.push_back(std::make_unique<TPoint>(point));
}

void TPointList::GetPoint(int index, TPoint& point) const {
    CheckListIndex(index, Count());
    point = *FItems[static_cast<std::size_t>(index)];
}

void TPointList::Clear() {
    // Releasing one by one fixes the order, first to last.
    for (auto& item : FItems) {
        item.reset();
    }
    FItems.clear();
}

void TPointList::Assign(const TPointList& other) {
    // Without this test, Clear would empty the source before it is copied.
    if (&other == this) {
        return;
    }
    Clear();
    for (const std::unique_ptr<TPoint>& item : other.FItems) {
        AddPoint(*item);
    }
}
