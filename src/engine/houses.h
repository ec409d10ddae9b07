#pragma once
// House cusps of a chart ring, the place angles of a place at the chart moment,
// and the local axes (local meridian LM and local ascendant LA: the MC and
// Ascendant a place has at a fixed reference moment, so that LM follows the
// place's longitude).
//
// Cusps and starts are ChartState::HouseCusps / HouseStarts[ring][1..13]
// (13 repeats 1). A house start is the cusp less a margin, in 0..1295999: 60
// arc-seconds for the systems "CS", "V", "M", "TH", "VD", the house-start orb
// (AspectOrbs 22) for every other system.
//
// Moments and places are read as in ephemeris.h. A ring outside the tables, or
// an Equal system focused on no factor, leaves the previous cusps in place.
#include "engine/chartstate.h"
#include "engine/ephemeris.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

namespace engine {

// House-system code: "E" Equal (from the focused factor), "P", "K", "X", "MC" (the
// MC sampled every two sidereal hours), "O", "R", "C", "V", "W", "T", "B", "M",
// "U", "CS" (Alcabitus less 5 degrees), "VD" (Hindu Bhava), "TH" (Thai whole
// signs). lastGlyphCode mod 100 is the Equal system's focused factor; focused on
// the Ascendant it is the library's equal houses. Call after CalcChartPositions
// of the same ring (the Equal system reads the ring's positions).
void CalcChartHouseCusps(ChartState& state, int ring, int32_t dateSerial, int hour, int minute,
                         int second, double latitude, double longitude, double zone,
                         const QString& code, int lastGlyphCode);
void CalcChartHouseCuspsYMD(ChartState& state, int ring, int year, int month, int day, int hour,
                            int minute, int second, double latitude, double longitude,
                            double zone, const QString& code, int lastGlyphCode);
// The same at the moment the ring's positions were computed at (the date and the
// clock are still given: the sampled systems step from them); the house call and
// the ayanamsa of that moment are not asked again.
void CalcChartHouseCusps(ChartState& state, int ring, EphemerisMoment& moment, int32_t dateSerial, int hour,
                         int minute, int second, double zone, const QString& code, int lastGlyphCode);
void CalcChartHouseCuspsYMD(ChartState& state, int ring, EphemerisMoment& moment, int year, int month, int day,
                            int hour, int minute, int second, double zone, const QString& code,
                            int lastGlyphCode);

// Equal houses from ChartPositions[ring][factor]: AR marks cusp 7 (HouseWorld
// not 0) or 1, NO cusp 1, MC and MO cusp 10, SU cusp 4, any other factor cusp 4
// (DefaultHouseStar not 0) or 1. A factor outside 0..22 computes nothing.
void FillHouseStarCusps(ChartState& state, int ring, int factor);

// LocalAxes[ring][0..4] (rings 0..2) of a place: 1 LM, 2 LA, 3 = 1296000 - LM,
// 4 = 1296000 - LA, 0 the midpoint of LA and LM (LM and LA are left reduced).
// The zone is not used. In sidereal mode the ayanamsa is taken at the ring's
// chart moment: ringDateSerial (the ring's date picker) with ChartHour,
// ChartMinute, ChartSecond and ChartTimeZone of the ring, and stored in
// state.Ayanamsa.
void CalcChartLocalAxes(ChartState& state, int ring, double latitude, double longitude,
                        double zone, int32_t ringDateSerial);

// PlaceAngles[ring]: 1 MC, 2 Ascendant of a place at the chart moment, 0 their midpoint.
void CalcPlaceAngles(ChartState& state, int ring, int32_t dateSerial, int hour, int minute,
                     int second, double latitude, double longitude, double zone);
void CalcPlaceAnglesYMD(ChartState& state, int ring, int year, int month, int day, int hour,
                        int minute, int second, double latitude, double longitude, double zone);

// AtlasPlaceAngles: 0 LM, 1 LA of an atlas place given in whole degrees and minutes
// with its hemisphere letters ("W" and "S" negate). In sidereal mode (Persession 1)
// both are less state.Ayanamsa, the ayanamsa of the chart computed last, so they
// stand in the same zodiac as the chart and its own local axes.
void CalcLocalAscMeridian(ChartState& state, int longitudeDegrees, const QString& ew,
                          int longitudeMinutes, int latitudeDegrees, const QString& ns,
                          int latitudeMinutes, double zone);

// LM (kind 0) or LA (kind 1) in arc-seconds of a place written as text:
// decimal "13.75 100.5 7", colon "13:45 -100:30" or letter "13N45 100E31 7"; the
// zone is optional (longitude / 15 when absent). Upper-cases the caller's text and
// turns its commas into blanks. An empty text is first replaced by the first item
// of the setting DialToolFormula, read through dialToolFormula (which gives "Error"
// when the value is missing). 0 for a text it cannot read or another kind. In
// sidereal mode less state.Ayanamsa, as CalcLocalAscMeridian.
Angle CalcLocalPointFromText(const ChartState& state, int kind, QString& text,
                             const std::function<QString()>& dialToolFormula = {});
// The same for a place text as given (no stored place for an empty text): nullopt
// when the text cannot be read as a place or the kind is neither 0 nor 1.
std::optional<Angle> LocalPointOfPlaceText(const ChartState& state, int kind, const QString& text);

}  // namespace engine
