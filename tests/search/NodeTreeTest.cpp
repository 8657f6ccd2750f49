/*
 * Checks the node trees: ids, links, depths, the order of events, and the data record each node
 * carries. TRecordingTree drives a bare TCustTree whose handlers write a log, so the tests can
 * compare whole event sequences. The DTree tests follow the data record from registration to
 * release. TNodeTreeModel makes thousands of random additions and deletions on a tree and on two
 * plain vectors and compares them at intervals. Nodes are deleted newest first, so an id is the
 * node's position in creation order and is given out again after a deletion.
 */
#include "platform/core/Errors.h"
#include "search/B_Tree.h"
#include "search/DTree.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {
// A bare tree whose events write a log: "new 3", "delete 3 ...", "free 3", naming each node by
// its id, which OnNewNode stamps into Data.Value.
class TRecordingTree : public ::testing::Test {
  protected:
    TRecordingTree() : Tree(nullptr) {
        Tree.OnNewNode = [this](TNode& node) {
            node.Data.Value = Tree.NodeCount() - 1; // registered already: it is the last
            Log.push_back("new " + std::to_string(node.Data.Value));
        };
        // The count is logged to show the moment of the event: with three nodes, "delete 2 count
        // 2" means the node is already off the register while its parent still lists it.
        Tree.OnDeleteNode = [this](TNode& node) {
            Log.push_back("delete " + std::to_string(node.Data.Value) + " count " +
                          std::to_string(Tree.NodeCount()) + Siblings(node));
        };
        Tree.OnFree = [this](TNode& node) {
            Log.push_back("free " + std::to_string(node.Data.Value));
        };
    }

    // While a node is being deleted it is still among its parent's children.
    std::string Siblings(const TNode& node) const {
        // The node's own id is no longer below NodeCount, so its parent is found by looking
        // through the child lists of the nodes that remain. The root is in no list and gives an
        // empty string.
        for (TNodeId id = 0; id < Tree.NodeCount(); ++id) {
            for (int32_t i = 0; i < Tree.ChildCount(id); ++i) {
                if (Tree.Child(id, i) == node.Data.Value) {
                    return " child of " + std::to_string(id);
                }
            }
        }
        return "";
    }

    TCustTree Tree;
    std::vector<std::string> Log;
};
} // namespace

TEST_F(TRecordingTree, FirstNodeIsARootWhateverParentIsGiven) {
    // In an empty tree the parent argument does not have to name a node, so 5 is accepted and the
    // node becomes the root.
    const TNodeId root = Tree.AddNode(5);
    EXPECT_EQ(root, 0);
    EXPECT_EQ(Tree.Root(), root);
    EXPECT_EQ(Tree.Parent(root), kNoNode);
    EXPECT_EQ(Tree.Depth(root), 0);
    // Later, an unregistered parent is an error and nothing is added.
    EXPECT_THROW(Tree.AddNode(1), EListError);
    EXPECT_EQ(Tree.NodeCount(), 1);
}

TEST_F(TRecordingTree, ChildrenKeepCreationOrderAndDepth) {
    const TNodeId r = Tree.AddNode(kNoNode);
    const TNodeId a = Tree.AddNode(r);
    const TNodeId b = Tree.AddNode(r);
    const TNodeId c = Tree.AddNode(a);
    EXPECT_EQ(Tree.ChildCount(r), 2);
    EXPECT_EQ(Tree.FirstChild(r), a);
    EXPECT_EQ(Tree.LastChild(r), b);
    EXPECT_EQ(Tree.Child(r, 1), b);
    EXPECT_THROW(Tree.Child(r, 2), EListError);
    EXPECT_EQ(Tree.Depth(a), 1);
    EXPECT_EQ(Tree.Depth(c), 2);
    EXPECT_EQ(Tree.Node(c).Tag(), 2);
    EXPECT_EQ(Tree.Parent(c), a);
    EXPECT_FALSE(Tree.HasChildren(b));
    EXPECT_EQ(Tree.FirstChild(b), kNoNode);
    EXPECT_EQ(Tree.LastChild(b), kNoNode);
    // The ids are 0 to 3, so 4 is the first one outside.
    EXPECT_THROW(Tree.Node(4), EListError);
    EXPECT_THROW(Tree.Parent(kNoNode), EListError);
}

TEST_F(TRecordingTree, DeleteLastFiresUnregisterThenFreeThenLeavesParent) {
    const TNodeId r = Tree.AddNode(kNoNode);
    Tree.AddNode(r);
    Tree.AddNode(r);
    Tree.DeleteLast();
    EXPECT_EQ(Log, (std::vector<std::string>{"new 0", "new 1", "new 2",
                                             "delete 2 count 2 child of 0", "free 2"}));
    EXPECT_EQ(Tree.ChildCount(r), 1);
    EXPECT_EQ(Tree.FirstChild(r), 1);
    EXPECT_EQ(Tree.LastChild(r), 1);
}

TEST_F(TRecordingTree, DeleteAllGoesNewestFirstAndLeavesNoRoot) {
    Tree.DeleteAll();
    Tree.DeleteLast();
    EXPECT_TRUE(Log.empty());
    const TNodeId r = Tree.AddNode(kNoNode);
    // Makes a chain, 0 above 1 above 2, so each deletion but the root's has a different parent to
    // leave.
    Tree.AddNode(Tree.AddNode(r));
    Log.clear();
    Tree.DeleteAll();
    EXPECT_EQ(Log, (std::vector<std::string>{"delete 2 count 2 child of 1", "free 2",
                                             "delete 1 count 1 child of 0", "free 1",
                                             "delete 0 count 0", "free 0"}));
    EXPECT_EQ(Tree.NodeCount(), 0);
    EXPECT_EQ(Tree.Root(), kNoNode);
    EXPECT_EQ(Tree.AddNode(kNoNode), 0);
}

TEST_F(TRecordingTree, NodeIsDestroyedEvenWhenAHandlerThrows) {
    const TNodeId r = Tree.AddNode(kNoNode);
    Tree.AddNode(r);
    Tree.OnDeleteNode = [this](TNode&) {
        EXPECT_THROW(Tree.AddNode(0), std::logic_error); // no new node while one goes
        throw std::runtime_error("handler failed");
    };
    EXPECT_THROW(Tree.DeleteLast(), std::runtime_error);
    EXPECT_EQ(Tree.NodeCount(), 1);
    EXPECT_FALSE(Tree.HasChildren(r));
    // The refusal of new nodes ends with the failed deletion, and id 1, free again, is given out
    // once more.
    EXPECT_EQ(Tree.AddNode(r), 1);
    EXPECT_EQ(Tree.ChildCount(r), 1);
}

TEST(DTree, DataRecordIsMadeAtRegistrationAndClearedBeforeOnFree) {
    TDTree tree(nullptr);
    const TNodeId r = tree.AddNode(kNoNode);
    tree.Node(r).Data = TData{3, 1.5F, 7, 2, 1};
    tree.DeleteLast();
    // The new root takes id 0 again, so a record left over from the deleted node would show here.
    const TNodeId again = tree.AddNode(kNoNode);
    const TData& fresh = tree.Node(again).Data;
    EXPECT_EQ(fresh.Value, 0);
    EXPECT_EQ(fresh.Cost, 0.0F);
    EXPECT_EQ(fresh.Ref, kNoNode);
    EXPECT_EQ(fresh.State, 0);
    EXPECT_EQ(fresh.Flag, 0);

    int freed = 0;
    tree.Node(again).Data.Value = 9;
    tree.OnFree = [&freed](TNode& node) {
        EXPECT_EQ(node.Data.Value, 0); // FreeData ran first
        ++freed;
    };
    tree.DeleteLast();
    // Proves that the handler ran; otherwise its check could be passed over unseen.
    EXPECT_EQ(freed, 1);
}

TEST(DTree, AssignCopiesEveryField) {
    const TData source{-4, 2.5F, 11, 2, 200};
    TData target;
    target.Assign(source);
    EXPECT_EQ(target.Value, -4);
    EXPECT_EQ(target.Cost, 2.5F);
    EXPECT_EQ(target.Ref, 11);
    EXPECT_EQ(target.State, 2);
    EXPECT_EQ(target.Flag, 200);
}

namespace {
// Random growth and shrinking against a plain model of children lists, across several storage
// chunks, with nodes of many children (the sibling links are rebuilt on every deletion). A tree
// grown in the shape of a heap derives its links until a node comes under another parent;
// the heap-shaped policy breaks that shape now and then and empties the tree, which restores it.
struct TGrowthPolicy {
    const char* Name;
    bool HeapShape; // parents (count - 1) / 2, with a rare other parent; otherwise recent ones
};

class TNodeTreeModel : public ::testing::TestWithParam<TGrowthPolicy> {
  protected:
    // Compares every node with the model. A failed ASSERT leaves only this function, not the test
    // that called it. The counts come first, because the ids index the model's vectors below.
    void ExpectModel(const TDTree& tree) const {
        ASSERT_EQ(tree.NodeCount(), static_cast<TNodeId>(Parent.size()));
        for (TNodeId id = 0; id < tree.NodeCount(); ++id) {
            const auto& expected = Children[static_cast<std::size_t>(id)];
            ASSERT_EQ(tree.Parent(id), Parent[static_cast<std::size_t>(id)]);
            // A parent has a smaller id than its child, so its own depth was checked earlier in
            // this loop and can serve as the base.
            const TNodeId p = tree.Parent(id);
            ASSERT_EQ(tree.Depth(id), p == kNoNode ? 0 : tree.Depth(p) + 1);
            ASSERT_EQ(tree.ChildCount(id), static_cast<int32_t>(expected.size())) << id;
            for (std::size_t i = 0; i < expected.size(); ++i) {
                ASSERT_EQ(tree.Child(id, static_cast<int32_t>(i)), expected[i]);
            }
            ASSERT_EQ(tree.FirstChild(id), expected.empty() ? kNoNode : expected.front());
            ASSERT_EQ(tree.LastChild(id), expected.empty() ? kNoNode : expected.back());
        }
    }
    TNodeId ChooseParent(std::mt19937& random) const {
        const auto count = static_cast<TNodeId>(Parent.size());
        if (count == 0) {
            return kNoNode;
        }
        if (GetParam().HeapShape && random() % 400 != 0) {
            // The count is the id the new node will get, so ids 1 and 2 go under 0, 3 and 4 under
            // 1, 5 and 6 under 2.
            return (count - 1) / 2;
        }
        // Mostly recent parents (deep chains), sometimes node 0 (wide fan-out).
        return random() % 5 == 0 ? 0
                                 : count - 1 - static_cast<TNodeId>(random() % std::min(count, 8));
    }

    // Both vectors are indexed by node id and have to grow and shrink together.
    std::vector<TNodeId> Parent;
    std::vector<std::vector<TNodeId>> Children;
};
} // namespace

TEST_P(TNodeTreeModel, RandomAddAndDeleteMatchAPlainModel) {
    TDTree tree(nullptr);
    std::mt19937 random(12345);
    const TNode* root = nullptr;
    int32_t largest = 0;
    for (int step = 0; step < 20000; ++step) {
        const bool add = Parent.empty() || random() % 4 != 0;
        if (GetParam().HeapShape && step % 5000 == 2500) {
            tree.DeleteAll();
            Parent.clear();
            Children.clear();
            // The next root is a new node, so its address has to be taken again below.
            root = nullptr;
        } else if (add) {
            const auto count = static_cast<TNodeId>(Parent.size());
            const TNodeId p = ChooseParent(random);
            ASSERT_EQ(tree.AddNode(p), count);
            Parent.push_back(p);
            Children.emplace_back();
            if (p != kNoNode) {
                Children[static_cast<std::size_t>(p)].push_back(count);
            }
        } else {
            tree.DeleteLast();
            const TNodeId p = Parent.back();
            Parent.pop_back();
            Children.pop_back();
            if (p != kNoNode) {
                // Children are listed by rising id, so the newest node is the last entry in its
                // parent's list.
                Children[static_cast<std::size_t>(p)].pop_back();
            }
        }
        if (root == nullptr && !Parent.empty()) {
            root = &tree.Node(0);
        }
        largest = std::max(largest, tree.NodeCount());
        // A full comparison visits every node, so it runs on 80 of the 20000 steps. As 251 is
        // prime and does not divide 5000, the checks fall at changing distances from the emptying
        // of the tree.
        if (step % 251 == 0) {
            ExpectModel(tree);
        }
    }
    // Three draws in four add a node and one deletes, a gain of about one node in two steps. The
    // heap-shaped run has 5000 steps between two emptyings and so reaches about 2500 nodes; the
    // bound makes sure the tree really became large.
    ASSERT_GT(largest, 2000);
    EXPECT_EQ(&tree.Node(0), root); // nodes do not move while the tree grows
    ExpectModel(tree);
}

INSTANTIATE_TEST_SUITE_P(NodeTree, TNodeTreeModel,
                         ::testing::Values(TGrowthPolicy{"RecentParents", false},
                                           TGrowthPolicy{"HeapShapeBrokenByHand", true}),
                         [](const auto& info) { return std::string(info.param.Name); });
