// SPDX-License-Identifier: BSD-2-Clause
#pragma once

#include <QWidget>
#include <cstdint>

#include "platform/Window.h"
#include "skyview/SkyLayout.h"
#include "skyview/SkyPicture.h"
#include "state/RunState.h"

namespace sattrail {

// "Satellites": every satellite of every system on a polar plot and a bar chart, with a
// legend of each system's count and the fix as the main window shows it. An ordinary
// top-level window of any size that remembers nothing. While it is shown it redraws once an
// epoch, when the epoch's reports are complete; while it is closed it draws nothing.
class SatellitesWindow : public QWidget {
  Q_OBJECT
 public:
  // Reads the run and the main window's boxes, both of which outlive it.
  SatellitesWindow(const RunState& run, const Window& mainWindow);

  // Shows the window, at its first size the first time, raised and active.
  void Open();
  // The run has handled an event: reads the sky again when it has moved on since.
  void SkyMayHaveChanged();

  // What the window shows now, and where it drew it.
  const SkyPicture& Picture() const { return picture_; }
  const SkyLayout& Layout() const { return layout_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void readSky();
  void layOut();

  const RunState& run_;
  const Window& mainWindow_;
  SkyPicture picture_;
  SkyLayout layout_;
  std::uint32_t revision_ = 0;  // of the sky as read
  bool opened_ = false;
};

}  // namespace sattrail
