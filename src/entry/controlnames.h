#pragma once

#include "entry/controltable.h"

#include <span>
#include <vector>

namespace kv {

// The controls of the entry window by what the observer sees: the one place
// that maps a control's role to its objectName. The control table, the
// behaviours of the panel, the commands and the keys speak only through
// these names.
namespace controls {

// "Precipitation/Lightning/Thunder": what is reported.
inline constexpr const char *kPrecipitationNil = "Option1";
inline constexpr const char *kAdjacentPrecipitation = "Option2";
inline constexpr const char *kPrecipitation = "Option3";

// The distance or type of adjacent precipitation, in its own frame.
inline constexpr const char *kDistanceFrame = "Frame3";
inline constexpr const char *kNotReachingTheGround = "Option4";
inline constexpr const char *kOver8km = "Option5";
inline constexpr const char *kOver5UpTo8km = "Option6";
inline constexpr const char *kUpTo5km = "Option7";

// The detail of precipitation: its intensity and its kinds, in one frame.
inline constexpr const char *kPrecipitationDetailFrame = "Frame4";
inline constexpr const char *kSlight = "Option8";
inline constexpr const char *kModerate = "Option9";
inline constexpr const char *kHeavy = "Option10";
inline constexpr const char *kViolent = "Option11";
inline constexpr const char *kShowers = "Check1";
inline constexpr const char *kDrizzle = "Check2";
inline constexpr const char *kRain = "Check3";
inline constexpr const char *kSnowFlakes = "Check4";
inline constexpr const char *kSnowGrains = "Check5";
inline constexpr const char *kIceCrystals = "Check6";
inline constexpr const char *kIcePellets = "Check7";
inline constexpr const char *kHail = "Check8";
inline constexpr const char *kSmallHail = "Check9";
inline constexpr const char *kFreezing = "Check10";
inline constexpr const char *kSnowCrystals = "Check50";

// Lightning and thunder, in their own frame.
inline constexpr const char *kLightningThunderFrame = "Frame5";
inline constexpr const char *kThunderNil = "Option12";
inline constexpr const char *kLightning = "Option13";
inline constexpr const char *kThunder = "Option14";
inline constexpr const char *kThunderInTheVicinity = "Check12";
inline constexpr const char *kHeavyThunder = "Check13";

// The direction pad of adjacent precipitation, lightning and thunder.
inline constexpr const char *kThunderDirectionFrame = "Frame2";
inline constexpr const char *kThunderNE = "Check14";
inline constexpr const char *kThunderE = "Check15";
inline constexpr const char *kThunderSE = "Check16";
inline constexpr const char *kThunderS = "Check17";
inline constexpr const char *kThunderSW = "Check18";
inline constexpr const char *kThunderW = "Check19";
inline constexpr const char *kThunderNW = "Check20";
inline constexpr const char *kThunderN = "Check21";
inline constexpr const char *kOverhead = "Check22";

// "Obscuration": the phenomenon.
inline constexpr const char *kObscurationNil = "Option15";
inline constexpr const char *kMist = "Option16";
inline constexpr const char *kShallowFog = "Option17";
inline constexpr const char *kFogInTheVicinity = "Option18";
inline constexpr const char *kFogPatches = "Option19";
inline constexpr const char *kFog = "Option20";
inline constexpr const char *kSmoke = "Option21";
inline constexpr const char *kHaze = "Option22";
inline constexpr const char *kDustInSuspension = "Option23";
inline constexpr const char *kDust = "Option24";
inline constexpr const char *kSand = "Option25";
inline constexpr const char *kDuststorm = "Option27";
inline constexpr const char *kSandstorm = "Option28";
inline constexpr const char *kDriftingSnow = "Option29";
inline constexpr const char *kBlowingSnow = "Option30";

// The qualifiers of the obscuration.
inline constexpr const char *kMoreOrLessContinuous = "Check23";
inline constexpr const char *kVolcanicAsh = "Check24";
inline constexpr const char *kPartial = "Check25";
inline constexpr const char *kIceFog = "Check26";
inline constexpr const char *kDepositingRime = "Check28";
inline constexpr const char *kBlowing = "Check29";
inline constexpr const char *kVisUpTo5km = "Check30";
inline constexpr const char *kSkyObscured = "Check48";
inline constexpr const char *kObscurationInTheVicinity = "Check49";
inline constexpr const char *kVisBelow1km = "Check51";

// The visibility change during the preceding hour, in its own frame.
inline constexpr const char *kVisibilityTrendFrame = "Frame12";
inline constexpr const char *kVisIncreasing = "Option26";
inline constexpr const char *kVisUnchanged = "Option39";
inline constexpr const char *kVisDecreasing = "Option40";

// The intensity of a dust, sand or snow storm, in its own frame.
inline constexpr const char *kStormIntensityFrame = "Frame8";
inline constexpr const char *kStormSlight = "Option31";
inline constexpr const char *kStormModerate = "Option32";
inline constexpr const char *kStormSevere = "Option33";

// The direction pad of obscuration.
inline constexpr const char *kObscurationDirectionFrame = "Frame10";
inline constexpr const char *kObscurationNE = "Check31";
inline constexpr const char *kObscurationE = "Check32";
inline constexpr const char *kObscurationSE = "Check33";
inline constexpr const char *kObscurationS = "Check34";
inline constexpr const char *kObscurationSW = "Check35";
inline constexpr const char *kObscurationW = "Check36";
inline constexpr const char *kObscurationNW = "Check37";
inline constexpr const char *kObscurationN = "Check38";

// "Other phenomena": the phenomenon and its qualifiers.
inline constexpr const char *kOtherNil = "Option34";
inline constexpr const char *kDustWhirl = "Option35";
inline constexpr const char *kFunnelCloud = "Option36";
inline constexpr const char *kSquall = "Option37";
inline constexpr const char *kWellDeveloped = "Check27";
inline constexpr const char *kOtherInTheVicinity = "Check47";

// The direction pad of other phenomena.
inline constexpr const char *kOtherDirectionFrame = "Frame11";
inline constexpr const char *kOtherNE = "Check39";
inline constexpr const char *kOtherE = "Check40";
inline constexpr const char *kOtherSE = "Check41";
inline constexpr const char *kOtherS = "Check42";
inline constexpr const char *kOtherSW = "Check43";
inline constexpr const char *kOtherW = "Check44";
inline constexpr const char *kOtherNW = "Check45";
inline constexpr const char *kOtherN = "Check46";

inline constexpr const char *kObservationInterrupted = "Check11";

// The window itself, its date, time and commands, its remark and its list.
inline constexpr const char *kEntryWindow = "Form1";
inline constexpr const char *kPrecipitationGroup = "Frame1";
inline constexpr const char *kObscurationGroup = "Frame6";
inline constexpr const char *kOtherPhenomenaGroup = "Frame9";
inline constexpr const char *kPrevious = "Command8";
inline constexpr const char *kNext = "Command9";
inline constexpr const char *kToday = "Command4";
inline constexpr const char *kNow = "Command11";
inline constexpr const char *kProcess = "Command1";
inline constexpr const char *kRecord = "Command6";
inline constexpr const char *kDelete = "Command3";
inline constexpr const char *kPrint = "Command10";
inline constexpr const char *kSummary = "Command12";
inline constexpr const char *kCodes = "Command7";
inline constexpr const char *kAbout = "Command5";
inline constexpr const char *kQuit = "Command2";
inline constexpr const char *kSelectedDate = "Label3";
inline constexpr const char *kSelectedTime = "Label2";
inline constexpr const char *kTimeSelector = "HScroll1";
inline constexpr const char *kRemark = "Label1";
inline constexpr const char *kDayList = "List1";
inline constexpr const char *kClock = "Timer1";

} // namespace controls

// Every name above, once.
const std::vector<const char *> &panelControlNames();

// Throws std::logic_error unless `names` names every option button, check
// box and caption-less frame of `table` exactly once and nothing else: a
// name that went astray would otherwise leave a behaviour acting on no
// control, or on the wrong one.
void requireNamesOfEveryPanelControl(std::span<const char *const> names, const std::vector<WindowControl> &table);

} // namespace kv
