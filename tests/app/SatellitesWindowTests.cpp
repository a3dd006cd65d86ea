// SPDX-License-Identifier: BSD-2-Clause
// The Satellites window on the offscreen platform: opened from the sky plot's menu with real
// clicks, fed the last epochs of a multi-system capture through a pseudo-terminal, and read
// against gpsd's reading of that capture: each system's count in the legend, the totals and
// the PDOP, and the tooltips of satellites hovered on the sky.
#include <gtest/gtest.h>

#include <QMenu>
#include <QTest>
#include <QToolTip>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "WindowTestSupport.h"
#include "platform/ControlNames.h"
#include "platform/PtyTestSupport.h"
#include "skyview/SkyLayout.h"
#include "skyview/SkyPicture.h"
#include "support/GpsdSky.h"
#include "support/TestCapture.h"

namespace sattrail::testing {
namespace {

// The systems in the legend's order, with the letters of their labels.
const std::pair<const char*, char> kLegendSystems[] = {
    {"GPS", 'G'},    {"SBAS", 'S'}, {"GLONASS", 'R'}, {"Galileo", 'E'},
    {"BeiDou", 'C'}, {"QZSS", 'J'}, {"NavIC", 'I'}};

// The capture's last `epochs` epochs, each from an RMC to the line before the next.
std::vector<std::string> LastEpochs(const std::string& capture, std::size_t epochs) {
  std::vector<std::string> found;
  std::size_t start = capture.find("$GNRMC");
  while (start != std::string::npos) {
    const std::size_t next = capture.find("$GNRMC", start + 1);
    found.push_back(capture.substr(start, next == std::string::npos ? next : next - start));
    start = next;
  }
  if (found.size() > epochs) found.erase(found.begin(), found.end() - epochs);
  return found;
}

std::string LastLine(const std::string& text) {
  const std::size_t end = text.find_last_not_of("\r\n");
  const std::size_t begin = text.rfind('\n', end);
  return text.substr(begin == std::string::npos ? 0 : begin + 1, end - begin);
}

std::string ExpectedLegend(const GpsdSky& sky) {
  std::string legend;
  int inView = 0;
  int used = 0;
  for (const auto& [system, letter] : kLegendSystems) {
    int systemInView = 0;
    int systemUsed = 0;
    for (const GpsdSatellite& satellite : sky.satellites) {
      if (satellite.system != system) continue;
      ++systemInView;
      systemUsed += satellite.used;
    }
    if (systemInView == 0) continue;
    legend += std::string(system) + " " + std::to_string(systemInView) + "/" +
              std::to_string(systemUsed) + " \u00b7 ";
    inView += systemInView;
    used += systemUsed;
  }
  char pdop[16];
  std::snprintf(pdop, sizeof pdop, "%.2f", sky.pdop);
  return legend + "All " + std::to_string(inView) + "/" + std::to_string(used) +
         " \u00b7 3D \u00b7 PDOP " + pdop;
}

std::string Label(const GpsdSatellite& satellite) {
  for (const auto& [system, letter] : kLegendSystems) {
    char label[8];
    std::snprintf(label, sizeof label, "%c%02d", letter, satellite.svid);
    if (satellite.system == system) return label;
  }
  return "";
}

class SatellitesWindowTest : public WindowTest {
 protected:
  SatellitesWindowTest() {
    folder.Link(1, receiver.SlavePath());
    window.activateWindow();
  }
  PortLinkFolderForTest folder;
  PseudoTerminal receiver;
};

TEST_F(SatellitesWindowTest, OpensFromTheSkyMenuAndShowsEverySystemAsGpsdReadsIt) {
  // A right click on the sky plot, as the window system delivers it, then a click on the
  // menu's last item.
  QWidget* sky = window.Control(control::Image2);
  QTest::mouseClick(window.windowHandle(), Qt::RightButton, {},
                    sky->mapTo(&window, QPoint(47, 49)));
  QMenu& menu = window.Menu(PopupMenu::PopupMenu1);
  ASSERT_TRUE(WaitUntil([&] { return menu.isVisible(); }));
  QAction* item = menu.actions().back();
  EXPECT_EQ(item->text().toStdString(), "Satellites\u2026");
  QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(item).center());
  SatellitesWindow& satellites = window.Satellites();
  ASSERT_TRUE(WaitUntil([&] { return satellites.isVisible(); }));
  EXPECT_EQ(satellites.windowTitle().toStdString(), "Satellites");
  EXPECT_EQ(satellites.size(), QSize(520, 640));

  QTest::mouseClick(window.Control(control::ButOpenGps), Qt::LeftButton);
  ASSERT_NE(run.PortHandle, nullptr);
  const std::string capture = ReadTestCapture("gnss/ublox-neo-m9n-nmea.log");
  for (const std::string& epoch : LastEpochs(capture, 4)) {
    receiver.Send(epoch);
    const std::string last = LastLine(epoch);
    ASSERT_TRUE(WaitUntil([&] {
      return window.Text(control::OutTextBox).find(last) != std::string::npos;
    })) << last;
  }
  // The receiver falls silent here; the poll stops too, so that no reset for the silence
  // clears the sky while the pointer goes round it.
  window.Timer1().SetEnabled(false);
  QApplication::processEvents();

  const GpsdSky gpsd = ReadGpsdSky("ublox-neo-m9n-nmea");
  ASSERT_FALSE(gpsd.satellites.empty());
  EXPECT_EQ(satellites.accessibleDescription().toStdString(), ExpectedLegend(gpsd));

  // One used and one unused satellite of each system that has them, hovered on the sky.
  std::map<std::pair<std::string, bool>, bool> hovered;
  int read = 0;
  for (const GpsdSatellite& expected : gpsd.satellites) {
    if (!expected.elevation || hovered[{expected.system, expected.used}]) continue;
    hovered[{expected.system, expected.used}] = true;
    SCOPED_TRACE(Label(expected));
    const SkyPicture& picture = satellites.Picture();
    std::size_t index = 0;
    while (index < picture.satellites.size() &&
           SatelliteLabel(picture.satellites[index].id) != Label(expected)) {
      ++index;
    }
    ASSERT_LT(index, picture.satellites.size());
    ASSERT_TRUE(satellites.Layout().markers[index]);
    const PlotPoint at = *satellites.Layout().markers[index];
    // Where markers overlap, the tooltip names the one drawn on top: only one alone is asked.
    if (SatelliteAt(picture, satellites.Layout(), at) != index) continue;
    QToolTip::hideText();
    ASSERT_TRUE(WaitUntil([] { return !QToolTip::isVisible(); }));
    QTest::mouseMove(satellites.windowHandle(),
                     QPoint(static_cast<int>(at.x), static_cast<int>(at.y)));
    ASSERT_TRUE(WaitUntil([] { return QToolTip::isVisible(); }));
    const std::string tip = QToolTip::text().toStdString();
    EXPECT_NE(tip.find(expected.system + " " + std::to_string(expected.svid) + " (" +
                       Label(expected) + ")"),
              std::string::npos)
        << tip;
    EXPECT_NE(tip.find(expected.used ? "\nUsed in the fix" : "\nNot used in the fix"),
              std::string::npos)
        << tip;
    EXPECT_NE(tip.find("Elevation " + std::to_string(static_cast<int>(*expected.elevation)) +
                       "\u00b0, azimuth " + std::to_string(static_cast<int>(*expected.azimuth)) +
                       "\u00b0"),
              std::string::npos)
        << tip;
    for (const auto& [signalId, value] : expected.signalValues) {
      const std::string shown =
          value ? ": " + std::to_string(static_cast<int>(*value)) + " dB-Hz" : ": not tracked";
      EXPECT_NE(tip.find(shown), std::string::npos) << tip;
    }
    ++read;
  }
  EXPECT_GE(read, 6);
}

}  // namespace
}  // namespace sattrail::testing
