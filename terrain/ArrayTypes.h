// A list of points, each held in a record of its own that the list owns.
#pragma once

#include "platform/core/Types.h"

#include <memory>
#include <vector>

class TPointList {
  public:
    TPointList() = default;
    TPointList(const TPointList&) = delete;
    TPointList& operator=(const TPointList&) = delete;

    // Appends a copy of the point in a newly allocated record.
    void AddPoint(TPoint point);
    // Copies the point at index into point; raises EListError outside 0 .. Count() - 1.
    void GetPoint(int index, TPoint& point) const;
    int Count() const { return static_cast<int>(FItems.size()); }
    // Releases every record, first to last, and empties the list.
    void Clear();
    // Makes the list a copy of other: its points in their order, each in a record of its own.
    void Assign(const TPointList& other);

  private:
    std::vector<std::unique_ptr<TPoint>> FItems;
};
