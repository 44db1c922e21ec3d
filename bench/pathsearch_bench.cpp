// The path search over its whole window in its worst cases, beside Boost.Graph's A* on the same
// grid, the same costs and the same direction (from the target back to the start), measured in the
// same run. Both read the field costs from the same waypoint-cost hash on every search.
#include "gamemodel/ipathsearchmap.h"
#include "input/pathsearch.h"

#include <benchmark/benchmark.h>
#include <boost/graph/astar_search.hpp>
#include <boost/graph/compressed_sparse_row_graph.hpp>

#include <chrono>
#include <cstdlib>

namespace
{

using quelm::input::TBlockedFields;
using quelm::input::TWaypointCosts;
using quelm::worldmap::TWorldMapCoordinate;

// The search window is centred on the start at (5000, 5000) on floor 7; every other field is given
// as an offset from there, so set(0, 0, …) is the start itself.
constexpr int StartX = 5000;
constexpr int StartY = 5000;
constexpr int Floor = 7;
constexpr int Reach = 110;
// Offsets run from -110 to 110, so a row has 221 fields and the window holds 221 × 221 = 48,841
// fields, the vertex count of the Boost graph.
constexpr int Side = 2 * Reach + 1;

// Gives the search only waypoint costs. The blocked-field set stays empty, so walls exist only as
// the cost 255.
class TBenchMap : public quelm::input::IPathSearchMap
{
public:
    const TWaypointCosts& waypointCosts() const override { return m_Costs; }
    const TBlockedFields& blockedFields() const override { return m_Blocked; }

    void set(int OffsetX, int OffsetY, quint16 Cost)
    {
        // Turns an offset into an absolute coordinate on floor 7. A later call for the same offset
        // overwrites the earlier cost.
        m_Costs[TWorldMapCoordinate(StartX + OffsetX, StartY + OffsetY, Floor)] = Cost;
    }

private:
    TWaypointCosts m_Costs;
    TBlockedFields m_Blocked;
};

// A serpentine maze over the whole window: walls on every other column with one gap, alternating
// between the north and the south end, so the only route visits nearly every field.
TBenchMap makeMaze()
{
    TBenchMap Map;
    for (int Y = -Reach; Y <= Reach; ++Y)
    {
        for (int X = -Reach; X <= Reach; ++X)
        {
            const int Column = X + Reach;
            // Odd columns are walls. For column 1, 1 / 2 = 0 is even, so its gap is at Y == 110;
            // for column 3, 3 / 2 = 1, so its gap is at Y == -110.
            const bool Wall = Column % 2 == 1;
            const bool Gap = (Column / 2) % 2 == 0 ? Y == Reach : Y == -Reach;
            // Open costs are 90 plus a remainder that keeps the dividend's sign. At X = -110, Y =
            // -109 the sum is -1187 and -1187 % 20 is -7, so the cost is 83; open costs span 71 to
            // 109.
            Map.set(X, Y, Wall && !Gap ? 255 : static_cast<quint16>(90 + (X * 7 + Y * 13 + 1000) % 20));
        }
    }
    return Map;
}

// Open ground everywhere, but the start is walled in: the search floods the window and fails.
TBenchMap makeUnreachable()
{
    TBenchMap Map;
    for (int Y = -Reach; Y <= Reach; ++Y)
    {
        for (int X = -Reach; X <= Reach; ++X)
        {
            const bool Ring = std::max(std::abs(X), std::abs(Y)) == 1;
            // Only the eight fields at Chebyshev distance 1 from the start cost 255. The sum X * 3
            // + Y * 5 + 1000 is at least 120 here, so the other costs stay within 100 to 109.
            Map.set(X, Y, Ring ? 255 : static_cast<quint16>(100 + (X * 3 + Y * 5 + 1000) % 10));
        }
    }
    return Map;
}

struct TCase
{
    TBenchMap Map;
    int TargetOffsetX;
    int TargetOffsetY;
};

const TCase& mazeCase()
{
    // Built on the first call and shared afterwards by both maze benchmarks. The target offset
    // (109, -109) lies in column 219, a wall column whose gap is at Y == -110, so the target
    // itself costs 255.
    static const TCase Case{makeMaze(), Reach - 1, -Reach + 1};
    return Case;
}

const TCase& unreachableCase()
{
    // The target (108, 108) is on open ground, far outside the ring of 255s around the start.
    static const TCase Case{makeUnreachable(), Reach - 2, Reach - 2};
    return Case;
}

// The same graph for Boost: vertex (x, y) of the window, an edge from p to each of its eight
// neighbours; leaving p costs p's field cost, three times that diagonally, as in our search, which
// also runs from the target towards the start.
using TGraph = boost::compressed_sparse_row_graph<boost::directedS>;
using TVertex = boost::graph_traits<TGraph>::vertex_descriptor;
using TEdge = boost::graph_traits<TGraph>::edge_descriptor;

int vertexOf(int X, int Y)
{
    // Row-major index. For example, (0, 0) gives 110 + 110 × 221 = 24,420, and the maze target
    // (109, -109) gives 219 + 1 × 221 = 440.
    return (X + Reach) + (Y + Reach) * Side;
}

const TGraph& windowGraph()
{
    // Built once for all cases, since only the costs differ. A corner vertex gets 3 edges, a
    // border vertex 5 and an inner one 8.
    static const TGraph Graph = []
    {
        std::vector<std::pair<int, int>> Edges;
        for (int Y = -Reach; Y <= Reach; ++Y)
        {
            for (int X = -Reach; X <= Reach; ++X)
            {
                for (int B = -1; B <= 1; ++B)
                {
                    for (int A = -1; A <= 1; ++A)
                    {
                        if ((A != 0 || B != 0) && std::abs(X + A) <= Reach && std::abs(Y + B) <= Reach)
                        {
                            Edges.emplace_back(vertexOf(X, Y), vertexOf(X + A, Y + B));
                        }
                    }
                }
            }
        }
        // edges_are_unsorted lets the compressed sparse row graph sort the edge list itself.
        return TGraph(boost::edges_are_unsorted, Edges.begin(), Edges.end(), Side * Side);
    }();
    return Graph;
}

// A read-only property map that computes each edge weight on demand from the field-cost vector.
// For that reason its reference type is a plain int.
struct TEdgeWeightMap
{
    using key_type = TEdge;
    using value_type = int;
    using reference = int;
    using category = boost::readable_property_map_tag;

    const TGraph* pGraph;
    const std::vector<int>* pCosts;
    TVertex Target;
};

// Found by Boost through argument-dependent lookup. The weight depends only on the field being
// left.
int get(const TEdgeWeightMap& Map, const TEdge& Edge)
{
    const TVertex From = boost::source(Edge, *Map.pGraph);
    const TVertex To = boost::target(Edge, *Map.pGraph);
    const int Cost = (*Map.pCosts)[From];
    // A blocked field is never left, except the target, where the search starts.
    if (Cost == 255 && From != Map.Target)
    {
        // Far above any route over open fields: even 48,841 fields at 3 × 254 add up to about 37
        // million, against 268,435,456 here.
        return 1 << 28;
    }
    // An edge is diagonal only when both the column and the row change between its two vertices.
    const bool Diagonal = (From % Side) != (To % Side) && (From / Side) != (To / Side);
    return Diagonal ? 3 * Cost : Cost;
}

// Thrown from the visitor so that astar_search stops as soon as the start is reached.
struct TFoundGoal
{
};

class TGoalVisitor : public boost::default_astar_visitor
{
public:
    explicit TGoalVisitor(TVertex Goal) : m_Goal(Goal) {}
    void examine_vertex(TVertex Vertex, const TGraph&)
    {
        // examine_vertex runs as a vertex leaves the queue, so the start's distance is settled
        // when the search stops here.
        if (Vertex == m_Goal)
        {
            throw TFoundGoal();
        }
    }

private:
    TVertex m_Goal;
};

class TDistanceHeuristic : public boost::astar_heuristic<TGraph, int>
{
public:
    explicit TDistanceHeuristic(int SmallestCost) : m_SmallestCost(SmallestCost) {}
    // Manhattan distance to the start times the smallest field cost. A straight step covers one
    // unit for at least that cost, and a diagonal step covers two units for at least three times
    // it, so the estimate never exceeds the true remaining cost.
    int operator()(TVertex Vertex) const
    {
        const int X = static_cast<int>(Vertex % Side) - Reach;
        const int Y = static_cast<int>(Vertex / Side) - Reach;
        return m_SmallestCost * (std::abs(X) + std::abs(Y));
    }

private:
    int m_SmallestCost;
};

bool searchWithBoost(const TCase& Case)
{
    const TGraph& Graph = windowGraph();
    const TWaypointCosts& Costs = Case.Map.waypointCosts();
    // Every search copies all 48,841 costs out of the hash, so that lookup counts in Boost's time
    // too.
    std::vector<int> FieldCosts(static_cast<size_t>(Side * Side));
    // Starts at 255 and falls to the cheapest field. In the maze it ends at or below 90, and in
    // the unreachable case at 100.
    int SmallestCost = 255;
    for (int Y = -Reach; Y <= Reach; ++Y)
    {
        for (int X = -Reach; X <= Reach; ++X)
        {
            const auto Found = Costs.find(TWorldMapCoordinate(StartX + X, StartY + Y, Floor));
            // A field missing from the hash counts as 254, one below the 255 that get treats as
            // impassable.
            const int Cost = Found == Costs.end() ? 254 : Found->second;
            FieldCosts[static_cast<size_t>(vertexOf(X, Y))] = Cost;
            SmallestCost = std::min(SmallestCost, Cost);
        }
    }
    const TVertex Target = vertexOf(Case.TargetOffsetX, Case.TargetOffsetY);
    const TVertex Start = vertexOf(0, 0);
    std::vector<TVertex> Predecessors(FieldCosts.size());
    std::vector<int> Distances(FieldCosts.size());
    try
    {
        // The search runs from the target, with the start as the goal, matching the direction of
        // the search it is compared with.
        boost::astar_search(Graph, Target, TDistanceHeuristic(SmallestCost),
                            boost::weight_map(TEdgeWeightMap{&Graph, &FieldCosts, Target})
                                .predecessor_map(boost::make_iterator_property_map(
                                    Predecessors.begin(), boost::get(boost::vertex_index, Graph)))
                                .distance_map(boost::make_iterator_property_map(
                                    Distances.begin(), boost::get(boost::vertex_index, Graph)))
                                .visitor(TGoalVisitor(Start)));
    }
    catch (const TFoundGoal&)
    {
        // The unreachable case reaches the start only across a ring field at 1 << 28 or more, so
        // this returns false.
        return Distances[Start] < (1 << 28);
    }
    return false;
}

int searchWithOurs(const TCase& Case)
{
    std::vector<int> Path;
    // Only the result code is kept; the path vector is thrown away after each call.
    return quelm::input::findPath(StartX, StartY, Floor, StartX + Case.TargetOffsetX,
                                  StartY + Case.TargetOffsetY, Floor, true, Path, false, Case.Map);
}

double secondsPerBoostSearch(const TCase& Case)
{
    // Five runs are averaged once before the timed loop, so the comparison does not depend on
    // Boost's own benchmark.
    constexpr int Rounds = 5;
    const auto Begin = std::chrono::steady_clock::now();
    for (int Round = 0; Round < Rounds; ++Round)
    {
        benchmark::DoNotOptimize(searchWithBoost(Case));
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - Begin).count() / Rounds;
}

void runOurs(benchmark::State& State, const TCase& Case, int ExpectedResult)
{
    // Runs one untimed search first, so a wrong result is reported instead of a time.
    if (searchWithOurs(Case) != ExpectedResult)
    {
        State.SkipWithError("the path search did not give the expected result");
        return;
    }
    const double Baseline = secondsPerBoostSearch(Case);
    const auto Begin = std::chrono::steady_clock::now();
    for (auto _ : State)
    {
        benchmark::DoNotOptimize(searchWithOurs(Case));
    }
    const double Ours = std::chrono::duration<double>(std::chrono::steady_clock::now() - Begin).count() /
                        static_cast<double>(State.iterations());
    // A value below 1 means our search took less time per search than Boost's A* on the same case.
    State.counters["vs_boost_astar"] = Ours / Baseline;
    State.counters["ms_per_search"] = Ours * 1000.0;
    State.SetLabel("ours");
}

void BM_PathSearchMaze_Ours(benchmark::State& State)
{
    runOurs(State, mazeCase(), quelm::input::PathResultPartial);
}

void BM_PathSearchMaze_BoostAstar(benchmark::State& State)
{
    // Times Boost alone through the framework's own loop, alongside the ratio taken inside the
    // runOurs benchmarks.
    for (auto _ : State)
    {
        benchmark::DoNotOptimize(searchWithBoost(mazeCase()));
    }
    State.SetLabel("boost astar_search");
}

void BM_PathSearchUnreachable_Ours(benchmark::State& State)
{
    runOurs(State, unreachableCase(), quelm::input::PathResultNoWay);
}

void BM_PathSearchUnreachable_BoostAstar(benchmark::State& State)
{
    for (auto _ : State)
    {
        benchmark::DoNotOptimize(searchWithBoost(unreachableCase()));
    }
    State.SetLabel("boost astar_search");
}

} // namespace

BENCHMARK(BM_PathSearchMaze_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PathSearchMaze_BoostAstar)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PathSearchUnreachable_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PathSearchUnreachable_BoostAstar)->Unit(benchmark::kMillisecond);
