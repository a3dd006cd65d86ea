// SPDX-License-Identifier: BSD-2-Clause
#include "skyview/SkyPicture.h"

#include <cstdio>

#include "platform/ControlNames.h"

namespace sattrail {

namespace {

constexpr const char* kSeparator = " \u00b7 ";  // a middle dot between spaces

SystemTally& TallyOf(std::vector<SystemTally>& systems, SatelliteSystem system) {
  // A new tally is appended only when the system differs from the last one, so a system that
  // reappeared later in the list would get a second tally.
  if (systems.empty() || systems.back().system != system) systems.push_back({system});
  return systems.back();
}

std::string SignalLine(SatelliteSystem system, int signalId, int value) {
  std::string name(SignalName(system, signalId));
  // This fallback applies when SignalName returns nothing; id 0 gives "Signal" and id 3 gives
  // "Signal 3".
  if (name.empty()) name = signalId == 0 ? "Signal" : "Signal " + std::to_string(signalId);
  if (value == kNotTracked) return name + ": not tracked";
  return name + ": " + std::to_string(value) + " dB-Hz";
}

}  // namespace

SkyPicture ReadSkyPicture(const RunState& run, const Window& mainWindow) {
  SkyPicture picture;
  picture.satellites = ListSatellites(run);
  // The list comes in the legend's order, so each system's satellites follow one another.
  for (const ListedSatellite& satellite : picture.satellites) {
    SystemTally& tally = TallyOf(picture.systems, satellite.id.system);
    ++tally.inView;
    ++picture.inView;
    if (satellite.used) {
      ++tally.used;
      ++picture.used;
    }
  }
  // The fix mode and PDOP are taken as the main window's boxes show them, not recomputed.
  picture.fixMode = mainWindow.Text(control::Edit6);
  picture.pdop = mainWindow.Text(control::EdPDOP);
  return picture;
}

std::string SatelliteLabel(SatelliteId id) {
  char label[8];
  // For example, system letter G with svid 5 gives "G05". The % 1000 keeps a non-negative number
  // to three digits, within the buffer.
  std::snprintf(label, sizeof label, "%c%02d", FactsOf(id.system).letter, id.svid % 1000);
  return label;
}

std::string TallyText(const SystemTally& tally) {
  return std::string(FactsOf(tally.system).name) + " " + std::to_string(tally.inView) + "/" +
         std::to_string(tally.used);
}

std::string SummaryText(const SkyPicture& picture) {
  std::string text = "All " + std::to_string(picture.inView) + "/" + std::to_string(picture.used);
  if (!picture.fixMode.empty()) text += kSeparator + picture.fixMode;
  // The std::string is needed here because kSeparator and "PDOP " are both plain character
  // pointers, which + cannot join.
  if (!picture.pdop.empty()) text += std::string(kSeparator) + "PDOP " + picture.pdop;
  return text;
}

std::string LegendText(const SkyPicture& picture) {
  std::string text;
  // Each tally carries its own separator, so one also falls between the last system and the
  // summary.
  for (const SystemTally& tally : picture.systems) text += TallyText(tally) + kSeparator;
  return text + SummaryText(picture);
}

std::string DescribeSatellite(const ListedSatellite& satellite) {
  const SatelliteSystem system = satellite.id.system;
  std::string text = std::string(FactsOf(system).name) + " " + std::to_string(satellite.id.svid) +
                     " (" + SatelliteLabel(satellite.id) + ")\n";
  text += satellite.used ? "Used in the fix\n" : "Not used in the fix\n";
  if (satellite.hasPosition) {
    text += "Elevation " + std::to_string(satellite.elevation) + "\u00b0, azimuth " +
            std::to_string(satellite.azimuth) + "\u00b0";
  } else {
    text += "Position not reported";
  }
  for (int signalId = 0; signalId < kSignalIds; ++signalId) {
    // Adds one line per set bit of signalIds, in signal id order.
    if ((satellite.signalIds >> signalId & 1u) == 0) continue;
    text += "\n" + SignalLine(system, signalId, satellite.signalValues[signalId]);
  }
  return text;
}

}  // namespace sattrail
