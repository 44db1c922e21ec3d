/*
 * Paints the picture-style sprites. paintThing moves the painter to a sheet cell, clips to it,
 * turns on antialiasing and picks one of the file-local painters by picture kind; each painter
 * draws in cell-local coordinates on a 32-pixel grid. The Variant number means a stack size, a
 * liquid, an animation phase or, for creatures, a phase counted after four directions. Painter
 * state is saved before the switch and restored after it, so any painter may change pen, brush and
 * transform without affecting the next cell. Kinds without a case here, such as Grass, Water,
 * Wall, Tree, Chest and Figure, leave the cell untouched.
 */
#include "assetgenerator/thingpictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace quelm::assetgenerator
{

namespace
{

using EPicture = TAssetGenerator::EPicture;

const QColor Outline(40, 30, 20);

// Coins of a stack: one to eight discs, so a bigger stack looks bigger. They lie in the upper
// left of the field, where the count the client writes in the lower right does not cover them.
void paintCoinStack(QPainter& Painter, int Coins, const QColor& Face, const QColor& Rim)
{
    // Eight fixed disc centres, so Coins must lie in 1 to 8; paintThing passes Variant % 8 + 1,
    // which keeps it in range for non-negative variants.
    static const QPointF Places[] = {{11, 15}, {17, 12}, {8, 9},   {15, 6},
                                     {21, 17}, {5, 17},  {12, 20}, {20, 6}};
    Painter.setPen(QPen(Rim, 1.0));
    for (int Coin = 0; Coin < Coins; ++Coin)
    {
        // The brush is set again on every pass because the inner ring below clears it; each coin
        // is a filled face and then an unfilled inner ring in the same rim pen.
        Painter.setBrush(Face);
        Painter.drawEllipse(Places[Coin], 5.5, 4.5);
        Painter.setBrush(Qt::NoBrush);
        Painter.drawEllipse(Places[Coin], 2.5, 2.0);
    }
}

void paintVial(QPainter& Painter, int Liquid)
{
    // Index 0 is fully transparent and stands for an empty vial; Liquid % 8 wraps larger variants,
    // so variant 9 looks like variant 1.
    static const QColor Liquids[] = {QColor(0, 0, 0, 0),   QColor(60, 110, 230), QColor(200, 40, 40),
                                     QColor(110, 60, 170), QColor(60, 160, 60),  QColor(220, 200, 60),
                                     QColor(150, 90, 40),  QColor(230, 230, 230)};
    // The flask runs as a neck from x 13 to 19 down to y 11, then two cubic curves swell into the
    // round belly, down to (16, 27) and back up to the neck.
    QPainterPath Flask;
    Flask.moveTo(13, 4);
    Flask.lineTo(19, 4);
    Flask.lineTo(19, 11);
    Flask.cubicTo(27, 14, 27, 27, 16, 27);
    Flask.cubicTo(5, 27, 5, 14, 13, 11);
    Flask.closeSubpath();
    Painter.setPen(QPen(QColor(70, 80, 95), 1.0));
    // The glass is half transparent (alpha 150), so the liquid drawn afterwards shows through its
    // tint.
    Painter.setBrush(QColor(200, 225, 240, 150));
    Painter.drawPath(Flask);
    const QColor Content = Liquids[Liquid % 8];
    // An empty vial skips the liquid, leaving only glass and cork.
    if (Content.alpha() > 0)
    {
        Painter.setPen(Qt::NoPen);
        Painter.setBrush(Content);
        // Qt measures chord angles in sixteenths of a degree, counter-clockwise from three
        // o'clock; 200 degrees plus a span of 140 ends at 340, so the chord fills only the lower
        // part of the belly.
        Painter.drawChord(QRectF(8, 13, 16, 13), 200 * 16, 140 * 16);
    }
    Painter.setPen(QPen(QColor(120, 80, 40), 1.0));
    Painter.setBrush(QColor(160, 110, 60));
    // The cork is drawn last so it covers the top of the neck.
    Painter.drawRect(QRectF(13.5, 2, 5, 3));
}

void paintTorch(QPainter& Painter, int Phase)
{
    Painter.setPen(QPen(QColor(60, 35, 15), 1.0));
    Painter.setBrush(QColor(125, 80, 40));
    Painter.drawPolygon(QPolygonF({{12, 28}, {15, 29}, {21, 14}, {18, 13}}));
    // Phase % 3 gives a flicker of 0, 1 or 2; at 2 the outer flame's centre rises to y 9 and its
    // radii grow to 5.5 by 8.5, while the yellow core stays fixed.
    const qreal Flicker = Phase % 3;
    Painter.setPen(Qt::NoPen);
    Painter.setBrush(QColor(235, 110, 20));
    Painter.drawEllipse(QPointF(20, 10 - Flicker * 0.5), 4.5 + Flicker * 0.5, 6.5 + Flicker);
    Painter.setBrush(QColor(255, 225, 80));
    Painter.drawEllipse(QPointF(20, 11), 2.2, 3.5);
}

void paintFramedPicture(QPainter& Painter, int Variant)
{
    Painter.setPen(QPen(QColor(90, 55, 20), 2.0));
    Painter.setBrush(QColor(150, 200, 240));
    Painter.drawRect(QRectF(5, 6, 22, 18));
    Painter.setPen(Qt::NoPen);
    Painter.setBrush(QColor(70, 140, 60));
    Painter.drawPolygon(QPolygonF({{6, 23}, {12, 14}, {17, 19}, {21, 13}, {26, 23}}));
    Painter.setBrush(QColor(250, 220, 80));
    // The sun moves with the variant: variants 0, 1 and 2 put it at x 10, 15 and 20.
    Painter.drawEllipse(QPointF(10 + Variant * 5, 10), 2.0, 2.0);
}

void paintTable(QPainter& Painter)
{
    Painter.setPen(QPen(QColor(70, 40, 15), 1.0));
    Painter.setBrush(QColor(110, 65, 25));
    // The legs are painted before the top so the top's slanted front edge overlaps them.
    for (const qreal X : {5.0, 24.0})
    {
        Painter.drawRect(QRectF(X, 17, 3, 12));
    }
    Painter.setBrush(QColor(165, 105, 50));
    Painter.drawPolygon(QPolygonF({{6, 10}, {26, 10}, {30, 18}, {2, 18}}));
    Painter.setPen(QPen(QColor(120, 75, 30), 1.0));
    Painter.drawLine(QPointF(5, 14), QPointF(27, 14));
}

void paintChair(QPainter& Painter)
{
    Painter.setPen(QPen(QColor(70, 40, 15), 1.0));
    Painter.setBrush(QColor(140, 85, 35));
    // Drawn back to front: backrest, seat, then the two legs, then two slats across the backrest.
    Painter.drawRect(QRectF(9, 3, 14, 12));
    Painter.setBrush(QColor(165, 105, 50));
    Painter.drawRect(QRectF(8, 15, 16, 4));
    Painter.setBrush(QColor(110, 65, 25));
    Painter.drawRect(QRectF(9, 19, 2, 10));
    Painter.drawRect(QRectF(21, 19, 2, 10));
    Painter.setPen(QPen(QColor(110, 65, 25), 1.0));
    Painter.drawLine(QPointF(12, 7), QPointF(20, 7));
    Painter.drawLine(QPointF(12, 11), QPointF(20, 11));
}

void paintLetter(QPainter& Painter)
{
    Painter.setPen(QPen(QColor(120, 110, 90), 1.0));
    Painter.setBrush(QColor(245, 240, 220));
    Painter.drawRect(QRectF(6, 9, 20, 14));
    // The envelope flap is an open V from the top corners down to the seal at (16, 17).
    Painter.drawPolyline(QPolygonF({{6, 9}, {16, 17}, {26, 9}}));
    Painter.setPen(Qt::NoPen);
    Painter.setBrush(QColor(190, 30, 30));
    Painter.drawEllipse(QPointF(16, 17), 2.0, 2.0);
}

void paintBook(QPainter& Painter)
{
    Painter.setPen(QPen(QColor(60, 15, 15), 1.0));
    Painter.setBrush(QColor(160, 35, 35));
    Painter.drawRect(QRectF(7, 6, 18, 21));
    Painter.setBrush(QColor(240, 235, 215));
    // A pale strip on the right edge shows the pages, and the gold line and small rectangle are
    // spine and title plate.
    Painter.drawRect(QRectF(23, 8, 3, 18));
    Painter.setPen(QPen(QColor(230, 190, 60), 1.0));
    Painter.drawLine(QPointF(10, 6), QPointF(10, 27));
    Painter.drawRect(QRectF(13, 11, 8, 5));
}

void paintRing(QPainter& Painter)
{
    Painter.setBrush(Qt::NoBrush);
    // The same ellipse is stroked twice, 4 pixels dark and then 2 pixels gold, which leaves a gold
    // band with a dark rim.
    Painter.setPen(QPen(QColor(120, 85, 10), 4.0));
    Painter.drawEllipse(QPointF(16, 18), 7.0, 6.0);
    Painter.setPen(QPen(QColor(235, 190, 50), 2.0));
    Painter.drawEllipse(QPointF(16, 18), 7.0, 6.0);
    Painter.setPen(QPen(QColor(20, 50, 110), 1.0));
    Painter.setBrush(QColor(60, 140, 235));
    // The gem is a diamond sitting on top of the band.
    Painter.drawPolygon(QPolygonF({{16, 7}, {20, 11}, {16, 14}, {12, 11}}));
}

// A stone altar with a golden flame on it.
void paintShrine(QPainter& Painter)
{
    Painter.setPen(QPen(QColor(70, 70, 75), 1.0));
    Painter.setBrush(QColor(160, 160, 170));
    Painter.drawRect(QRectF(6, 22, 20, 7));
    Painter.setBrush(QColor(185, 185, 195));
    Painter.drawRect(QRectF(9, 14, 14, 8));
    Painter.setBrush(QColor(140, 140, 150));
    Painter.drawRect(QRectF(7, 12, 18, 3));
    Painter.setPen(Qt::NoPen);
    Painter.setBrush(QColor(240, 170, 30));
    Painter.drawEllipse(QPointF(16, 7), 3.5, 5.0);
    Painter.setBrush(QColor(255, 240, 150));
    Painter.drawEllipse(QPointF(16, 8), 1.5, 2.5);
}

// A lantern on a post: the cell is 32 x 64, the post stands on the lower field.
void paintLamp(QPainter& Painter)
{
    Painter.setPen(QPen(QColor(30, 30, 35), 1.0));
    Painter.setBrush(QColor(60, 60, 70));
    // The post runs from y 22 to 62 and its foot at y 58, both in the lower 32 x 32 field; the lit
    // lantern and its roof fill the upper field.
    Painter.drawRect(QRectF(14, 22, 4, 40));
    Painter.drawRect(QRectF(10, 58, 12, 4));
    Painter.setBrush(QColor(255, 215, 90));
    Painter.drawRect(QRectF(10, 8, 12, 14));
    Painter.setBrush(QColor(60, 60, 70));
    Painter.drawPolygon(QPolygonF({{8, 8}, {16, 2}, {24, 8}}));
}

void paintCrystal(QPainter& Painter, int Phase)
{
    // Phase % 3 shifts the hue from 280 to 265 to 250, so the crystal glints between phases; edges
    // and facets use darker and lighter shades of the same colour.
    const QColor Body = QColor::fromHsv(280 - 15 * (Phase % 3), 160, 230);
    Painter.setPen(QPen(Body.darker(200), 1.0));
    Painter.setBrush(Body);
    Painter.drawPolygon(QPolygonF({{16, 4}, {23, 13}, {20, 28}, {12, 28}, {9, 13}}));
    Painter.setPen(QPen(Body.lighter(140), 1.0));
    Painter.drawLine(QPointF(16, 4), QPointF(16, 27));
    Painter.drawLine(QPointF(9, 13), QPointF(23, 13));
}

void paintSparkle(QPainter& Painter, int Phase)
{
    // Phase % 4 gives arm lengths 4, 7, 10 and 13; at 13 the cross spans x 3 to 29, still inside
    // the cell, and the diagonals are half as long.
    const qreal Size = 4.0 + 3.0 * (Phase % 4);
    Painter.setPen(QPen(QColor(255, 240, 120), 2.0));
    Painter.drawLine(QPointF(16 - Size, 16), QPointF(16 + Size, 16));
    Painter.drawLine(QPointF(16, 16 - Size), QPointF(16, 16 + Size));
    Painter.setPen(QPen(QColor(255, 255, 220), 1.0));
    Painter.drawLine(QPointF(16 - Size / 2, 16 - Size / 2), QPointF(16 + Size / 2, 16 + Size / 2));
    Painter.drawLine(QPointF(16 - Size / 2, 16 + Size / 2), QPointF(16 + Size / 2, 16 - Size / 2));
}

void paintBurst(QPainter& Painter, int Variant)
{
    QPainterPath Star;
    const QPointF Centre(16, 16);
    // Sixteen corners at 22.5-degree steps alternate between radius 14 and 6, making an
    // eight-pointed star; each variant turns it by a further 0.2 radians.
    for (int Point = 0; Point < 16; ++Point)
    {
        const qreal Angle = Point * M_PI / 8 + Variant * 0.2;
        const qreal Radius = Point % 2 == 0 ? 14.0 : 6.0;
        const QPointF Corner = Centre + QPointF(std::cos(Angle) * Radius, std::sin(Angle) * Radius);
        Point == 0 ? Star.moveTo(Corner) : Star.lineTo(Corner);
    }
    Star.closeSubpath();
    Painter.setPen(QPen(QColor(160, 30, 10), 1.0));
    Painter.setBrush(QColor(240, 110, 30, 220));
    Painter.drawPath(Star);
}

// The tutorial's marker points at its field from above and leaves the field's middle free, so the
// thing to click stays visible; the two phases bob by two pixels.
void paintMarkerArrow(QPainter& Painter, int Phase)
{
    // Even phases start the arrow at y 2 and odd ones at y 0; its point is eight pixels lower, so
    // it never reaches below y 10.
    const qreal Top = 2.0 - (Phase % 2) * 2.0;
    Painter.setPen(QPen(QColor(90, 20, 0), 1.0));
    Painter.setBrush(QColor(255, 150, 30));
    Painter.drawPolygon(QPolygonF(
        {{13, Top}, {19, Top}, {19, Top + 3}, {23, Top + 3}, {16, Top + 8}, {9, Top + 3}, {13, Top + 3}}));
}

// Corner brackets around the field, open in the middle of every side.
void paintMarkerOutline(QPainter& Painter, int Phase)
{
    // Odd phases move the brackets one pixel inwards: inset 1.5 or 2.5, far edge 30.5 or 29.5,
    // each arm 8 pixels long.
    const qreal Inset = 1.5 + (Phase % 2);
    const qreal Arm = 8.0;
    const qreal Far = 32.0 - Inset;
    Painter.setBrush(Qt::NoBrush);
    // Every bracket is drawn twice, a 4-pixel dark stroke under a 2-pixel orange one; square caps
    // close the corners.
    for (const auto& [Colour, Width] :
         {std::pair{QColor(90, 20, 0), 4.0}, std::pair{QColor(255, 170, 40), 2.0}})
    {
        Painter.setPen(QPen(Colour, Width, Qt::SolidLine, Qt::SquareCap));
        Painter.drawPolyline(QPolygonF({{Inset, Inset + Arm}, {Inset, Inset}, {Inset + Arm, Inset}}));
        Painter.drawPolyline(QPolygonF({{Far - Arm, Inset}, {Far, Inset}, {Far, Inset + Arm}}));
        Painter.drawPolyline(QPolygonF({{Inset, Far - Arm}, {Inset, Far}, {Inset + Arm, Far}}));
        Painter.drawPolyline(QPolygonF({{Far - Arm, Far}, {Far, Far}, {Far, Far - Arm}}));
    }
}

// Eyes on the side a creature faces: both towards south, one towards east or west, none north.
void paintEyes(QPainter& Painter, const QPointF& Centre, qreal Spread, int Direction, const QColor& Colour)
{
    Painter.setPen(Qt::NoPen);
    Painter.setBrush(Colour);
    // South and any direction outside 0 to 3 take the default case and get both eyes.
    switch (Direction)
    {
    case 0:
        break;
    case 1:
        Painter.drawEllipse(Centre + QPointF(Spread, 0), 1.3, 1.3);
        break;
    case 3:
        Painter.drawEllipse(Centre - QPointF(Spread, 0), 1.3, 1.3);
        break;
    default:
        Painter.drawEllipse(Centre + QPointF(Spread, 0), 1.3, 1.3);
        Painter.drawEllipse(Centre - QPointF(Spread, 0), 1.3, 1.3);
        break;
    }
}

// A four-legged animal: body, head on the facing side, legs and a tail.
void paintBeast(QPainter& Painter, int Direction, const QColor& Fur, qreal Size, bool LongTail)
{
    // Only west mirrors the beast; north, east and south all put the head on the east side.
    const bool West = Direction == 3;
    // The head sits 0.6 of Size from the middle: for the rat, Size 12, it is at x 23.2 and the
    // body's radii are 7.2 by 4.8.
    const qreal Head = West ? 16 - Size * 0.6 : 16 + Size * 0.6;
    Painter.setPen(QPen(Fur.darker(220), 1.0));
    Painter.setBrush(Fur.darker(130));
    // Legs are painted first so the body ellipse covers their tops.
    for (const qreal Leg : {-0.45, 0.35})
    {
        Painter.drawRect(QRectF(16 + Leg * Size, 20 + Size * 0.2, 2.5, Size * 0.45));
    }
    Painter.setBrush(Fur);
    Painter.drawEllipse(QPointF(16, 20), Size * 0.6, Size * 0.4);
    Painter.drawEllipse(QPointF(Head, 20 - Size * 0.35), Size * 0.28, Size * 0.26);
    Painter.setBrush(Qt::NoBrush);
    // A long tail is thin and hangs 7 pixels out and 5 down; a short one is thick and points 3 out
    // and 3 up.
    Painter.setPen(QPen(Fur.darker(160), LongTail ? 1.2 : 2.5));
    const qreal Tail = West ? 16 + Size * 0.6 : 16 - Size * 0.6;
    const qreal TailEnd = West ? Tail + (LongTail ? 7 : 3) : Tail - (LongTail ? 7 : 3);
    Painter.drawLine(QPointF(Tail, 20), QPointF(TailEnd, 20 + (LongTail ? 5 : -3)));
    paintEyes(Painter, QPointF(Head, 20 - Size * 0.4), Size * 0.12, Direction, QColor(20, 10, 10));
}

void paintSpider(QPainter& Painter, int Direction)
{
    Painter.setPen(QPen(QColor(25, 20, 20), 1.5));
    // Four pairs of bent legs at y 14, 17, 20 and 23, drawn before the body so it hides their
    // inner ends.
    for (int Leg = 0; Leg < 4; ++Leg)
    {
        const qreal Y = 14 + Leg * 3;
        Painter.drawPolyline(QPolygonF({{16, Y}, {7, Y - 4}, {3, Y + 4}}));
        Painter.drawPolyline(QPolygonF({{16, Y}, {25, Y - 4}, {29, Y + 4}}));
    }
    Painter.setPen(QPen(QColor(10, 10, 10), 1.0));
    Painter.setBrush(QColor(45, 40, 45));
    Painter.drawEllipse(QPointF(16, 21), 6.5, 7.0);
    Painter.setBrush(QColor(70, 60, 65));
    Painter.drawEllipse(QPointF(16, 12), 4.0, 3.5);
    // A red cross marks the abdomen.
    Painter.setPen(QPen(QColor(190, 30, 30), 1.5));
    Painter.drawLine(QPointF(14, 20), QPointF(18, 22));
    Painter.drawLine(QPointF(18, 20), QPointF(14, 22));
    paintEyes(Painter, QPointF(16, 12), 1.8, Direction, QColor(230, 40, 40));
}

void paintSnake(QPainter& Painter, int Direction)
{
    QPainterPath Body;
    Body.moveTo(4, 26);
    Body.cubicTo(10, 18, 14, 30, 18, 22);
    Body.cubicTo(21, 16, 24, 18, 24, 13);
    Painter.setBrush(Qt::NoBrush);
    // The body path is stroked twice, 6 pixels dark under 4 pixels light, giving an outlined body
    // with round ends.
    Painter.setPen(QPen(QColor(30, 80, 20), 6.0, Qt::SolidLine, Qt::RoundCap));
    Painter.drawPath(Body);
    Painter.setPen(QPen(QColor(110, 190, 50), 4.0, Qt::SolidLine, Qt::RoundCap));
    Painter.drawPath(Body);
    Painter.setPen(QPen(QColor(30, 80, 20), 1.0));
    Painter.setBrush(QColor(120, 200, 60));
    Painter.drawEllipse(QPointF(24, 11), 4.0, 3.2);
    Painter.setPen(QPen(QColor(200, 30, 30), 1.0));
    Painter.drawLine(QPointF(24, 14), QPointF(24, 17));
    paintEyes(Painter, QPointF(24, 10.5), 1.6, Direction, QColor(250, 220, 40));
}

void paintBat(QPainter& Painter, int Direction, int Phase)
{
    // Odd phases lower the wing tips by 4 pixels, making the flap between the two moving phases.
    const qreal Flap = (Phase % 2) * 4.0;
    Painter.setPen(QPen(QColor(35, 15, 45), 1.0));
    Painter.setBrush(QColor(95, 55, 120));
    Painter.drawPolygon(QPolygonF({{16, 14}, {9, 8 + Flap}, {2, 12 + Flap}, {5, 16}, {9, 15}, {12, 19}}));
    Painter.drawPolygon(QPolygonF({{16, 14}, {23, 8 + Flap}, {30, 12 + Flap}, {27, 16}, {23, 15}, {20, 19}}));
    Painter.setBrush(QColor(70, 40, 90));
    Painter.drawEllipse(QPointF(16, 16), 4.0, 5.0);
    // Two small triangles are the ears.
    Painter.drawPolygon(QPolygonF({{13, 12}, {14, 8}, {15.5, 11}}));
    Painter.drawPolygon(QPolygonF({{19, 12}, {18, 8}, {16.5, 11}}));
    paintEyes(Painter, QPointF(16, 14), 1.6, Direction, QColor(250, 80, 80));
}

void paintSkeleton(QPainter& Painter, int Direction)
{
    const QColor Bone(235, 230, 210);
    Painter.setPen(QPen(Bone, 2.0, Qt::SolidLine, Qt::RoundCap));
    Painter.drawLine(QPointF(16, 12), QPointF(16, 22));
    Painter.drawLine(QPointF(11, 14), QPointF(21, 14));
    Painter.drawLine(QPointF(12, 17), QPointF(20, 17));
    Painter.drawLine(QPointF(11, 14), QPointF(8, 21));
    Painter.drawLine(QPointF(21, 14), QPointF(24, 21));
    Painter.drawLine(QPointF(16, 22), QPointF(12, 30));
    Painter.drawLine(QPointF(16, 22), QPointF(20, 30));
    Painter.setPen(QPen(QColor(120, 115, 100), 1.0));
    Painter.setBrush(Bone);
    Painter.drawEllipse(QPointF(16, 7), 5.0, 5.0);
    paintEyes(Painter, QPointF(16, 7), 2.0, Direction, QColor(20, 20, 20));
}

void paintSlime(QPainter& Painter, int Direction, int Phase)
{
    // Odd phases press the top of the blob down by 1.5 pixels; the bottom corners stay at y 28.
    const qreal Squash = (Phase % 2) * 1.5;
    QPainterPath Blob;
    Blob.moveTo(4, 28);
    Blob.cubicTo(3, 14 + Squash, 10, 8 + Squash, 16, 8 + Squash);
    Blob.cubicTo(22, 8 + Squash, 29, 14 + Squash, 28, 28);
    Blob.closeSubpath();
    Painter.setPen(QPen(QColor(20, 110, 90), 1.0));
    Painter.setBrush(QColor(70, 220, 180, 220));
    Painter.drawPath(Blob);
    Painter.setPen(Qt::NoPen);
    Painter.setBrush(QColor(220, 255, 245, 180));
    Painter.drawEllipse(QPointF(11, 14 + Squash), 2.0, 1.5);
    paintEyes(Painter, QPointF(16, 18), 3.5, Direction, QColor(10, 40, 30));
}

void paintDragon(QPainter& Painter, int Direction, int Phase)
{
    // Wings are painted before the body and drop their tips by 3 pixels on odd phases.
    const qreal Flap = (Phase % 2) * 3.0;
    Painter.setPen(QPen(QColor(80, 10, 10), 1.0));
    Painter.setBrush(QColor(150, 30, 30));
    Painter.drawPolygon(QPolygonF({{12, 16}, {4, 4 + Flap}, {8, 17}}));
    Painter.drawPolygon(QPolygonF({{20, 16}, {28, 4 + Flap}, {24, 17}}));
    Painter.setBrush(QColor(210, 50, 40));
    Painter.drawEllipse(QPointF(16, 21), 8.0, 6.5);
    const bool West = Direction == 3;
    // The head is at x 10 facing west and x 22 otherwise, with two horns above it.
    const qreal Head = West ? 10 : 22;
    Painter.drawEllipse(QPointF(Head, 11), 4.5, 4.0);
    Painter.setBrush(QColor(245, 200, 80));
    Painter.drawPolygon(QPolygonF({{Head - 3, 8}, {Head - 2, 4}, {Head - 1, 8}}));
    Painter.drawPolygon(QPolygonF({{Head + 1, 8}, {Head + 2, 4}, {Head + 3, 8}}));
    Painter.setPen(QPen(QColor(150, 30, 30), 2.0));
    // The tail leaves the body on the side opposite the head.
    Painter.drawLine(QPointF(West ? 23 : 9, 24), QPointF(West ? 29 : 3, 29));
    paintEyes(Painter, QPointF(Head, 10.5), 1.8, Direction, QColor(255, 230, 60));
}

// A horse seen from the side, head to the east (mirrored for the west); a moving phase swaps its
// leg pairs. Drawn on the 32 x 32 grid of the other creatures, then scaled to the mount's cell.
void paintHorse(QPainter& Painter, int Direction, int Phase)
{
    // Mirroring about x 16 happens after any scale set by paintThing, so it works on the 32 grid;
    // the transform lasts until paintThing restores the painter.
    if (Direction == 3)
    {
        Painter.translate(32, 0);
        Painter.scale(-1, 1);
    }
    const QColor Coat(150, 90, 45);
    const QColor Mane(70, 40, 20);
    const qreal Stride = (Phase % 2) * 2.0;
    Painter.setPen(QPen(Coat.darker(200), 0.8));
    Painter.setBrush(Coat.darker(120));
    for (const qreal Leg : {8.0, 11.0, 18.0, 21.0})
    {
        // Legs at 8 and 18 swing one way and those at 11 and 21 the other, by 0 or 2 pixels
        // depending on the phase.
        const qreal Swing = (Leg == 8.0 || Leg == 18.0) ? Stride : -Stride;
        Painter.drawPolygon(
            QPolygonF({{Leg, 21}, {Leg + 2.2, 21}, {Leg + 2.2 + Swing, 29}, {Leg + Swing, 29}}));
        // Each hoof is a small dark block at the leg's swung foot.
        Painter.fillRect(QRectF(Leg + Swing - 0.2, 28.5, 2.6, 1.8), Mane);
    }
    Painter.setBrush(Coat);
    Painter.drawEllipse(QPointF(15, 19), 9.0, 5.0);
    // Neck polygon first, then the head ellipse over its top end.
    Painter.drawPolygon(QPolygonF({{19, 16}, {23, 7}, {27, 8}, {24, 19}}));
    Painter.drawEllipse(QPointF(27, 9.5), 4.2, 2.4);
    Painter.setPen(QPen(Mane, 2.0, Qt::SolidLine, Qt::RoundCap));
    Painter.drawLine(QPointF(22.5, 6.5), QPointF(19.5, 14.5));
    Painter.setPen(QPen(Mane, 2.4, Qt::SolidLine, Qt::RoundCap));
    // The tail hangs from the rear of the body at x 6.5.
    Painter.drawLine(QPointF(6.5, 17), QPointF(3.5, 25));
    Painter.setPen(Qt::NoPen);
    Painter.setBrush(QColor(20, 10, 5));
    Painter.drawEllipse(QPointF(27.5, 8.8), 0.8, 0.8);
}

// A leather bag with a flap, a buckle and two straps: carried, unlike the chest that stands.
void paintBackpack(QPainter& Painter)
{
    Painter.setPen(QPen(QColor(70, 45, 15), 1.0));
    Painter.setBrush(QColor(140, 100, 45));
    Painter.drawRoundedRect(QRectF(8, 9, 16, 19), 5, 5);
    Painter.setBrush(QColor(115, 80, 35));
    // The darker flap is painted over the upper part of the bag.
    Painter.drawRoundedRect(QRectF(8, 9, 16, 8), 4, 4);
    Painter.setPen(QPen(QColor(90, 60, 25), 2.0));
    Painter.setBrush(Qt::NoBrush);
    // The top half of a circle above the bag forms the carrying strap.
    Painter.drawArc(QRectF(11, 3, 10, 10), 0, 180 * 16);
    Painter.setPen(QPen(QColor(70, 45, 15), 1.0));
    Painter.setBrush(QColor(225, 190, 60));
    Painter.drawRect(QRectF(14.5, 15, 3, 3));
}

// A worm of ringed segments rising towards its head on the side it faces.
void paintRotworm(QPainter& Painter, int Direction, int Phase)
{
    const bool West = Direction == 3;
    const qreal Wriggle = (Phase % 2) * 1.5;
    Painter.setPen(QPen(QColor(110, 55, 50), 1.0));
    QPointF Head;
    // Five segments step 4.5 pixels towards the facing side and 2.5 upwards; odd segments rise by
    // a further 1.5 pixels on odd phases.
    for (int Segment = 0; Segment < 5; ++Segment)
    {
        const qreal X = West ? 25 - Segment * 4.5 : 7 + Segment * 4.5;
        const qreal Y = 26 - Segment * 2.5 - ((Segment % 2) != 0 ? Wriggle : 0);
        Painter.setBrush(Segment % 2 == 0 ? QColor(200, 125, 110) : QColor(175, 100, 90));
        Painter.drawEllipse(QPointF(X, Y), 4.5, 4.0);
        // The last segment becomes the head: facing east it ends at (25, 16).
        Head = QPointF(X, Y);
    }
    Painter.setBrush(QColor(60, 20, 20));
    // The mouth is offset 2.5 pixels towards the facing side, below the eyes.
    Painter.drawEllipse(Head + QPointF(West ? -2.5 : 2.5, 1), 1.5, 1.2);
    paintEyes(Painter, Head - QPointF(0, 1.5), 1.6, Direction, QColor(20, 10, 10));
}

} // namespace

void paintThing(QPainter& Painter, const QRect& Cell, EPicture Picture, int Variant, int Direction)
{
    // Paired with the restore at the end, so translation, clip, scale and mirroring never carry
    // into the next cell.
    Painter.save();
    Painter.translate(Cell.topLeft());
    // The clip keeps strokes and antialiasing from spilling into neighbouring cells of the sheet.
    Painter.setClipRect(QRect(QPoint(0, 0), Cell.size()));
    Painter.setRenderHint(QPainter::Antialiasing, true);
    // A moving creature's phases come after its four directions.
    const int Phase = Variant / 4;
    switch (Picture)
    {
    case EPicture::Coins:
        // Variant 0 shows one coin and variant 7 eight; variant 8 starts over at one.
        paintCoinStack(Painter, Variant % 8 + 1, QColor(240, 200, 40), QColor(150, 105, 10));
        break;
    case EPicture::MagicCoins:
        // Every further group of eight variants darkens the face by 30: variant 9 shows two coins
        // with value 200.
        paintCoinStack(Painter, Variant % 8 + 1, QColor::fromHsv(275, 150, 230 - 30 * (Variant / 8)),
                       QColor(70, 30, 110));
        break;
    case EPicture::Vial:
        paintVial(Painter, Variant);
        break;
    case EPicture::Torch:
        paintTorch(Painter, Variant);
        break;
    case EPicture::FramedPicture:
        paintFramedPicture(Painter, Variant);
        break;
    case EPicture::Table:
        paintTable(Painter);
        break;
    case EPicture::Letter:
        paintLetter(Painter);
        break;
    case EPicture::Book:
        paintBook(Painter);
        break;
    case EPicture::Ring:
        paintRing(Painter);
        break;
    case EPicture::Shrine:
        paintShrine(Painter);
        break;
    case EPicture::Lamp:
        paintLamp(Painter);
        break;
    case EPicture::Chair:
        paintChair(Painter);
        break;
    case EPicture::Crystal:
        paintCrystal(Painter, Variant);
        break;
    case EPicture::Sparkle:
        paintSparkle(Painter, Variant);
        break;
    case EPicture::Burst:
        paintBurst(Painter, Variant);
        break;
    case EPicture::MarkerArrow:
        paintMarkerArrow(Painter, Variant);
        break;
    case EPicture::MarkerOutline:
        paintMarkerOutline(Painter, Variant);
        break;
    case EPicture::Rat:
        paintBeast(Painter, Direction, QColor(165, 150, 130), 12, true);
        break;
    case EPicture::Wolf:
        paintBeast(Painter, Direction, QColor(95, 95, 110), 16, false);
        break;
    case EPicture::Bear:
        paintBeast(Painter, Direction, QColor(110, 65, 30), 19, false);
        break;
    case EPicture::Spider:
        paintSpider(Painter, Direction);
        break;
    case EPicture::Snake:
        paintSnake(Painter, Direction);
        break;
    case EPicture::Bat:
        paintBat(Painter, Direction, Phase);
        break;
    case EPicture::Skeleton:
        paintSkeleton(Painter, Direction);
        break;
    case EPicture::Slime:
        paintSlime(Painter, Direction, Phase);
        break;
    case EPicture::Dragon:
        paintDragon(Painter, Direction, Phase);
        break;
    case EPicture::Horse:
        // The horse is drawn on the 32 grid and scaled to its cell; a 64 x 64 cell doubles it.
        Painter.scale(Cell.width() / 32.0, Cell.height() / 32.0);
        paintHorse(Painter, Direction, Phase);
        break;
    case EPicture::Rotworm:
        paintRotworm(Painter, Direction, Phase);
        break;
    case EPicture::Backpack:
        paintBackpack(Painter);
        break;
    // Picture kinds without a case here paint nothing, and the cell keeps what it already holds.
    default:
        break;
    }
    Painter.restore();
}

} // namespace quelm::assetgenerator
