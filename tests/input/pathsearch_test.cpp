/*
 * Tests findPath over maps built in the test, and the grid and open list it uses. TTextMap
 * implements IPathSearchMap with a cost per field and a set of blocked fields, given either as
 * text rows or field by field, all on one floor around a fixed start. findPath fills a vector of
 * direction numbers and returns a code, and walk turns those numbers back into offsets so tests
 * can check where a path goes. The codes seen here are 1 for a complete path, 2 for a path cut
 * short, 0 when the target is the start, and -1 to -4 for the refusals named in the cases.
 */
#include "gamemodel/ipathsearchmap.h"
#include "input/pathgrid.h"
#include "input/pathopenlist.h"
#include "input/pathsearch.h"
#include "shared/myexception.h"

#include <gtest/gtest.h>

#include <random>
#include <stdexcept>

using namespace quelm::input;
using quelm::worldmap::TWorldMapCoordinate;

namespace
{

constexpr int StartX = 1000;
constexpr int StartY = 1000;
constexpr int Floor = 7;

// A map drawn as text rows around the start: '.' explored ground of cost 100, '#' unpassable,
// 'b' ground that something blocks now, ' ' unexplored; 'S' is the start (ground). Row 0 and column 0
// of the picture lie at the given offset from the start.
class TTextMap : public IPathSearchMap
{
public:
    // A field lies at OffsetX + Column and OffsetY + Row from the start. A space or any other
    // unlisted character leaves the field out of m_Costs.
    TTextMap(const std::vector<std::string>& Rows, int OffsetX, int OffsetY)
    {
        for (int Row = 0; Row < static_cast<int>(Rows.size()); ++Row)
        {
            for (int Column = 0; Column < static_cast<int>(Rows[Row].size()); ++Column)
            {
                const TWorldMapCoordinate Field(StartX + OffsetX + Column, StartY + OffsetY + Row, Floor);
                switch (Rows[Row][Column])
                {
                case '.':
                case 'S':
                    m_Costs[Field] = 100;
                    break;
                case '#':
                    m_Costs[Field] = 255;
                    break;
                // A blocked field keeps ground cost 100; blocking is kept in the separate set, not
                // in the cost.
                case 'b':
                    m_Costs[Field] = 100;
                    m_Blocked.insert(Field);
                    break;
                default:
                    break;
                }
            }
        }
    }
    TTextMap() = default;

    void setCost(int OffsetX, int OffsetY, quint16 Cost)
    {
        m_Costs[TWorldMapCoordinate(StartX + OffsetX, StartY + OffsetY, Floor)] = Cost;
    }
    void block(int OffsetX, int OffsetY)
    {
        m_Blocked.insert(TWorldMapCoordinate(StartX + OffsetX, StartY + OffsetY, Floor));
    }

    const TWaypointCosts& waypointCosts() const override { return m_Costs; }
    const TBlockedFields& blockedFields() const override { return m_Blocked; }

private:
    TWaypointCosts m_Costs;
    TBlockedFields m_Blocked;
};

// An ExpectedPath of Untouched ({99}) means findPath must leave the caller's vector exactly as it
// was.
struct TPathCase
{
    const char* Name;
    int TargetOffsetX;
    int TargetOffsetY;
    int TargetZ;
    bool AllowBlockedTarget;
    bool AllowDiagonalStep;
    int ExpectedResult;
    std::vector<int> ExpectedPath;
};

class PathSearchOnOpenGround : public ::testing::TestWithParam<TPathCase>
{
};

// Both neighbour targets are set to 255, so the single-step cases show that a single step skips
// the cost check. Path starts as {99} to reveal whether findPath writes it.
TEST_P(PathSearchOnOpenGround, FindsTheExpectedSteps)
{
    const TPathCase& Case = GetParam();
    TTextMap Map;
    // The targets of both single steps are unpassable: a single step ignores costs.
    Map.setCost(0, 1, 255);
    Map.setCost(1, -1, 255);
    std::vector<int> Path{99};
    const int Result =
        findPath(StartX, StartY, Floor, StartX + Case.TargetOffsetX, StartY + Case.TargetOffsetY,
                 Case.TargetZ, Case.AllowBlockedTarget, Path, Case.AllowDiagonalStep, Map);
    EXPECT_EQ(Result, Case.ExpectedResult);
    EXPECT_EQ(Path, Case.ExpectedPath);
}

const std::vector<int> Untouched{99};

// Floor is checked before range, so a target 500 fields away on another floor still gives -1 or -2
// and not -3. Offset 110 is accepted but cut with result 2, while 111 on either axis gives -3.
// Paths east stop after eight steps and paths north after six, at the visible edge.
INSTANTIATE_TEST_SUITE_P(
    Cases, PathSearchOnOpenGround,
    ::testing::Values(
        TPathCase{"TargetOnHigherFloorBeforeRangeTest", 500, 0, Floor - 1, true, false, -1, Untouched},
        TPathCase{"TargetOnLowerFloorBeforeRangeTest", 500, 0, Floor + 1, true, false, -2, Untouched},
        TPathCase{"TargetOutOfRangeInX", 111, 0, Floor, true, false, -3, Untouched},
        TPathCase{"TargetOutOfRangeInY", 0, -111, Floor, true, false, -3, Untouched},
        TPathCase{"TargetIsStart", 0, 0, Floor, true, false, 0, Untouched},
        TPathCase{"SingleOrthogonalStepIgnoresCost", 0, 1, Floor, true, false, 1, {7}},
        TPathCase{"SingleDiagonalStepWhenAllowed", 1, -1, Floor, true, true, 1, {2}},
        TPathCase{"EightEastIsComplete", 8, 0, Floor, true, false, 1, {1, 1, 1, 1, 1, 1, 1, 1}},
        TPathCase{"TwentyEastStopsAtTheVisibleEdge", 20, 0, Floor, true, false, 2, {1, 1, 1, 1, 1, 1, 1, 1}},
        TPathCase{"TenNorthStopsAtTheVisibleEdge", 0, -10, Floor, true, false, 2, {3, 3, 3, 3, 3, 3}},
        TPathCase{"WithinRangeAtTheWindowEdge", 110, 0, Floor, true, false, 2, {1, 1, 1, 1, 1, 1, 1, 1}}),
    [](const ::testing::TestParamInfo<TPathCase>& Info) { return std::string(Info.param.Name); });

// Runs findPath on Floor into a fresh vector, returns the path and stores the code in Result.
std::vector<int> search(const IPathSearchMap& Map, int TargetOffsetX, int TargetOffsetY,
                        bool AllowBlockedTarget, int& Result, bool AllowDiagonalStep = false)
{
    std::vector<int> Path;
    Result = findPath(StartX, StartY, Floor, StartX + TargetOffsetX, StartY + TargetOffsetY, Floor,
                      AllowBlockedTarget, Path, AllowDiagonalStep, Map);
    return Path;
}

// Walks the steps from the start and returns the offsets visited, start excluded.
std::vector<std::pair<int, int>> walk(const std::vector<int>& Path)
{
    // The index is the direction number from findPath: 1 east, 2 north-east, 3 north, then
    // counter-clockwise to 8 south-east, with y growing southwards; 0 is no move.
    static const int DeltaX[9] = {0, 1, 1, 0, -1, -1, -1, 0, 1};
    static const int DeltaY[9] = {0, 0, -1, -1, -1, 0, 1, 1, 1};
    std::vector<std::pair<int, int>> Fields;
    int X = 0;
    int Y = 0;
    for (int Step : Path)
    {
        X += DeltaX[Step];
        Y += DeltaY[Step];
        Fields.emplace_back(X, Y);
    }
    return Fields;
}

// A one-field move is returned as it is, even with AllowBlockedTarget false and a target cost of
// 255.
TEST(PathSearch, SingleEastStepIsTakenEvenIntoAnUnpassableField)
{
    TTextMap Map;
    Map.setCost(1, 0, 255);
    int Result = 0;
    EXPECT_EQ(search(Map, 1, 0, false, Result), (std::vector<int>{1}));
    EXPECT_EQ(Result, 1);
}

// Without diagonal steps the (1, -1) target takes two steps; only the end field is checked, not
// their order.
TEST(PathSearch, DiagonalTargetWithoutDiagonalStepTakesTwoCheaperOrthogonalSteps)
{
    TTextMap Map;
    int Result = 0;
    const std::vector<int> Path = search(Map, 1, -1, true, Result);
    EXPECT_EQ(Result, 1);
    ASSERT_EQ(Path.size(), 2u);
    EXPECT_EQ(walk(Path).back(), std::make_pair(1, -1));
}

// The wall in column 3 has its only gap in picture row 5, at offset (3, 2), so the path must cross
// there and touch column 3 nowhere else.
TEST(PathSearch, GoesThroughTheGapOfAWall)
{
    const TTextMap Map({"...#...", "...#...", "...#...", "S..#..T", "...#...", ".......", "...#..."}, 0, -3);
    int Result = 0;
    const std::vector<int> Path = search(Map, 6, 0, true, Result);
    EXPECT_EQ(Result, 1);
    const auto Fields = walk(Path);
    ASSERT_FALSE(Fields.empty());
    EXPECT_EQ(Fields.back(), std::make_pair(6, 0));
    EXPECT_NE(std::find(Fields.begin(), Fields.end(), std::make_pair(3, 2)), Fields.end());
    for (const auto& Field : Fields)
    {
        if (Field.first == 3)
        {
            EXPECT_EQ(Field.second, 2) << "crossed the wall";
        }
    }
}

// The target at offset 5 sits inside a ring of 255 fields spanning offsets 3 to 7. The result is
// -4, and Path keeps its {42}.
TEST(PathSearch, EnclosedTargetHasNoWay)
{
    const TTextMap Map({"#####", "#...#", "#...#", "#...#", "#####"}, 3, -2);
    int Result = 0;
    std::vector<int> Path{42};
    Result = findPath(StartX, StartY, Floor, StartX + 5, StartY, Floor, true, Path, false, Map);
    EXPECT_EQ(Result, -4);
    EXPECT_EQ(Path, (std::vector<int>{42}));
}

// With AllowBlockedTarget false, an unpassable target two fields away yields only the step next to
// it, still with result 1; with true, the path enters the target.
TEST(PathSearch, UnpassableTargetIsReachedOnlyWhenAllowed)
{
    TTextMap Map;
    Map.setCost(2, 0, 255);
    int Result = 0;
    EXPECT_EQ(search(Map, 2, 0, false, Result), (std::vector<int>{1}));
    EXPECT_EQ(Result, 1);
    EXPECT_EQ(search(Map, 2, 0, true, Result), (std::vector<int>{1, 1}));
    EXPECT_EQ(Result, 1);
}

// Start and target are blocked as well, yet the search still runs. The check covers x = 2 for y
// from -2 to 1, the blocked rows above the open row at y = 2.
TEST(PathSearch, BlockedFieldsAreAvoidedButNeverTheStartOrTheTarget)
{
    // A column of blocked fields between start and target with a gap far south.
    const TTextMap Map({"..b..", "..b..", "S.b.T", "..b..", "....."}, 0, -2);
    TTextMap Blocking = Map;
    Blocking.block(0, 0);
    Blocking.block(4, 0);
    int Result = 0;
    const auto Fields = walk(search(Blocking, 4, 0, true, Result));
    EXPECT_EQ(Result, 1);
    ASSERT_FALSE(Fields.empty());
    EXPECT_EQ(Fields.back(), std::make_pair(4, 0));
    for (const auto& Field : Fields)
    {
        EXPECT_FALSE(Field.first == 2 && Field.second < 2) << "entered a blocked field";
    }
}

TEST(PathSearch, EverySearchStartsFromAnUntouchedWindow)
{
    // The first search floods its window around a wall of blocked fields; the second, on open
    // ground, must see neither those blocks nor the sums the first one left.
    const TTextMap Walled({"..b..", "..b..", "S.b..", "..b..", "....."}, 0, -2);
    TTextMap Open({".....", ".....", "S....", ".....", "....."}, 0, -2);
    int Result = 0;
    search(Walled, 4, 0, true, Result);
    ASSERT_EQ(Result, 1);
    EXPECT_EQ(search(Open, 4, 0, true, Result), (std::vector<int>{1, 1, 1, 1}));
    EXPECT_EQ(Result, 1);
    std::vector<int> Path;
    // An enclosed search in between must not change the next open-ground result either.
    EXPECT_EQ(findPath(StartX, StartY, Floor, StartX + 4, StartY, Floor, true, Path, false,
                       TTextMap({"#####", "#...#", "#...#", "#...#", "#####"}, 3, -2)),
              -4);
    EXPECT_EQ(search(Open, 4, 0, true, Result), (std::vector<int>{1, 1, 1, 1}));
    EXPECT_EQ(Result, 1);
}

TEST(PathSearch, PrefersExploredCheapFieldsOverUnexploredOnes)
{
    // A cheap corridor that bends north: the straight line east is unexplored (cost 254).
    const TTextMap Map({".....", ".   .", "S   ."}, 0, -2);
    int Result = 0;
    const std::vector<int> Path = search(Map, 4, 0, true, Result);
    EXPECT_EQ(Result, 1);
    // Going straight east enters three unexplored fields and the target, 3 × 254 + 100 = 862,
    // while the corridor enters eight explored fields, 800, so the first step goes north.
    EXPECT_EQ(walk(Path).front(), std::make_pair(0, -1));
}

TEST(PathSearch, AWindingRouteIsCutAfterTenSteps)
{
    // The only route winds up and down through the walls and is longer than ten steps, so the
    // search returns its first ten steps with result 2.
    const TTextMap Map({".#...#...", ".#.#.#.#.", ".#.#.#.#.", "S..#...#T"}, 0, -3);
    int Result = 0;
    const std::vector<int> Path = search(Map, 8, 0, true, Result);
    EXPECT_EQ(Result, 2);
    EXPECT_EQ(Path.size(), 10u);
}

// The grid covers x and y from -111 across 223 fields. (-111, 111) is the far corner and returns
// the same node each time. x = 112 is one past the end and throws, with shifted values 112 -
// (-111) = 223 and 0 - (-111) = 111 in the message.
TEST(PathGrid, AccessOutsideTheRectangleNamesEveryValue)
{
    TPathGrid Grid(-111, -111, 223, 223);
    EXPECT_EQ(&Grid.node(-111, 111), &Grid.node(-111, 111));
    try
    {
        Grid.node(112, 0);
        FAIL() << "no exception";
    }
    catch (const ::shared::TMyException& Error)
    {
        EXPECT_EQ(Error.location(), QStringLiteral("Container 133"));
        EXPECT_EQ(Error.message(),
                  QStringLiteral("Container 133: index out of range (original x: 112, original y: "
                                 "0, x: 223, y: 111, xmin: -111, ymin: -111, dx: 223, dy: 223)"));
    }
}

// Both the start and the last covered coordinate must fit in 16 bits. y = 32766 with size 2 ends
// at 32767 and passes, x = -32769 fails, and y = 32767 with size 2 would end at 32768 and fails.
TEST(PathGrid, RefusesARectangleBeyondItsNodesSixteenBitOffsets)
{
    EXPECT_NO_THROW(TPathGrid(-32768, 32766, 2, 2));
    EXPECT_THROW(TPathGrid(-32769, 0, 2, 2), std::invalid_argument);
    EXPECT_THROW(TPathGrid(0, 32767, 1, 2), std::invalid_argument);
}

// Seeded with 7 so the run is repeatable. Every third node has its key halved through decreaseKey.
// Taking all 2000 nodes must give non-decreasing f, and each taken node reports openListIndex 0.
TEST(PathOpenList, HandsOutNodesInKeyOrderAfterInsertsAndDecreases)
{
    std::mt19937 Random(7);
    std::vector<TPathNode> Nodes(2000);
    TPathOpenList List;
    for (TPathNode& Node : Nodes)
    {
        Node.f = static_cast<int>(Random() % 5000);
        List.insert(&Node, Node.f);
    }
    for (size_t Index = 0; Index < Nodes.size(); Index += 3)
    {
        Nodes[Index].f /= 2;
        List.decreaseKey(&Nodes[Index], Nodes[Index].f);
    }
    int Previous = -1;
    int Taken = 0;
    while (!List.isEmpty())
    {
        const TPathNode* pNode = List.takeSmallest();
        EXPECT_EQ(pNode->openListIndex, 0);
        EXPECT_GE(pNode->f, Previous);
        Previous = pNode->f;
        ++Taken;
    }
    EXPECT_EQ(Taken, 2000);
}

} // namespace
