/*
 * Spreads the text rectangles over the view in two stages. First each rectangle is clamped into
 * the view and given a box it may move within, around where it wants to be. Then repeated passes
 * sum a weighted overlap over every pair and push each rectangle away from its overlaps. The loop
 * stops once that sum no longer falls. Only the signs of the pushes matter, so a rectangle moves
 * at most one pixel on each axis per pass.
 */
#include "qmlcomponents/speechbubbleplacement.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace quelm::worldmap
{

void placeTextRectangles(double Width, double Height, std::vector<TTextRectangle>& Rectangles,
                         const std::vector<bool>& KeptAbove)
{
    // The box a rectangle's top-left may take: half its size either way from its preferred spot,
    // clamped so that the rectangle stays inside the view; when the text is kept above, the lowest
    // top allowed is the preferred top itself.
    struct TAllowed
    {
        double m_Left, m_Top, m_Right, m_Bottom;
    };
    std::vector<TAllowed> Allowed;
    Allowed.reserve(Rectangles.size());
    for (std::size_t Index = 0; Index < Rectangles.size(); ++Index)
    {
        QRectF& R = Rectangles[Index].second;
        const double X = R.x(), Y = R.y(), W = R.width(), H = R.height();
        const double Lowest = Index < KeptAbove.size() && KeptAbove[Index] ? Y : Y + H / 2;
        // For a 100 x 40 rectangle wanting (50, 300) in an 800 x 600 view this gives left 0, right
        // 100, top 280 and bottom 320, or bottom 300 when kept above.
        Allowed.push_back(
            {std::max(std::min(X - W / 2, Width - W), 0.0), std::max(std::min(Y - H / 2, Height - H), 0.0),
             std::max(std::min(X + W / 2, Width - W), 0.0), std::max(std::min(Lowest, Height - H), 0.0)});
        // Start from the preferred spot, pulled back so that the rectangle ends inside the view; a
        // rectangle wider or taller than the view is put at 0 on that axis.
        double NewX = X + W > Width ? Width - W : X;
        double NewY = Y + H > Height ? Height - H : Y;
        R.moveTo(std::max(NewX, 0.0), std::max(NewY, 0.0));
    }

    const std::size_t Count = Rectangles.size();
    std::vector<double> PushX(Count), PushY(Count);
    // Infinity lets the first pass always continue, so even without overlaps the loop runs two
    // passes before the unchanged measure of zero ends it.
    double Previous = std::numeric_limits<double>::infinity();
    for (;;)
    {
        std::fill(PushX.begin(), PushX.end(), 0.0);
        std::fill(PushY.begin(), PushY.end(), 0.0);
        double Measure = 0.0;
        for (std::size_t I = 0; I < Count; ++I)
        {
            const QRectF& A = Rectangles[I].second;
            for (std::size_t J = I + 1; J < Count; ++J)
            {
                const QRectF& B = Rectangles[J].second;
                const QRectF Overlap = A.intersected(B);
                const double OverlapWidth = Overlap.width();
                const double OverlapHeight = Overlap.height();
                if (!(OverlapWidth > 0.0 && OverlapHeight > 0.0))
                {
                    continue;
                }
                const double DX = A.center().x() - B.center().x();
                const double DY = A.center().y() - B.center().y();
                const double Distance = std::sqrt(DX * DX + DY * DY);
                const double Diagonal = std::sqrt(A.width() * A.width() + A.height() * A.height());
                // Each overlapping pair adds its overlap area, weighted more the closer their
                // centres lie: the weight is 1 when the centres are one diagonal of A apart and 2
                // when they coincide. For two 100 x 50 texts overlapping by 40 x 50 with centres
                // 60 apart, the diagonal is about 111.8, the weight about 1.38, and the pair adds
                // about 2757.
                Measure += std::pow(0.5, Distance / Diagonal - 1.0) * OverlapWidth * OverlapHeight;
                if (DX == 0.0 && DY == 0.0)
                {
                    // The index difference taken as an unsigned 32-bit number: a weight above
                    // every other push of the pair, so the earlier text goes up and left.
                    const double K = 4294967296.0 - double(J - I);
                    PushX[I] -= OverlapWidth / 2 * K;
                    PushX[J] += OverlapWidth / 2 * K;
                    PushY[I] -= OverlapHeight / 2 * K;
                    PushY[J] += OverlapHeight / 2 * K;
                    continue;
                }
                // Otherwise, on each axis where the centres differ, the pair is pushed apart by
                // the overlap's size on that axis; an axis with equal centres gives no push, so
                // the texts separate only along the other axis.
                if (DX < 0)
                {
                    PushX[I] -= OverlapWidth;
                    PushX[J] += OverlapWidth;
                }
                else if (DX > 0)
                {
                    PushX[I] += OverlapWidth;
                    PushX[J] -= OverlapWidth;
                }
                if (DY < 0)
                {
                    PushY[I] -= OverlapHeight;
                    PushY[J] += OverlapHeight;
                }
                else if (DY > 0)
                {
                    PushY[I] += OverlapHeight;
                    PushY[J] -= OverlapHeight;
                }
            }
        }
        // Only the sign of the summed push is used: one pixel per pass, never past the allowed
        // box.
        for (std::size_t I = 0; I < Count; ++I)
        {
            QRectF& R = Rectangles[I].second;
            const TAllowed& Region = Allowed[I];
            double X = R.x(), Y = R.y();
            if (PushX[I] < 0)
            {
                X = std::max(Region.m_Left, X - 1);
            }
            else if (PushX[I] > 0)
            {
                X = std::min(Region.m_Right, X + 1);
            }
            if (PushY[I] < 0)
            {
                Y = std::max(Region.m_Top, Y - 1);
            }
            else if (PushY[I] > 0)
            {
                Y = std::min(Region.m_Bottom, Y + 1);
            }
            R.moveTo(X, Y);
        }
        // The measure was taken before this pass's moves, so the moves of the pass that ends the
        // loop stay in place.
        if (!(Measure < Previous))
        {
            return;
        }
        Previous = Measure;
    }
}

} // namespace quelm::worldmap
