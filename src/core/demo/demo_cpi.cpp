#include "demo/demo_cpi.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace vardelin {
namespace {

// Provenance of the figures. Australian CPI, All groups, weighted average of
// eight capital cities, index reference period 2011-12 = 100.
//
// - March 1985 to June 2016: the quarterly figures published by the Australian
//   Bureau of Statistics as the Australian Taxation Office reproduces them on
//   its "Consumer price index (CPI) rates" page (2011-12 base). March and June
//   1985 come from that page; the capital gains tax guides show no figure for
//   them on this base.
// - September 2016 to December 2024: the published series as entered from
//   memory of the release (2011 to June 2016 agree with the figures above), so
//   a user who relies on the indexation should check them against the
//   official release.
// - 2025 onwards: estimated, December 2024 grown by 0.7 % a quarter.
constexpr double kPublished[][4] = {
    {37.9, 38.8, 39.7, 40.5},     // 1985
    {41.4, 42.1, 43.2, 44.4},     // 1986
    {45.3, 46.0, 46.8, 47.6},     // 1987
    {48.4, 49.3, 50.2, 51.2},     // 1988
    {51.7, 53.0, 54.2, 55.2},     // 1989
    {56.2, 57.1, 57.5, 59.0},     // 1990
    {58.9, 59.0, 59.3, 59.9},     // 1991
    {59.9, 59.7, 59.8, 60.1},     // 1992
    {60.6, 60.8, 61.1, 61.2},     // 1993
    {61.5, 61.9, 62.3, 62.8},     // 1994
    {63.8, 64.7, 65.5, 66.0},     // 1995
    {66.2, 66.7, 66.9, 67.0},     // 1996
    {67.1, 66.9, 66.6, 66.8},     // 1997
    {67.0, 67.4, 67.5, 67.8},     // 1998
    {67.8, 68.1, 68.7, 69.1},     // 1999
    {69.7, 70.2, 72.9, 73.1},     // 2000
    {73.9, 74.5, 74.7, 75.4},     // 2001
    {76.1, 76.6, 77.1, 77.6},     // 2002
    {78.6, 78.6, 79.1, 79.5},     // 2003
    {80.2, 80.6, 80.9, 81.5},     // 2004
    {82.1, 82.6, 83.4, 83.8},     // 2005
    {84.5, 85.9, 86.7, 86.6},     // 2006
    {86.6, 87.7, 88.3, 89.1},     // 2007
    {90.3, 91.6, 92.7, 92.4},     // 2008
    {92.5, 92.9, 93.8, 94.3},     // 2009
    {95.2, 95.8, 96.5, 96.9},     // 2010
    {98.3, 99.2, 99.8, 99.8},     // 2011
    {99.9, 100.4, 101.8, 102.0},  // 2012
    {102.4, 102.8, 104.0, 104.8}, // 2013
    {105.4, 105.9, 106.4, 106.6}, // 2014
    {106.8, 107.5, 108.0, 108.4}, // 2015
    {108.2, 108.6, 109.4, 110.0}, // 2016 (from September: entered from memory)
    {110.5, 110.7, 111.4, 112.1}, // 2017
    {112.6, 113.0, 113.5, 114.1}, // 2018
    {114.1, 114.8, 115.4, 116.2}, // 2019
    {116.6, 114.4, 116.2, 117.2}, // 2020
    {117.9, 118.8, 119.7, 121.3}, // 2021
    {123.9, 126.1, 128.4, 130.8}, // 2022
    {132.6, 133.7, 135.3, 136.1}, // 2023
    {137.4, 138.8, 139.1, 139.4}, // 2024
};

constexpr double kQuarterlyGrowthAfterPublished = 0.007;

void put(CpiTable& table, int year, int quarter, double figure) {
    if (year < kCpiFirstYear || year >= kCpiFirstYear + kCpiRows) return;
    // One decimal, as the index is published, then held times 100.
    const double stored = std::round(std::min(figure, kCpiLargestFigure) * 10.0) * 10.0;
    table.rows[static_cast<std::size_t>(year - kCpiFirstYear)][static_cast<std::size_t>(quarter)] =
        static_cast<float>(stored);
}

} // namespace

CpiTable demoCpiTable(int lastYear) {
    CpiTable table;
    for (int year = kDemoCpiFirstPublishedYear; year <= kDemoCpiLastPublishedYear; ++year)
        for (int q = 0; q < 4; ++q)
            put(table, year, q, kPublished[year - kDemoCpiFirstPublishedYear][q]);
    double figure = kPublished[kDemoCpiLastPublishedYear - kDemoCpiFirstPublishedYear][3];
    for (int year = kDemoCpiLastPublishedYear + 1; year <= lastYear; ++year)
        for (int q = 0; q < 4; ++q) {
            figure *= 1.0 + kQuarterlyGrowthAfterPublished;
            put(table, year, q, figure);
        }
    return table;
}

} // namespace vardelin
