// SPDX-License-Identifier: BSD-2-Clause
#pragma once

// gpsd's reading of a multi-system capture (tests/data/gnss/sky/<name>.json, the last SKY
// report of gpsd's own run over it): every satellite with its system's name as gpsd writes
// it, its position in degrees, its C/N0 by signal ID and its use in the fix.
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace sattrail::testing {

struct GpsdSatellite {
  std::string system;  // "GPS", "SBAS", "GLONASS", "Galileo", "BeiDou", "QZSS", "NavIC"
  int svid = 0;
  std::optional<double> elevation, azimuth;
  std::map<int, std::optional<double>> signalValues;  // by signal ID; nullopt: listed, not tracked
  bool used = false;
};

struct GpsdSky {
  std::vector<GpsdSatellite> satellites;
  double pdop = 0;
};

// Empty when the file is missing.
inline GpsdSky ReadGpsdSky(const std::string& capture) {
  std::ifstream file(std::string(SATTRAIL_TEST_DATA) + "/gnss/sky/" + capture + ".json");
  GpsdSky sky;
  if (!file) return sky;
  const nlohmann::json reading = nlohmann::json::parse(file);
  sky.pdop = reading.value("pdop", 0.0);
  for (const nlohmann::json& entry : reading.at("satellites")) {
    GpsdSatellite satellite;
    satellite.system = entry.at("system").get<std::string>();
    satellite.svid = entry.at("svid").get<int>();
    if (!entry.at("elevation").is_null()) satellite.elevation = entry.at("elevation").get<double>();
    if (!entry.at("azimuth").is_null()) satellite.azimuth = entry.at("azimuth").get<double>();
    for (const auto& [id, value] : entry.at("signals").items()) {
      satellite.signalValues[std::stoi(id)] =
          value.is_null() ? std::nullopt : std::optional<double>(value.get<double>());
    }
    satellite.used = entry.at("used").get<bool>();
    sky.satellites.push_back(std::move(satellite));
  }
  return sky;
}

}  // namespace sattrail::testing
