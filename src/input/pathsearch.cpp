/*
 * Finds up to ten steps from the start towards a target on the same floor. findPath settles floor
 * changes, far targets and single steps itself. Otherwise searchPath fills a per-thread grid
 * around the start with field costs and runs a best-first search from the target towards the start
 * over the heap-based open list. A node's g is the cost of its route to the target and its
 * successor is the next field on that route, so the steps are read by following successors from
 * the start.
 */
#include "input/pathsearch.h"

#include "gamemodel/ipathsearchmap.h"
#include "input/pathgrid.h"
#include "input/pathopenlist.h"

#include <cstdlib>

namespace quelm::input
{
namespace
{

constexpr int MaximumDistance = PathSearchMaximumDistance;
// The rim one field beyond the searched square stays blocked, so neighbours never need a range test there.
constexpr int WindowMinimum = -(MaximumDistance + 1);
// For a maximum distance D the window runs from -(D+1) to D+1 around the start, so its side is
// 2(D+1)+1.
constexpr int WindowSize = 2 * (MaximumDistance + 1) + 1;
constexpr int MaximumSteps = 10;
// A walked path ends before it leaves the part of the map the player sees.
constexpr int VisibleHalfWidth = 9;
constexpr int VisibleHalfHeight = 7;
constexpr int UnpassableCost = 255;
constexpr int UnexploredCost = 254;

int stepCode(int DeltaX, int DeltaY)
{
    // Indexed by (DeltaY + 1) * 3 + (DeltaX + 1).
    static constexpr int Codes[9] = {
        PathStepNorthWest, PathStepNorth,     PathStepNorthEast, PathStepWest,     0,
        PathStepEast,      PathStepSouthWest, PathStepSouth,     PathStepSouthEast};
    // For a step of x 1, y -1 the index is 0 * 3 + 2 = 2, which is PathStepNorthEast.
    return Codes[(DeltaY + 1) * 3 + (DeltaX + 1)];
}

// Field is the coordinate to look up; one key object serves the whole window.
int fieldCost(const TWaypointCosts& Costs, const worldmap::TWorldMapCoordinate& Field)
{
    if (Field.x < 0 || Field.y < 0)
    {
        return 1;
    }
    const auto Found = Costs.find(Field);
    return Found == Costs.end() ? UnexploredCost : Found->second;
}

int searchPath(int StartX, int StartY, int StartZ, int DeltaX, int DeltaY, bool AllowBlockedTarget,
               std::vector<int>& Path, const IPathSearchMap& Map)
{
    // The window's nodes take some megabytes; fresh memory for every search would be mapped and
    // cleared page by page each time, so each thread keeps its grid and resets it.
    thread_local TPathGrid Grid(WindowMinimum, WindowMinimum, WindowSize, WindowSize);
    // Every search writes g, h, f, successor and open-list index into the nodes, so the previous
    // search's values are cleared first.
    Grid.reset();

    const TWaypointCosts& Costs = Map.waypointCosts();
    int SmallestCost = TPathNode::Unreached;
    worldmap::TWorldMapCoordinate Field(0, 0, StartZ);
    for (int J = -MaximumDistance; J <= MaximumDistance; ++J)
    {
        Field.y = StartY + J;
        for (int I = -MaximumDistance; I <= MaximumDistance; ++I)
        {
            Field.x = StartX + I;
            TPathNode& Node = Grid.node(I, J);
            const int Cost = fieldCost(Costs, Field);
            Node.c = static_cast<std::uint16_t>(Cost);
            Node.blocked = Cost == UnpassableCost;
            SmallestCost = std::min(SmallestCost, Cost);
        }
    }

    for (const worldmap::TWorldMapCoordinate& Blocked : Map.blockedFields())
    {
        const int OffsetX = Blocked.x - StartX;
        const int OffsetY = Blocked.y - StartY;
        const bool IsStart = OffsetX == 0 && OffsetY == 0;
        const bool IsTarget = OffsetX == DeltaX && OffsetY == DeltaY;
        // Start and target are never marked here, and fields at offset ±D or beyond are skipped,
        // so the outermost ring of the square keeps its waypoint cost.
        if (Blocked.z != StartZ || IsStart || IsTarget || std::abs(OffsetX) >= MaximumDistance ||
            std::abs(OffsetY) >= MaximumDistance)
        {
            continue;
        }
        TPathNode& Node = Grid.node(OffsetX, OffsetY);
        Node.c = static_cast<std::uint16_t>(UnpassableCost);
        Node.blocked = true;
    }

    TPathNode& Start = Grid.node(0, 0);
    TPathNode& Target = Grid.node(DeltaX, DeltaY);
    const int Distance = std::abs(DeltaX) + std::abs(DeltaY);
    // The search starts at the target, so the target's g is 0 and every other g is the cost of
    // reaching the target from that node.
    Target.g = 0;
    Target.h = Distance * SmallestCost;
    Target.f = Target.h;

    TPathOpenList OpenList;
    // The key is the target's own cost plus the smallest cost for each further field: at distance
    // 5, smallest cost 1 and target cost 3 it is 4 + 3 = 7.
    OpenList.insert(&Target, (Distance - 1) * SmallestCost + Target.c);

    while (!OpenList.isEmpty())
    {
        TPathNode* pNode = OpenList.takeSmallest();
        // A node whose cost plus g already reaches the start's best total cannot make the start
        // cheaper. While the start is unreached its g is INT_MAX, so nothing is skipped.
        if (pNode->c + pNode->g >= Start.g)
        {
            continue;
        }
        for (int A = -1; A <= 1; ++A)
        {
            for (int B = -1; B <= 1; ++B)
            {
                // Only the upper edge needs this test. A neighbour at -(D+1) is a rim node, which
                // is blocked and never enters the list.
                if ((A == 0 && B == 0) || pNode->x + A > MaximumDistance || pNode->y + B > MaximumDistance)
                {
                    continue;
                }
                TPathNode& Neighbour = Grid.node(pNode->x + A, pNode->y + B);
                const bool Diagonal = A != 0 && B != 0;
                // Leaving pNode costs its own field cost, or three times that cost for a diagonal:
                // from g 10 and cost 2, a diagonal neighbour gets 10 + 2 + 4 = 16.
                const int Cost = pNode->g + pNode->c + (Diagonal ? 2 * pNode->c : 0);
                if (Cost >= Neighbour.g)
                {
                    continue;
                }
                Neighbour.g = Cost;
                Neighbour.successor = pNode;
                // The start and blocked fields keep the better g and successor but are never
                // expanded, so the start's g ends as the route's total.
                if (&Neighbour == &Start || Neighbour.blocked)
                {
                    continue;
                }
                if (Neighbour.h == TPathNode::Unreached)
                {
                    Neighbour.h =
                        SmallestCost * (std::abs(Neighbour.x) + std::abs(Neighbour.y) - 1) + Neighbour.c;
                }
                Neighbour.f = Neighbour.g + Neighbour.h;
                if (Neighbour.openListIndex != 0)
                {
                    OpenList.decreaseKey(&Neighbour, Neighbour.f);
                }
                else
                {
                    OpenList.insert(&Neighbour, Neighbour.f);
                }
            }
        }
    }

    if (Start.g == TPathNode::Unreached)
    {
        return PathResultNoWay;
    }

    Path.clear();
    bool Cut = false;
    for (const TPathNode* pNode = &Start; pNode->successor != nullptr; pNode = pNode->successor)
    {
        const TPathNode* pNext = pNode->successor;
        // Without AllowBlockedTarget the steps stop one field before an unpassable target.
        if (!AllowBlockedTarget && pNext == &Target && Target.c == UnpassableCost)
        {
            break;
        }
        if (static_cast<int>(Path.size()) == MaximumSteps || std::abs(pNext->x) >= VisibleHalfWidth ||
            std::abs(pNext->y) >= VisibleHalfHeight)
        {
            Cut = true;
            break;
        }
        Path.push_back(stepCode(pNext->x - pNode->x, pNext->y - pNode->y));
    }
    if (Path.empty())
    {
        return PathResultNothingToDo;
    }
    return Cut ? PathResultPartial : PathResultComplete;
}

} // namespace

int findPath(int StartX, int StartY, int StartZ, int TargetX, int TargetY, int TargetZ,
             bool AllowBlockedTarget, std::vector<int>& Path, bool AllowDiagonalStep,
             const IPathSearchMap& MinimapTileStorage)
{
    if (TargetZ < StartZ)
    {
        return PathResultTargetOnHigherFloor;
    }
    if (TargetZ > StartZ)
    {
        return PathResultTargetOnLowerFloor;
    }
    const int DeltaX = TargetX - StartX;
    const int DeltaY = TargetY - StartY;
    if (std::abs(DeltaX) > MaximumDistance || std::abs(DeltaY) > MaximumDistance)
    {
        return PathResultTargetOutOfRange;
    }
    if (DeltaX == 0 && DeltaY == 0)
    {
        return PathResultNothingToDo;
    }
    const int Distance = std::abs(DeltaX) + std::abs(DeltaY);
    // A single orthogonal step needs no search, and neither does a diagonal one when
    // AllowDiagonalStep is set. Other diagonal neighbours go through searchPath.
    if (Distance == 1 || (AllowDiagonalStep && std::abs(DeltaX) == 1 && std::abs(DeltaY) == 1))
    {
        Path.assign(1, stepCode(DeltaX, DeltaY));
        return PathResultComplete;
    }
    return searchPath(StartX, StartY, StartZ, DeltaX, DeltaY, AllowBlockedTarget, Path, MinimapTileStorage);
}

} // namespace quelm::input
