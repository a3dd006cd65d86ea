// SPDX-License-Identifier: BSD-2-Clause
#include "app/SatellitesWindow.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QToolTip>
#include <cmath>

#include "skyview/SkyPainter.h"

namespace sattrail {

// The widget has no parent, so it is its own top-level window beside the main window rather than a
// child drawn inside it.
SatellitesWindow::SatellitesWindow(const RunState& run, const Window& mainWindow)
    : QWidget(nullptr, Qt::Window), run_(run), mainWindow_(mainWindow) {
  setWindowTitle(QStringLiteral("Satellites"));
  setMinimumSize(static_cast<int>(kSmallestSkyWidth), static_cast<int>(kSmallestSkyHeight));
  // Only the main window's close ends the program.
  setAttribute(Qt::WA_QuitOnClose, false);
  // A satellite's tooltip also while the main window has the focus: the two stand side by
  // side, and the user points at this one without clicking it first.
  setAttribute(Qt::WA_AlwaysShowToolTips);
  // The picture covers every pixel.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void SatellitesWindow::Open() {
  // Only the first Open sets the size, so a window the user resized and closed comes back at that
  // size.
  if (!opened_) {
    resize(static_cast<int>(kFirstSkyWidth), static_cast<int>(kFirstSkyHeight));
    opened_ = true;
  }
  // Reads before show so that the first paint already has a current picture and layout.
  readSky();
  show();
  raise();
  activateWindow();
}

void SatellitesWindow::SkyMayHaveChanged() {
  // A hidden window reads nothing, since Open reads afresh anyway; an unchanged revision skips the
  // read and repaint after handlers that left the sky alone.
  if (!isVisible() || run_.Sky.Revision == revision_) return;
  readSky();
  update();
}

void SatellitesWindow::readSky() {
  revision_ = run_.Sky.Revision;
  picture_ = ReadSkyPicture(run_, mainWindow_);
  // Screen readers get the legend text, since the picture itself has no text they can read.
  setAccessibleDescription(QString::fromStdString(LegendText(picture_)));
  layOut();
}

void SatellitesWindow::layOut() {
  // The layout depends on the picture, the window size and the font's measures, so it is rebuilt
  // after every read and every resize.
  layout_ = LayOutSky(picture_, width(), height(), MeasuredIn(font()));
}

void SatellitesWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  PaintSky(painter, picture_, layout_, palette(), font());
}

void SatellitesWindow::resizeEvent(QResizeEvent* event) {
  // The layout is rebuilt first, so the paint that follows the resize draws at the new size.
  layOut();
  QWidget::resizeEvent(event);
}

bool SatellitesWindow::event(QEvent* event) {
  if (event->type() != QEvent::ToolTip) return QWidget::event(event);
  const auto* help = static_cast<QHelpEvent*>(event);
  const std::optional<std::size_t> satellite =
      SatelliteAt(picture_, layout_,
                  {static_cast<double>(help->pos().x()), static_cast<double>(help->pos().y())});
  if (satellite) {
    QToolTip::showText(help->globalPos(),
                       QString::fromStdString(DescribeSatellite(picture_.satellites[*satellite])),
                       this);
  } else {
    // The pointer is over no satellite, so any tooltip still open from an earlier satellite goes
    // away.
    QToolTip::hideText();
    event->ignore();
  }
  return true;
}

void SatellitesWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    // close only hides this window and leaves opened_ true, so the next Open keeps its size.
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

}  // namespace sattrail
