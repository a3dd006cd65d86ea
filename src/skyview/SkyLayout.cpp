// SPDX-License-Identifier: BSD-2-Clause
#include "skyview/SkyLayout.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sattrail {

namespace {

// Blank space kept inside the picture's edges: the legend starts this far in, the plot's radius
// loses it on both sides, and the chart sits this far from the right and bottom.
constexpr double kMargin = 8;
constexpr double kLegendMarkerRoom = 16;  // the system's marker before its legend text
// Horizontal space after each legend entry before the next one.
constexpr double kLegendGap = 14;
constexpr double kSystemGap = 0.6;  // between two systems' bars, in columns
// For example, a 20-pixel column holds 16 pixels of bars, with 2 pixels spare on each side.
constexpr double kBarShare = 0.8;   // of a column; the rest parts it from its neighbours
// The chart takes this share of what the legend leaves, within these bounds.
constexpr double kChartShare = 0.36;
// LayOutSky's cap of half the remaining height can still take the chart below kLeastChart in a
// short window.
constexpr double kLeastChart = 100;
constexpr double kMostChart = 260;

// The legend flows from left to right and onto further lines; returns its bottom.
double LayOutLegend(const SkyPicture& picture, const TextWidth& textWidth, SkyLayout& layout) {
  const double pixels = layout.fonts.legendPixels;
  // For example, 13 pixels gives 19.5, which rounds to 20.
  const double lineHeight = std::round(pixels * 1.5);
  double x = kMargin;
  double top = kMargin;
  // An entry wraps only when it is not the first on its line, so an entry wider than the picture
  // is still placed, overflowing, rather than leaving an empty line.
  auto place = [&](std::optional<SatelliteSystem> system, std::string text) {
    // The summary has no system, so it takes no marker room.
    const double markerRoom = system ? kLegendMarkerRoom : 0;
    const double width = markerRoom + textWidth(text, pixels);
    if (x > kMargin && x + width > layout.width - kMargin) {
      x = kMargin;
      top += lineHeight;
    }
    const double middle = top + lineHeight / 2;
    layout.legend.push_back({system,
                             std::move(text),
                             {x + markerRoom / 2 - 2, middle},
                             {x + markerRoom, middle + pixels * 0.35}});
    x += width + kLegendGap;
  };
  for (const SystemTally& tally : picture.systems) place(tally.system, TallyText(tally));
  place(std::nullopt, SummaryText(picture));
  // For example, one line at 13 pixels ends at 8 + 20 = 28.
  return top + lineHeight;
}

void LayOutPlot(const SkyPicture& picture, double top, double height, SkyLayout& layout) {
  const double compassRoom = layout.fonts.scalePixels + 6;  // N, E, S and W outside the horizon
  // For example, a width of 520, a height of 300 and 10-pixel scale text give min(504, 300) / 2 -
  // 16 = 134.
  layout.radius = std::max(10.0, std::min(layout.width - 2 * kMargin, height) / 2 - compassRoom);
  layout.centre = {layout.width / 2, top + height / 2};
  // For example, a radius of 134 gives markers of 6.7.
  layout.markerRadius = std::clamp(layout.radius / 20, 4.5, 8.0);
  for (const ListedSatellite& satellite : picture.satellites) {
    // An empty entry is still pushed, so that markers[i] stays paired with satellites[i] for
    // SatelliteAt and the painter.
    if (!satellite.hasPosition) {
      layout.markers.emplace_back();
      continue;
    }
    layout.markers.emplace_back(
        SkyPosition(layout.centre, layout.radius, satellite.elevation, satellite.azimuth));
  }
}

// Splits the satellite's column among its tracked signals side by side. It reads
// layout.columns[index] and layout.chart, so LayOutChart must set both before calling it.
void LayOutBars(const SkyPicture& picture, std::size_t index, SkyLayout& layout) {
  const ListedSatellite& satellite = picture.satellites[index];
  const PlotBox& column = layout.columns[index];
  int count = 0;
  // Counts the set bits of signalIds below kSignalIds; for example, 0b101 gives 2.
  for (int id = 0; id < kSignalIds; ++id) count += satellite.signalIds >> id & 1;
  // A satellite tracked on no signal keeps its column and label but gets no bars.
  if (count == 0) return;
  const double barWidth = column.width * kBarShare / count;
  double left = column.left + column.width * (1 - kBarShare) / 2;
  const PlotBox& chart = layout.chart;
  for (int id = 0; id < kSignalIds; ++id) {
    if ((satellite.signalIds >> id & 1u) == 0) continue;
    const double value = std::clamp<double>(satellite.signalValues[id], 0, kTopSignal);
    // For example, 45 dB-Hz on a chart 120 pixels tall gives a bar 90 pixels tall, rising from the
    // chart's bottom.
    const double height = value / kTopSignal * chart.height;
    layout.bars.push_back({index, id, {left, chart.top + chart.height - height, barWidth, height}});
    left += barWidth;
  }
}

void LayOutChart(const SkyPicture& picture, const TextWidth& textWidth, double top,
                 SkyLayout& layout) {
  SkyFonts& fonts = layout.fonts;
  // Leaves room for the widest scale number and a 6-pixel gap before the chart.
  const double left = kMargin + textWidth("60", fonts.scalePixels) + 6;
  const double width = std::max(1.0, layout.width - kMargin - left);
  const double count = static_cast<double>(picture.satellites.size());
  // The extra columns spent between systems; three systems cost 1.2.
  const double gaps = picture.systems.empty() ? 0 : kSystemGap * (picture.systems.size() - 1);
  // For example, a width of 480 with 20 satellites and three systems gives 480 / 21.2 ≈ 22.6. With
  // no satellites the whole width is used, which avoids dividing by zero.
  const double column = count == 0 ? width : width / (count + gaps);
  // Upright labels while they fit their column; else they run upwards, in a smaller font
  // where the columns are narrower than a line.
  double labelWidth = textWidth("C00", fonts.labelPixels);
  layout.labelsUpright = labelWidth <= column - 2;
  if (!layout.labelsUpright) {
    // The font shrinks to the column's whole-pixel width, between 6 and its current size; 8.7
    // gives 8. This writes layout.fonts, so the painter draws the labels at this size.
    fonts.labelPixels = std::clamp(std::floor(column), 6.0, fonts.labelPixels);
    labelWidth = textWidth("C00", fonts.labelPixels);
  }
  const double labelRoom =
      layout.labelsUpright ? std::round(fonts.labelPixels * 1.5) : labelWidth + 5;
  const double chartTop = top + fonts.scalePixels + 4;  // room for the scale's title
  // Keeps the chart at least 10 pixels tall even when the labels take the space.
  const double chartBottom = std::max(chartTop + 10, layout.height - kMargin - labelRoom);
  layout.chart = {left, chartTop, width, chartBottom - chartTop};
  // Starting at -1 makes the first system group 0, so no gap comes before it.
  int group = -1;
  std::optional<SatelliteSystem> system;
  for (std::size_t index = 0; index < picture.satellites.size(); ++index) {
    if (picture.satellites[index].id.system != system) {
      system = picture.satellites[index].id.system;
      ++group;
    }
    const double x = left + (static_cast<double>(index) + kSystemGap * group) * column;
    // The box reaches labelRoom below the chart, so pointing at a label finds its satellite.
    layout.columns.push_back({x, chartTop, column, chartBottom - chartTop + labelRoom});
    LayOutBars(picture, index, layout);
  }
}

}  // namespace

SkyLayout LayOutSky(const SkyPicture& picture, double width, double height,
                    const TextWidth& textWidth) {
  SkyLayout layout;
  layout.width = width;
  layout.height = height;
  const double legendBottom = LayOutLegend(picture, textWidth, layout);
  const double rest = std::max(0.0, height - legendBottom - kMargin);
  // For example, a rest of 604 gives 217.4, so the plot keeps 386.6. A rest of 150 is clamped to
  // 100 but capped at 75.
  const double chart = std::min(rest / 2, std::clamp(rest * kChartShare, kLeastChart, kMostChart));
  // The legend is laid out first because the plot and chart start below its bottom; the plot takes
  // the upper part and the chart the lower.
  LayOutPlot(picture, legendBottom, rest - chart, layout);
  LayOutChart(picture, textWidth, legendBottom + rest - chart, layout);
  return layout;
}

PlotPoint SkyPosition(PlotPoint centre, double radius, int elevation, int azimuth) {
  // For example, an elevation of 30 on a radius of 90 lies 60 from the centre. Negative elevations
  // lie on the horizon.
  const double distance = radius * (90 - std::clamp(elevation, 0, 90)) / 90.0;
  const double angle = azimuth * std::numbers::pi / 180;
  // The y term is subtracted because screen y grows downwards. For example, azimuth 90 gives sin 1
  // and cos 0, a point to the right.
  return {centre.x + distance * std::sin(angle), centre.y - distance * std::cos(angle)};
}

std::vector<std::size_t> DrawingOrder(const SkyPicture& picture) {
  std::vector<std::size_t> order(picture.satellites.size());
  for (std::size_t index = 0; index < order.size(); ++index) order[index] = index;
  // A stable sort keeps the list's order among equal signals, so ties draw the same way on every
  // paint.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return picture.satellites[a].signal < picture.satellites[b].signal;
  });
  return order;
}

std::optional<std::size_t> SatelliteAt(const SkyPicture& picture, const SkyLayout& layout,
                                       PlotPoint at) {
  const std::vector<std::size_t> order = DrawingOrder(picture);
  const double reach = layout.markerRadius + 2;
  // Walks the drawing order backwards, so the marker drawn on top wins.
  for (auto index = order.rbegin(); index != order.rend(); ++index) {
    const std::optional<PlotPoint>& marker = layout.markers[*index];
    if (marker && std::hypot(marker->x - at.x, marker->y - at.y) <= reach) return *index;
  }
  // Chart columns are tried only when no marker is in reach. Holds is half-open, so a shared edge
  // belongs to a single column.
  for (std::size_t index = 0; index < layout.columns.size(); ++index) {
    if (layout.columns[index].Holds(at)) return index;
  }
  return std::nullopt;
}

}  // namespace sattrail
