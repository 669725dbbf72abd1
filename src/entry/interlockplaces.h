#pragma once

namespace kv {

// The places to which the interlocks move the controls that qualify a
// choice, beside the control table that holds where every control starts.
// Top edges in twips inside the control's group.

// Rows of the panel lie 210 twips apart.
inline constexpr int kPanelRow = 210;

// "Showers" moves onto the row of the chosen intensity.
struct ShowersRows {
    int slight;
    int moderate;
    int heavy;
    int violent;
};
inline constexpr ShowersRows kShowersRows{.slight = 210, .moderate = 420, .heavy = 630, .violent = 840};

// Where an obscuration puts the qualifiers and pads it shows; a zero is a
// place the choice leaves alone.
struct ObscurationPlaces {
    int visUpTo5km = 0;    // "Vis.<=5km"
    int blowing = 0;       // "Blowing"
    int inTheVicinity = 0; // "In the vicinity"
    int iceFog = 0;        // "Ice"
    int directionPad = 0;
    int trendPad = 0;     // the visibility change during the preceding hour
    int intensityPad = 0; // the storm intensity
};

inline constexpr ObscurationPlaces kMistPlaces{.visUpTo5km = 2310};
inline constexpr ObscurationPlaces kSmokePlaces{.visUpTo5km = 420};
inline constexpr ObscurationPlaces kHazePlaces{.visUpTo5km = 630};
inline constexpr ObscurationPlaces kDustInSuspensionPlaces{.visUpTo5km = 840};
inline constexpr ObscurationPlaces kDustPlaces{
    .visUpTo5km = 1050, .blowing = 1050, .inTheVicinity = 1260, .directionPad = 1470};
inline constexpr ObscurationPlaces kSandPlaces{
    .visUpTo5km = 1260, .blowing = 1260, .inTheVicinity = 1470, .directionPad = 1680};
inline constexpr ObscurationPlaces kDuststormPlaces{
    .inTheVicinity = 1470, .directionPad = 1680, .trendPad = 2625, .intensityPad = 1680};
inline constexpr ObscurationPlaces kSandstormPlaces{
    .inTheVicinity = 1680, .directionPad = 1945, .trendPad = 2835, .intensityPad = 1890};
inline constexpr ObscurationPlaces kDriftingSnowPlaces{.intensityPad = 1785};
inline constexpr ObscurationPlaces kBlowingSnowPlaces{.inTheVicinity = 2100, .intensityPad = 2310};
inline constexpr ObscurationPlaces kFogInTheVicinityPlaces{.iceFog = 2730, .directionPad = 1050};
inline constexpr ObscurationPlaces kFogPatchesPlaces{.iceFog = 2940, .directionPad = 1260};
inline constexpr ObscurationPlaces kFogPlaces{.iceFog = 3150, .trendPad = 2100};

// The places "Blowing" and "In the vicinity" give the controls below them.
// "Vis.<1km" sits one row above "Vis.<=5km"; with "Blowing" checked,
// "In the vicinity" one row below it and the storm intensity two rows below.
inline constexpr int kIntensityPadBelowBlowing = 2 * kPanelRow;
inline constexpr int kDirectionPadBelowVicinity = 105;
inline constexpr int kTrendPadBelowIntensityPad = 945;

} // namespace kv
