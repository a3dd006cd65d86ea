// SPDX-License-Identifier: BSD-2-Clause
#pragma once

// What the Satellites window shows: every satellite of every system as the receiver's latest
// epochs report it, the count of each system, and the fix as the main window shows it. The
// window and the replay's picture read the same state through here; nothing is parsed again.

#include <string>
#include <vector>

#include "nmea/SatelliteList.h"
#include "platform/Window.h"
#include "state/RunState.h"
#include "systems/SatelliteSystems.h"

namespace sattrail {

struct SystemTally {
  SatelliteSystem system;
  int inView = 0;
  int used = 0;
};

struct SkyPicture {
  std::vector<ListedSatellite> satellites;  // in the order of the legend, by number within
  std::vector<SystemTally> systems;         // only the systems present, in the same order
  int inView = 0;
  int used = 0;
  std::string fixMode;  // "3D", "2D", "NONE" or empty, as the main window's mode box
  std::string pdop;     // as the main window's PDOP box
};

// The picture of the run's sky now; the fix mode and PDOP come from the main window's boxes.
SkyPicture ReadSkyPicture(const RunState& run, const Window& mainWindow);

// The satellite's label as users know it: the system's letter and its own number, G05, S44,
// R12, C27.
std::string SatelliteLabel(SatelliteId id);
// "GPS 12/8": in view, then used.
std::string TallyText(const SystemTally& tally);
// The rest of the legend line: the totals, the fix mode and the PDOP ("All 41/20 · 3D ·
// PDOP 1.05"); the mode and PDOP only once a GSA has given them.
std::string SummaryText(const SkyPicture& picture);
// The whole legend line, the systems then the summary, joined by " · " (UTF-8).
std::string LegendText(const SkyPicture& picture);
// A satellite's tooltip, one fact a line: system and label, use, position, each signal with
// its NMEA 4.11 name and C/N0.
std::string DescribeSatellite(const ListedSatellite& satellite);

}  // namespace sattrail
