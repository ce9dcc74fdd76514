/*
 * Checks the lifetime rules of reference-counted objects, the parent and child links built on
 * them, and the error lists that run along those links. Each test passes the address of a local
 * counter to its Node objects, and their destructors raise it, so the counter shows when an object
 * is really freed and that this happens once. The last test covers the dispatch methods, which
 * report success and leave their arguments alone.
 */
#include "foundation/containers/refcounted.h"

#include <gtest/gtest.h>

using namespace orv;

namespace {

class Node : public TWekt3MainObjectNOCOM {
public:
    // The counter is written from the destructor, so it must outlive the node; the tests declare
    // it before any reference.
    Node(int* freed, TWekt3MainObjectNOCOM* parent = nullptr, bool noParentRef = false)
        : TWekt3MainObjectNOCOM(parent, noParentRef), m_freed(freed)
    {
    }
    ~Node() override { ++*m_freed; }

private:
    int* m_freed;
};

// An interface Node does not implement, used to make QueryInterface fail.
class IOther : public virtual IInterface {
public:
    virtual int Value() = 0;
};

} // namespace

TEST(InterfacedObject, LivesWhileReferencedAndIsFreedOnce)
{
    int freed = 0;
    auto first = MakeInterfaced<Node>(&freed);
    EXPECT_EQ(first->RefCount(), 1);
    {
        auto second = first;
        EXPECT_EQ(first->RefCount(), 2);
    }
    EXPECT_EQ(first->RefCount(), 1);
    first.reset();
    EXPECT_EQ(freed, 1);
}

TEST(InterfacedObject, QueryInterfaceAnswersSupportedInterfacesOnly)
{
    int freed = 0;
    auto node = MakeInterfaced<Node>(&freed);
    TInterfaceRef<IBase> base;
    EXPECT_EQ(node->QueryInterface(base), kS_OK);
    ASSERT_TRUE(base);
    // A successful query holds a reference of its own, so the count is 2 and the object survives
    // the reset of node.
    EXPECT_EQ(node->RefCount(), 2);
    TInterfaceRef<IOther> other;
    EXPECT_EQ(node->QueryInterface(other), kE_NOINTERFACE);
    EXPECT_FALSE(other);
    node.reset();
    EXPECT_EQ(freed, 0);
    base.reset();
    EXPECT_EQ(freed, 1);
}

TEST(InterfacedObject, ReferenceToTheClassConvertsToItsInterface)
{
    int freed = 0;
    auto node = MakeInterfaced<Node>(&freed);
    TInterfaceRef<IBase> base = node;
    node.reset();
    EXPECT_EQ(freed, 0);
    EXPECT_EQ(base->ErrorCount(), 0);
    base.reset();
    EXPECT_EQ(freed, 1);
}

TEST(MainObject, ChildKeepsItsParentAlive)
{
    int freed = 0;
    auto parent = MakeInterfaced<Node>(&freed);
    auto child = MakeInterfaced<Node>(&freed, parent.get());
    EXPECT_EQ(parent->ObjectCount(), 1);
    EXPECT_EQ(parent->GetObjects(0), child.get());
    // One reference belongs to the variable and one to the child. Dropping the variable therefore
    // frees nothing; dropping the child frees it and then the parent, which gives 2.
    EXPECT_EQ(parent->RefCount(), 2);
    parent.reset();
    EXPECT_EQ(freed, 0);
    child.reset();
    EXPECT_EQ(freed, 2);
}

TEST(MainObject, NoParentRefLeavesTheParentUncounted)
{
    int freed = 0;
    auto parent = MakeInterfaced<Node>(&freed);
    auto child = MakeInterfaced<Node>(&freed, parent.get(), true);
    // With noParentRef the parent neither lists the child nor gains a reference from it, yet
    // Parent() still returns it. Nothing in the child keeps that pointer valid, so the parent has
    // to live longer.
    EXPECT_EQ(parent->ObjectCount(), 0);
    EXPECT_EQ(parent->RefCount(), 1);
    EXPECT_EQ(child->Parent(), parent.get());
    child.reset();
    EXPECT_EQ(parent->RefCount(), 1);
}

TEST(MainObject, RemovingAnUnlistedObjectReleasesNothing)
{
    int freed = 0;
    auto parent = MakeInterfaced<Node>(&freed);
    auto stranger = MakeInterfaced<Node>(&freed);
    // A release here without a matching reference would bring the count to 0 and free the parent
    // while the variable still holds it.
    parent->RemoveObj(stranger.get());
    EXPECT_EQ(parent->RefCount(), 1);
    EXPECT_EQ(freed, 0);
}

TEST(MainObject, AddErrorKeepsOneLinePerIdAndTexts)
{
    int freed = 0;
    auto node = MakeInterfaced<Node>(&freed);
    // The texts are joined with a space, giving "12=Brak pliku". The next call yields the same
    // line in another case and is dropped; a different text under the same id gets its own line,
    // and no text at all gives "7=".
    node->AddError(12, {QStringLiteral("Brak"), QStringLiteral("pliku")});
    node->AddError(12, {QStringLiteral("BRAK pliku")});
    node->AddError(12, {QStringLiteral("inny")});
    node->AddError(7);
    EXPECT_EQ(node->ErrorLines(), (QStringList{QStringLiteral("12=Brak pliku"), QStringLiteral("12=inny"),
                                               QStringLiteral("7=")}));
}

TEST(MainObject, ErrorsRunOnIntoTheParents)
{
    int freed = 0;
    auto parent = MakeInterfaced<Node>(&freed);
    auto child = MakeInterfaced<Node>(&freed, parent.get());
    parent->AddError(10);
    parent->AddError(11, {QStringLiteral("x")});
    child->AddError(20, {QStringLiteral("y")});
    EXPECT_EQ(child->ErrorCount(), 3);
    // The child's own errors come first, then the parent's: index 0 is 20, 1 is 10 and 2 is 11. An
    // index outside 0 to 2 gives 0 and does not raise.
    const struct {
        int index, id;
    } cases[] = {{-1, 0}, {0, 20}, {1, 10}, {2, 11}, {3, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(child->Get_Errors(c.index), c.id) << c.index;
    // Clearing through the child empties the parent's list too.
    child->ErrorsClear();
    EXPECT_EQ(child->ErrorCount(), 0);
    EXPECT_EQ(parent->ErrorCount(), 0);
}

TEST(AutoObject, DispatchMethodsSucceedAndDoNothing)
{
    int freed = 0;
    auto node = MakeInterfaced<Node>(&freed);
    // The values start out different from a default, so a method that wrote to its output would be
    // noticed.
    int count = 5;
    QList<int> ids;
    QVariant result(3);
    EXPECT_EQ(node->GetTypeInfoCount(count), kS_OK);
    EXPECT_EQ(node->GetIDsOfNames({QStringLiteral("Print")}, ids), kS_OK);
    EXPECT_EQ(node->Invoke(1, {}, result), kS_OK);
    EXPECT_EQ(node->GetTypeInfo(0, 0), kS_OK);
    EXPECT_EQ(count, 5);
    EXPECT_TRUE(ids.isEmpty());
    EXPECT_EQ(result, QVariant(3));
}
