// SPDX-License-Identifier: BSD-2-Clause
#include "skyview/SkyPainter.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainterPath>
#include <QPolygonF>
#include <QString>
#include <array>
#include <cmath>
#include <numbers>

namespace sattrail {

namespace {

// One marker shape and colour per system. The shapes tell the systems apart without their
// colours: GPS keeps the round disc of the main window's sky, the others take the shapes
// most peers give them (SBAS square, GLONASS diamond, Galileo triangle, BeiDou inverted
// triangle, QZSS hexagon) and NavIC, which peers rarely draw, a star. Filled means used.
enum class Shape { Circle, Square, Diamond, Triangle, InvertedTriangle, Hexagon, Star };

struct SystemLook {
  Shape shape;
  QRgb colour;
};

// By SatelliteSystem. GPS blue and GLONASS vermillion as peers colour them; the
// yellow of the palette, the faintest on a light window, goes to the rarest system.
constexpr std::array<SystemLook, 7> kLooks{{
    {Shape::Circle, qRgb(0x00, 0x72, 0xB2)},            // GPS: blue
    {Shape::Square, qRgb(0xCC, 0x79, 0xA7)},            // SBAS: reddish purple
    {Shape::Diamond, qRgb(0xD5, 0x5E, 0x00)},           // GLONASS: vermillion
    {Shape::Triangle, qRgb(0x00, 0x9E, 0x73)},          // Galileo: bluish green
    {Shape::InvertedTriangle, qRgb(0xE6, 0x9F, 0x00)},  // BeiDou: orange
    {Shape::Hexagon, qRgb(0x56, 0xB4, 0xE9)},           // QZSS: sky blue
    {Shape::Star, qRgb(0xF0, 0xE4, 0x42)},              // NavIC: yellow
}};

// A satellite tracked on no signal is drawn in its colours mixed with the window's, this much
// of its own: opaque, so that a ring beneath does not show through its hollow marker.
constexpr double kFaint = 0.4;

const SystemLook& LookOf(SatelliteSystem system) {
  return kLooks[static_cast<std::size_t>(system)];
}

QString Utf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QFont Sized(const QFont& base, double pixels) {
  QFont font = base;
  font.setPixelSize(static_cast<int>(std::lround(pixels)));
  return font;
}

// `corners` points evenly round the centre, the first at `startDegrees` clockwise from up.
QPolygonF Regular(QPointF centre, double radius, int corners, double startDegrees) {
  QPolygonF polygon;
  for (int corner = 0; corner < corners; ++corner) {
    const double angle = (startDegrees + 360.0 * corner / corners) * std::numbers::pi / 180;
    polygon << centre + QPointF(radius * std::sin(angle), -radius * std::cos(angle));
  }
  return polygon;
}

QPainterPath MarkerPath(Shape shape, QPointF centre, double radius) {
  QPainterPath path;
  switch (shape) {
    case Shape::Circle:
      path.addEllipse(centre, radius, radius);
      break;
    case Shape::Square:
      path.addRect(QRectF(centre - QPointF(radius, radius) * 0.85, QSizeF(1.7, 1.7) * radius));
      break;
    case Shape::Diamond:
      path.addPolygon(Regular(centre, radius * 1.2, 4, 0));
      break;
    case Shape::Triangle:  // about its centroid, which is where the satellite is
      path.addPolygon(Regular(centre, radius * 1.3, 3, 0));
      break;
    case Shape::InvertedTriangle:
      path.addPolygon(Regular(centre, radius * 1.3, 3, 180));
      break;
    case Shape::Hexagon:
      path.addPolygon(Regular(centre, radius * 1.1, 6, 30));
      break;
    case Shape::Star: {
      QPolygonF star;
      const QPolygonF outer = Regular(centre, radius * 1.35, 5, 0);
      const QPolygonF inner = Regular(centre, radius * 0.6, 5, 36);
      for (int corner = 0; corner < 5; ++corner) star << outer[corner] << inner[corner];
      path.addPolygon(star);
      break;
    }
  }
  path.closeSubpath();
  return path;
}

QColor Mixed(const QColor& colour, const QColor& behind, double share) {
  const auto mix = [share](int own, int other) {
    return static_cast<int>(std::lround(share * own + (1 - share) * other));
  };
  return QColor(mix(colour.red(), behind.red()), mix(colour.green(), behind.green()),
                mix(colour.blue(), behind.blue()));
}

// Faint for a satellite tracked on no signal.
QColor Shown(const QColor& colour, const QPalette& palette, bool faint) {
  return faint ? Mixed(colour, palette.color(QPalette::Window), kFaint) : colour;
}

// A used satellite's figure is filled with its system's colour; an unused one is outlined
// in it over the window's colour, so that it stays hollow over whatever lies beneath.
void SetFigureLook(QPainter& painter, const QPalette& palette, SatelliteSystem system, bool used,
                   bool faint = false) {
  const QColor colour = Shown(SystemColour(system), palette, faint);
  if (used) {
    painter.setPen(QPen(colour.darker(140), 1));
    painter.setBrush(colour);
  } else {
    painter.setPen(QPen(colour, 1.6));
    painter.setBrush(palette.color(QPalette::Window));
  }
}

QColor Faded(QColor colour, int alpha) {
  colour.setAlpha(alpha);
  return colour;
}

void PaintLegend(QPainter& painter, const SkyLayout& layout, const QPalette& palette,
                 const QFont& base) {
  painter.setFont(Sized(base, layout.fonts.legendPixels));
  for (const LegendPlace& place : layout.legend) {
    if (place.system) {
      SetFigureLook(painter, palette, *place.system, true);
      painter.drawPath(
          MarkerPath(LookOf(*place.system).shape, QPointF(place.marker.x, place.marker.y), 5));
    }
    painter.setPen(palette.color(QPalette::WindowText));
    painter.drawText(QPointF(place.textAt.x, place.textAt.y), Utf8(place.text));
  }
}

void PaintPlotScale(QPainter& painter, const SkyLayout& layout, const QPalette& palette,
                    const QFont& base) {
  const QColor text = palette.color(QPalette::WindowText);
  const QPointF centre(layout.centre.x, layout.centre.y);
  const double radius = layout.radius;
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(Faded(text, 110), 1));
  for (const int elevation : {0, 30, 60}) {
    const double ring = radius * (90 - elevation) / 90;
    painter.drawEllipse(centre, ring, ring);
  }
  painter.setPen(QPen(Faded(text, 50), 1));
  painter.drawLine(centre - QPointF(radius, 0), centre + QPointF(radius, 0));
  painter.drawLine(centre - QPointF(0, radius), centre + QPointF(0, radius));

  const double pixels = layout.fonts.scalePixels;
  const QFont font = Sized(base, pixels);
  painter.setFont(font);
  const QFontMetricsF metrics(font);
  painter.setPen(Faded(text, 170));
  for (const int elevation : {0, 30, 60}) {
    const double ring = radius * (90 - elevation) / 90;
    const QString label = QString::number(elevation) + QChar(0x00B0);
    painter.drawText(centre + QPointF(3, -ring + metrics.ascent() + 1), label);
  }
  painter.setPen(text);
  const double out = radius + 3;
  const double half = metrics.ascent() / 2 - 1;
  painter.drawText(centre + QPointF(-metrics.horizontalAdvance("N") / 2, -out), "N");
  painter.drawText(centre + QPointF(-metrics.horizontalAdvance("S") / 2, out + metrics.ascent()),
                   "S");
  painter.drawText(centre + QPointF(out, half), "E");
  painter.drawText(centre + QPointF(-out - metrics.horizontalAdvance("W"), half), "W");
}

void PaintMarkers(QPainter& painter, const SkyPicture& picture, const SkyLayout& layout,
                  const QPalette& palette, const QFont& base) {
  const QFont font = Sized(base, layout.fonts.labelPixels);
  const QFontMetricsF metrics(font);
  painter.setFont(font);
  const QColor halo = Faded(palette.color(QPalette::Window), 190);
  const double radius = layout.markerRadius;
  for (const std::size_t index : DrawingOrder(picture)) {
    if (!layout.markers[index]) continue;
    const ListedSatellite& satellite = picture.satellites[index];
    const QPointF at(layout.markers[index]->x, layout.markers[index]->y);
    const bool faint = satellite.signal <= 0;
    SetFigureLook(painter, palette, satellite.id.system, satellite.used, faint);
    painter.drawPath(MarkerPath(LookOf(satellite.id.system).shape, at, radius));
    // The label beside the marker, on a halo of the window's colour, so that it reads over
    // a weaker neighbour's marker.
    const QString label = Utf8(SatelliteLabel(satellite.id));
    const QRectF box(at + QPointF(radius + 2, -metrics.height() / 2),
                     QSizeF(metrics.horizontalAdvance(label) + 2, metrics.height()));
    painter.fillRect(box, halo);
    painter.setPen(Shown(palette.color(QPalette::WindowText), palette, faint));
    painter.drawText(box.topLeft() + QPointF(1, metrics.ascent()), label);
  }
}

void PaintChartScale(QPainter& painter, const SkyLayout& layout, const QPalette& palette,
                     const QFont& base) {
  const QColor text = palette.color(QPalette::WindowText);
  const PlotBox& chart = layout.chart;
  const QFont font = Sized(base, layout.fonts.scalePixels);
  const QFontMetricsF metrics(font);
  painter.setFont(font);
  for (int value = 0; value <= kTopSignal; value += 10) {
    const double y = chart.top + chart.height * (1 - static_cast<double>(value) / kTopSignal);
    painter.setPen(QPen(Faded(text, value == 0 ? 160 : 45), 1));
    painter.drawLine(QPointF(chart.left, y), QPointF(chart.left + chart.width, y));
    const QString number = QString::number(value);
    painter.setPen(Faded(text, 190));
    painter.drawText(
        QPointF(chart.left - 4 - metrics.horizontalAdvance(number), y + metrics.ascent() / 2 - 1),
        number);
  }
  painter.drawText(QPointF(chart.left, chart.top - 4), "dB-Hz");
}

void PaintBars(QPainter& painter, const SkyPicture& picture, const SkyLayout& layout,
               const QPalette& palette, const QFont& base) {
  for (const BarPlace& bar : layout.bars) {
    const ListedSatellite& satellite = picture.satellites[bar.satellite];
    SetFigureLook(painter, palette, satellite.id.system, satellite.used);
    if (!satellite.used) painter.setPen(QPen(SystemColour(satellite.id.system), 1));
    painter.drawRect(QRectF(bar.box.left, bar.box.top, bar.box.width, bar.box.height));
  }
  const QFont font = Sized(base, layout.fonts.labelPixels);
  const QFontMetricsF metrics(font);
  painter.setFont(font);
  const double baseLine = layout.chart.top + layout.chart.height;
  for (std::size_t index = 0; index < picture.satellites.size(); ++index) {
    const ListedSatellite& satellite = picture.satellites[index];
    const PlotBox& column = layout.columns[index];
    const QString label = Utf8(SatelliteLabel(satellite.id));
    const double width = metrics.horizontalAdvance(label);
    const double middle = column.left + column.width / 2;
    painter.setPen(Shown(palette.color(QPalette::WindowText), palette, satellite.signal <= 0));
    if (layout.labelsUpright) {
      painter.drawText(QPointF(middle - width / 2, baseLine + 2 + metrics.ascent()), label);
      continue;
    }
    painter.save();
    painter.translate(middle + metrics.ascent() / 2 - 1, baseLine + 3 + width);
    painter.rotate(-90);
    painter.drawText(QPointF(0, 0), label);
    painter.restore();
  }
}

}  // namespace

QColor SystemColour(SatelliteSystem system) {
  return QColor::fromRgb(LookOf(system).colour);
}

TextWidth MeasuredIn(const QFont& base) {
  return [base](std::string_view text, double pixels) {
    return QFontMetricsF(Sized(base, pixels)).horizontalAdvance(Utf8(text));
  };
}

void PaintSky(QPainter& painter, const SkyPicture& picture, const SkyLayout& layout,
              const QPalette& palette, const QFont& base) {
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.fillRect(QRectF(0, 0, layout.width, layout.height), palette.color(QPalette::Window));
  PaintLegend(painter, layout, palette, base);
  PaintPlotScale(painter, layout, palette, base);
  PaintMarkers(painter, picture, layout, palette, base);
  PaintChartScale(painter, layout, palette, base);
  PaintBars(painter, picture, layout, palette, base);
}

QImage RenderSky(const SkyPicture& picture, double width, double height, qreal devicePixelRatio) {
  QImage image(static_cast<int>(std::lround(width * devicePixelRatio)),
               static_cast<int>(std::lround(height * devicePixelRatio)), QImage::Format_RGB32);
  image.setDevicePixelRatio(devicePixelRatio);
  const QFont font = QGuiApplication::font();
  const SkyLayout layout = LayOutSky(picture, width, height, MeasuredIn(font));
  QPainter painter(&image);
  PaintSky(painter, picture, layout, QGuiApplication::palette(), font);
  return image;
}

}  // namespace sattrail
