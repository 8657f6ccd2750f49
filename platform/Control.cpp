/*
 * Keeps the child lists of each parent in step with the Qt widget tree and the stacking order.
 * SetParent unlinks a control from its old parent, moves its widget, then lists and stacks it
 * under the new one. The destructors on both sides break the link, so neither partner keeps a
 * pointer to a destroyed one.
 */
#include "platform/Control.h"

#include "platform/core/Errors.h"

#include <algorithm>

TControl::~TControl() {
    if (FParent != nullptr) {
        FParent->Remove(this);
    }
}

void TControl::SetParent(TWinControl* parent) {
    if (FParent != nullptr) {
        FParent->Remove(this);
    }
    FParent = parent;
    if (parent != nullptr) {
        FSelf.setParent(&parent->Container());
        parent->Insert(this);
        parent->Stack(*this);
        // Qt hides a widget when its parent changes, so it has to be shown again. A control meant
        // to stay hidden must be hidden after this call.
        FSelf.show();
    } else {
        FSelf.setParent(nullptr);
    }
}

TWinControl::~TWinControl() {
    // Qt destroys the child widgets after this object; they must not call back into it.
    for (auto* list : {&FNonWindowed, &FWindowed}) {
        for (TControl* c : *list) {
            c->FParent = nullptr;
        }
    }
}

int TWinControl::ControlCount() const {
    return static_cast<int>(FNonWindowed.size() + FWindowed.size());
}

TControl* TWinControl::Controls(int index) const {
    CheckListIndex(index, ControlCount());
    const auto i = static_cast<std::size_t>(index);
    // With 2 non-windowed and 3 windowed controls, index 3 gives FWindowed[1].
    return i < FNonWindowed.size() ? FNonWindowed[i] : FWindowed[i - FNonWindowed.size()];
}

void TWinControl::Insert(TControl* control) {
    (control->IsWindowed() ? FWindowed : FNonWindowed).push_back(control);
}

void TWinControl::Stack(TControl& control) const {
    if (control.IsWindowed() || FWindowed.empty()) {
        control.Widget().raise();
    } else {
        StackUnderWindowed(control.Widget());
    }
}

void TWinControl::StackUnderWindowed(QWidget& widget) const {
    if (!FWindowed.empty()) {
        // Windowed controls are raised as they come, so the first of them is the lowest.
        widget.stackUnder(&FWindowed.front()->Widget());
    }
}

void TWinControl::Remove(TControl* control) {
    auto& list = control->IsWindowed() ? FWindowed : FNonWindowed;
    // FParent stays as it is; the caller overwrites it or is being destroyed.
    list.erase(std::remove(list.begin(), list.end(), control), list.end());
}
