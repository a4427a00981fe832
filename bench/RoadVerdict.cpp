/*
 * Decides from the medians alone whether a road passes. A whole-meet job is judged by ratios and
 * by growth, a felt road by its ceiling, each storage separately.
 */
#include "RoadVerdict.h"

double feltCeilingMs(RoadKind kind) {
    switch (kind) {
    case RoadKind::Key: return kKeyCeilingMs;
    case RoadKind::Screen: return kScreenCeilingMs;
    case RoadKind::WholeMeet: break;
    }
    return 0;
}

// The disk figure serves as the full size, since the half-size run is made there too.
double growth(const RoadFigures& figures) {
    return figures.half && figures.half->measuredMs > 0 ? figures.disk.measuredMs / figures.half->measuredMs : 0;
}

double baselineGrowth(const RoadFigures& figures) {
    return figures.half && figures.half->baselineMs > 0 ? figures.disk.baselineMs / figures.half->baselineMs : 0;
}

RoadVerdict judgeRoad(RoadKind kind, bool overBaseline, const RoadFigures& figures) {
    RoadVerdict verdict;
    if (kind == RoadKind::WholeMeet) {
        verdict.disk = figures.disk.ratio() <= kWholeMeetRatio;
        verdict.ramDisk = !figures.ramDisk || figures.ramDisk->ratio() <= kWholeMeetRamDiskRatio;
        // Either limit is enough. From 100 to 260 ms is a growth of 2.6, over 2.4, but with a
        // baseline going from 50 to 110 ms the room is 1.2 times 2.2, or 2.64, and it passes.
        verdict.growth = figures.half && (growth(figures) <= kGrowthLimit ||
                                          growth(figures) <= kGrowthOverBaseline * baselineGrowth(figures));
        return verdict;
    }
    const double ceiling = feltCeilingMs(kind);
    const auto within = [overBaseline, ceiling](const RoadTimes& t) {
        // With a ceiling of 50 ms, 70 ms against a baseline of 60 passes here on its ratio of
        // 1.17.
        if (!overBaseline && t.baselineMs > ceiling) return t.ratio() <= kWholeMeetRatio;
        return (overBaseline ? t.msOver() : t.measuredMs) <= ceiling;
    };
    verdict.disk = within(figures.disk);
    verdict.ramDisk = !figures.ramDisk || within(*figures.ramDisk);
    return verdict;
}
