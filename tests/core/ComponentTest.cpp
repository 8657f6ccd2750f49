/*
 * Checks ownership between components: one made with an owner joins that owner's list, and the
 * owner destroys what is still listed when it goes. Each probe appends its id to a log held by the
 * test, so the log gives the order of destruction; it is declared before the owner because it must
 * outlive the probes.
 */
#include "platform/core/Component.h"
#include "platform/core/Errors.h"

#include <gtest/gtest.h>

namespace {
struct TProbe : TComponent {
    TProbe(TComponent* owner, std::vector<int>* log, int id)
        : TComponent(owner), FLog(log), FId(id) {}
    ~TProbe() override { FLog->push_back(FId); }
    std::vector<int>* FLog;
    int FId;
};
} // namespace

TEST(Component, OwnerListsOwnedInCreationOrderAndDestroysThemNewestFirst) {
    std::vector<int> destroyed;
    {
        TComponent owner(nullptr);
        auto* a = new TProbe(&owner, &destroyed, 1);
        auto* b = new TProbe(&owner, &destroyed, 2);
        // Owned by a, so the owner's count stays at 2.
        new TProbe(a, &destroyed, 3);
        ASSERT_EQ(owner.ComponentCount(), 2);
        EXPECT_EQ(owner.Components(0), a);
        EXPECT_EQ(owner.Components(1), b);
        EXPECT_EQ(a->ComponentCount(), 1);
    }
    // A component's own destructor body runs before the components it owns go.
    EXPECT_EQ(destroyed, (std::vector<int>{2, 1, 3}));
}

TEST(Component, DestroyedComponentLeavesItsOwnersList) {
    std::vector<int> destroyed;
    TComponent owner(nullptr);
    auto* a = new TProbe(&owner, &destroyed, 1);
    auto* b = new TProbe(&owner, &destroyed, 2);
    // The list closes up: b moves from index 1 to 0, and index 1 is then out of range.
    delete a;
    ASSERT_EQ(owner.ComponentCount(), 1);
    EXPECT_EQ(owner.Components(0), b);
    EXPECT_THROW(owner.Components(1), EListError);
}
