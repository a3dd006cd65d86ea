// SPDX-License-Identifier: BSD-2-Clause
#pragma once

// Where everything of the Satellites picture goes at a given size, in logical pixels: the
// legend line, the polar plot and its markers, the chart's bars. Painting and pointing both
// read it, so a tooltip names the satellite drawn under the pointer.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "skyview/SkyPicture.h"

namespace sattrail {

struct PlotPoint {
  double x = 0;
  double y = 0;
};

struct PlotBox {
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;
  bool Holds(PlotPoint at) const {
    return at.x >= left && at.x < left + width && at.y >= top && at.y < top + height;
  }
};

// The pixel sizes of the picture's texts; the painter sets its fonts to them.
struct SkyFonts {
  double legendPixels = 13;
  double scalePixels = 10;  // ring and axis labels
  double labelPixels = 10;  // satellites' labels, smaller when the chart crowds them
};

// The width of a text in a font of that pixel size, as the painter's fonts measure it.
using TextWidth = std::function<double(std::string_view text, double pixels)>;

struct LegendPlace {
  std::optional<SatelliteSystem> system;  // empty for the summary
  std::string text;
  PlotPoint marker;  // centre of the system's marker before the text
  PlotPoint textAt;  // left end of the text's base line
};

struct BarPlace {
  std::size_t satellite;  // index into SkyPicture::satellites
  int signalId;
  PlotBox box;  // from the chart's zero line up to the signal's C/N0
};

struct SkyLayout {
  double width = 0;
  double height = 0;
  SkyFonts fonts;
  std::vector<LegendPlace> legend;
  PlotPoint centre;   // of the polar plot
  double radius = 0;  // the horizon's
  double markerRadius = 0;
  // By satellite; empty for one that no group of its epoch gave a position.
  std::vector<std::optional<PlotPoint>> markers;
  PlotBox chart;                 // the bars' area: 0 dB-Hz at its bottom, kTopSignal at its top
  std::vector<PlotBox> columns;  // by satellite: its bars' column, its label under it
  bool labelsUpright = true;     // false: the chart's labels run upwards, the columns are narrow
  std::vector<BarPlace> bars;
};

// The chart's fixed scale, 0 to this many dB-Hz.
inline constexpr int kTopSignal = 60;
// The smallest size the window lets itself be made, and its first size.
inline constexpr double kSmallestSkyWidth = 320;
inline constexpr double kSmallestSkyHeight = 400;
inline constexpr double kFirstSkyWidth = 520;
inline constexpr double kFirstSkyHeight = 640;

SkyLayout LayOutSky(const SkyPicture& picture, double width, double height,
                    const TextWidth& textWidth);

// Where a satellite at that elevation and azimuth (degrees) lies on a polar plot: north up,
// east right, the zenith at the centre, the horizon on the radius, elevation falling off
// linearly so that the rings of 30 and 60 degrees are evenly spaced.
PlotPoint SkyPosition(PlotPoint centre, double radius, int elevation, int azimuth);

// The order the sky's markers are drawn in: the weakest signal first, so that where
// satellites crowd the stronger lies on top, its label readable.
std::vector<std::size_t> DrawingOrder(const SkyPicture& picture);

// The satellite drawn under the point: its marker on the sky (the stronger where markers
// overlap, as it is drawn on top) or its column of the chart.
std::optional<std::size_t> SatelliteAt(const SkyPicture& picture, const SkyLayout& layout,
                                       PlotPoint at);

}  // namespace sattrail
