// Event taking a node (OnNewNode, OnDeleteNode, OnFree): a callable that is fired without a
// test for assignment (an empty one throws std::bad_function_call), and that knows whether it
// is a tree's own plain record keeping, which a tree may skip when its storage has the same
// effect already.
#pragma once

#include "search/Node.h"

#include <functional>
#include <utility>

class TNodeEvent {
  public:
    TNodeEvent() = default;
    TNodeEvent(const TNodeEvent& other) : FCall(other.FCall) {}
    TNodeEvent& operator=(const TNodeEvent& other) {
        FCall = other.FCall;
        FPlain = false;
        return *this;
    }
    // Any other handler (a lambda, a function, nullptr) is called whenever the event fires.
    template <class TCall> TNodeEvent& operator=(TCall&& call) {
        FCall = std::forward<TCall>(call);
        FPlain = false;
        return *this;
    }

    void operator()(TNode& node) const { FCall(node); }
    explicit operator bool() const { return static_cast<bool>(FCall); }

    // A handler that gives a node a fresh record (or clears it, or does nothing with it):
    // skipping it changes nothing where the storage does the same.
    template <class TCall> void AssignPlain(TCall&& call) {
        FCall = std::forward<TCall>(call);
        FPlain = true;
    }
    bool Plain() const { return FPlain; }

  private:
    std::function<void(TNode& node)> FCall;
    bool FPlain = false;
};
