/*
 * Checks TContainer on its own, without a session: the paging numbers derived from capacity, total
 * object count and first index, caption building from a name, and how the objects held for the
 * shown page react to removal, insertion, change, tutorial markers and animation. Every paging
 * case is built through makeContainer, so only those three numbers and the paging flag vary. The
 * fixture fills a page of 20 slots with distinct objects, so tests can compare object pointers
 * before and after an edit. Slot numbers passed to the container count across all pages;
 * slotToIndex turns them into positions on the shown page.
 */
#include "containerobjects.h"

#include "container/container.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

using quelm::container::TContainer;
namespace generated = quelm::assetgenerator::object;
using TObjects = std::vector<quelm::appearances::TAppearanceInstancePointer>;

// Container ID 3 with no appearance instance and the name "bag"; the two fixed flags stay the same
// for every case here.
TContainer makeContainer(quint32 Capacity, quint32 Total, quint32 FirstIndex, bool IsPaginated = true)
{
    return TContainer(3, nullptr, "bag", Capacity, false, true, IsPaginated, Total, FirstIndex);
}

TEST(Container, Pages)
{
    // Inputs first, then the expected results of each page getter for those inputs.
    struct TCase
    {
        const char* name;
        quint32 capacity, total, firstIndex;
        bool isPaginated;
        quint32 pageCount, currentPage, nextFirst, previousFirst;
        bool isFirst, isLast;
    };
    // Worked example for "middle page": 45 objects at 20 per page need 3 pages, first index 20 is
    // page 2, the next page starts at 40 and the previous at 0. On the last page the next index
    // stays at 40 because no page follows. An empty container still counts as one page. Without
    // paging, page count and current page are 0, the next index equals the first index, and the
    // page counts as last but not first. Capacity 0 gives a single page whose next index is the
    // first index.
    const TCase Cases[] = {
        {"middle page", 20, 45, 20, true, 3, 2, 40, 0, false, false},
        {"last page", 20, 45, 40, true, 3, 3, 40, 20, false, true},
        {"first page", 20, 45, 0, true, 3, 1, 20, 0, true, false},
        {"exact division", 20, 40, 0, true, 2, 1, 20, 0, true, false},
        {"empty container has one page", 20, 0, 0, true, 1, 1, 0, 0, true, true},
        {"not paginated", 20, 45, 0, false, 0, 0, 0, 0, false, true},
        {"not paginated, later index", 20, 45, 20, false, 0, 0, 20, 0, false, true},
        {"capacity 0 has one page", 0, 7, 0, true, 1, 1, 0, 0, true, true},
        {"capacity 0 at a later index", 0, 7, 5, true, 1, 1, 5, 0, true, true},
    };
    // All cases share one test, so each check is tagged with the case name to show which one
    // failed.
    for (const TCase& Case : Cases)
    {
        const TContainer Container =
            makeContainer(Case.capacity, Case.total, Case.firstIndex, Case.isPaginated);
        EXPECT_EQ(Container.getPageCount(), Case.pageCount) << Case.name;
        EXPECT_EQ(Container.getCurrentPage(), Case.currentPage) << Case.name;
        EXPECT_EQ(Container.getNextPageFirstIndex(), Case.nextFirst) << Case.name;
        EXPECT_EQ(Container.getPreviousPageFirstIndex(), Case.previousFirst) << Case.name;
        EXPECT_EQ(Container.isFirstPage(), Case.isFirst) << Case.name;
        EXPECT_EQ(Container.isLastPage(), Case.isLast) << Case.name;
    }
}

TEST(Container, CaptionCapitalisesEveryWord)
{
    // Each word's first letter is upper-cased, even when it is not ASCII; double and leading
    // spaces are kept as they are, a leading digit stays, and an empty name gives an empty
    // caption.
    const std::pair<QString, QString> Cases[] = {
        {"brown backpack", "Brown Backpack"},
        {"bag", "Bag"},
        {"", ""},
        {"two  blanks", "Two  Blanks"},
        {" leading", " Leading"},
        {"élan vital", "Élan Vital"},
        {"3 apples", "3 Apples"},
    };
    for (const auto& [Name, Caption] : Cases)
    {
        EXPECT_EQ(TContainer::captionFromName(Name), Caption) << Name.toStdString();
        // getName returns the name exactly as given, so the capitalised form comes only from
        // captionFromName and does not replace the stored name.
        EXPECT_EQ(TContainer(0, nullptr, Name, 1, false, false, false, 0, 0).getName(), Name);
    }
}

class ContainerPage : public ::testing::Test
{
protected:
    // A page of capacity 20 starting at FirstIndex, filled with Count distinct objects.
    TContainer filledPage(quint32 FirstIndex, quint32 Count, quint32 Total)
    {
        // Capacity 20 is the page size that the slot numbers in the tests below are counted in.
        TContainer Container = makeContainer(20, Total, FirstIndex);
        for (quint32 Index = 0; Index < Count; ++Index)
        {
            // Each make call creates a new instance, so every slot holds a distinct pointer that
            // comparisons can tell apart.
            Container.appendObject(m_Objects.make(generated::Chest));
        }
        return Container;
    }

    quelm::test::TContainerObjects m_Objects;
};

TEST_F(ContainerPage, RemovingAShownSlotMovesTheLaterObjectsUp)
{
    // The page starts at slot 20 and holds slots 20 to 24; slot 22 is position 2, so positions 3
    // and 4 move up and the total falls from 25 to 24.
    TContainer Container = filledPage(20, 5, 25);
    const TObjects Before = Container.getObjects();

    Container.removeObject(22);

    EXPECT_EQ(Container.getObjects(), TObjects({Before[0], Before[1], Before[3], Before[4]}));
    EXPECT_EQ(Container.getTotalObjectCount(), 24u);
}

TEST_F(ContainerPage, RemovingASlotOfAnotherPageOnlyLowersTheTotal)
{
    // Slot 25 lies on the page from 20 to 39, while the shown page covers 0 to 19, so the objects
    // stay as they were and only the total drops from 45 to 44.
    TContainer Container = filledPage(0, 20, 45);
    const TObjects Before = Container.getObjects();

    Container.removeObject(25);

    EXPECT_EQ(Container.getObjects(), Before);
    EXPECT_EQ(Container.getTotalObjectCount(), 44u);
}

TEST_F(ContainerPage, TheTotalDoesNotFallBelowZero)
{
    // Removing from and decrementing an empty container leaves the unsigned total at 0 instead of
    // wrapping round.
    TContainer Container = filledPage(0, 0, 0);
    Container.removeObject(0);
    Container.decrementTotalObjectCount();
    EXPECT_EQ(Container.getTotalObjectCount(), 0u);
}

TEST_F(ContainerPage, InsertingIntoAFullPageDropsTheLastObject)
{
    // A full page of 20: inserting at slot 3 gives Before[0..2], the new object, then
    // Before[3..18]; Before[19] is pushed off the page, while the total counts it and rises to 21.
    TContainer Container = filledPage(0, 20, 20);
    const TObjects Before = Container.getObjects();
    const auto pNew = m_Objects.make(generated::Table);

    EXPECT_TRUE(Container.insertObject(3, pNew));

    TObjects Expected(Before.begin(), Before.begin() + 3);
    Expected.push_back(pNew);
    Expected.insert(Expected.end(), Before.begin() + 3, Before.begin() + 19);
    EXPECT_EQ(Container.getObjects(), Expected);
    EXPECT_EQ(Container.getTotalObjectCount(), 21u);
}

TEST_F(ContainerPage, InsertingAtTheEndOfTheObjectsAppends)
{
    // The page at 20 holds slots 20 and 21, so slot 22 is one past the last object and
    // insertObject appends there.
    TContainer Container = filledPage(20, 2, 22);
    const auto pNew = m_Objects.make(generated::Table);

    EXPECT_TRUE(Container.insertObject(22, pNew));

    EXPECT_EQ(Container.getObjectCount(), 3u);
    EXPECT_EQ(Container.getObject(22), pNew);
    EXPECT_EQ(Container.getTotalObjectCount(), 23u);
}

TEST_F(ContainerPage, ChangesAndInsertionsBeyondTheObjectsHeldAreRefused)
{
    // Two objects in slots 0 and 1: slots 2 and 19 lie within the capacity but hold no object, so
    // changing them is refused; inserting is refused past the append position 2; null objects are
    // refused by change and insert, and appendObject(nullptr) adds nothing, so the objects and the
    // total stay unchanged.
    TContainer Container = filledPage(0, 2, 2);
    const TObjects Before = Container.getObjects();
    const auto pNew = m_Objects.make(generated::Table);

    EXPECT_FALSE(Container.changeObject(2, pNew));
    EXPECT_FALSE(Container.changeObject(19, pNew));
    EXPECT_FALSE(Container.insertObject(5, pNew));
    EXPECT_FALSE(Container.changeObject(1, nullptr));
    EXPECT_FALSE(Container.insertObject(0, nullptr));
    Container.appendObject(nullptr);

    EXPECT_EQ(Container.getObjects(), Before);
    EXPECT_EQ(Container.getTotalObjectCount(), 2u);
}

TEST_F(ContainerPage, ChangingAndReadingUseThePositionOnThePage)
{
    // The page starts at 20, so slot 21 is position 1; slot 23 lies past the three objects held in
    // slots 20 to 22, so getObject returns null for it.
    TContainer Container = filledPage(20, 3, 23);
    const auto pNew = m_Objects.make(generated::Table);

    EXPECT_TRUE(Container.changeObject(21, pNew));

    EXPECT_EQ(Container.slotToIndex(21), 1u);
    EXPECT_EQ(Container.getObject(21), pNew);
    EXPECT_EQ(Container.getObjects().at(1), pNew);
    EXPECT_EQ(Container.getObject(23), nullptr);
    EXPECT_EQ(Container.getTotalObjectCount(), 23u);
}

TEST_F(ContainerPage, TutorialMarkersBySlot)
{
    TContainer Container = filledPage(0, 1, 1);
    // setTutorialMarker takes the marker first and the slot second; the second call on slot 4
    // replaces marker 7 with 9, and a slot with no marker reads 0.
    Container.setTutorialMarker(7, 4);
    Container.setTutorialMarker(9, 4);
    EXPECT_EQ(Container.getTutorialMarker(4), 9);
    EXPECT_EQ(Container.getTutorialMarker(5), 0);
    Container.clearTutorialMarkers();
    EXPECT_EQ(Container.getTutorialMarker(4), 0);
}

TEST_F(ContainerPage, OnlyAnimatedObjectsAdvance)
{
    // advanceAnimations reports whether any object's sprite moved on; a page of two chests reports
    // false even after 1000 ms.
    TContainer Still = filledPage(0, 2, 2);
    EXPECT_FALSE(Still.advanceAnimations(1000));

    TContainer Lit = filledPage(0, 1, 2);
    // The torch is appended after one chest, and its sprite info is taken before advancing so the
    // comparison can show that it changed.
    const auto pTorch = m_Objects.make(generated::Torch);
    Lit.appendObject(pTorch);
    const auto Before = pTorch->currentSpriteInfo();
    EXPECT_TRUE(Lit.advanceAnimations(250));
    EXPECT_FALSE(quelm::appearances::IAppearanceInstanceSpriteInfo::equalPointers(
        Before, pTorch->currentSpriteInfo()));
}

} // namespace
