#pragma once

// The record positions by the panel choice each one belongs to. A position
// holds 1 when the observer made that choice (CodeRow::isSet) and 0 when
// not (CodeRow::isClear).
namespace kv::pos {

// "Precipitation/Lightning/Thunder": what is reported, one of three.
inline constexpr int PrecipitationNil = 1;
inline constexpr int AdjacentPrecipitation = 2;
inline constexpr int Precipitation = 3;

// The distance or type of adjacent precipitation.
inline constexpr int NotReachingTheGround = 4;
inline constexpr int Over8km = 5;
inline constexpr int Over5UpTo8km = 6;
inline constexpr int UpTo5km = 7;

// The intensity of precipitation.
inline constexpr int Slight = 8;
inline constexpr int Moderate = 9;
inline constexpr int Heavy = 10;
inline constexpr int Violent = 11;

// The kinds of precipitation and their qualifiers. Snow crystals came late
// and sit apart from the other kinds.
inline constexpr int SnowCrystals = 38;
inline constexpr int Showers = 41;
inline constexpr int Drizzle = 42;
inline constexpr int Rain = 43;
inline constexpr int SnowFlakes = 44;
inline constexpr int SnowGrains = 45;
inline constexpr int IceCrystals = 46;
inline constexpr int IcePellets = 47;
inline constexpr int Hail = 48;
inline constexpr int SmallHail = 49;
inline constexpr int Freezing = 50;

// Lightning and thunder.
inline constexpr int ThunderNil = 12;
inline constexpr int Lightning = 13;
inline constexpr int Thunder = 14;
inline constexpr int ThunderInTheVicinity = 52;
inline constexpr int HeavyThunder = 53;

// Each direction pad holds eight consecutive positions in the order NE, E,
// SE, S, SW, W, NW, N; the first is named here.
inline constexpr int CompassPoints = 8;
// The pad of adjacent precipitation, lightning and thunder, and its "OH".
inline constexpr int ThunderDirectionNE = 54;
inline constexpr int Overhead = 62;

// "Obscuration": the phenomenon, one of fifteen.
inline constexpr int ObscurationNil = 15;
inline constexpr int Mist = 16;
inline constexpr int ShallowFog = 17;
inline constexpr int FogInTheVicinity = 18;
inline constexpr int FogPatches = 19;
inline constexpr int Fog = 20;
inline constexpr int Smoke = 21;
inline constexpr int Haze = 22;
inline constexpr int DustInSuspension = 23;
inline constexpr int Dust = 24;
inline constexpr int Sand = 25;
inline constexpr int Duststorm = 27;
inline constexpr int Sandstorm = 28;
inline constexpr int DriftingSnow = 29;
inline constexpr int BlowingSnow = 30;

// The visibility change during the preceding hour.
inline constexpr int VisIncreasing = 26;
inline constexpr int VisUnchanged = 39;
inline constexpr int VisDecreasing = 40;

// The intensity of a dust, sand or snow storm.
inline constexpr int StormSlight = 31;
inline constexpr int StormModerate = 32;
inline constexpr int StormSevere = 33;

// The qualifiers of the obscuration.
inline constexpr int MoreOrLessContinuous = 63;
inline constexpr int VolcanicAsh = 64;
inline constexpr int Partial = 65;
inline constexpr int IceFog = 66;
inline constexpr int DepositingRime = 68;
inline constexpr int Blowing = 69;
inline constexpr int VisUpTo5km = 70;
inline constexpr int SkyObscured = 88;
inline constexpr int ObscurationInTheVicinity = 89;
inline constexpr int VisBelow1km = 90;
inline constexpr int ObscurationDirectionNE = 71;

// "Other phenomena": one of four, with its qualifiers.
inline constexpr int OtherNil = 34;
inline constexpr int DustWhirl = 35;
inline constexpr int FunnelCloud = 36;
inline constexpr int Squall = 37;
inline constexpr int WellDeveloped = 67;
inline constexpr int OtherInTheVicinity = 87;
inline constexpr int OtherDirectionNE = 79;

// "Observation Interrupted".
inline constexpr int ObservationInterrupted = 51;

} // namespace kv::pos
