// SPDX-License-Identifier: BSD-2-Clause
#pragma once

// Paints the Satellites picture with antialiasing in logical coordinates, so that on a
// surface of the screen's resolution lines, markers and text are drawn at that resolution
// rather than enlarged. The window paints it on itself; the replay on an image.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPalette>

#include "skyview/SkyLayout.h"
#include "skyview/SkyPicture.h"

namespace sattrail {

// Each system's colour, from the Okabe-Ito palette, whose eight colours stay apart for the
// common kinds of colour blindness.
QColor SystemColour(SatelliteSystem system);

// Measures texts in the fonts the painter draws with, derived from `base`.
TextWidth MeasuredIn(const QFont& base);

// Paints the whole picture over (0, 0) to (layout.width, layout.height): the palette's window
// colour behind, its text colour for texts and scales.
void PaintSky(QPainter& painter, const SkyPicture& picture, const SkyLayout& layout,
              const QPalette& palette, const QFont& base);

// The picture alone on an image of that logical size and pixel ratio, for the replay and
// the tests; the application's palette and font.
QImage RenderSky(const SkyPicture& picture, double width, double height,
                 qreal devicePixelRatio = 1.0);

}  // namespace sattrail
