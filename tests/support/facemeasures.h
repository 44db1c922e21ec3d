#pragma once

#include <QtCore/QRectF>
#include <QtGui/QImage>

namespace quelm::test
{

// The pixels of a drawn control's face, along the rows just inside its top and bottom edges (clear
// of a label), that differ from the colour most of each row has. `SceneRect` is where the control
// lies in the grab; its edges may fall within a pixel, so only the pixels it covers whole count.
// A face tiled evenly from its skin has none; a seam where two tiles meet shows as a pixel in each
// row.
int faceSeamPixels(const QImage& Grab, const QRectF& SceneRect);

} // namespace quelm::test
