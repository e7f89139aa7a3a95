/*
 * Follows objects through the reference counting scheme: raw retain and release, the autorelease
 * pool, and the owning and weak holders built on them. Probes write their names into the fixture's
 * deaths list as they die, so a test can check both when an object goes and in which order. The
 * pool is a single shared instance, and an object made by makeAutoreleased starts with one
 * reference that belongs to it. Many tests therefore drain the pool first, to leave the holder
 * under test as the only owner.
 */
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"
#include "engine/core/RefVector.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::AutoreleasePool;
using engine::Ref;
using engine::RefPtr;
using engine::RefVector;
using engine::WeakRef;

namespace {

// Writes its name into a log when it dies.
class Probe : public Ref {
public:
    Probe(std::string name, std::vector<std::string>* deaths) : name_(std::move(name)), deaths_(deaths) {}
    ~Probe() override { deaths_->push_back(name_); }

private:
    std::string name_;
    // Not owned. The list belongs to the fixture and has to outlive the probe.
    std::vector<std::string>* deaths_;
};

// Autoreleases another object from its destructor.
class Chain : public Ref {
public:
    // Takes over the caller's reference to next without retaining it; the destructor passes that
    // reference to the pool.
    explicit Chain(Ref* next) : next_(next) {}
    ~Chain() override {
        if (next_) next_->autorelease();
    }

private:
    Ref* next_;
};

class RefTest : public ::testing::Test {
protected:
    // Draining on both sides keeps leftovers of one test out of the next. The drain after the body
    // also runs while deaths still exists, which the dying probes write to.
    void SetUp() override { AutoreleasePool::instance().drain(); }
    void TearDown() override { AutoreleasePool::instance().drain(); }
    std::vector<std::string> deaths;
};

TEST_F(RefTest, NewObjectOwnsOneReferenceAndDiesOnLastRelease) {
    auto* p = new Probe("a", &deaths);
    EXPECT_EQ(p->referenceCount(), 1);
    p->retain();
    p->retain();
    EXPECT_EQ(p->referenceCount(), 3);
    p->release();
    p->release();
    EXPECT_TRUE(deaths.empty());
    p->release();
    EXPECT_EQ(deaths, std::vector<std::string>{"a"});
}

TEST_F(RefTest, AutoreleasedObjectLivesUntilTheDrain) {
    // The reference from new now belongs to the pool: the count stays 1 and no release is due
    // here.
    auto* p = engine::makeAutoreleased<Probe>("a", &deaths);
    EXPECT_EQ(p->referenceCount(), 1);
    EXPECT_TRUE(AutoreleasePool::instance().contains(p));
    EXPECT_EQ(AutoreleasePool::instance().size(), 1u);
    AutoreleasePool::instance().drain();
    EXPECT_EQ(deaths, std::vector<std::string>{"a"});
    EXPECT_EQ(AutoreleasePool::instance().size(), 0u);
}

TEST_F(RefTest, RetainedAutoreleasedObjectSurvivesTheDrain) {
    auto* p = engine::makeAutoreleased<Probe>("a", &deaths);
    p->retain();
    AutoreleasePool::instance().drain();
    EXPECT_TRUE(deaths.empty());
    EXPECT_EQ(p->referenceCount(), 1);
    EXPECT_FALSE(AutoreleasePool::instance().contains(p));
    p->release();
    EXPECT_EQ(deaths.size(), 1u);
}

TEST_F(RefTest, EachAutoreleaseGivesUpOneReference) {
    auto* p = new Probe("a", &deaths);
    p->retain();
    // The count is 2, and each autorelease stands for one release at the drain: 2, 1, 0.
    p->autorelease();
    p->autorelease();
    AutoreleasePool::instance().drain();
    EXPECT_EQ(deaths.size(), 1u);
}

TEST_F(RefTest, DrainAlsoReleasesWhatDestructorsAutorelease) {
    auto* last = new Probe("last", &deaths);
    // The chain dies during the drain and autoreleases last from its destructor, so the pool gains
    // an object while it is being emptied. One drain has to deal with that object too.
    engine::makeAutoreleased<Chain>(last);
    AutoreleasePool::instance().drain();
    EXPECT_EQ(deaths, std::vector<std::string>{"last"});
    EXPECT_EQ(AutoreleasePool::instance().size(), 0u);
}

TEST_F(RefTest, RefPtrRetainsCopiesMovesAndReleases) {
    auto* p = new Probe("a", &deaths);
    {
        // The constructor retains, so the count is 2: the reference from new and this one.
        RefPtr<Probe> one(p);
        EXPECT_EQ(p->referenceCount(), 2);
        RefPtr<Probe> two = one;
        EXPECT_EQ(p->referenceCount(), 3);
        // A move hands the reference over, so the count stays 3 and two is left empty.
        RefPtr<Probe> three = std::move(two);
        EXPECT_EQ(p->referenceCount(), 3);
        EXPECT_FALSE(two);
        EXPECT_EQ(three.get(), p);
        one = three;  // self-value assignment keeps the count
        EXPECT_EQ(p->referenceCount(), 3);
        three.reset();
        EXPECT_EQ(p->referenceCount(), 2);
    }
    // At the brace one gives up its reference. What remains is the one from new, which has to be
    // released by hand.
    EXPECT_EQ(p->referenceCount(), 1);
    p->release();
    EXPECT_EQ(deaths.size(), 1u);
}

TEST_F(RefTest, RefPtrAssignmentReleasesTheOldObject) {
    RefPtr<Probe> ptr(engine::makeAutoreleased<Probe>("old", &deaths));
    // Takes away the pool's reference to the old object, so ptr is its only owner and the
    // assignment below ends it.
    AutoreleasePool::instance().drain();
    ptr = RefPtr<Probe>(engine::makeAutoreleased<Probe>("new", &deaths));
    EXPECT_EQ(deaths, std::vector<std::string>{"old"});
    // The pool still holds the new object, so reset() brings it from 2 to 1 and the drain after it
    // to 0.
    ptr.reset();
    AutoreleasePool::instance().drain();
    EXPECT_EQ(deaths, (std::vector<std::string>{"old", "new"}));
}

TEST_F(RefTest, WeakRefReadsNullOnceTheObjectIsGone) {
    auto* p = engine::makeAutoreleased<Probe>("a", &deaths);
    WeakRef<Probe> weak(p);
    WeakRef<Probe> copy = weak;
    WeakRef<Probe> empty;
    EXPECT_EQ(weak.get(), p);
    EXPECT_FALSE(weak.expired());
    EXPECT_TRUE(empty.expired());
    // A weak reference does not keep the object alive.
    EXPECT_EQ(p->referenceCount(), 1);
    AutoreleasePool::instance().drain();
    EXPECT_EQ(deaths.size(), 1u);
    EXPECT_EQ(weak.get(), nullptr);
    EXPECT_EQ(copy.get(), nullptr);
    EXPECT_FALSE(weak);
}

TEST_F(RefTest, WeakRefsOfDifferentObjectsAreIndependent) {
    auto* a = new Probe("a", &deaths);
    auto* b = new Probe("b", &deaths);
    WeakRef<Probe> weakA(a);
    WeakRef<Probe> weakB(b);
    WeakRef<Probe> again(a);
    a->release();
    EXPECT_EQ(weakA.get(), nullptr);
    EXPECT_EQ(again.get(), nullptr);
    EXPECT_EQ(weakB.get(), b);
    // An object born where the dead one lay (the allocator often reuses it)
    // starts with no weak references of its own.
    auto* c = new Probe("c", &deaths);
    // If c does lie at the address a had, a check by address alone would bring weakA back to life;
    // it has to stay null.
    WeakRef<Probe> weakC(c);
    EXPECT_EQ(weakA.get(), nullptr);
    EXPECT_EQ(weakC.get(), c);
    b->release();
    c->release();
    EXPECT_EQ(weakB.get(), nullptr);
    EXPECT_EQ(weakC.get(), nullptr);
    EXPECT_EQ(deaths, (std::vector<std::string>{"a", "b", "c"}));
}

// Holds a weak reference to its owner and reads it when it dies.
class Member : public Ref {
public:
    Member(Ref* owner, bool* ownerSeen) : owner_(owner), ownerSeen_(ownerSeen) {}
    ~Member() override { *ownerSeen_ = owner_.get() != nullptr; }

private:
    // Weak because the holder owns this member: a strong reference back would form a cycle and
    // neither would die.
    WeakRef<Ref> owner_;
    bool* ownerSeen_;
};

class Holder : public Ref {
public:
    // adopt() takes over the reference from new without retaining, so the member dies with its
    // holder.
    explicit Holder(bool* ownerSeen) : member_(RefPtr<Member>::adopt(new Member(this, ownerSeen))) {}

private:
    RefPtr<Member> member_;
};

TEST_F(RefTest, WeakRefIsNullWhileTheObjectIsBeingDestroyed) {
    // Starts as true, so the test also fails if the member never dies and writes nothing.
    bool ownerSeen = true;
    auto* holder = new Holder(&ownerSeen);
    // The member is destroyed as part of the holder's destruction, when the holder's memory is
    // still there but its weak references must already read null.
    holder->release();
    EXPECT_FALSE(ownerSeen);
}

TEST_F(RefTest, RefVectorRetainsWhatItHolds) {
    auto* a = engine::makeAutoreleased<Probe>("a", &deaths);
    auto* b = engine::makeAutoreleased<Probe>("b", &deaths);
    auto* c = engine::makeAutoreleased<Probe>("c", &deaths);
    {
        RefVector<Probe> v;
        v.pushBack(a);
        v.pushBack(c);
        // Goes between a and c. The null pushed next is not stored, which is why the size is 3.
        v.insert(1, b);
        v.pushBack(nullptr);
        ASSERT_EQ(v.size(), 3u);
        EXPECT_EQ(v[0], a);
        EXPECT_EQ(v[1], b);
        EXPECT_EQ(v[2], c);
        EXPECT_EQ(v.indexOf(c), 2);
        AutoreleasePool::instance().drain();
        EXPECT_TRUE(deaths.empty());

        RefVector<Probe> copy = v;
        // One reference for each vector; the pool's went with the drain.
        EXPECT_EQ(a->referenceCount(), 2);
        EXPECT_TRUE(v.eraseObject(b));
        EXPECT_FALSE(v.eraseObject(b));
        EXPECT_EQ(v.indexOf(b), -1);
        EXPECT_TRUE(deaths.empty());  // the copy still holds b
        // v has given b up already, so this releases its last reference, while a and c go from 2
        // to 1.
        copy.clear();
        EXPECT_EQ(deaths, std::vector<std::string>{"b"});
        v.erase(0);
        EXPECT_EQ(deaths, (std::vector<std::string>{"b", "a"}));
        v.erase(7);  // out of range: nothing happens
        EXPECT_EQ(v.size(), 1u);
    }
    EXPECT_EQ(deaths, (std::vector<std::string>{"b", "a", "c"}));
}

TEST_F(RefTest, RefVectorCopyAssignmentSwapsReferences) {
    auto* a = engine::makeAutoreleased<Probe>("a", &deaths);
    auto* b = engine::makeAutoreleased<Probe>("b", &deaths);
    RefVector<Probe> left;
    RefVector<Probe> right;
    left.pushBack(a);
    right.pushBack(b);
    AutoreleasePool::instance().drain();
    // a loses its only owner and dies; b is now held by both vectors.
    left = right;
    EXPECT_EQ(deaths, std::vector<std::string>{"a"});
    EXPECT_EQ(b->referenceCount(), 2);
    // Assigns the vector to itself through an alias; the count of b has to come out as it was.
    RefVector<Probe>& same = left;
    left = same;
    EXPECT_EQ(b->referenceCount(), 2);
}

} // namespace
