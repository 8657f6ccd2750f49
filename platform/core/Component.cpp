/*
 * Construction appends a component to its owner's list, and destruction deletes the owned
 * components before unlinking itself, so anything given an owner must come from new.
 */
#include "platform/core/Component.h"

#include "platform/core/Errors.h"

#include <algorithm>

TComponent::TComponent(TComponent* owner) : FOwner(owner) {
    if (FOwner != nullptr) {
        FOwner->FComponents.push_back(this);
    }
}

TComponent::~TComponent() {
    // Newest first; each destructor takes itself out of FComponents.
    while (!FComponents.empty()) {
        delete FComponents.back();
    }
    if (FOwner != nullptr) {
        FOwner->Remove(this);
    }
}

TComponent* TComponent::Components(int index) const {
    CheckListIndex(index, ComponentCount());
    return FComponents[static_cast<std::size_t>(index)];
}

void TComponent::Remove(TComponent* component) {
    const auto it = std::find(FComponents.rbegin(), FComponents.rend(), component);
    if (it != FComponents.rend()) {
        // base() of a reverse iterator points one element further on, so it is advanced first to
        // make erase hit the match.
        FComponents.erase(std::next(it).base());
    }
}
