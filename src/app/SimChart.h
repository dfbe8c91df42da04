#pragma once
// The tuning report as a picture: win rate (bars, left axis) and mean
// duration with its spread (line and whiskers, right axis) by level, as a
// plain SVG file any browser opens.
#include <string>
#include <vector>

#include "app/SimTally.h"

namespace fps::app {

std::string ReportChartSvg(const std::string& title, const std::vector<LevelSummary>& levels);

}  // namespace fps::app
