#include "demo/demo_cpi.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace vardelin {
namespace {

// Provenance of the figures. Australian CPI, All groups, weighted average of
// eight capital cities, index reference period 2011-12 = 100.
//
// Published: March 2011 to December 2024 below, as the statistician released
// them (entered from memory of the published series, so a user who relies on
// the indexation should check them against the official release).
//
// Estimated (not published figures):
// - 1985 to 2010: walked back from an estimated December 2010 figure of 96.9
//   by approximate December-to-December inflation rates, with the quarters in
//   between spread evenly (geometrically) across each year; the GST step of
//   September 2000 and other quarterly jumps are therefore smoothed out.
// - 2025 onwards: December 2024 grown by 0.7 % a quarter.
constexpr double kPublished[][4] = {
    {98.3, 99.2, 99.8, 99.8},     // 2011
    {99.9, 100.4, 101.8, 102.0},  // 2012
    {102.4, 102.8, 104.0, 104.8}, // 2013
    {105.4, 105.9, 106.4, 106.6}, // 2014
    {106.8, 107.5, 108.0, 108.4}, // 2015
    {108.2, 108.6, 109.4, 110.0}, // 2016
    {110.5, 110.7, 111.4, 112.1}, // 2017
    {112.6, 113.0, 113.5, 114.1}, // 2018
    {114.1, 114.8, 115.4, 116.2}, // 2019
    {116.6, 114.4, 116.2, 117.2}, // 2020
    {117.9, 118.8, 119.7, 121.3}, // 2021
    {123.9, 126.1, 128.4, 130.8}, // 2022
    {132.6, 133.7, 135.3, 136.1}, // 2023
    {137.4, 138.8, 139.1, 139.4}, // 2024
};

// Estimated December 2010 figure on the 2011-12 reference base.
constexpr double kDecember2010 = 96.9;
// Approximate December-to-December inflation (per cent) of 1985 ... 2010.
constexpr double kYearlyInflation[] = {
    8.2, 9.8, 7.1, 7.7, 7.8, 6.9, 1.5, 0.3, 1.9, 2.5, 5.1, 1.5, -0.2, // 1985-1997
    1.6, 1.8, 5.8, 3.1, 3.0, 2.4, 2.6, 2.8, 3.3, 3.0, 3.7, 2.1, 2.7,  // 1998-2010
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
    // Estimated years, walking back from December 2010.
    double december = kDecember2010;
    for (int year = 2010; year >= kDemoCpiFirstYear; --year) {
        const double growth = 1.0 + kYearlyInflation[year - kDemoCpiFirstYear] / 100.0;
        const double previousDecember = december / growth;
        for (int q = 0; q < 3; ++q)
            put(table, year, q, previousDecember * std::pow(growth, (q + 1) / 4.0));
        put(table, year, 3, december);
        december = previousDecember;
    }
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
